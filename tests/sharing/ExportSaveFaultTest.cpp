// Saves that end badly outside the program: the process killed in the middle of the write, and a file
// system that fills up under it. Either way the file saved over stays as it was.
#include "ExportFixture.h"

#include "render/SaveJob.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files in `folder` whose names start with `prefix`, and their sizes.
std::vector<std::pair<QString, qint64>> filesStartingWith(const QString& folder, const QString& prefix)
{
    std::vector<std::pair<QString, qint64>> found;
    for (const QFileInfo& info : QDir(folder).entryInfoList({prefix + "*"}, QDir::Files | QDir::Hidden))
        found.emplace_back(info.fileName(), info.size());
    return found;
}

// The largest file in `folder` that process `pid` holds open, named or not (a save file may have no
// name until it is committed).
qint64 largestOpenFile(pid_t pid, const QString& folder)
{
    qint64 largest = -1;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        struct stat info {};
        if (fd.symLinkTarget().startsWith(folder + "/") && stat(fd.filePath().toLocal8Bit().constData(), &info) == 0)
            largest = std::max(largest, qint64(info.st_size));
    }
    return largest;
}

TEST(SaveKilled, AWriteKilledMidwayLeavesTheOldFileAndNothingUnderItsName)
{
    QTemporaryDir dir;
    const QString folder = testsupport::makeTempFolder(dir);
    const QString target = folder + "/picture.tiff";
    ASSERT_TRUE(platform::writeTIFF(testsupport::cornerImage(40, 30), target));
    const QByteArray old = contents(target);

    // The child writes a 190 MB TIFF through the save's own writer; it is killed once part of it is on
    // disk, long before the end.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QImage large(8000, 6000, QImage::Format_ARGB32_Premultiplied);
        large.fill(QColor(20, 120, 200, 128));
        SaveJob::saveImage3(large, target, imageformat::tiff, 0.9f);
        _exit(0);
    }
    constexpr qint64 kKillAfterBytes = 8 << 20;
    bool killed = false;
    bool ended = false;
    int status = 0;
    QElapsedTimer waited;
    waited.start();
    while (!killed && waited.elapsed() < 60000) {
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        if (largestOpenFile(child, folder) >= kKillAfterBytes)
            killed = kill(child, SIGKILL) == 0;
        QThread::usleep(200);
    }
    if (!ended) {
        if (!killed)
            kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(killed) << "the write ended or never started before it could be killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(platform::readImageFile(target).image.size(), QSize(40, 30));
    for (const auto& [name, size] : filesStartingWith(folder, "picture.tiff")) {
        if (name != "picture.tiff") {
            EXPECT_GE(size, kKillAfterBytes)
                << "only the dead write's own temporary file is left: " << name.toStdString();
        }
    }

    // What the dead write left behind does not stand in the way of the next save.
    ASSERT_TRUE(SaveJob::saveImage3(testsupport::cornerImage(60, 50), target, imageformat::tiff, 0.9f));
    EXPECT_EQ(platform::readImageFile(target).image.size(), QSize(60, 50));
}

// A file system with room for `bytes`, made one of two ways: a tmpfs of that size mounted over the
// folder, where this process may mount one (as root), or a limit on the size of the files this process
// writes, as a quota or a file system's own size limit ends a write. The limit's signal is ignored
// meanwhile, as the program does not rely on it. Undone at the end.
class SmallDisk {
public:
    enum Way { Tmpfs, FileSizeLimit };

