/*
 * Tests that MailComposer starts a mail program with the message as separate arguments, does not
 * wait for it to finish, and turns its exit status into an alert. A shell script stands in for the
 * program: it writes its arguments to a record file, each ending in a NUL, and recorded() reads
 * them back as a list. Composer supplies fake presenters that fail the test on any alert not
 * scripted beforehand. The program runs asynchronously, so each test polls with waitUntil;
 * running() counts programs still alive.
 */
#include "support/TestSupport.h"
#include "support/WaitUntil.h"

#include "platform/services/FakePresenters.h"
#include "platform/services/MailComposer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MailComposer;
using testsupport::waitUntil;

namespace {

// A mail program stand-in: records its arguments (NUL-separated) in `record`, then runs `then`.
QString script(const QString& record, const QString& then)
{
    const QString path = record + ".sh";
    // printf '%s\0' ends each argument with a NUL, so arguments holding spaces, quotes or newlines
    // come back whole. `then` becomes the script's last line, e.g. "exit 3" sets the status and
    // "exec sleep 5" keeps the process alive.
    testsupport::writeFile(path,
                           QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\n%2\n").arg(record, then).toUtf8());
    // The owner's execute bit is needed because the composer runs the script directly as its
    // program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recorded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Every argument ends in a NUL, so the split leaves one empty string at the end, which
    // removeLast drops: "a\0b\0" gives ["a", "b", ""] and then ["a", "b"]. An empty file gives
    // [""] and then [].
    QStringList list = QString::fromUtf8(file.readAll()).split(QChar(0));
    list.removeLast();
    return list;
}

struct Composer {
    // The callback gets the name of a presentation no test scripted; ADD_FAILURE fails the test
    // without stopping it.
    platform::FakePresenters presenters{
        [](const QString& what) { ADD_FAILURE() << "unscripted " << what.toStdString(); }};
};

} // namespace

TEST(MailComposer, PassesTheMessageAsAnArgumentList)
{
    QTemporaryDir dir;
    const QString record = dir.path() + "/args";
    Composer c;
    MailComposer mail(c.presenters, script(record, "exit 0"));
    // The folder name holds a single quote, double quotes, $( ), a semicolon and spaces. The exact
    // match below shows the path reached the program as one argument, untouched by any shell.
    const QString attachment = dir.path() + "/it's \"$(here)\"; ok/Untitled.jpg";
    mail.compose(attachment);
    // Both conditions are needed: the program has ended, and its record file has been written.
    ASSERT_TRUE(waitUntil([&] { return mail.running() == 0 && QFile::exists(record); }));
    // A predicate that is never true makes this a plain 50 ms pause, so any alert raised after the
    // exit arrives before alerts() is checked.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(recorded(record),
              QStringList({"--utf8", "--to", "type destination address here", "--subject", "Best Wishes for You!",
                           "--body", "\n\nMade by Lumisto\n\n", "--attach", attachment}));
    EXPECT_TRUE(c.presenters.alerts().empty());
}

TEST(MailComposer, ReportsEachFailureByItsStatus)
{
    QTemporaryDir dir;
    // Status 3 and a program that does not exist both give "No mail program found"; status 1 gives
    // the general message.
    struct Row {
        const char* what;
        QString program;
        const char* message;
    } rows[] = {
        {"no mail program", script(dir.path() + "/a", "exit 3"), "No mail program found"},
        {"missing program", dir.path() + "/no-such-program", "No mail program found"},
        {"other failure", script(dir.path() + "/b", "exit 1"), "The mail program could not be started."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Composer c;
        // One scripted answer lets the expected alert through instead of it being reported as
        // unscripted.
        c.presenters.scriptAlert(platform::AlertDefault);
        MailComposer mail(c.presenters, row.program);
        mail.compose(dir.path() + "/Untitled.jpg");
        ASSERT_TRUE(waitUntil([&] { return !c.presenters.alerts().empty(); }));
        EXPECT_EQ(c.presenters.alerts()[0].message.toStdString(), row.message);
        EXPECT_EQ(c.presenters.alerts()[0].defaultButton, "OK");
        // Only the no-mail-program alert carries informative text.
        if (QLatin1String(row.message) == QLatin1String("No mail program found")) {
            EXPECT_EQ(c.presenters.alerts()[0].informativeText, "Set up a mail program, then try again.");
        }
    }
}

// Some mail programs keep xdg-email in the foreground until the message is sent.
TEST(MailComposer, NeverWaitsForTheMailProgram)
{
    QTemporaryDir dir;
    Composer c;
    // exec makes sleep replace the shell, so the process stays alive for 5 seconds after recording
    // its arguments.
    MailComposer mail(c.presenters, script(dir.path() + "/args", "exec sleep 5"));
    mail.compose(dir.path() + "/Untitled.jpg");
    ASSERT_TRUE(waitUntil([&] { return mail.running() == 1; }));
    // After 200 ms the program is still running and no alert has come, which shows compose
    // returned without waiting for it.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(mail.running(), 1);
    EXPECT_TRUE(c.presenters.alerts().empty());
}

TEST(MailComposer, RealXdgEmailHandsTheMailtoAddressToTheMailer)
{
    const QString xdgEmail = QStandardPaths::findExecutable("xdg-email");
    if (xdgEmail.isEmpty())
        GTEST_SKIP() << "xdg-email is not installed";
    // Letters and digits only, which xdg-email leaves as they are in the address.
    QTemporaryDir dir(QDir::tempPath() + "/tavrinmail-XXXXXX");
    const QString record = dir.path() + "/args";
    const QString mailer = script(record, "exit 0");
    const QString attachment = dir.path() + "/Untitled.jpg";
    testsupport::writeFile(attachment, "picture");
    const QByteArray saved = qgetenv("MAILER");
    qputenv("MAILER", mailer.toUtf8());
    Composer c;
    MailComposer mail(c.presenters, xdgEmail);
    mail.compose(attachment);
    // The real xdg-email is a shell script that starts other programs, so it gets a 10 second
    // limit.
    const bool ended = waitUntil([&] { return mail.running() == 0 && QFile::exists(record); }, 10000);
    // The environment is restored before the assertion so that a failed ASSERT cannot leave MAILER
    // changed; isNull tells an unset variable from an empty one.
    if (saved.isNull())
        qunsetenv("MAILER");
    else
        qputenv("MAILER", saved);
    ASSERT_TRUE(ended);
    waitUntil([] { return false; }, 50);
    // xdg-email folds everything into one percent-encoded mailto argument. The body's line feeds
    // become %0D%0A, and its trailing blank lines do not appear.
    EXPECT_EQ(recorded(record).join('|').toStdString(),
              ("mailto:?to=type%20destination%20address%20here&subject=Best%20Wishes%20for%20You%21"
               "&body=%0D%0A%0D%0AMade%20by%20Lumisto&attach=" +
               attachment)
                  .toStdString());
    EXPECT_TRUE(c.presenters.alerts().empty());
}
