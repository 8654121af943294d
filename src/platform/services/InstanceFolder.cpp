#include "platform/services/InstanceFolder.h"

#include "platform/services/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
constexpr int kAttempts = 16;

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened;
    struct stat named;
    return fstat(fd, &opened) == 0 && lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool isOwnFolder(const QByteArray& path)
{
    struct stat info;
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

} // namespace

InstanceFolder::InstanceFolder(QString prefix) : prefix_(std::move(prefix)) {}

InstanceFolder::~InstanceFolder()
{
    release();
}

void InstanceFolder::release()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
    folder_.clear();
    parent_.clear();
}

bool InstanceFolder::stillThere() const
{
    return lockFd_ >= 0 && sameFile(lockFd_, QFile::encodeName(folder_ + kLockSuffix)) &&
           isOwnFolder(QFile::encodeName(folder_));
}

QString InstanceFolder::path(const QString& parent, QString* error)
{
    std::lock_guard<std::mutex> locker(lock_);
    if (parent == parent_ && stillThere())
        return folder_;
    release();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray pattern = QFile::encodeName(QDir(parent).filePath(prefix_ + QStringLiteral("XXXXXX") + kLockSuffix));
        const int fd = mkostemps(pattern.data(), int(kLockSuffix.size()), O_CLOEXEC);
        if (fd < 0) {
            if (error)
                *error = QStringLiteral("No scratch folder could be made in “%1”.").arg(parent);
            return {};
        }
        // A start-up clean-up may have taken the new lock file for an ended copy's and removed it
        // before we locked it: a lock only counts on the file still under its name.
        if (flock(fd, LOCK_EX) != 0 || !sameFile(fd, pattern)) {
            ::close(fd);
            continue;
        }
        QByteArray folder = pattern;
        folder.chop(kLockSuffix.size());
        if (mkdir(folder.constData(), S_IRWXU) != 0) {
            unlink(pattern.constData());
            ::close(fd);
            continue;
        }
        lockFd_ = fd;
        parent_ = parent;
        folder_ = QFile::decodeName(folder);
        return folder_;
    }
    if (error)
        *error = QStringLiteral("No scratch folder could be made in “%1”.").arg(parent);
    return {};
}

QString InstanceFolder::newJobFolder(const QString& parent, const QString& prefix, QString* error)
{
    const QString folder = path(parent, error);
    if (folder.isEmpty())
        return {};
    return makeUniqueFolder(folder, prefix, error);
}

bool InstanceFolder::ownsJobFolder(const QString& folder)
{
    std::lock_guard<std::mutex> locker(lock_);
    return !folder_.isEmpty() && QFileInfo(folder).absolutePath() == folder_ && isOwnFolder(QFile::encodeName(folder));
}

void InstanceFolder::removeUnowned(const QString& parent, const QString& prefix)
{
    const QDir dir(parent);
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')},
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.endsWith(kLockSuffix)) {
            const QByteArray lockPath = QFile::encodeName(dir.filePath(name));
            const int fd = open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat info;
            // Held by a running copy (this one included): its folder stays.
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, lockPath)) {
                const QString folder = dir.filePath(name.chopped(kLockSuffix.size()));
                if (isOwnFolder(QFile::encodeName(folder)))
                    removeFolderNoFollow(folder);
                // Last, and while locked: a copy starting now never takes this file for its own.
                unlink(lockPath.constData());
            }
            ::close(fd);
            continue;
        }
        // A folder without its lock file was left half removed: no copy can own it, since a copy makes
        // its lock file first and holds it.
        const QString folder = dir.filePath(name);
        if (!QFileInfo::exists(folder + kLockSuffix) && !QFileInfo(folder + kLockSuffix).isSymLink() &&
            isOwnFolder(QFile::encodeName(folder)))
            removeFolderNoFollow(folder);
    }
}

} // namespace platform
