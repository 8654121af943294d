#pragma once

// The canvas's text panel as the text half of the effect controller reaches it. Main thread only.
class CanvasTextPanelLink {
public:
    virtual ~CanvasTextPanelLink() = default;

    // The open text panel belongs to an object just added: its Cancel deletes that object.
    virtual void setIsbtnaddtext(bool added) = 0;
    // Opens the text panel (it calls back makeTextViewFocus), or closes it as its OK does.
    virtual void btnTextView() = 0;
    virtual void btnOKTextView() = 0;
    // The selection outline follows the selected objects.
    virtual void updateShapeViewState() = 0;
};
