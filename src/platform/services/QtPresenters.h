#pragma once

#include "platform/services/Presenters.h"

#include <QPointer>
#include <memory>
#include <vector>

class QDialog;
class QFileDialog;
class QMessageBox;

// The presenters the program runs with: QMessageBox alerts and Qt's file dialogs, each run with
// exec() inside the modal scope, and sheets as window-modal dialogs opened without blocking.
namespace platform {

class QtPresenters : public Presenters {
public:
    // Alerts and panels are centred on `dialogParent`, or on the active window when it is null.
    explicit QtPresenters(QWidget* dialogParent = nullptr);
    ~QtPresenters() override;
    void setDialogParent(QWidget* dialogParent);

    // The alert box that runAlert executes: the default button is the AcceptRole default button,
    // the alternate the DestructiveRole button, the other the RejectRole button that Escape clicks.
    static std::unique_ptr<QMessageBox> makeAlertBox(const AlertSpec& spec, QWidget* parent);
    // 1, 0 or -1 from the role of the button that closed the box; -1 when none did.
    static int alertAnswer(const QMessageBox& box);
    // The panels' name filter for `extensions`: the formats' names ("JPEG, PNG or TIFF pictures"), then
    // in brackets each extension's pattern, matched in any case.
    static QString nameFilter(const QStringList& extensions);
    // `path` when it already ends in one of `types` or in its format's other spelling (any case), else
    // with ".<first type>" added.
    static QString withRequiredExtension(const QString& path, const QStringList& types);
    // Asked when the required extension was added to a chosen name and that file exists: 1 replaces it.
    static AlertSpec replaceQuestion(const QString& path);

    // The steps of a save panel's run around exec(): the accessory goes below the file list and comes
    // back hidden and without a parent, so the panel never deletes it; a new required type also
    // renames what the user typed.
    static void attachAccessory(QFileDialog& panel, QWidget* accessory);
    static void detachAccessory(QFileDialog& panel, QWidget* accessory);
    static void requireFileTypes(QFileDialog& panel, const QStringList& types);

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
    struct Sheet {
        QWidget* sheet;
        QPointer<QDialog> host;
        SheetEnded didEnd;
    };
    QWidget* parentForDialogs() const;
    int exec(QDialog& dialog);

    QPointer<QWidget> dialogParent_;
    QPointer<QDialog> running_;
    QPointer<QFileDialog> savePanel_;
    QStringList saveTypes_;
    std::vector<Sheet> sheets_;
};

} // namespace platform
