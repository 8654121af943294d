#include "LogFixture.h"

#include <QFileInfo>

#include <cerrno>
#include <thread>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using LoggerFileTest = LogFixture;

namespace {

void writeText(const char* level_name, const std::string& text)
{
    LOG_WRITE(6, level_name, false, "%s", text.c_str());
}

} // namespace

TEST_F(LoggerFileTest, BaseAndPrefixMayTakeUpTo246Bytes)
{
    for (const int total : {246, 247}) {
        const std::string folder = base + "/" + std::string(total - base.size() - 2, 'b');
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        ASSERT_EQ(log_init(), 0);
        CaptureStderr();
        const int result = log_set_file(folder.c_str(), "p");
        const std::string message = GetCapturedStderr();
        log_fini();

        const QString file = QString::fromStdString(folder + "/log/p.log");
        if (total == 246) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(message, "");
            EXPECT_EQ(file.toUtf8().size(), 255);
            EXPECT_TRUE(QFileInfo::exists(file));
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(message, "full file name of log file can not be longer than 256\n");
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "/log")));
        }
    }
}

TEST_F(LoggerFileTest, AFileThatCannotBeMadeLeavesTheLoggerOnStandardError)
{
    const QString regular = dir.path() + "/regular";
    QFile(regular).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/folder/log/p.log"));
    const struct {
        QString base;
        int result;
        QString message;
    } cases[] = {
        {regular, ENOTDIR, "mkdir \"" + regular + "/log\" fail, errno: 20, error info: Not a directory"},
        {dir.path() + "/folder", EISDIR,
         "open log file \"" + dir.path() + "/folder/log/p.log\" to write fail, errno: 21, error info: Is a directory"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(log_init(), 0);
        CaptureStderr();
        EXPECT_EQ(log_set_file(c.base.toUtf8().constData(), "p"), c.result);
        EXPECT_EQ(GetCapturedStderr(), c.message.toStdString());

        CaptureStderr();
        EXPECT_EQ(LOG_WRITE(6, "INFO", false, "still here"), 0);
        log_fini();
        EXPECT_TRUE(QString::fromStdString(GetCapturedStderr()).endsWith(" INFO - still here\n"));
    }
}

TEST_F(LoggerFileTest, LinesFromTwoThreadsStayWhole)
{
    constexpr int kLines = 400;
    for (const bool buffered : {false, true}) {
        const std::string prefix = buffered ? "buffered" : "direct";
        start(prefix.c_str());
        log_set_buffered(buffered);
        // Enough text to fill the 1 MiB buffer, so hand-overs happen while both threads write.
        auto writer = [](char c) {
            const std::string text(1500, c);
            for (int i = 0; i < kLines; ++i)
                writeText("INFO", text);
        };
        std::thread a(writer, 'a');
        std::thread b(writer, 'b');
        a.join();
        b.join();
        log_fini();

        const QStringList texts = textsOf(logPath(QString::fromStdString(prefix) + ".log"));
        ASSERT_EQ(texts.size(), 2 * kLines) << prefix;
        EXPECT_EQ(texts.count(QString(1500, 'a')), kLines) << prefix;
        EXPECT_EQ(texts.count(QString(1500, 'b')), kLines) << prefix;
    }
}

// The buffer keeps 128 bytes for a header; a caller's longer level name near the buffer's end must
// move the line to a fresh buffer, not run past the end or lose part of the line.
TEST_F(LoggerFileTest, ALongHeaderNearTheBufferEndStaysWhole)
{
    start("measure");
    writeText("INFO", "");
    log_fini();
    const int header = int(readText(logPath("measure.log")).toUtf8().size()) - 1;

    start();
    log_set_buffered(true);
    // Fill the buffer to 200 bytes short of 1 MiB: room for a short text by the 128-byte rule, but not
    // for a 400-byte level name.
    const int line = header + 2001;
    const int fill = 1048576 - 200;
    const int full_lines = fill / line - 1;
    for (int i = 0; i < full_lines; ++i)
        writeText("INFO", std::string(2000, 'f'));
    const int rest = fill - full_lines * line;
    const int first = rest / 2 - header - 1;
    writeText("INFO", std::string(first, 'g'));
    writeText("INFO", std::string(rest - (header + 1 + first) - header - 1, 'h'));
    const std::string level(400, 'L');
    writeText(level.c_str(), "0123456789");
    log_fini();

    const QStringList lines = readText(logPath("p.log")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), full_lines + 3);
    EXPECT_TRUE(lines.last().endsWith(QString::fromStdString(" " + level + " - 0123456789"))) << lines.last().size();
    EXPECT_TRUE(lines.last().startsWith("[2024-05-06 10:00:00:000]"));
}

