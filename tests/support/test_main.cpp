// Test main for every test program: a QApplication on the offscreen platform, scratch data folders of
// its own, and the image library pointed at our policy before anything starts it.
#include "platform/services/MemorySettings.h"
#include "platform/services/ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    // The allocator settings hold only for pools made after them, so they come first, as in the program.
    platform::applyMemorySettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("TZ", "UTC", 1);
    tzset();

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/tavrin-test-XXXXXX"));
    const QString data = scratch.path() + QStringLiteral("/data");
    const QString runtime = scratch.path() + QStringLiteral("/runtime");
    QDir().mkpath(data);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toUtf8());
    qputenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toUtf8());
    platform::setApplicationSupportOverride(data);
    // As the program's own start does: its folder and the log folder in it exist before anything logs.
    QDir().mkpath(platform::logFolderPath());

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
