#pragma once

#include "render/TextStyleRecord.h"
#include "text/TextObjectController.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class AssetCollectionView;
class CanvasTextPanelLink;
class MiddleTextView;
class TextViewForFont;

namespace platform {
class Button;
class PopUpButton;
class UndoManager;
} // namespace platform

// The outlets of the effect controller's text half, as the interface connects them. Any may stay
// null: what needs it then does nothing.
struct IMEffectControllerTextOutlets {
    AssetCollectionView* acv = nullptr;
    CanvasTextPanelLink* textPanel = nullptr;
    TextViewForFont* tvtext = nullptr;
    platform::Button* btntextfont = nullptr;
    platform::PopUpButton* fontaligntbtn = nullptr;
    platform::Button* btnaddtext = nullptr;
    // The control that opens the inspector; it stays disabled until there is an inspector to open.
    platform::Button* btninspector = nullptr;
    MiddleTextView* textview = nullptr;
    // The one undo list of the mirror.
    platform::UndoManager* undoManager = nullptr;
};

// What the text half keeps besides its outlets.
struct IMEffectControllerTextState {
    IMEffectControllerTextOutlets outlets;
    // Makes the inspector on first use; none leaves the inspector out of the program.
    std::function<std::unique_ptr<TextObjectController>()> makeInspector;
    std::unique_ptr<TextObjectController> toc;
    // The push gate: open, every change of the mirror is copied onto the selected text object.
    bool btextviewdonotupdatetextnode = false;
    // The selected object's style as it was when editing began.
    TextStyleRecord textstyledic1;
    // The node whose style the mirror holds (its serial), 0 for none yet.
    quint64 mirrorNode = 0;
    // The text-style gallery in use: 0 fill (In), 1 outline (Out), 2 whole style (All).
    int ntextstyletype = 2;
};
