#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace platform {

class Presenters;

// Opens a new message in the desktop's mail program with a picture attached, through xdg-email. The
// program runs from an argument list, never a shell, and is never waited for: some mail programs keep
// xdg-email in the foreground until the message is sent. Its failures are reported when they happen.
class MailComposer : public QObject {
public:
    // The exit status with which xdg-email says it found no mail program (and no browser to fall back on).
    static constexpr int NoMailProgramStatus = 3;

    explicit MailComposer(Presenters& presenters, QString program = QStringLiteral("xdg-email"));
    ~MailComposer() override;

    // The arguments for a message with the fixed subject, body and recipient placeholder and the file at
    // `attachment` (an absolute path) attached.
    static QStringList arguments(const QString& attachment);

    // Starts the mail program and returns at once.
    void compose(const QString& attachment);

    // How many started mail programs have not ended yet.
    int running() const;

private:
    void ended(QProcess* process, int exitCode, bool crashed);
    void failedToStart(QProcess* process);
    void noMailProgram();
    void notStarted();

    Presenters& presenters_;
    QString program_;
};

} // namespace platform
