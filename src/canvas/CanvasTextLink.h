#pragma once

#include "platform/Geometry.h"

// The text-object layer and its selection as the canvas's keys and loads reach them.
class CanvasTextLink {
public:
    virtual ~CanvasTextLink() = default;

    // The layer's objects.
    virtual int nodeCount() const = 0;
    virtual void deleteNodeAtIndex(int index) = 0;
    // 0 none, 1 one object, 2 all.
    virtual void setSelectMode(int mode) = 0;
    // The selection outline follows the selection.
    virtual void updateShapeViewState() = 0;

    // Deletes the selected objects.
    virtual void deleteSelected() = 0;
    // Gives the selected object the selection outline's new frame.
    virtual void setSubViewFrame(const platform::Rect& outlineFrame) = 0;

    // The text objects leave the picture while it is being cropped: hidden and deselected, or shown
    // again.
    virtual void setTextObjectsHidden(bool hidden) = 0;
    // Each text object's centre keeps its fraction of the picture, whose size went from `before` to
    // `after`.
    virtual void moveTextObjects(platform::Size before, platform::Size after) = 0;
    // Every text object loses its selection.
    virtual void deselectAllText() = 0;
    // Hides or shows every text object.
    virtual void setTextHidden(bool hidden) = 0;
};
