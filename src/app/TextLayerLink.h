#pragma once

#include "canvas/CanvasTextLink.h"

class AssetCollectionView;
class SlideCarrierView;
class SuperView;

// The text container as the canvas's keys, loads and mouse reach it. The selection outline belongs
// to the canvas, so the outline's refresh goes back to it.
class TextLayerLink : public CanvasTextLink {
public:
    TextLayerLink(AssetCollectionView& acv, SuperView& canvas) : acv_(acv), canvas_(canvas) {}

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
    // Until the text panel takes part, a press keeps no style snapshot and only the outline follows.
    void beginEditText() override {}
    void layoutWhenChangeNodeFrame() override;
    void setTextObjectsHidden(bool hidden) override;
    void moveTextObjects(platform::Size before, platform::Size after) override;
    void deselectAllText() override;
    void setTextHidden(bool hidden) override;

private:
    SlideCarrierView* object(int index) const;

    AssetCollectionView& acv_;
    SuperView& canvas_;
};
