#pragma once

#include "controller/CanvasTextPanelLink.h"
#include "platform/Geometry.h"

class AssetCollectionView;
class SuperView;
class TextModuleView;

// The canvas's text panel: opening it over the tool bar (the picture area shrinks by its height and
// every tool but the text button is held), its OK, Cancel and the removal of the selected object.
// The text objects keep their place on the picture through every refit. Main thread only.
class TextPanel : public CanvasTextPanelLink {
public:
    // Gives the panel's OK and Cancel their actions.
    TextPanel(SuperView& canvas, AssetCollectionView& acv, TextModuleView& panel);

    // Actions.
    void btnTextView() override;
    void btnOKTextView() override;
    void btnCancelTextView();
    void btnRemoveText();

    // CanvasTextPanelLink.
    void setIsbtnaddtext(bool added) override;
    void updateShapeViewState() override;

private:
    platform::Rect carrierFrame() const;
    // Shows the text panel alone, or no panel, and refits the picture to the area left.
    void showPanel(bool shown);
    // Every text object is shown, its origin scaled from the picture frame `before` to the current
    // one; then the selection outline follows.
    void moveObjects(const platform::Rect& before);
    // Closing: no panel, the picture refitted, the tools back, the objects moved along.
    void close(const platform::Rect& before);
    // Removes every text object whose text was emptied and that is no longer selected: it draws
    // nothing, yet would take clicks and be saved as nothing. A selected one is still being edited.
    void removeEmptiedText();

    SuperView& canvas_;
    AssetCollectionView& acv_;
    TextModuleView& panel_;
};
