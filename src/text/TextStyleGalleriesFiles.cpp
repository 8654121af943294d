/*
 * Carries out the galleries' file work against the current kind's gallery: applying a listed style
 * to the selected text object, and saving, adding and removing style files with their PNG icons.
 * Writes go only to the gallery's user folder; a built-in entry is replaced by a same-named user
 * copy in its list slot, and a removal lists the folders again. Each failure to write beeps and
 * logs through fail(), and read failures are logged only.
 */
#include "text/TextStyleGalleries.h"

#include "platform/services/ProgramPaths.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Beep.h"
#include "render/TextStyleFile.h"
#include "render/TextStyleKeys.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/StyleIcon.h"
#include "text/TextStyleCollectionView.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleViewController.h"
#include "text/TextViewBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QSaveFile>

namespace {

const QString kReadError = QStringLiteral("The error for the theme configuration files");
const QString kWriteError = QStringLiteral("Could not write document out...");

// The icon as PNG, through a save file so a failed write keeps the old icon.
bool writeIcon(const QString& path, const QImage& icon)
{
    // QSaveFile writes to a temporary file and swaps it in only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(icon)) {
        // A failed encode discards the temporary file, leaving any existing icon as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QFont iconFont()
{
    // Icons are rendered with the system's general font at 36 points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(36);
    return font;
}

} // namespace

void TextStyleGalleries::selectTextStylePath(const QString& path)
{
    TextStyleViewController& gallery = getCurTsvc();
    AssetCollectionViewNode* node = links_.getSelectTextNodeView ? links_.getSelectTextNodeView() : nullptr;
    // With no target or no path the press applies nothing and clears every icon's selection.
    if (!node || !links_.acv || path.isEmpty()) {
        for (int i = 0; i < gallery.count(); ++i) {
            TextViewBox* box = gallery.box(i);
            box->setLayerHide();
            box->setIsselect(false);
        }
        return;
    }
    int index = -1;
    // The first entry with this path gives the index; a path not listed keeps −1.
    for (int i = 0; i < gallery.count() && index < 0; ++i) {
        if (gallery.getTexticons()[size_t(i)].textstyle_path == path)
            index = i;
    }
    // A missing file is logged here, then the read below fails and logs it again before returning.
    if (!QFileInfo::exists(path))
        platform::systemLog(kReadError);
    std::optional<TextStyleRecord> record = TextStyleFile::read(path);
    if (!record) {
        platform::systemLog(kReadError);
        return;
    }
    SlideCarrierView* object = node->rootView();
    // The applied style carries the index of its icon in the current gallery.
    record->set(QString::fromLatin1(TextStyleKey::textStyleSelectIndex), QString::number(index));
    const QString image = QString::fromLatin1(TextStyleKey::imagePath_t);
    // A style's picture path is resolved against the built-in textures and the user's chosen
    // pictures.
    if (record->contains(image))
        record->set(image,
                    TextStyleFile::resolveImagePath(record->value(image), TextStyleLibrary::textureFolder(),
                                                    links_.chosenPictures ? links_.chosenPictures() : QStringList()));
    // The object's own text replaces the style's, so applying a style never changes the wording.
    record->set(QString::fromLatin1(TextStyleKey::strTextString), object->textstring());

    // The frame is kept before applying and restored after, so a style cannot move or resize the
    // object.
    const platform::Rect frame = object->frame();
    switch (ntextstyletype()) {
    case 0:
        links_.acv->setTextNodeAttributeIn(*node, *record);
        break;
    case 1:
        links_.acv->setTextNodeAttributeOut(*node, *record);
        break;
    default:
        links_.acv->setTextNodeAttribute(*node, *record);
        break;
    }
    object->setvRect(frame);
    object->setNeedsDisplay();
    if (links_.upTextNodeViewToMiddleTextView)
        links_.upTextNodeViewToMiddleTextView();
    if (links_.markChanged)
        links_.markChanged();
}

void TextStyleGalleries::saveTextStyle(QObject*)
{
    const int index = getSelectTextStyleIndnex();
    // With no selected icon in the current gallery there is nothing to save over.
    if (index < 0)
        return;
    AssetCollectionViewNode* node = links_.getSelectTextNodeView ? links_.getSelectTextNodeView() : nullptr;
    if (!node || !links_.acv)
        return;
    TextStyleViewController& gallery = getCurTsvc();
    TextStyleEntry entry = gallery.getTexticons()[size_t(index)];
    // A built-in style is never written: its copy in the user's folder takes its place.
    if (!TextStyleLibrary::liesIn(entry.textstyle_path, gallery.userpath())) {
        if (gallery.userpath().isEmpty() || !QDir().mkpath(gallery.userpath())) {
            fail(kWriteError);
            return;
        }
        // The copy keeps the built-in's file name, so listing the folders again sets it in the
        // built-in's place.
        entry.textstyle_path = platform::joinPath(gallery.userpath(), QFileInfo(entry.textstyle_path).fileName());
    }

    TextStyleRecord record;
    // The record is filled from the selected object's current attributes.
    links_.acv->setDicAttribute(record, *node);
    TextStyleFile::prepareForSaving(record);
    if (!TextStyleFile::write(entry.textstyle_path, record)) {
        fail(kWriteError);
        return;
    }
    const QString png = TextStyleFile::iconPath(entry.textstyle_path);
    // A failed icon write is reported, but the saved style still takes the entry.
    if (!writeIcon(png, renderStyleIcon(*node->rootView(), iconFont())))
        fail(kWriteError);
    entry.textstyle_icon = TextStyleLibrary::readIcon(png);
    // The entry keeps its index, so a saved built-in is replaced in place by its user copy.
    gallery.replaceEntry(index, entry);
}

void TextStyleGalleries::addTextStyle(QObject*)
{
    TextStyleViewController& gallery = getCurTsvc();
    // Add copies the first entry, so an empty gallery has nothing to copy from.
    if (gallery.count() == 0)
        return;
    const QString user = gallery.userpath();
    if (user.isEmpty() || !QDir().mkpath(user)) {
        fail(kWriteError);
        return;
    }
    // The name must be free in both the user folder and the gallery's strpath, e.g. textstyle003
    // when 001 and 002 are taken.
    const QString base = TextStyleLibrary::nextFreeName(user, gallery.strpath());
    const QString xml = QDir(user).filePath(base + QStringLiteral(".xml"));
    const QString first = gallery.getTexticons().front().textstyle_path;
    // copyStyle brings the icon along and leaves no half copy behind on failure.
    if (!TextStyleLibrary::copyStyle(first, xml)) {
        fail(kWriteError);
        return;
    }
    std::vector<TextStyleEntry> entries = gallery.getTexticons();
    entries.push_back({xml, TextStyleLibrary::readIcon(TextStyleFile::iconPath(xml))});
    // Nothing stays selected after the list is rebuilt with the new entry at its end.
    gallery.deselectAll();
    gallery.updateIcons(std::move(entries));
    // The new style comes last, maybe past the end of what the gallery shows.
    gallery.getCollectionView()->scrollToItem(gallery.count() - 1);
}

void TextStyleGalleries::removeTextStyle(QObject*)
{
    TextStyleViewController& gallery = getCurTsvc();
    const int index = gallery.selectedIndex();
    if (index < 0)
        return;
    const QString xml = gallery.getTexticons()[size_t(index)].textstyle_path;
    // Only files directly in the user folder can be removed.
    if (!TextStyleLibrary::liesIn(xml, gallery.userpath())) {
        platform::beep(); // built-in styles stay
        return;
    }
    // The icon goes too when the style file is already gone: left alone it would stay listed.
    const QFileInfo info(xml);
    // A symbolic link whose target is gone does not exist for QFileInfo but is still a file to
    // remove.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(xml)) {
        fail(kWriteError);
        return;
    }
    // A failure here is not reported; the relisting below drops the entry whether or not the icon
    // is left.
    QFile::remove(TextStyleFile::iconPath(xml));
    // Listing again brings back a built-in style the removed copy stood in for.
    gallery.gatherContents();
}
