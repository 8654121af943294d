#pragma once

#include "log/logger.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>

// Failure messages show strings as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A logger writing to "<temporary folder>/log/<prefix>.log", on a clock the test sets (time zone UTC).
class LogFixture : public ::testing::Test {
public:
    static void setTime(int year, int month, int day, int hour, int minute, int second, long micros = 0)
    {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        now().tv_sec = timegm(&t);
        now().tv_usec = micros;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The program's log entry keeps a logger running between its lines: these tests start their own.
        log_fini();
        base = dir.path().toStdString();
        log_set_clock(&LogFixture::fakeClock);
        setTime(2024, 5, 6, 10, 0, 0);
    }

    void TearDown() override
    {
        log_fini();
        log_set_clock(nullptr);
    }

    void start(const char* prefix = "p")
    {
        ASSERT_EQ(log_init(), 0);
        ASSERT_EQ(log_set_file(base.c_str(), prefix), 0);
    }

    QString logPath(const QString& name) const { return dir.path() + QStringLiteral("/log/") + name; }

    static QString readText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The texts of the lines in a log file (what follows each header's " - ").
    static QStringList textsOf(const QString& path)
    {
        QStringList texts;
        const QStringList lines = readText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines)
            texts << line.mid(line.indexOf(QStringLiteral(" - ")) + 3);
        return texts;
    }

    static int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).count()); }

    QTemporaryDir dir;
    std::string base;

private:
    static struct timeval& now()
    {
        static struct timeval value = {};
        return value;
    }
    static void fakeClock(struct timeval* time) { *time = now(); }
};
