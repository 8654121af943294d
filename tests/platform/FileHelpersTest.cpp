/*
 * Exercises makePrivateFolder, writeNewFile and makeUniqueFolder against real files in a temporary
 * folder. Each test first builds the awkward cases on disk: a folder open to all, a symbolic link,
 * a plain file, and a folder owned by another uid. It then checks both the returned result and
 * that anything meant to stay untouched kept its contents and mode.
 */
#include "platform/services/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info;
    // lstat reports a link's own mode rather than its target's. Masking with 07777 keeps the
    // permission, setuid, setgid and sticky bits and drops the file type, so a folder made 0700
    // compares equal to 0700u. A missing path gives 0.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void make(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT here only returns from make; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which then fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// What may stand where a private folder is wanted: only a real folder of the user's own is taken,
// and it is closed to everyone else; a link or another user's folder is left exactly as it was.
TEST(FileHelpers, APrivateFolderIsOnlyEverARealFolderOfTheUsersOwn)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // elsewhere is opened to 0777 so that any change made through the link would show in its mode
    // afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);

    const QString missing = dir.path() + "/missing";
    EXPECT_TRUE(platform::makePrivateFolder(missing));
    EXPECT_EQ(modeOf(missing), 0700u);

    const QString open = dir.path() + "/open";
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    EXPECT_TRUE(platform::makePrivateFolder(open));
    EXPECT_EQ(modeOf(open), 0700u) << "one left open is closed";

    const QString link = dir.path() + "/link";
    ASSERT_TRUE(QFile::link(elsewhere, link));
    QString error;
    EXPECT_FALSE(platform::makePrivateFolder(link, &error));
    // The error text must name the path that was refused.
    EXPECT_TRUE(error.contains(link));
    EXPECT_EQ(modeOf(elsewhere), 0777u) << "the link's target is not touched";

    const QString file = dir.path() + "/file";
    make(file, "x");
    EXPECT_FALSE(platform::makePrivateFolder(file));

    if (::geteuid() != 0)
        return; // only the superuser can give a folder to someone else here
    const QString foreign = dir.path() + "/foreign";
    ASSERT_TRUE(QDir().mkpath(foreign));
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0777), 0);
    // Handing the folder to uid and gid 65534, which are not root's, gives the helper a folder it
    // does not own.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    EXPECT_FALSE(platform::makePrivateFolder(foreign, &error));
    EXPECT_TRUE(error.contains("another user"));
    EXPECT_EQ(modeOf(foreign), 0777u);
}

TEST(FileHelpers, ANewFileIsNeverWrittenThroughALinkOrOverAFile)
{
    QTemporaryDir dir;
    const QString own = dir.path() + "/own.txt";
    make(own, "kept");
    const QString link = dir.path() + "/planted.tiff";
    ASSERT_TRUE(QFile::link(own, link));
    // Both a link to an existing file and the existing file itself are refused; own must still
    // read "kept".
    EXPECT_FALSE(platform::writeNewFile(link, "thumbnail"));
    EXPECT_FALSE(platform::writeNewFile(own, "thumbnail"));
    EXPECT_EQ(bytesOf(own), "kept");

    const QString fresh = dir.path() + "/fresh.tiff";
    EXPECT_TRUE(platform::writeNewFile(fresh, "thumbnail"));
    EXPECT_EQ(bytesOf(fresh), "thumbnail");
    // A new file is readable and writable by its owner only.
    EXPECT_EQ(modeOf(fresh), 0600u);
    // A missing parent folder makes the write fail rather than creating the folders.
    EXPECT_FALSE(platform::writeNewFile(dir.path() + "/no/such/folder/x", "y"));
}

TEST(FileHelpers, UniqueFoldersArePrivateAndNeverTheSame)
{
    QTemporaryDir dir;
    const QString a = platform::makeUniqueFolder(dir.path(), "job-");
    const QString b = platform::makeUniqueFolder(dir.path(), "job-");
    ASSERT_FALSE(a.isEmpty());
    // Two calls with the same prefix must still give different folders.
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("job-"));
    EXPECT_EQ(modeOf(a), 0700u);
    QString error;
    // A missing parent gives an empty path and a non-empty error.
    EXPECT_TRUE(platform::makeUniqueFolder(dir.path() + "/missing", "job-", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
