/*
 * Keeps the built effect, light and border lists and shows one of them as a grid of item cells,
 * two to a row, in a scroll view that starts hidden. setBuiltLists stores the lists; setEffects,
 * filter and loadList choose what becomes images_, and setImages rebuilds the cells only when the
 * items differ. displaying_ gates loadList: until setEffects or filter sets it, a load changes
 * only the cells' name display. Dragging a cell out of the list writes its item as mime data and
 * runs a copy-only drag, or hands it to dragRunner_.
 */
#include "effects/EffectsViewController.h"

#include "effects/BrowserDragOut.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "modal/MyLog.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "render/EffectKinds.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

EffectsViewController::EffectsViewController(const platform::Rect& frame, platform::Services& services)
    : services_(services), scrollview_(std::make_unique<BrowserEffectsScrollView>(frame))
{
    saveMyLog(QStringLiteral("EffectsViewController awakeFromNib begin"));
    // Nothing is shown before the first picture's lists are ready.
    scrollview_->setHidden(true);
    saveMyLog(QStringLiteral("EffectsViewController awakeFromNib end"));
}

EffectsViewController::~EffectsViewController() = default;

BrowserEffectItemView* EffectsViewController::itemAtIndex(int index) const
{
    // An index outside the cells gives null rather than failing.
    return index >= 0 && index < count() ? cells_[std::size_t(index)].get() : nullptr;
}

int EffectsViewController::indexOfItem(const void* cell) const
{
    // Matched by pointer identity, one cell at a time; -1 when the cell is not one of these.
    for (int i = 0; i < count(); ++i) {
        if (cells_[std::size_t(i)].get() == cell)
            return i;
    }
    return -1;
}

void EffectsViewController::setImages(const BrowserItems& items)
{
    // Equal items keep the existing cells and their drag handlers; an empty grid is always
    // rebuilt.
    if (!cells_.empty() && sameItems(items, images_))
        return;
    images_ = items;
    // images_ is set before the cells are made because each drag handler keeps only its index into
    // images_.
    cells_.clear();
    for (std::size_t i = 0; i < images_.size(); ++i) {
        auto cell = std::make_unique<BrowserEffectItemView>(
            platform::Rect(0, 0, BrowserEffectItemView::kWidth, BrowserEffectItemView::kHeight), services_);
        cell->setRepresentedObject(images_[i]);
        cell->setDragHandler([this, index = int(i)](const platform::Event& event) { return dragOut(index, event); });
        scrollview_->documentView()->addSubview(cell.get());
        cells_.push_back(std::move(cell));
    }
    layoutCells();
    // A new list starts at its top: the old list's place would hide its first cells, "Original" first.
    scrollview_->scrollToPoint(0);
}

void EffectsViewController::layoutCells()
{
    // Rows round up: 5 cells give 3 rows and a document 3 × kHeight tall.
    const int rows = (count() + 1) / 2;
    const double height = rows * BrowserEffectItemView::kHeight;
    scrollview_->setDocumentHeight(height);
    for (int i = 0; i < count(); ++i) {
        // Row by row from the top, two to a row; frames are y up.
        const double x = (i % 2) * BrowserEffectItemView::kWidth;
        // With 3 rows, cell 0 gets y = 3h − h = 2h (top row) and cell 4 gets y = 3h − 3h = 0
        // (bottom row).
        const double y = height - (i / 2 + 1) * BrowserEffectItemView::kHeight;
        cells_[std::size_t(i)]->setFrameOrigin({x, y});
    }
    scrollview_->setNeedsDisplay();
}

void EffectsViewController::setBuiltLists(BrowserItems effects, BrowserItems lights, BrowserItems borders)
{
    effectimages_ = std::move(effects);
    lightimages_ = std::move(lights);
    borderimages_ = std::move(borders);
}

void EffectsViewController::loadList(const BrowserItems& list)
{
    // Before anything is displayed, the grid keeps its cells and only their name display follows
    // neffectype_.
    if (displaying_)
        setImages(list);
    setEffectItemViewSizeWithEffecctType(neffectype_);
}

void EffectsViewController::loadEffectsview()
{
    loadList(effectimages_);
}

