/*
 * Starts the mail program with a fixed message and the attachment, keeping one QProcess per
 * message as a child of the composer, and turns how each one ends into an alert through the
 * presenters. compose connects the process's signals before starting it. A failure to start, or an
 * exit with NoMailProgramStatus, reports that no mail program was found. A crash or any other
 * nonzero exit reports that it could not be started. running counts the children still alive.
 */
#include "platform/services/MailComposer.h"

#include "platform/services/Presenters.h"

#include <QProcess>
#include <utility>

namespace platform {

MailComposer::MailComposer(Presenters& presenters, QString program)
    : presenters_(presenters), program_(std::move(program))
{}

// An xdg-email still waiting when the program quits is ended; the mail program it started stays open.
MailComposer::~MailComposer() = default;

QStringList MailComposer::arguments(const QString& attachment)
{
    return {QStringLiteral("--utf8"),
            QStringLiteral("--to"),
            QStringLiteral("type destination address here"),
            QStringLiteral("--subject"),
            QStringLiteral("Best Wishes for You!"),
            QStringLiteral("--body"),
            QStringLiteral("\n\nMade by Lumisto\n\n"),
            QStringLiteral("--attach"),
            attachment};
}

void MailComposer::compose(const QString& attachment)
{
    // Each message keeps its own process, so a mail program still open from an earlier one is not cut off.
    auto* process = new QProcess(this);
    process->setProgram(program_);
    process->setArguments(arguments(attachment));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // No other error is acted on here; an exit, crashed or not, reaches ended through finished.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failedToStart(process);
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        ended(process, exitCode, status == QProcess::CrashExit);
    });
    process->start();
}

int MailComposer::running() const
{
    int count = 0;
    // Ended processes stay children until deleteLater runs, so the state check, not the number of
    // children, gives the count.
    for (const QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
        count += process->state() != QProcess::NotRunning;
    return count;
}

void MailComposer::ended(QProcess* process, int exitCode, bool crashed)
{
    // The deletion is deferred because this runs inside the process's own signal.
    process->deleteLater();
    // An exit with status 0 raises no alert; only a crash or a nonzero status does.
    if (crashed)
        notStarted();
    else if (exitCode == NoMailProgramStatus)
        noMailProgram();
    else if (exitCode != 0)
        notStarted();
}

void MailComposer::failedToStart(QProcess* process)
{
    process->deleteLater();
    noMailProgram();
}

void MailComposer::noMailProgram()
{
    AlertSpec alert;
    alert.message = QStringLiteral("No mail program found");
    alert.informativeText = QStringLiteral("Set up a mail program, then try again.");
    alert.defaultButton = QStringLiteral("OK");
    presenters_.runAlert(alert);
}

void MailComposer::notStarted()
{
    AlertSpec alert;
    alert.message = QStringLiteral("The mail program could not be started.");
    alert.defaultButton = QStringLiteral("OK");
    presenters_.runAlert(alert);
}

} // namespace platform
