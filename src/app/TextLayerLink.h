#pragma once

#include "canvas/CanvasTextLink.h"

class AssetCollectionView;
class IMEffectController;
class SlideCarrierView;
class SuperView;

// The text container as the canvas's keys, loads and mouse reach it. The selection outline belongs
// to the canvas, so the outline's refresh goes back to it.
class TextLayerLink : public CanvasTextLink {
public:
    TextLayerLink(AssetCollectionView& acv, SuperView& canvas, IMEffectController& imec)
        : acv_(acv), canvas_(canvas), imec_(imec)
    {}

    int nodeCount() const override;
    void deleteNodeAtIndex(int index) override;
    void setSelectMode(int mode) override;
    int selectMode() const override;
    void updateShapeViewState() override;
    // The Delete key changes nothing.
    void deleteSelected() override {}
    platform::View* rootView(int index) const override;
    bool isselected(int index) const override;
    void setIsselected(int index, bool selected) override;
    bool isTextObject(int index) const override;
    int numberofLines(int index) const override;
    void changeFrame_t(int index, const platform::Rect& bounds) override;
    void setvRect(int index, const platform::Rect& frame) override;
    // The press keeps the selected object's style for the text panel's Cancel.
    void beginEditText() override;
    // The text panel and the mirror follow the selection; with nothing selected the panel closes.
    void layoutWhenChangeNodeFrame() override;
    void moveTextObjects(platform::Size before, platform::Size after) override;
    void deselectAllText() override;
    void setTextHidden(bool hidden) override;

private:
    SlideCarrierView* object(int index) const;

    AssetCollectionView& acv_;
    SuperView& canvas_;
    IMEffectController& imec_;
};
