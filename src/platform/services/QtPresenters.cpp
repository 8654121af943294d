/*
 * Implements Presenters with Qt widgets: alerts are QMessageBoxes and the open, save and folder
 * panels are QFileDialogs, each run blocking through the private exec, which records the dialog in
 * running_ so stopModal can end it. Sheets are placed in window-modal SheetHost dialogs opened
 * without blocking and recorded in sheets_ until endSheet unhooks the sheet widget, schedules the
 * host for deletion and calls the completion. While a save panel runs, savePanel_ and saveTypes_
 * let setSavePanelAllowedFileTypes change the required types on the live panel and on the final
 * path check.
 */
#include "platform/services/QtPresenters.h"

#include "platform/io/FileExtensions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

// A sheet ends only when its owner says so, never by Escape or the window manager's close.
class SheetHost : public QDialog {
public:
    // Window modality blocks input only to the window the sheet is attached to, not to the whole
    // application.
    explicit SheetHost(QWidget* window) : QDialog(window) { setWindowModality(Qt::WindowModal); }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

QtPresenters::QtPresenters(QWidget* dialogParent) : dialogParent_(dialogParent) {}

QtPresenters::~QtPresenters()
{
    // host is a QPointer, so a host already destroyed along with its parent window reads null here
    // and is not deleted twice.
    for (Sheet& sheet : sheets_)
        delete sheet.host;
}

void QtPresenters::setDialogParent(QWidget* dialogParent)
{
    dialogParent_ = dialogParent;
}

std::unique_ptr<QMessageBox> QtPresenters::makeAlertBox(const AlertSpec& spec, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    box->setText(spec.message);
    box->setInformativeText(spec.informativeText);
    // An empty default title falls back to "OK", so the box always has an accepting button.
    const QString defaultTitle = spec.defaultButton.isEmpty() ? QStringLiteral("OK") : spec.defaultButton;
    QPushButton* defaultButton = box->addButton(defaultTitle, QMessageBox::AcceptRole);
    if (!spec.alternateButton.isEmpty())
        box->addButton(spec.alternateButton, QMessageBox::DestructiveRole);
    if (!spec.otherButton.isEmpty())
        box->setEscapeButton(box->addButton(spec.otherButton, QMessageBox::RejectRole));
    box->setDefaultButton(defaultButton);
    return box;
}

int QtPresenters::alertAnswer(const QMessageBox& box)
{
    // clickedButton is null when the box was closed without a click, for instance by stopModal,
    // which counts as the other answer.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return AlertOther;
    switch (box.buttonRole(clicked)) {
    case QMessageBox::AcceptRole:
        return AlertDefault;
    case QMessageBox::DestructiveRole:
        return AlertAlternate;
    default:
        return AlertOther;
    }
}

namespace {

// The format a picture extension names, as people call it; the extension in capitals otherwise.
QString formatName(const QString& extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QStringLiteral("JPEG");
    if (e == QLatin1String("tif") || e == QLatin1String("tiff"))
        return QStringLiteral("TIFF");
    return extension.toUpper();
}

} // namespace

// Repeated extensions and formats collapse: ["jpg", "jpeg", "png"] gives formats JPEG, JPEG, PNG,
// deduplicated to "JPEG or PNG pictures (...)", with the patterns deduplicated too.
QString QtPresenters::nameFilter(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return {};
    QStringList patterns;
    QStringList formats;
    for (const QString& extension : extensions) {
        patterns << anyCasePattern(extension);
        formats << formatName(extension);
    }
    patterns.removeDuplicates();
    formats.removeDuplicates();
    // "JPEG, PNG or TIFF pictures": the panels show this name and hide the patterns behind it.
    QString name = formats.last();
    if (formats.size() > 1)
        name =
            QStringList(formats.mid(0, formats.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" or ") + name;
    return name + QStringLiteral(" pictures (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString QtPresenters::withRequiredExtension(const QString& path, const QStringList& types)
{
    if (path.isEmpty() || types.isEmpty())
        return path;
    // A type counts as present when withFormatExtension leaves the path unchanged; otherwise the
    // first type's extension is applied.
    const bool allowed = std::any_of(types.begin(), types.end(),
                                     [&](const QString& type) { return withFormatExtension(path, type) == path; });
    return allowed ? path : withFormatExtension(path, types.first());
}

void QtPresenters::attachAccessory(QFileDialog& panel, QWidget* accessory)
{
    // Only a QGridLayout panel takes an accessory; it goes into a new bottom row spanning every
    // column.
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    if (!accessory || !grid)
        return;
    grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    accessory->show();
}

void QtPresenters::detachAccessory(QFileDialog& panel, QWidget* accessory)
{
    // The parent check makes a call for an accessory that was never attached, or a second call, do
    // nothing.
    if (!accessory || accessory->parentWidget() != &panel)
        return;
    if (QLayout* layout = panel.layout())
        layout->removeWidget(accessory);
    accessory->hide();
    accessory->setParent(nullptr);
}

void QtPresenters::requireFileTypes(QFileDialog& panel, const QStringList& types)
{
    if (types.isEmpty())
        return;
    // The panel then shows only the format names, and the default suffix is added to names typed
    // without one.
    panel.setOption(QFileDialog::HideNameFilterDetails);
    panel.setNameFilter(nameFilter(types));
    panel.setDefaultSuffix(types.first());
    // With nothing typed the panel reports its folder, which is no name to rename.
    const QStringList typed = panel.selectedFiles();
    const QFileInfo name(typed.value(0));
    // A typed "/home/a/photo.png" with types ["jpg"] becomes "photo.jpg"; completeBaseName drops
    // only the last extension, and a name like ".png" with an empty base is left alone.
    if (typed.size() == 1 && !name.isDir() && !name.completeBaseName().isEmpty())
        panel.selectFile(name.completeBaseName() + QLatin1Char('.') + types.first());
}

void QtPresenters::setSavePanelAllowedFileTypes(const QStringList& types)
{
    // Outside a running save panel, or with no types, the call is ignored and the stored types
    // stay as they were.
    if (!savePanel_ || types.isEmpty())
        return;
    saveTypes_ = types;
    requireFileTypes(*savePanel_, types);
}

void QtPresenters::beginSheet(QWidget* sheet, QWidget* window, SheetEnded didEnd)
{
    auto* host = new SheetHost(window);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the sheet to the host's layout reparents it into the host.
    layout->addWidget(sheet);
    sheet->show();
    sheets_.push_back({sheet, host, std::move(didEnd)});
    // open() shows the host window-modally and returns at once; the recorded Sheet is what
    // endSheet later finds by widget.
    host->open();
}

void QtPresenters::endSheet(QWidget* sheet, int returnCode)
{
    const auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.sheet == sheet; });
    // A sheet that was never begun, or has already ended, is ignored.
    if (it == sheets_.end())
        return;
    Sheet ended = std::move(*it);
    // The record is moved out and erased before the completion runs, so didEnd may begin or end
    // other sheets while sheets_ changes.
    sheets_.erase(it);
    // The sheet belongs to its owner: take it out before the host goes.
    sheet->hide();
    sheet->setParent(nullptr);
    if (ended.host) {
        ended.host->hide();
        // deleteLater defers destruction to the event loop, so endSheet can be called from code
        // running inside the host.
        ended.host->deleteLater();
    }
    if (ended.didEnd)
        ended.didEnd(returnCode);
}

void QtPresenters::stopModal()
{
    // Ending with Rejected makes the panels return empty and leaves an alert with no clicked
    // button.
    if (running_)
        running_->done(QDialog::Rejected);
}

int QtPresenters::alert(const AlertSpec& spec)
{
    // The box outlives exec so that alertAnswer can still read the button that closed it.
    std::unique_ptr<QMessageBox> box = makeAlertBox(spec, parentForDialogs());
    exec(*box);
    return alertAnswer(*box);
}

QStringList QtPresenters::openPanel(const OpenPanelSpec& spec)
{
    QFileDialog panel(parentForDialogs(), QString(), spec.startFolder);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(spec.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!spec.allowedExtensions.isEmpty()) {
        panel.setOption(QFileDialog::HideNameFilterDetails);
        panel.setNameFilter(nameFilter(spec.allowedExtensions));
    }
    // A cancelled panel gives an empty list.
    if (exec(panel) != QDialog::Accepted)
        return {};
    return panel.selectedFiles();
}

QString QtPresenters::savePanel(const SavePanelSpec& spec)
{
    // A working copy, because a declined replacement reopens the panel with the folder and name
    // changed.
    SavePanelSpec run = spec;
    for (;;) {
        // Qt's own dialog, because a native one cannot take the accessory.
        QFileDialog panel(parentForDialogs(), QString(), run.startFolder);
        // Each pass builds a fresh panel; savePanel_ points at it only while it can be running.
        panel.setOption(QFileDialog::DontUseNativeDialog);
        panel.setAcceptMode(QFileDialog::AcceptSave);
        panel.setFileMode(QFileDialog::AnyFile);
        savePanel_ = &panel;
        saveTypes_ = run.allowedFileTypes;
        if (!run.nameFieldValue.isEmpty())
            panel.selectFile(run.nameFieldValue);
        requireFileTypes(panel, saveTypes_);
        attachAccessory(panel, run.accessory);
        const bool accepted = exec(panel) == QDialog::Accepted;
        detachAccessory(panel, run.accessory);
        savePanel_ = nullptr;
        const QStringList chosen = panel.selectedFiles();
        if (!accepted || chosen.isEmpty())
            return {};
        // With types ["png"], a typed "/a/photo" becomes "/a/photo.png"; a name that already fits
        // is returned as typed.
        const QString path = withRequiredExtension(chosen.first(), saveTypes_);
        // The panel asked before replacing the name as typed; a name the required extension was
        // added to gets its own question, and Cancel goes back to the panel.
        if (path == chosen.first() || !QFileInfo::exists(path) || alert(replaceQuestion(path)) == AlertDefault)
            return path;
        // Reopens in the chosen folder with the name as typed, keeping any types changed during
        // the run.
        run.startFolder = QFileInfo(chosen.first()).absolutePath();
        run.nameFieldValue = QFileInfo(chosen.first()).fileName();
        run.allowedFileTypes = saveTypes_;
    }
}

AlertSpec QtPresenters::replaceQuestion(const QString& path)
{
    // Only a default and an other button, so the answer is 1 (Replace) or -1 (Cancel or closed).
    AlertSpec spec;
    spec.message =
        QStringLiteral("\u201c%1\u201d already exists. Do you want to replace it?").arg(QFileInfo(path).fileName());
    spec.defaultButton = QStringLiteral("Replace");
    spec.otherButton = QStringLiteral("Cancel");
    spec.informativeText = QStringLiteral("The file in its folder will be replaced by the one you are saving.");
    return spec;
}

QString QtPresenters::folderPanel(const FolderPanelSpec& spec)
{
    QFileDialog panel(parentForDialogs(), QString(), spec.startFolder);
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly);
    // Cancelled, or accepted with nothing selected, gives an empty path.
    if (exec(panel) != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().first();
}

void QtPresenters::about(const AboutSpec& spec)
{
    QMessageBox box(parentForDialogs());
    box.setWindowTitle(QStringLiteral("About %1").arg(spec.applicationName));
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    // Name and version are HTML-escaped because the bold tags make the text rich text.
    box.setText(QStringLiteral("<b>%1</b> %2").arg(spec.applicationName.toHtmlEscaped(), spec.version.toHtmlEscaped()));
    box.setInformativeText(spec.notice);
    box.addButton(QMessageBox::Ok);
    exec(box);
}

QWidget* QtPresenters::parentForDialogs() const
{
    // dialogParent_ is a QPointer, so a destroyed parent reads null and the active window is used;
    // with none, the dialog has no parent.
    return dialogParent_ ? dialogParent_.data() : QApplication::activeWindow();
}

int QtPresenters::exec(QDialog& dialog)
{
    // running_ names the dialog only while it blocks here, which is what lets stopModal reach it;
    // as a QPointer it reads null if the dialog is destroyed meanwhile.
    running_ = &dialog;
    const int result = dialog.exec();
    running_ = nullptr;
    return result;
}

} // namespace platform