    SmallDisk(Way way, const QString& folder, qint64 bytes) : way_(way), folder_(folder.toLocal8Bit())
    {
        if (way == Tmpfs) {
            const QByteArray size = "size=" + QByteArray::number(bytes);
            made_ = mount("tavrin-test", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.constData()) == 0;
        } else if (getrlimit(RLIMIT_FSIZE, &old_) == 0) {
            rlimit limited = old_;
            limited.rlim_cur = rlim_t(bytes);
            previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
            made_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
        if (!made_)
            why_ = std::strerror(errno);
    }
    ~SmallDisk() { undo(); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Lifts a size limit at once; a mount stays until the end, as the files are read on it.
    void liftLimit()
    {
        if (way_ == FileSizeLimit)
            undo();
    }
    bool made() const { return made_; }
    const char* why() const { return why_; }
    static const char* name(Way way) { return way == Tmpfs ? "a small tmpfs" : "a file size limit"; }

private:
    void undo()
    {
        if (!made_)
            return;
        if (way_ == Tmpfs) {
            umount2(folder_.constData(), MNT_DETACH);
        } else {
            setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, previousSignal_);
        }
        made_ = false;
    }

    Way way_;
    QByteArray folder_;
    rlimit old_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool made_ = false;
    const char* why_ = "";
};

constexpr SmallDisk::Way kWays[] = {SmallDisk::Tmpfs, SmallDisk::FileSizeLimit};

// At every amount of room, from none to enough, a save over an existing file either writes the whole
// picture or fails saying the disk is full and leaves the old file; never a file cut short, wherever
// in the write the room runs out (the last bytes a file buffers included).
TEST(SaveOnAFullDisk, EveryAmountOfRoomGivesTheWholePictureOrTheOldFile)
{
    QTemporaryDir dir;
    const QString root = testsupport::makeTempFolder(dir);
    const QImage picture = testsupport::colourImage(160, 100);
    QByteArray encoded;
    ASSERT_TRUE(platform::encodeImage(picture, platform::ImageFileType::TIFF, 1, &encoded));
    int tried = 0;
    for (const SmallDisk::Way way : kWays) {
        SCOPED_TRACE(SmallDisk::name(way));
        int written = 0;
        int full = 0;
        for (qint64 room = 4096; room <= encoded.size() + 3 * 4096; room += 4096) {
            const QString folder = root + QStringLiteral("/%1-%2").arg(int(way)).arg(room);
            ASSERT_TRUE(QDir().mkpath(folder));
            // The old file takes a page of the tmpfs; a size limit counts each file alone.
            SmallDisk disk(way, folder, way == SmallDisk::Tmpfs ? room + 4096 : room);
            if (!disk.made()) {
                std::printf("no %s here: %s\n", SmallDisk::name(way), disk.why());
                break;
            }
            ++tried;
            const QString path = folder + "/photo.tiff";
            testsupport::writeFile(path, "old bytes");
            const platform::ImageWriteResult result = SaveJob::saveImage3(picture, path, imageformat::tiff, 0.9f);
            disk.liftLimit();
            if (result) {
                ++written;
                EXPECT_EQ(platform::readImageFile(path).image.size(), picture.size()) << room;
            } else {
                ++full;
                EXPECT_EQ(contents(path), "old bytes") << room;
                EXPECT_TRUE(result.error.contains("the disk is full")) << room << ": " << result.error.toStdString();
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.tiff"}) << room;
        }
        if (full + written > 0) {
            EXPECT_GT(full, 0) << "the smaller amounts of room are too small for the file";
            EXPECT_GT(written, 0) << "the larger ones hold it";
        }
    }
    if (tried == 0)
        GTEST_SKIP() << "no way to fill a file system here";
}

using SaveOnAFullDiskThroughTheSheet = ExportFixture;

TEST_F(SaveOnAFullDiskThroughTheSheet, TheAlertSaysTheDiskIsFullAndThePictureStaysChanged)
{
    chooseFormat(imageformat::tiff); // uncompressed: 240 KB, far more than the room
    int tried = 0;
    for (const SmallDisk::Way way : kWays) {
        SCOPED_TRACE(SmallDisk::name(way));
        const QString folder = root + QStringLiteral("/disk%1").arg(int(way));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString existing = folder + "/photo.tiff";
        if (way == SmallDisk::FileSizeLimit)
            testsupport::writeFile(existing, "old bytes");
        SmallDisk disk(way, folder, 64 << 10);
        if (!disk.made()) {
            std::printf("no %s here: %s\n", SmallDisk::name(way), disk.why());
            continue;
        }
        if (way == SmallDisk::Tmpfs)
            testsupport::writeFile(existing, "old bytes");
        ++tried;
        controller->setIsChanges(true);
        canvas.calls.clear();
        const size_t alertsBefore = presenters.alerts().size();
        presenters.scriptAlert(platform::AlertDefault);
        EXPECT_EQ(save(existing), SaveOutcome::Failed);
        disk.liftLimit();

        ASSERT_EQ(presenters.alerts().size(), alertsBefore + 1);
        EXPECT_EQ(presenters.alerts().back().message, "The picture was not saved.");
        EXPECT_TRUE(presenters.alerts().back().informativeText.contains("the disk is full"))
            << presenters.alerts().back().informativeText.toStdString();
        EXPECT_TRUE(canvas.calls.contains("showBtnAll"));
        EXPECT_TRUE(controller->isChanges());
        EXPECT_EQ(contents(existing), "old bytes");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.tiff"});
    }
    if (tried == 0)
        GTEST_SKIP() << "no way to fill a file system here";
}

} // namespace
