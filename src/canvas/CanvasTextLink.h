#pragma once

#include "platform/Geometry.h"

namespace platform {
class View;
}

// The text-object layer and its selection as the canvas's keys, loads and mouse reach them.
class CanvasTextLink {
public:
    virtual ~CanvasTextLink() = default;

    // The layer's objects.
    virtual int nodeCount() const = 0;
    virtual void deleteNodeAtIndex(int index) = 0;
    // 0 none, 1 one object, 2 all.
    virtual void setSelectMode(int mode) = 0;
    virtual int selectMode() const = 0;
    // The selection outline follows the selection.
    virtual void updateShapeViewState() = 0;

    // What the Delete key reaches: it leaves the objects as they are.
    virtual void deleteSelected() = 0;

    // One object, by its index in stacking order; an index outside the list answers null, false or 0
    // and changes nothing. The view lies in the layer's view, which lies in the canvas; the canvas
    // places, turns and hit-tests it.
    virtual platform::View* rootView(int index) const = 0;
    virtual bool isselected(int index) const = 0;
    virtual void setIsselected(int index, bool selected) = 0;
    // Whether the object is a text (rather than a picture) object.
    virtual bool isTextObject(int index) const = 0;
    virtual int numberofLines(int index) const = 0;
    // Lays the text out again for the object's new bounds, which the canvas has just set.
    virtual void changeFrame_t(int index, const platform::Rect& bounds) = 0;
    // Sets the object's frame and lays its text out for it.
    virtual void setvRect(int index, const platform::Rect& frame) = 0;

    // The text controller's side of a press on an object: a snapshot of the selected text's style
    // before the panel edits it, and the panel and outline brought up to date after the selection or
    // a frame changed (the panel closes when no text is selected).
    virtual void beginEditText() = 0;
    virtual void layoutWhenChangeNodeFrame() = 0;

    // Each text object's centre keeps its fraction of the picture, whose size went from `before` to
    // `after`.
    virtual void moveTextObjects(platform::Size before, platform::Size after) = 0;
    // Every text object loses its selection.
    virtual void deselectAllText() = 0;
    // Hides or shows every text object; the selection stays as it is.
    virtual void setTextHidden(bool hidden) = 0;
};
