/*
 * Works out where the program lives and keeps its data: the running executable from
 * /proc/self/exe, the per-user data folder, the program and log folders inside it, and the
 * resources folder. Two process-wide override strings, guarded by one mutex, take precedence over
 * the computed data and resources folders whenever they are non-empty; setting an empty string
 * returns to the computed ones. Composed paths go through joinPath, so slashes never double at the
 * joins.
 */
#include "platform/services/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

QMutex& overrideLock()
{
    // One lock guards both override strings; function-local statics are built on first use, so
    // callers running during static initialization still get constructed objects.
    static QMutex lock;
    return lock;
}

QString& supportOverride()
{
    static QString path;
    return path;
}

QString& resourcesOverride()
{
    static QString path;
    return path;
}

// Resolved once: the running program does not change, and every log line asks for its name.
const QString& executablePath()
{
    // /proc/self/exe is a link to the running binary; canonicalFilePath resolves it, and the
    // static makes that lookup happen once per process.
    static const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return path;
}

// The user's home folder: HOME, else the account's entry; empty when neither names a folder other
// than the root (Qt takes the root when HOME is unset).
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    // A relative HOME, or one that cleans to the root such as "//" or "/.", is ignored and the
    // account entry is tried instead.
    if (QDir::isAbsolutePath(home) && QDir::cleanPath(home) != QLatin1String("/"))
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    // A non-zero error, for instance an entry too large for the 4096-byte buffer, or no entry for
    // the user, gives an empty home.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_dir)
        return {};
    const QString account = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(account) && QDir::cleanPath(account) != QLatin1String("/") ? account : QString();
}

} // namespace

QString executableName()
{
    return QFileInfo(executablePath()).completeBaseName();
}

QString executableFolder()
{
    return QFileInfo(executablePath()).absolutePath();
}

QString applicationSupportPath()
{
    {
        QMutexLocker locker(&overrideLock());
        if (!supportOverride().isEmpty())
            return supportOverride();
    }
    // Only an absolute XDG_DATA_HOME is honoured, and Qt then returns it as the generic data
    // location; a relative value falls through to the home folder.
    if (QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME")))
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without HOME, Qt would name a folder at the root of the file system.
    const QString home = homeFolder();
    // With HOME=/home/ann this gives "/home/ann/.local/share"; with no usable home the temporary
    // folder stands in.
    return home.isEmpty() ? QDir::tempPath() : joinPath(home, QStringLiteral(".local/share"));
}

void setApplicationSupportOverride(const QString& path)
{
    QMutexLocker locker(&overrideLock());
    supportOverride() = path;
}

QString programFolderPath()
{
    // For an executable named "tavrin" this is "<data folder>/tavrin".
    return joinPath(applicationSupportPath(), executableName());
}

QString logFolderPath()
{
    return joinPath(programFolderPath(), QStringLiteral("log"));
}

QString resourcesPath()
{
    {
        QMutexLocker locker(&overrideLock());
        if (!resourcesOverride().isEmpty())
            return resourcesOverride();
    }
    const QString exeDir = executableFolder();
    const QString beside = joinPath(exeDir, QStringLiteral("resources"));
    // A "resources" folder beside the executable wins, which suits running from a build folder.
    if (QFileInfo(beside).isDir())
        return beside;
    // For /usr/bin/tavrin this cleans "/usr/bin/../share/tavrin/resources" to
    // "/usr/share/tavrin/resources"; the fallback is returned without checking that it exists.
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/") + executableName() + QStringLiteral("/resources"));
}

void setResourcesOverride(const QString& path)
{
    QMutexLocker locker(&overrideLock());
    resourcesOverride() = path;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    QString left = folder;
    // Size above one keeps a bare "/" intact; "a//" becomes "a".
    while (left.size() > 1 && left.endsWith(QLatin1Char('/')))
        left.chop(1);
    QString right = name;
    while (right.startsWith(QLatin1Char('/')))
        right.remove(0, 1);
    // The root already ends in the separator: ("/", "/x") gives "/x", not "//x".
    if (left == QLatin1String("/"))
        return left + right;
    return left + QLatin1Char('/') + right;
}

} // namespace platform
