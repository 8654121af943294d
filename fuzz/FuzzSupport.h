#pragma once

#include "platform/services/SystemLog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one application object (Qt's readers and text codecs need it) and a
// private folder to write the input into, for the readers that only take a path.
namespace fuzz {

inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' traces would go to syslog, a message each for every input.
    platform::setSystemLogCapture([](const QString&) {});
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: destroyed at exit, after Qt's per-thread storage is gone, it leaves the font
    // caches unreachable, and the leak check reports them.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// In memory where the machine has a memory file system: a file on disk truncated and written again
// for every input is flushed to the disk each time, and the fuzzer waits for the disk.
inline const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                       ? QStringLiteral("/dev/shm/tavrin-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/tavrin-fuzz-XXXXXX"));
    return dir;
}

inline QString writeScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzz
