#include "modal/MyLog.h"
#include "log/logger.h"
#include "platform/services/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Points the program's Application Support folder at a scratch folder for the test.
class MyLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = platform::applicationSupportPath();
        platform::setApplicationSupportOverride(dir.path());
        // The program makes its own folder at start-up; the logger makes only the "log" folder in it.
        ASSERT_TRUE(QDir().mkpath(platform::programFolderPath()));
    }
    void TearDown() override
    {
        // The entry keeps its logger running between calls; the next test starts from nothing.
        log_fini();
        platform::setApplicationSupportOverride(previous);
    }

    static QStringList logLines()
    {
        QFile file(platform::logFolderPath() + "/" + platform::executableName() + ".log");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST_F(MyLogTest, EachCallAppendsOneInfoLineWithTheTextUnchanged)
{
    const QString texts[] = {"100%d done %s %n", QString::fromUtf8("Grüße – ok"), QString(3000, 'x')};
    for (const QString& text : texts)
        EXPECT_TRUE(saveMyLog(text));

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    const QRegularExpression header(R"(^\[[-0-9 :]{23}\] \[tid=\d+\] \[MyLog\.cpp::saveMyLog:\d+\] INFO - )");
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = header.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        const QString text = lines[i].mid(match.capturedLength());
        EXPECT_EQ(text, i < 2 ? texts[i] : QString(2047, 'x'));
    }
}

TEST_F(MyLogTest, ConcurrentCallsEachWriteTheirWholeLine)
{
    constexpr int kThreads = 6;
    constexpr int kCalls = 15;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kCalls; ++i) {
                if (!saveMyLog(QStringLiteral("thread %1 call %2 ").arg(t).arg(i) + QString(300, QChar('a' + t))))
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(failures, 0);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), kThreads * kCalls);
    for (int t = 0; t < kThreads; ++t) {
        int previousAt = -1;
        for (int i = 0; i < kCalls; ++i) {
            const QString line =
                QStringLiteral(" INFO - thread %1 call %2 ").arg(t).arg(i) + QString(300, QChar('a' + t));
            const QStringList found = lines.filter(line);
            EXPECT_EQ(found.size(), 1) << line.toStdString();
            // Each thread's lines keep the order of its calls.
            const int at = found.isEmpty() ? -1 : int(lines.indexOf(found.front()));
            EXPECT_GT(at, previousAt) << line.toStdString();
            previousAt = at;
        }
    }
}

// Each line is in the file once the call is back, whatever happens to the program after it; a log
// folder removed while the program runs is made again by the next line.
TEST_F(MyLogTest, EachLineIsInTheFileWhenTheCallReturns)
{
    for (int i = 0; i < 30; ++i) {
        if (i == 20) {
            ASSERT_TRUE(QDir(platform::logFolderPath()).removeRecursively());
        }
        const QString text = QStringLiteral("line %1").arg(i);
        ASSERT_TRUE(saveMyLog(text));
        const QStringList lines = logLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.back().endsWith(" INFO - " + text)) << lines.back().toStdString();
        EXPECT_EQ(lines.size(), i < 20 ? i + 1 : i - 19);
    }
}

// The program folder can change while the program runs (tests move it): the next line goes to the
// log file in the new one.
TEST_F(MyLogTest, LinesFollowTheProgramFolder)
{
    ASSERT_TRUE(saveMyLog("here"));
    QTemporaryDir other;
    platform::setApplicationSupportOverride(other.path());
    ASSERT_TRUE(QDir().mkpath(platform::programFolderPath()));
    ASSERT_TRUE(saveMyLog("there"));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith(" INFO - there"));
    platform::setApplicationSupportOverride(dir.path());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith(" INFO - here"));
}

TEST_F(MyLogTest, AnUnwritableLogFolderReturnsNoAndLaterCallsWork)
{
    const QString regular = dir.path() + "/regular";
    QFile(regular).open(QIODevice::WriteOnly);
    platform::setApplicationSupportOverride(regular);
    CaptureStderr();
    EXPECT_FALSE(saveMyLog("lost"));
    EXPECT_EQ(GetCapturedStderr(),
              "mkdir \"" + platform::logFolderPath().toStdString() + "\" fail, errno: 20, error info: Not a directory");

    platform::setApplicationSupportOverride(dir.path());
    EXPECT_TRUE(saveMyLog("kept"));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith(" INFO - kept"));
}

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// The log tells what the user did. A log folder left open to everyone is closed, the file is the
// user's alone, and a link planted where the file goes is never written through.
TEST_F(MyLogTest, TheLogIsTheUsersAloneAndNeverWrittenThroughALink)
{
    QTemporaryDir home;
    const QString own = home.path() + "/letter.txt";
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own words");
    }
    const QString folder = platform::logFolderPath();
    const QString logFile = folder + "/" + platform::executableName() + ".log";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(own, logFile));
    CaptureStderr();
    EXPECT_FALSE(saveMyLog("where the picture came from"));
    EXPECT_TRUE(QString::fromStdString(GetCapturedStderr()).startsWith("open log file"));
    QFile kept(own);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own words");

    ASSERT_TRUE(QFile::remove(logFile));
    EXPECT_TRUE(saveMyLog("line"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(logFile), 0600u);
    log_fini();

    // A log folder of another user is not written into.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    CaptureStderr();
    EXPECT_FALSE(saveMyLog("not there"));
    GetCapturedStderr();
    EXPECT_EQ(logLines().size(), 1);
}
