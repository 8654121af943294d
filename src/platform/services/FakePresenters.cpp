/*
 * Test double for Presenters. Each blocking run (alert, open, save or folder panel) records its
 * spec and then, through next, takes the front entry of its own script queue, running that entry's
 * whileShown before returning its answer. Sheets are tracked in three parallel vectors that stay
 * aligned by index, and endSheet removes all three entries before calling the completion.
 * stopModal only counts its calls.
 */
#include "platform/services/FakePresenters.h"

#include <QtGlobal>
#include <algorithm>

namespace platform {

FakePresenters::FakePresenters(Unscripted onUnscripted) : onUnscripted_(std::move(onUnscripted))
{
    // The default handler stops the process with qFatal and names the run, so a missing script
    // fails loudly.
    if (!onUnscripted_)
        onUnscripted_ = [](const QString& what) { qFatal("unscripted %s", qPrintable(what)); };
}

void FakePresenters::scriptAlert(int answer, WhileShown whileShown)
{
    alertScript_.push_back({answer, std::move(whileShown)});
}

void FakePresenters::scriptOpenPanel(const QStringList& paths, WhileShown whileShown)
{
    openScript_.push_back({paths, std::move(whileShown)});
}

void FakePresenters::scriptSavePanel(const QString& path, WhileShown whileShown)
{
    saveScript_.push_back({path, std::move(whileShown)});
}

void FakePresenters::scriptFolderPanel(const QString& path, WhileShown whileShown)
{
    folderScript_.push_back({path, std::move(whileShown)});
}

bool FakePresenters::allScriptsUsed() const
{
    // True only when every scripted answer of every kind has been taken.
    return alertScript_.empty() && openScript_.empty() && saveScript_.empty() && folderScript_.empty();
}

QWidget* FakePresenters::sheetWindow(QWidget* sheet) const
{
    const auto it = std::find(openSheets_.begin(), openSheets_.end(), sheet);
    // The position in openSheets_ indexes the parallel sheetWindows_; a sheet that is not open
    // yields nullptr.
    return it == openSheets_.end() ? nullptr : sheetWindows_[it - openSheets_.begin()];
}

void FakePresenters::setSavePanelAllowedFileTypes(const QStringList& types)
{
    // Ignored outside a save panel run. Inside one, it overwrites the types savePanel copied from
    // its spec, so a whileShown callback can change them.
    if (savePanelRunning_)
        allowedTypes_ = types;
}

void FakePresenters::beginSheet(QWidget* sheet, QWidget* window, SheetEnded didEnd)
{
    openSheets_.push_back(sheet);
    sheetWindows_.push_back(window);
    // Duplicates are not checked: a sheet begun twice appears twice, and endSheet ends the oldest
    // entry first.
    sheetEnds_.push_back(std::move(didEnd));
}

void FakePresenters::endSheet(QWidget* sheet, int returnCode)
{
    const auto it = std::find(openSheets_.begin(), openSheets_.end(), sheet);
    if (it == openSheets_.end())
        return;
    const auto index = it - openSheets_.begin();
    // The callback is moved out and all three vectors shrink before it runs, so didEnd may begin
    // or end other sheets without spoiling the indexes. Ending a sheet that is not open does
    // nothing.
    SheetEnded didEnd = std::move(sheetEnds_[index]);
    openSheets_.erase(it);
    sheetWindows_.erase(sheetWindows_.begin() + index);
    sheetEnds_.erase(sheetEnds_.begin() + index);
    if (didEnd)
        didEnd(returnCode);
}

void FakePresenters::stopModal()
{
    ++stopModalCount_;
}

template <typename Answer>
Answer FakePresenters::next(std::deque<Scripted<Answer>>& queue, const QString& what, Answer cancelled)
{
    // With no script, the handler runs and, if it returns, the cancelled answer is given.
    if (queue.empty()) {
        onUnscripted_(what);
        return cancelled;
    }
    // The step is popped before whileShown runs, so a nested run started inside it takes the next
    // entry of the queue.
    Scripted<Answer> step = std::move(queue.front());
    queue.pop_front();
    if (step.whileShown)
        step.whileShown();
    return step.answer;
}

int FakePresenters::alert(const AlertSpec& spec)
{
    alerts_.push_back(spec);
    // An unscripted alert answers AlertOther.
    return next(alertScript_, QStringLiteral("alert \"%1\"").arg(spec.message), int(AlertOther));
}

QStringList FakePresenters::openPanel(const OpenPanelSpec& spec)
{
    openPanels_.push_back(spec);
    return next(openScript_, QStringLiteral("open panel"), QStringList());
}

QString FakePresenters::savePanel(const SavePanelSpec& spec)
{
    savePanels_.push_back(spec);
    // The flag is set around next so a whileShown callback can change the allowed types. After the
    // run, allowedTypes_ keeps the last value it was given.
    allowedTypes_ = spec.allowedFileTypes;
    savePanelRunning_ = true;
    const QString path = next(saveScript_, QStringLiteral("save panel"), QString());
    savePanelRunning_ = false;
    return path;
}

QString FakePresenters::folderPanel(const FolderPanelSpec& spec)
{
    folderPanels_.push_back(spec);
    return next(folderScript_, QStringLiteral("folder panel"), QString());
}

void FakePresenters::about(const AboutSpec& spec)
{
    // About boxes take no script and give no answer; they are only recorded.
    abouts_.push_back(spec);
}

} // namespace platform
