#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every dialog the program shows goes through this interface, so tests can script the answers
// instead of blocking on a real dialog. The blocking runs (alert, panels, about) hold a ModalScope
// while they run, in the real presenters and in the fakes alike, so timers wait for them; sheets do
// not block and do not count.
namespace platform {

// Answers of a three-button alert.
enum AlertAnswer { AlertDefault = 1, AlertAlternate = 0, AlertOther = -1 };

// A three-button alert: the default button answers 1, the alternate 0 and the other -1 (Escape too,
// when there is an other button). Empty titles leave a button out; an empty default becomes "OK".
struct AlertSpec {
    QString message{};
    QString defaultButton{};
    QString alternateButton{};
    QString otherButton{};
    QString informativeText{};
};

// Choosing existing files. Empty extensions allow every file; startFolder may be empty.
struct OpenPanelSpec {
    QStringList allowedExtensions{};
    QString startFolder{};
    bool allowsMultipleSelection = false;
};

// Choosing where to write. The first allowed type is the required extension the chosen path ends
// with. The accessory sits below the file list while the panel runs and is handed back afterwards
// (hidden, without a parent); its owner keeps it.
struct SavePanelSpec {
    QString nameFieldValue{};
    QStringList allowedFileTypes{};
    QString startFolder{};
    QWidget* accessory = nullptr;
};

struct FolderPanelSpec {
    QString startFolder{};
};

struct AboutSpec {
    QString applicationName{};
    QString version{};
    QString notice{};
};

class Presenters {
public:
    using SheetEnded = std::function<void(int returnCode)>;

    virtual ~Presenters() = default;

    int runAlert(const AlertSpec& spec);
    // The chosen paths; empty when cancelled.
    QStringList runOpenPanel(const OpenPanelSpec& spec);
    // The chosen path, ending with the required extension; empty when cancelled.
    QString runSavePanel(const SavePanelSpec& spec);
    // The chosen folder; empty when cancelled.
    QString runFolderPanel(const FolderPanelSpec& spec);
    void runAbout(const AboutSpec& spec);

    // Changes the required file type of the running save panel (its accessory's format choice calls
    // this); outside a run it changes nothing.
    virtual void setSavePanelAllowedFileTypes(const QStringList& types) = 0;

    // Shows `sheet` window-modal over `window` and returns at once. endSheet hides it and calls
    // didEnd with the return code; a sheet ends only through endSheet.
    virtual void beginSheet(QWidget* sheet, QWidget* window, SheetEnded didEnd) = 0;
    virtual void endSheet(QWidget* sheet, int returnCode) = 0;

    // Cancels the blocking run in progress, if any: an alert answers -1, a panel chooses nothing.
    virtual void stopModal() = 0;

protected:
    virtual int alert(const AlertSpec& spec) = 0;
    virtual QStringList openPanel(const OpenPanelSpec& spec) = 0;
    virtual QString savePanel(const SavePanelSpec& spec) = 0;
    virtual QString folderPanel(const FolderPanelSpec& spec) = 0;
    virtual void about(const AboutSpec& spec) = 0;
};

} // namespace platform
