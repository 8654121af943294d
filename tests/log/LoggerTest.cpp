/*
 * Checks the layout of a log line, the limits on text length, the level threshold, and the calls
 * refused while no logger is started. Each test starts a logger through the fixture and writes
 * with LOG_WRITE. It reads the file only after log_fini has stopped the logger.
 */
#include "LogFixture.h"

#include <QRegularExpression>

#include <thread>
#include <unistd.h>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using LoggerTest = LogFixture;

TEST_F(LoggerTest, LineIsHeaderTextAndLineFeed)
{
    start();
    // The jump from the test clock to the real one must not rotate the file.
    ASSERT_EQ(log_set_rotate_cycle("NONE"), 0);
    setTime(2024, 3, 1, 9, 8, 7, 123999);
    LOG_WRITE(6, "INFO", false, "count %d of %s", 3, "five");
    // The line number in the header is that of the LOG_WRITE call just above.
    const int line = __LINE__ - 1;
    // Back on the real clock, the second header's time can only be matched by a pattern.
    log_set_clock(nullptr);
    LOG_WRITE(4, "Warning", true, "%s", "real clock");
    log_fini();

    const QStringList lines = readText(logPath("p.log")).split(QLatin1Char('\n'));
    // Two lines, each ended by a line feed, split into three parts with an empty last one.
    ASSERT_EQ(lines.size(), 3);
    // The test clock's 123999 microseconds show as 123, so milliseconds are cut, not rounded. The
    // tid field is expected to equal the process id.
    EXPECT_EQ(lines[0], QString::asprintf("[2024-03-01 09:08:07:123] [tid=%d] [LoggerTest.cpp::TestBody:%d] INFO - "
                                          "count 3 of five",
                                          int(getpid()), line));
    const QRegularExpression header(
        QStringLiteral(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[tid=%1\] \[LoggerTest\.cpp::TestBody:\d+\] )"
                       R"(Warning - real clock$)")
            .arg(getpid()));
    EXPECT_TRUE(header.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString());
}

TEST_F(LoggerTest, TextIsCutTo2047BytesAndAnOversizedOneIsRefused)
{
    start();
    const struct {
        int width;
        int written;
    } cases[] = {{3000, 2047}, {2048, 2047}, {2047, 2047}, {1, 1}, {1048448, 2047}};
    // Any text longer than 2047 bytes is cut to 2047. A width of 1048448 is still accepted
    // because, with the 128 bytes kept for a header, it exactly fills the 1048576-byte buffer.
    for (const auto& c : cases)
        EXPECT_EQ(LOG_WRITE(6, "INFO", false, "%*s", c.width, "x"), 0) << c.width;

    CaptureStderr();
    // One byte more gives 1048449 + 128 = 1048577, which exceeds 1048576. The call returns 1 and
    // adds no line, as the count of texts below confirms.
    EXPECT_EQ(LOG_WRITE(6, "INFO", false, "%*s", 1048449, "x"), 1);
    const std::string message = GetCapturedStderr();
    EXPECT_TRUE(QRegularExpression(R"(^file: \S*log_write\.cpp, line: \d+, log buff size: 1048576 < )"
                                   R"(log text length: 1048577 $)")
                    .match(QString::fromStdString(message))
                    .hasMatch())
        << message;
    log_fini();

    const QStringList texts = textsOf(logPath("p.log"));
    ASSERT_EQ(texts.size(), int(std::size(cases)));
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].size(), cases[i].written) << cases[i].width;
}

TEST_F(LoggerTest, LevelNamesSetTheThreshold)
{
    const struct {
        const char* name;
        int result;
        int threshold;
        const char* message;
    } cases[] = {
        {"debugging", 0, 7, ""},
        {"info", 0, 6, ""},
        {"NOTICE", 0, 5, ""},
        {"Warning", 0, 4, ""},
        {"error", 0, 3, ""},
        {"crit", 0, 2, ""},
        {"Alert", 0, 1, ""},
        {"EMERG", 0, 0, ""},
        {"LOG_WARNING", 0, 4, ""},
        {"LOG_DEBUG", 0, 7, ""},
        // Refused names leave the threshold set before them ("CRIT").
        {"log_info", 1, 2, "invalid log level \"log_info\"\n"},
        {"Deb", 1, 2, "invalid log level \"Deb\"\n"},
        {nullptr, 1, 2, "log level can not be empty\n"},
    };
    // Each name is set over CRIT. Lines at levels 0 up to the threshold reach the file and higher
    // levels are dropped, so a refused name leaves only levels 0 to 2.
    for (const auto& c : cases) {
        const std::string prefix = "level" + std::to_string(&c - cases);
        start(prefix.c_str());
        ASSERT_EQ(log_set_level("CRIT"), 0);
        CaptureStderr();
        EXPECT_EQ(log_set_level(c.name), c.result);
        EXPECT_EQ(GetCapturedStderr(), c.message);
        for (int level = 0; level <= 7; ++level)
            ASSERT_EQ(LOG_WRITE(level, "L", false, "%d", level), 0);
        log_fini();

        QStringList expected;
        for (int level = 0; level <= c.threshold; ++level)
            expected << QString::number(level);
        EXPECT_EQ(textsOf(logPath(QString::fromStdString(prefix) + ".log")), expected) << (c.name ? c.name : "null");
    }
}

TEST_F(LoggerTest, CallsOutsideAStartedLoggerAreRefused)
{
    // No logger is running here, so each of the five calls prints the same warning and log_fini
    // prints nothing.
    CaptureStderr();
    EXPECT_EQ(log_set_level("INFO"), 1);
    EXPECT_EQ(log_set_file(base.c_str(), "p"), 1);
    EXPECT_EQ(log_set_rotate_cycle("D"), 1);
    EXPECT_EQ(log_set_buffered(true), 1);
    EXPECT_EQ(LOG_WRITE(6, "INFO", false, "x"), 1);
    log_fini();
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += "log module may be not init!\n";
    EXPECT_EQ(GetCapturedStderr(), expected);

    start();
    CaptureStderr();
    // Once the logger is started, a second log_init is refused, and so is a null base path or a
    // null prefix, each with its own message.
    EXPECT_EQ(log_init(), 1);
    EXPECT_EQ(log_set_file(nullptr, "p"), 1);
    EXPECT_EQ(log_set_file(base.c_str(), nullptr), 1);
    EXPECT_EQ(GetCapturedStderr(), "logger module has already been init!!\n"
                                   "base_path or filename_prefix can not be empty\n"
                                   "base_path or filename_prefix can not be empty\n");
}
