#include "LogFixture.h"

#include <QFileInfo>

#include <cerrno>
#include <thread>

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
