#pragma once

#include "platform/services/Presenters.h"

#include <deque>
#include <vector>

// Presenters for tests: every blocking run takes the next scripted answer of its kind and records
// what it was asked. A run with no answer scripted reports itself to the unscripted handler (by
// default a fatal error, so a forgotten script fails fast instead of blocking) and then cancels.
namespace platform {

class FakePresenters : public Presenters {
public:
    using Unscripted = std::function<void(const QString& what)>;
    using WhileShown = std::function<void()>;

    explicit FakePresenters(Unscripted onUnscripted = {});

    // Answers for the next runs, in order. whileShown runs inside the run, while the modal scope is
    // held, as a user's actions would while the dialog is up.
    void scriptAlert(int answer, WhileShown whileShown = {});
    void scriptOpenPanel(const QStringList& paths, WhileShown whileShown = {});
    void scriptSavePanel(const QString& path, WhileShown whileShown = {});
    void scriptFolderPanel(const QString& path, WhileShown whileShown = {});
    bool allScriptsUsed() const;

    const std::vector<AlertSpec>& alerts() const { return alerts_; }
    const std::vector<OpenPanelSpec>& openPanels() const { return openPanels_; }
    const std::vector<SavePanelSpec>& savePanels() const { return savePanels_; }
    const std::vector<FolderPanelSpec>& folderPanels() const { return folderPanels_; }
    const std::vector<AboutSpec>& abouts() const { return abouts_; }
    // The required file types the running save panel was last given.
    const QStringList& savePanelAllowedFileTypes() const { return allowedTypes_; }
    int stopModalCount() const { return stopModalCount_; }

    // Sheets shown and not yet ended, oldest first.
    const std::vector<QWidget*>& openSheets() const { return openSheets_; }
    QWidget* sheetWindow(QWidget* sheet) const;

    void setSavePanelAllowedFileTypes(const QStringList& types) override;
    void beginSheet(QWidget* sheet, QWidget* window, SheetEnded didEnd) override;
    void endSheet(QWidget* sheet, int returnCode) override;
    void stopModal() override;

protected:
    int alert(const AlertSpec& spec) override;
    QStringList openPanel(const OpenPanelSpec& spec) override;
    QString savePanel(const SavePanelSpec& spec) override;
    QString folderPanel(const FolderPanelSpec& spec) override;
    void about(const AboutSpec& spec) override;

private:
    template <typename Answer> struct Scripted {
        Answer answer;
        WhileShown whileShown;
    };
    template <typename Answer> Answer next(std::deque<Scripted<Answer>>& queue, const QString& what, Answer cancelled);

    Unscripted onUnscripted_;
    std::deque<Scripted<int>> alertScript_;
    std::deque<Scripted<QStringList>> openScript_;
    std::deque<Scripted<QString>> saveScript_;
    std::deque<Scripted<QString>> folderScript_;
    std::vector<AlertSpec> alerts_;
    std::vector<OpenPanelSpec> openPanels_;
    std::vector<SavePanelSpec> savePanels_;
    std::vector<FolderPanelSpec> folderPanels_;
    std::vector<AboutSpec> abouts_;
    QStringList allowedTypes_;
    bool savePanelRunning_ = false;
    int stopModalCount_ = 0;
    std::vector<QWidget*> openSheets_;
    std::vector<QWidget*> sheetWindows_;
    std::vector<SheetEnded> sheetEnds_;
};

} // namespace platform
