/*
 * Keeps one gallery's entries and the boxes of its collection view in step, so entry i is shown by
 * box i. gatherContents lists the built-in and user folders and shows the entries at once without
 * icons. It then reads the icon images on a worker through a PolledJob that the main thread polls
 * every 0.1 s, and the job's finishing callback fills in the icons. Selection lives on the boxes
 * themselves, and building a new list of boxes drops it.
 */
#include "text/TextStyleViewController.h"

#include "modal/MyLog.h"
#include "platform/Geometry.h"
#include "platform/services/Clock.h"
#include "platform/services/PolledJob.h"
#include "render/TextStyleFile.h"
#include "text/TextStyleCollectionView.h"
#include "text/TextStyleImageView.h"
#include "text/TextStyleLibrary.h"
#include "text/TextViewBox.h"

namespace {
// How often the main thread looks for the icons read on a worker.
constexpr double kIconPollSeconds = 0.1;
} // namespace

TextStyleViewController::TextStyleViewController(const platform::Rect& frame,
                                                 platform::NotificationCenter& notifications)
    : notifications_(notifications), collectionView_(std::make_unique<TextStyleCollectionView>(frame))
{}

void TextStyleViewController::awakeFromNib()
{
    // The gallery shows nothing and its folders are cleared until loadTextStyleTemplate names new
    // ones.
    updateIcons({});
    strpath_.clear();
    userpath_.clear();
    saveMyLog(QStringLiteral("TextStyleController awakeFromNib ok"));
}

TextStyleViewController::~TextStyleViewController() = default;

void TextStyleViewController::loadTextStyleTemplate(const QString& builtIn, const QString& user)
{
    strpath_ = builtIn;
    userpath_ = user;
    gatherContents();
}

void TextStyleViewController::gatherContents()
{
    // Empties the view first, dropping the old boxes before the new listing is read.
    updateIcons({});
    updateIcons(TextStyleLibrary::list(strpath_, userpath_));
    QStringList paths;
    for (const TextStyleEntry& entry : texticons_)
        paths << TextStyleFile::iconPath(entry.textstyle_path);
    // Assigning the new job replaces the job of any earlier listing that is still reading.
    iconRead_ = std::make_unique<platform::PolledJob<std::vector<QImage>>>(
        platform::Clock::shared(), kIconPollSeconds,
        [paths] {
            std::vector<QImage> icons;
            for (const QString& path : paths)
                icons.push_back(TextStyleLibrary::readIcon(path));
            return icons;
        },
        [this, paths](std::vector<QImage> icons) {
            // From here on, isReadingIcons answers false.
            iconRead_.reset();
            // The list may have changed meanwhile (a style added or saved): each icon goes to the entry
            // of its file that has none yet.
            for (size_t i = 0; i < icons.size(); ++i) {
                for (int index = 0; index < count(); ++index) {
                    const TextStyleEntry& entry = texticons_[size_t(index)];
                    if (entry.textstyle_icon.isNull() &&
                        TextStyleFile::iconPath(entry.textstyle_path) == paths[qsizetype(i)])
                        replaceEntry(index, {entry.textstyle_path, icons[i]});
                }
            }
        });
}

void TextStyleViewController::updateIcons(std::vector<TextStyleEntry> entries)
{
    // The boxes are rebuilt from scratch, so any selection and click count is lost.
    texticons_ = std::move(entries);
    std::vector<std::unique_ptr<TextViewBox>> boxes;
    const platform::Rect cell(0, 0, TextStyleCollectionView::IconSide, TextStyleCollectionView::IconSide);
    for (const TextStyleEntry& entry : texticons_) {
        // Every box is an IconSide square at the origin.
        auto box = std::make_unique<TextViewBox>(cell, notifications_);
        // Hides the selection frame and zeroes the click count before the box is shown.
        box->awakeFromNib();
        box->getTsi()->setImage(entry.textstyle_icon);
        boxes.push_back(std::move(box));
    }
    // The collection view takes ownership of the new boxes and drops the old ones.
    collectionView_->setItems(std::move(boxes));
}

void TextStyleViewController::replaceEntry(int index, const TextStyleEntry& entry)
{
    if (index < 0 || index >= count())
        return;
    texticons_[size_t(index)] = entry;
    // Relies on there being one box per entry, as updateIcons builds them.
    box(index)->getTsi()->setImage(entry.textstyle_icon);
}

TextViewBox* TextStyleViewController::box(int index) const
{
    const auto& items = collectionView_->items();
    return index >= 0 && index < int(items.size()) ? items[size_t(index)].get() : nullptr;
}

// Only compares pointers and never dereferences the object, so any notification object can be
// passed.
int TextStyleViewController::indexOfBox(const void* object) const
{
    const auto& items = collectionView_->items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == object)
            return int(i);
    }
    return -1;
}

int TextStyleViewController::selectedIndex() const
{
    const auto& items = collectionView_->items();
    for (size_t i = 0; i < items.size(); ++i) {
        // Boxes are searched in list order, so with several selected, the lowest index wins.
        if (items[i]->isselect())
            return int(i);
    }
    return -1;
}

void TextStyleViewController::deselectAll()
{
    for (const auto& box : collectionView_->items()) {
        // Only selected boxes are touched: the frame is hidden, the flag cleared and the click
        // count zeroed.
        if (!box->isselect())
            continue;
        box->setLayerHide();
        box->setIsselect(false);
        box->setNdoubleclick(0);
    }
}