// Writing through, a line is in the file as soon as log_write is back, with the logger still running;
// texts the writer thread still had queued when the switch came are written first.
TEST_F(LoggerFileTest, WritingThroughPutsEachLineInTheFileAtOnceAfterWhatWasQueued)
{
    start();
    for (int i = 0; i < 200; ++i)
        writeText("INFO", "queued " + std::to_string(i) + std::string(2000, 'q'));
    ASSERT_EQ(log_set_write_through(true), 0);
    QStringList expected;
    for (int i = 0; i < 200; ++i)
        expected << QStringLiteral("queued %1").arg(i) + QString(2000, 'q');
    for (int i = 0; i < 20; ++i) {
        writeText("INFO", "through " + std::to_string(i));
        expected << QStringLiteral("through %1").arg(i);
        ASSERT_EQ(textsOf(logPath("p.log")), expected);
    }
    log_fini();
    EXPECT_EQ(textsOf(logPath("p.log")), expected);
}

TEST_F(LoggerFileTest, WritingThroughFromSeveralThreadsKeepsEachThreadsOrder)
{
    start();
    ASSERT_EQ(log_set_write_through(true), 0);
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                writeText("INFO", std::to_string(t) + " " + std::to_string(i) + " " + std::string(100 + t, 'x'));
        });
    for (std::thread& thread : threads)
        thread.join();
    const QStringList texts = textsOf(logPath("p.log"));
    log_fini();

    ASSERT_EQ(texts.size(), kThreads * kLines);
    int next[kThreads] = {};
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 3) << text.toStdString();
        const int t = parts[0].toInt();
        EXPECT_EQ(parts[1].toInt(), next[t]++) << text.toStdString();
        EXPECT_EQ(parts[2], QString(100 + t, 'x'));
    }
}

// A log file deleted (with its folder) or renamed while the logger runs: the next line goes to a new
// file under the logger's name. Buffered text not yet written goes to the new file too.
TEST_F(LoggerFileTest, ALogFileRemovedOrRenamedIsMadeAgainUnderItsName)
{
    start();
    ASSERT_EQ(log_set_rotate_cycle("NONE"), 0);
    ASSERT_EQ(log_set_write_through(true), 0);
    writeText("INFO", "first");
    ASSERT_TRUE(QDir(dir.path() + "/log").removeRecursively());
    writeText("INFO", "after removal");
    ASSERT_TRUE(QFile::rename(logPath("p.log"), logPath("old.log")));
    writeText("INFO", "after renaming");
    EXPECT_EQ(textsOf(logPath("old.log")), QStringList{"after removal"});
    EXPECT_EQ(textsOf(logPath("p.log")), QStringList{"after renaming"});

    ASSERT_EQ(log_set_write_through(false), 0);
    ASSERT_EQ(log_set_buffered(true), 0);
    writeText("INFO", "buffered");
    ASSERT_TRUE(QFile::remove(logPath("p.log")));
    writeText("INFO", "buffered last");
    log_fini();
    EXPECT_EQ(textsOf(logPath("p.log")), QStringList({"buffered", "buffered last"}));
}
