#include "canvas/CanvasMouseRouter.h"

namespace canvasmouse {

namespace {

using platform::Point;
using platform::Rect;

Decision ignored(const Flags& flags)
{
    return {Action::None, false, false, false, flags};
}

Decision passedOn(const Flags& flags)
{
    return {Action::None, true, false, false, flags};
}

Decision handled(Action action, const Flags& flags, bool passOn = false)
{
    return {action, passOn, false, false, flags};
}

// The second click of a double click on a canvas with no picture belongs to the open flow alone.
bool emptyCanvasDoubleClick(const Context& c, const Event& e)
{
    return !c.pictureOpen && !c.iscroping && !c.textPanelShown && e.clickCount == 2;
}

bool inTextArea(Point p)
{
    return platform::pointInRect(p, Rect(TextAreaX, TextAreaY, TextAreaWidth, TextAreaHeight));
}

Decision press(const Context& c, Flags f, const Event& e)
{
    if (c.isContrast)
        return ignored(f);
    f.startPoint = e.location;
    if (c.sidePanelShown)
        return passedOn(f);
    if (emptyCanvasDoubleClick(c, e)) {
        // The carrier and its image view open the panel themselves on a double click over them.
        if (platform::pointInRect(e.location, c.carrierFrame))
            return ignored(f);
        return handled(Action::OpenLater, f);
    }
    f.texthasselectandmousedownoutacview1 = true;
    f.texthasselectandmousedownoutacview = c.textPanelShown && !inTextArea(e.location);
    if (f.texthasselectandmousedownoutacview)
        return passedOn(f);
    if (c.tiltShiftEditorShown) {
        f.pointMoudown = e.location;
        return passedOn(f);
    }
    if (c.iscroping)
        return handled(Action::CropPress, f);
    f.ismouseinimage = false;
    return handled(Action::ObjectPress, f, true);
}

Decision drag(const Context& c, const Flags& f, const Event& e)
{
    if (c.isContrast)
        return ignored(f);
    if (c.sidePanelShown)
        return passedOn(f);
    if (emptyCanvasDoubleClick(c, e))
        return ignored(f);
    const bool pressReachedText = !f.texthasselectandmousedownoutacview && f.texthasselectandmousedownoutacview1;
    if (c.textPanelShown && !pressReachedText)
        return passedOn(f);
    if (c.tiltShiftEditorShown)
        return platform::pointInRect(f.pointMoudown, c.tiltShiftEditorFrame) ? ignored(f) : passedOn(f);
    if (f.ismouseinimage)
        return handled(Action::CropDrag, f);
    // A crop-mode press outside the picture did nothing; passing its drag on would drag the window
    // from wherever an earlier press left it.
    if (c.iscroping)
        return ignored(f);
    if (c.inde == -1)
        return passedOn(f);
    return c.numCount == 1 ? handled(Action::ObjectDrag, f) : ignored(f);
}

Decision release(const Context& c, Flags f, const Event&)
{
    if (c.isContrast)
        return ignored(f);
    Decision d = ignored(f);
    d.endItemDrags = true;
    d.flags.texthasselectandmousedownoutacview1 = false;
    const bool pressOutsideText = d.flags.texthasselectandmousedownoutacview;
    d.flags.texthasselectandmousedownoutacview = false;
    if (c.textPanelShown && pressOutsideText) {
        d.passOn = true;
        return d;
    }
    if (c.sidePanelShown || !c.pictureOpen)
        return d;
    if (c.textPanelShown && !c.textObjectSelected)
        d.clearAddText = true;
    if (c.iscroping) {
        if (f.ismouseinimage)
            d.action = Action::CropRelease;
        return d;
    }
    if (c.inde == -1) {
        // Closing the panel turns the tools on, which must wait for a running load or save.
        if (c.textPanelShown || c.isthreadfinish)
            d.action = Action::CloseTextPanel;
        return d;
    }
    if (c.mode == 1 && c.textObjectSelected)
        d.action = Action::OutlineHandleCursor;
    return d;
}

Decision move(const Context& c, const Flags& f)
{
    // Outside crop mode a move that is not over a handle shows the arrow: the closed hand of a press
    // or the diagonal of handle 7 must not stay over the whole picture.
    if (c.mode == 0)
        return c.iscroping ? ignored(f) : handled(Action::ArrowCursor, f);
    if (c.inde == -1)
        return c.iscroping ? ignored(f) : handled(Action::ArrowCursor, f);
    if (c.mode == 1 && c.textObjectSelected)
        return handled(Action::OutlineHandleCursor, f, true);
    Decision d = passedOn(f);
    if (!c.iscroping)
        d.action = Action::ArrowCursor;
    return d;
}

} // namespace

Decision route(const Context& context, const Flags& flags, const Event& event)
{
    switch (event.kind) {
    case Kind::Press:
        return press(context, flags, event);
    case Kind::Drag:
        return drag(context, flags, event);
    case Kind::Release:
        return release(context, flags, event);
    case Kind::Move:
        return move(context, flags);
    }
    return ignored(flags);
}

OutlineCursor outlineCursor(int handle)
{
    return handle == 7 ? OutlineCursor::ResizeDiagonal : OutlineCursor::Arrow;
}

} // namespace canvasmouse
