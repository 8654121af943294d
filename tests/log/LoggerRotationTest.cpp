/*
 * Drives the logger's file rotation on the fixture's clock. Each test sets a moment, writes lines,
 * moves the clock past a period's end, stops the logger and reads the log folder. A rotated file
 * takes a suffix chosen by the cycle, and the live file keeps the plain prefix name. Moment and
 * setMoment only bundle the six clock fields, so a case can list the times before and after the
 * jump.
 */
#include "LogFixture.h"

#include <QFileInfo>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using LoggerRotationTest = LogFixture;

namespace {

struct Moment {
    int year, month, day, hour, minute, second;
};

void setMoment(const Moment& m)
{
    LogFixture::setTime(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

} // namespace

// One jump of a day, an hour and a minute ends every cycle's period: the rotated file's name shows
// which cycle a name selected.
TEST_F(LoggerRotationTest, CycleNamesSelectTheirSuffix)
{
    const struct {
        const char* name;
        const char* suffix; // null: no rotation
        const char* message;
    } cases[] = {
        {"none", nullptr, ""},
        {"M", "20240301-1659", ""},
        {"h", "20240301-14", ""},
        {"d", "20240329", ""},
        {"D", "20240329", ""},
        // Refused names keep the hourly cycle set before them.
        {"x", "20240301-14", "invalid log rotate cycle \"x\"\n"},
        {"DAY", "20240301-14", "invalid log rotate cycle \"DAY\"\n"},
        {nullptr, "20240301-14", "log rotate cycle can not be empty\n"},
    };
    for (const auto& c : cases) {
        // The case's index in the array gives each case its own prefix, so all cases share one log
        // folder without their files mixing.
        const QString prefix = QStringLiteral("cycle%1").arg(&c - cases);
        setTime(2024, 2, 29, 14, 59, 30);
        start(prefix.toUtf8().constData());
        // The hourly cycle is set first, so a refused name can be seen to leave it in force.
        ASSERT_EQ(log_set_rotate_cycle("H"), 0);
        CaptureStderr();
        // A non-empty expected message marks a refused name, and a refused name returns 1.
        EXPECT_EQ(log_set_rotate_cycle(c.name), *c.message ? 1 : 0);
        EXPECT_EQ(GetCapturedStderr(), c.message);
        LOG_WRITE(6, "INFO", false, "before");
        setTime(2024, 3, 1, 16, 0, 31);
        LOG_WRITE(6, "INFO", false, "after");
        log_fini();

        // Sorted by name, the rotated file comes before the live one, because its suffix starts
        // with a digit and digits sort before l.
        const QStringList files = QDir(dir.path() + "/log").entryList({prefix + ".*"}, QDir::Files, QDir::Name);
        const QStringList expected =
            c.suffix ? QStringList{prefix + "." + c.suffix + ".log", prefix + ".log"} : QStringList{prefix + ".log"};
        EXPECT_EQ(files, expected) << (c.name ? c.name : "null");
    }
}

TEST_F(LoggerRotationTest, TheFirstLineOfANewPeriodEndsTheRotatedFile)
{
    const struct {
        const char* cycle;
        Moment before, after;
        const char* rotated;
    } cases[] = {
        {"H", {2024, 5, 6, 14, 59, 58}, {2024, 5, 6, 15, 0, 2}, "p.20240506-14.log"},
        {"D", {2024, 2, 29, 23, 59, 58}, {2024, 3, 1, 0, 0, 2}, "p.20240329.log"},
        {"D", {2024, 12, 31, 23, 59, 58}, {2025, 1, 1, 0, 0, 2}, "p.20250131.log"},
        {"M", {2024, 5, 6, 14, 59, 58}, {2024, 5, 6, 15, 0, 2}, "p.20240506-1559.log"},
    };
    for (const bool buffered : {false, true}) {
        for (const auto& c : cases) {
            const std::string label = std::string(c.rotated) + (buffered ? " buffered" : "");
            // Every case uses the prefix p, so the folder is cleared to keep files from earlier
            // cases out of the check.
            QDir(dir.path() + "/log").removeRecursively();
            // Counted before start, so the check at the end shows that rotating left no file open.
            const int descriptors = openDescriptors();
            setMoment(c.before);
            start();
            log_set_buffered(buffered);
            ASSERT_EQ(log_set_rotate_cycle(c.cycle), 0);
            LOG_WRITE(6, "INFO", false, "one");
            LOG_WRITE(6, "INFO", false, "two");
            setMoment(c.after);
            LOG_WRITE(6, "INFO", false, "three");
            LOG_WRITE(6, "INFO", false, "four");
            log_fini();

            // The first line stamped in the new period still goes to the rotated file. Only the
            // line after it reaches the fresh p.log, whether or not the logger buffers.
            EXPECT_EQ(textsOf(logPath(c.rotated)), QStringList({"one", "two", "three"})) << label;
            EXPECT_EQ(textsOf(logPath("p.log")), QStringList({"four"})) << label;
            EXPECT_EQ(openDescriptors(), descriptors) << label;
        }
    }
}

TEST_F(LoggerRotationTest, AnExistingRotatedFileIsNeverReplaced)
{
    QDir().mkpath(dir.path() + "/log");
    QFile older(logPath("p.20240506-14.log"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older\n");
    older.close();

    setTime(2024, 5, 6, 14, 59, 58);
    start();
    ASSERT_EQ(log_set_rotate_cycle("H"), 0);
    LOG_WRITE(6, "INFO", false, "one");
    setTime(2024, 5, 6, 15, 0, 2);
    // The live file cannot be renamed onto the existing name. The rename fails with errno 17, and
    // this message ends without a line feed.
    CaptureStderr();
    LOG_WRITE(6, "INFO", false, "two");
    EXPECT_EQ(GetCapturedStderr(),
              "rename log file \"" + logPath("p.log").toStdString() + "\" fail, errno: 17, error info: File exists");
    LOG_WRITE(6, "INFO", false, "three");
    log_fini();

    EXPECT_EQ(readText(logPath("p.20240506-14.log")), "older\n");
    // With the rename refused, every line stays in p.log and the older file keeps its own content.
    EXPECT_EQ(textsOf(logPath("p.log")), QStringList({"one", "two", "three"}));
}
