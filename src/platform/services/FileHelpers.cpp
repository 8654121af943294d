/*
 * Provides POSIX-level helpers for private, link-safe files and folders. They open paths with
 * O_NOFOLLOW and check ownership and mode through the opened descriptor, make unique folders with
 * mkdtemp, and create new files with O_EXCL. Failures go through fail, which stores a sentence for
 * the user in the optional error pointer and returns false.
 */
#include "platform/services/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// S_IRWXU is read, write and search for the owner alone, that is 0700.
constexpr mode_t kOwnerOnly = S_IRWXU;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString systemReason(int err)
{
    return QString::fromLocal8Bit(strerror(err));
}

} // namespace

bool removeFolderNoFollow(const QString& path)
{
    const QFileInfo info(path);
    // removeRecursively() on a link to a folder empties the target; it treats deeper links safely.
    if (info.isSymLink())
        return QFile::remove(path);
    // Anything that is neither a link nor a folder, including a missing path, returns false and
    // deletes nothing.
    if (!info.isDir())
        return false;
    return QDir(path).removeRecursively();
}

bool makePrivateFolder(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is accepted so that an existing entry goes through the checks below. Any other error,
    // such as a missing parent, fails with the system's reason.
    if (mkdir(name.constData(), kOwnerOnly) != 0 && errno != EEXIST)
        return fail(error, QStringLiteral("The folder “%1” could not be made: %2.").arg(path, systemReason(errno)));
    // Opened without following a link, so what is checked is what is changed.
    const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW makes open fail on a link and O_DIRECTORY on a file, so both cases end here.
    if (fd < 0)
        return fail(error, QStringLiteral("“%1” is not a folder of its own.").arg(path));
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    // Ownership is compared with the effective user id, so a folder owned by someone else is
    // refused even though it could be opened.
    if (ok && info.st_uid != geteuid()) {
        ::close(fd);
        return fail(error, QStringLiteral("The folder “%1” belongs to another user.").arg(path));
    }
    // The 07777 mask includes the setuid, setgid and sticky bits, so any of them also forces
    // fchmod. Example: 0755 and 01700 both become 0700.
    if (ok && (info.st_mode & 07777) != kOwnerOnly)
        ok = fchmod(fd, kOwnerOnly) == 0;
    ::close(fd);
    if (!ok)
        return fail(error, QStringLiteral("The folder “%1” could not be made private.").arg(path));
    return true;
}

QString makeUniqueFolder(const QString& parent, const QString& prefix, QString* error)
{
    // mkdtemp replaces the trailing six X characters of this template in place.
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    // mkdtemp makes the folder with mode 0700 and fails rather than take one that exists.
    if (!mkdtemp(pattern.data())) {
        fail(error, QStringLiteral("No folder could be made in “%1”: %2.").arg(parent, systemReason(errno)));
        // Returns an empty string on failure.
        return {};
    }
    return QFile::decodeName(pattern);
}

bool writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_CREAT with O_EXCL fails when anything already exists at the path, including a dangling
    // link.
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    // Partial writes continue from where they stopped, and EINTR retries. Any other error, or a
    // write of zero bytes, ends the loop.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // A failed close also counts as failure, and the file this call created is then removed. Empty
    // bytes skip the loop and leave an empty file, which is a success.
    const bool ok = ::close(fd) == 0 && written == bytes.size();
    if (!ok)
        unlink(name.constData());
    return ok;
}

} // namespace platform
