#pragma once

#include "platform/ui/View.h"
#include "render/BrowserItem.h"

#include <functional>
#include <memory>

class BrowserEffectImageView;

namespace platform {
class NotificationCenter;
class Services;
} // namespace platform

// One cell of the browser: the thumbnail, the name under it and the selection mark. A press posts
// "UPDTESELECTITEMVIEW" with the cell as object and goes no further; what it selects is decided by
// the effect controller. Main thread only.
class BrowserEffectItemView : public platform::View {
public:
    // The press notification's name ("update select item view", sic).
    static constexpr const char* UPDTESELECTITEMVIEW = "UPDTESELECTITEMVIEW";
    // Two cells side by side fill the browser's width.
    static constexpr double kWidth = 124;
    static constexpr double kHeight = 124;
    // The thumbnail sits at the cell's left; the points right of it part the two columns, and beside
    // the right column they are the strip the list's scroll bar runs in.
    static constexpr double kColumnGap = 4;

    BrowserEffectItemView(const platform::Rect& frame, platform::Services& services);
    ~BrowserEffectItemView() override;

    const BrowserItem& representedObject() const { return item_; }
    void setRepresentedObject(const BrowserItem& item);

    // The selection mark: a yellow rounded frame over the cell, inset from its edges.
    void setLayerShow();
    void setLayerHide();
    bool isLayerShown() const;
    bool isselect() const { return isselect_; }
    void setIsselect(bool value);
    // Set by the canvas while the mouse is held on the picture; kept for those who read it.
    bool isdrag() const { return isdrag_; }
    void setIsdrag(bool value);
    // Asked at each move of a drag that began on the cell, until it answers that it dragged the
    // thumbnail out.
    void setDragHandler(std::function<bool(const platform::Event&)> handler) { dragHandler_ = std::move(handler); }

    // The thumbnail's and the name's frames as laid out, y up in the cell.
    platform::Rect ir() const { return ir_; }
    platform::Rect it() const { return it_; }
    // Tab 0 shows the name under the thumbnail; the other tabs stretch the thumbnail over it.
    void setShowsName(bool shows);
    bool showsName() const { return showsName_; }
    platform::Rect thumbnailFrame() const;

    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;
    // The mark, for the list's tests.
    platform::View* selectLayer() const { return selectlayer_.get(); }

private:
    platform::NotificationCenter& notifications_;
    BrowserItem item_;
    std::unique_ptr<BrowserEffectImageView> beiview_;
    std::unique_ptr<platform::View> selectlayer_;
    platform::Rect ir_;
    platform::Rect it_;
    bool isselect_ = false;
    bool isdrag_ = false;
    bool showsName_ = true;
    bool dragStarted_ = false;
    std::function<bool(const platform::Event&)> dragHandler_;
};
