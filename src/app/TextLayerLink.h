#pragma once

#include "canvas/CanvasTextLink.h"

class AssetCollectionView;

// The text container as the canvas's keys and loads reach it.
class TextLayerLink : public CanvasTextLink {
public:
    explicit TextLayerLink(AssetCollectionView& acv) : acv_(acv) {}

    int nodeCount() const override;
    void deleteNodeAtIndex(int index) override;
    void setSelectMode(int mode) override;
    // There is no selection outline yet: nothing to follow.
    void updateShapeViewState() override {}
    void deleteSelected() override;
    void setSubViewFrame(const platform::Rect& outlineFrame) override;
    void setTextObjectsHidden(bool hidden) override;
    void moveTextObjects(platform::Size before, platform::Size after) override;
    void deselectAllText() override;
    void setTextHidden(bool hidden) override;

private:
    AssetCollectionView& acv_;
};