void EffectsViewController::loadLightview()
{
    loadList(lightimages_);
}

void EffectsViewController::loadBorderview()
{
    loadList(borderimages_);
}

void EffectsViewController::filter(const BrowserItems& list, const QString& kind)
{
    if (kind == effectkinds::all) {
        loadList(list);
        return;
    }
    BrowserItems shown;
    // The list's first item leads every filtered list, then the items whose xmlkind equals kind,
    // in order; an empty list gives an empty grid.
    if (!list.empty()) {
        shown.push_back(list.front());
        for (const BrowserItem& item : list) {
            if (item.xmlkind == kind)
                shown.push_back(item);
        }
    }
    // Unlike loadList, filtering turns displaying on.
    displaying_ = true;
    setImages(shown);
    setEffectItemViewSizeWithEffecctType(neffectype_);
}

void EffectsViewController::upBrowseViewForEffect(const QString& kind)
{
    filter(effectimages_, kind);
}

void EffectsViewController::upBrowseViewForLight(const QString& kind)
{
    filter(lightimages_, kind);
}

void EffectsViewController::upBrowseViewForBorder(const QString& kind)
{
    filter(borderimages_, kind);
}

void EffectsViewController::setEffects()
{
    displaying_ = true;
    setImages(effectimages_);
    setEffectItemViewSizeWithEffecctType(neffectype_);
}

void EffectsViewController::clearData()
{
    // Later loadList calls leave the grid empty until setEffects or filter runs; layoutCells then
    // makes the document height 0.
    displaying_ = false;
    images_.clear();
    cells_.clear();
    layoutCells();
}

void EffectsViewController::clearAllData()
{
    // The built lists go too, so later loads show nothing until setBuiltLists runs again.
    clearData();
    effectimages_.clear();
    lightimages_.clear();
    borderimages_.clear();
}

void EffectsViewController::setEffectItemViewSizeWithEffecctType(int type)
{
    // Names show only for type 0.
    for (const auto& cell : cells_)
        cell->setShowsName(type == 0);
}

std::unique_ptr<QMimeData> EffectsViewController::writeItemsAtIndexes(const std::vector<int>& indexes) const
{
    // An empty dragFolder_ falls back to the default folder.
    const QString folder = dragFolder_.isEmpty() ? browserdragout::defaultFolder() : dragFolder_;
    return browserdragout::dragOutMime(images_, indexes, folder);
}

bool EffectsViewController::dragOut(int index, const platform::Event& event)
{
    // Inside the list a drag is a click that slipped; out of it, the thumbnail goes with the mouse.
    const double distance = QApplication::startDragDistance();
    // The list's rect in window coordinates, grown by the start-drag distance on each side; a
    // pointer inside it starts no drag.
    const platform::Rect list = scrollview_->convertRectTo(scrollview_->bounds(), nullptr);
    if (platform::pointInRect(event.locationInWindow, platform::insetRect(list, -distance, -distance)))
        return false;
    startDrag(index);
    return true;
}

void EffectsViewController::startDrag(int index)
{
    // An index outside images_ starts no drag.
    if (index < 0 || index >= int(images_.size()))
        return;
    std::unique_ptr<QMimeData> mime = writeItemsAtIndexes({index});
    if (mime)
        runDrag(std::move(mime), images_[std::size_t(index)].browse_image);
}

void EffectsViewController::runDrag(std::unique_ptr<QMimeData> files, const QImage& thumbnail)
{
    // A set runner takes the drag in place of a QDrag.
    if (dragRunner_) {
        dragRunner_(std::move(files), thumbnail);
        return;
    }
    platform::Window* window = scrollview_->window();
    // Without a host widget no drag runs and the mime data is freed with its pointer.
    if (!window || !window->hostWidget())
        return;
    auto* drag = new QDrag(window->hostWidget());
    // The QDrag takes ownership of the mime data here.
    drag->setMimeData(files.release());
    if (!thumbnail.isNull())
        drag->setPixmap(QPixmap::fromImage(thumbnail.scaled(60, 47, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Other programs may only copy the file.
    drag->exec(Qt::CopyAction);
    // exec blocks until the drag ends, so the drag is deleted only afterwards.
    drag->deleteLater();
}
