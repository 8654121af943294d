#pragma once

#include "render/BrowserItem.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class BrowserEffectItemView;
class BrowserEffectsScrollView;
class QMimeData;

namespace platform {
struct Event;
struct Rect;
class Services;
} // namespace platform

// The browser's list: the three built lists (effects, lights, borders, each headed by "Original"),
// the one displayed (`images`), one cell per displayed item, two to a row, inside the scroll view.
// The lists are built as plain data elsewhere (the effect controller's rebuild) and handed over here;
// everything in this class runs on the main thread.
class EffectsViewController {
public:
    EffectsViewController(const platform::Rect& frame, platform::Services& services);
    ~EffectsViewController();

    BrowserEffectsScrollView* scrollview() const { return scrollview_.get(); }
    BrowserEffectsScrollView* view() const { return scrollview_.get(); }

    int neffectype() const { return neffectype_; }
    void setNeffectype(int type) { neffectype_ = type; }

    // The displayed list; setImages keeps the current cells when the list is the same.
    const BrowserItems& images() const { return images_; }
    void setImages(const BrowserItems& items);
    int count() const { return int(cells_.size()); }
    // The cell of the displayed item at `index`; null outside the list.
    BrowserEffectItemView* itemAtIndex(int index) const;
    int indexOfItem(const void* cell) const; // -1 when it is not one of the cells

    // The built lists, as the rebuild hands them over.
    void setBuiltLists(BrowserItems effects, BrowserItems lights, BrowserItems borders);
    const BrowserItems& effectimages() const { return effectimages_; }
    const BrowserItems& lightimages() const { return lightimages_; }
    const BrowserItems& borderimages() const { return borderimages_; }

    // Show a tab's full list if something is displayed; the cells are laid out for the current tab.
    void loadEffectsview();
    void loadLightview();
    void loadBorderview();
    // Show a tab's list narrowed to a category ("All" is the full list).
    void upBrowseViewForEffect(const QString& kind);
    void upBrowseViewForLight(const QString& kind);
    void upBrowseViewForBorder(const QString& kind);
    void setEffects();
    void clearData();
    void clearAllData();
    void setEffectItemViewSizeWithEffecctType(int type);

    // Drag-out: the folder in which each drag's thumbnails get a folder of their own (this run's
    // private folder unless set).
    void setDragFolder(const QString& folder) { dragFolder_ = folder; }
    QString dragFolder() const { return dragFolder_; }
    // The files written for the displayed items at `indexes` and their addresses; null when none was
    // written, which refuses the drag.
    std::unique_ptr<QMimeData> writeItemsAtIndexes(const std::vector<int>& indexes) const;
    // Runs the drag of the files written: Qt's drag with the thumbnail, copy only, unless set (tests).
    using DragRunner = std::function<void(std::unique_ptr<QMimeData> files, const QImage& thumbnail)>;
    void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }
    // A drag that began on the cell at `index` moved to `event`: once it is out of the list by more
    // than the desktop's drag distance, the thumbnail is written and dragged out. Whether it was.
    bool dragOut(int index, const platform::Event& event);

private:
    void loadList(const BrowserItems& list);
    void filter(const BrowserItems& list, const QString& kind);
    void layoutCells();
    void startDrag(int index);
    void runDrag(std::unique_ptr<QMimeData> files, const QImage& thumbnail);

    platform::Services& services_;
    std::unique_ptr<BrowserEffectsScrollView> scrollview_;
    std::vector<std::unique_ptr<BrowserEffectItemView>> cells_;
    BrowserItems images_;
    BrowserItems effectimages_;
    BrowserItems lightimages_;
    BrowserItems borderimages_;
    bool displaying_ = false;
    int neffectype_ = 0;
    QString dragFolder_;
    DragRunner dragRunner_;
};
