/*
 * Tests canvasmouse::route, which takes the canvas state as a Context, the flags carried between
 * mouse events as Flags, and one Event, and returns a Decision: the Action to run, whether the
 * event is passed on, the updated flags, and clean-up requests such as endItemDrags and
 * clearAddText. The table tests start each case from opened() and change one or two fields, so
 * every row isolates one branch for presses, drags, releases and moves. The sequence tests use
 * run() to feed each decision's flags into the next call, the way the canvas carries them between
 * events.
 */
#include "GeometryPrint.h"

#include "canvas/CanvasMouseRouter.h"

#include <functional>
#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using namespace canvasmouse;

namespace canvastest {
namespace {

// A picture open, nothing selected, no panel, nothing running.
Context opened()
{
    // The baseline for every case: a picture is open and isthreadfinish is true, so no load or
    // save is running. The carrier and the tilt-shift editor share one frame from x 8 to 732 and y
    // 54 to 598. That puts 300,300 inside it and 760,20 and 800,300 outside it.
    Context c;
    c.pictureOpen = true;
    c.isthreadfinish = true;
    c.carrierFrame = Rect(8, 54, 724, 544);
    c.tiltShiftEditorFrame = Rect(8, 54, 724, 544);
    return c;
}

// The default point 300,300 lies inside the carrier frame of opened(); clicks is the click count,
// 2 for a double click and 3 for a triple.
Event event(Kind kind, Point at = {300, 300}, int clicks = 1)
{
    return {kind, at, clicks};
}

// Actions are compared by name, so a failing row prints readable text instead of an enum value.
const char* name(Action a)
{
    switch (a) {
    case Action::None:
        return "none";
    case Action::OpenLater:
        return "open later";
    case Action::CropPress:
        return "crop press";
    case Action::CropDrag:
        return "crop drag";
    case Action::CropRelease:
        return "crop release";
    case Action::ObjectPress:
        return "object press";
    case Action::ObjectDrag:
        return "object drag";
    case Action::CloseTextPanel:
        return "close text panel";
    case Action::OutlineHandleCursor:
        return "outline handle cursor";
    case Action::ArrowCursor:
        return "arrow cursor";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// One table row: given adjusts the default context and flags before routing, and a null given
// leaves them as they are; action and passOn are the expected results, and name labels the
// failure.
struct Case {
    const char* name;
    std::function<void(Context&, Flags&)> given;
    Event event;
    Action action;
    bool passOn;
};

// Each case starts from fresh default flags and a fresh opened() context, so rows in a table
// cannot affect each other.
void check(const Case& c)
{
    Context context = opened();
    Flags flags;
    if (c.given)
        c.given(context, flags);
    const Decision d = route(context, flags, c.event);
    EXPECT_STREQ(name(d.action), name(c.action)) << c.name;
    EXPECT_EQ(d.passOn, c.passOn) << c.name;
}

// Press rows follow route's branch order. Compare mode swallows the press, and a side panel passes
// it on with no action. With no picture, a double click outside the carrier asks to open later,
// but inside it the row expects nothing. Other click counts fall through to an object press, and
// crop mode takes even a double click.
TEST(CanvasMouseRouter, PressesInTheDocumentedOrder)
{
    const Case cases[] = {
        {"compare mode", [](Context& c, Flags&) { c.isContrast = true; }, event(Kind::Press), Action::None, false},
        {"a side panel", [](Context& c, Flags&) { c.sidePanelShown = true; }, event(Kind::Press), Action::None, true},
        {"double click beside the empty picture", [](Context& c, Flags&) { c.pictureOpen = false; },
         event(Kind::Press, {760, 20}, 2), Action::OpenLater, false},
        {"double click on the empty picture, which opens the panel itself",
         [](Context& c, Flags&) { c.pictureOpen = false; }, event(Kind::Press, {300, 300}, 2), Action::None, false},
        {"single click on the empty canvas", [](Context& c, Flags&) { c.pictureOpen = false; },
         event(Kind::Press, {760, 20}, 1), Action::ObjectPress, true},
        {"triple click on the empty canvas", [](Context& c, Flags&) { c.pictureOpen = false; },
         event(Kind::Press, {760, 20}, 3), Action::ObjectPress, true},
        {"double click with the text panel shown",
         [](Context& c, Flags&) {
             // A shown text panel comes before the empty-picture double click, so this press falls
             // through to an object press instead of opening.
             c.pictureOpen = false;
             c.textPanelShown = true;
         },
         event(Kind::Press, {300, 300}, 2), Action::ObjectPress, true},
        {"double click on an open picture", nullptr, event(Kind::Press, {300, 300}, 2), Action::ObjectPress, true},
        {"text panel, press outside the text area", [](Context& c, Flags&) { c.textPanelShown = true; },
         event(Kind::Press, {800, 300}), Action::None, true},
        {"text panel, press inside the text area", [](Context& c, Flags&) { c.textPanelShown = true; },
         event(Kind::Press, {300, 300}), Action::ObjectPress, true},
        {"tilt-shift editor", [](Context& c, Flags&) { c.tiltShiftEditorShown = true; }, event(Kind::Press),
         Action::None, true},
        {"crop mode", [](Context& c, Flags&) { c.iscroping = true; }, event(Kind::Press), Action::CropPress, false},
        {"crop mode, double click", [](Context& c, Flags&) { c.iscroping = true; }, event(Kind::Press, {300, 300}, 2),
         Action::CropPress, false},
    };
    for (const Case& c : cases)
        check(c);
}

// Checks which flags a press writes. An object press sets startPoint and
// texthasselectandmousedownoutacview1 and clears ismouseinimage. Compare mode leaves every flag
// alone, a side panel records the point but stops before the text flag, and the tilt-shift editor
// records pointMoudown.
TEST(CanvasMouseRouter, APressKeepsItsPointAndTheTextFlags)
{
    Flags before;
    before.ismouseinimage = true;
    before.startPoint = {1, 1};

    // Point 40,50 lies just above the carrier, whose top is y 54. With no text panel shown, the
    // outside-text flag stays clear even so.
    Decision d = route(opened(), before, event(Kind::Press, {40, 50}));
    EXPECT_EQ(d.flags.startPoint, Point(40, 50));
    EXPECT_TRUE(d.flags.texthasselectandmousedownoutacview1);
    EXPECT_FALSE(d.flags.texthasselectandmousedownoutacview);
    EXPECT_FALSE(d.flags.ismouseinimage) << "an object press ends any crop press";

    Context crop = opened();
    crop.iscroping = true;
    EXPECT_TRUE(route(crop, before, event(Kind::Press)).flags.ismouseinimage) << "left to the crop press";

    Context compare = opened();
    compare.isContrast = true;
    d = route(compare, before, event(Kind::Press, {40, 50}));
    EXPECT_EQ(d.flags.startPoint, Point(1, 1));
    EXPECT_FALSE(d.flags.texthasselectandmousedownoutacview1);

    Context side = opened();
    side.sidePanelShown = true;
    d = route(side, before, event(Kind::Press, {40, 50}));
    EXPECT_EQ(d.flags.startPoint, Point(40, 50));
    EXPECT_FALSE(d.flags.texthasselectandmousedownoutacview1) << "set only past the panel test";

    Context tilt = opened();
    tilt.tiltShiftEditorShown = true;
    EXPECT_EQ(route(tilt, before, event(Kind::Press, {40, 50})).flags.pointMoudown, Point(40, 50));
}

// Drag rows depend on the flags the matching press left behind as much as on the context.
TEST(CanvasMouseRouter, DragsFollowTheirPress)
{
    // The context and flags that a press inside the text area leaves behind, with object 0 pressed
    // once.
    const auto pressInsideText = [](Context& c, Flags& f) {
        c.textPanelShown = true;
        c.inde = 0;
        c.numCount = 1;
        f.texthasselectandmousedownoutacview1 = true;
    };
    const Case cases[] = {
        {"compare mode", [](Context& c, Flags&) { c.isContrast = true; }, event(Kind::Drag), Action::None, false},
        {"a side panel", [](Context& c, Flags&) { c.sidePanelShown = true; }, event(Kind::Drag), Action::None, true},
        {"the double click's drag on the empty canvas", [](Context& c, Flags&) { c.pictureOpen = false; },
         event(Kind::Drag, {300, 300}, 2), Action::None, false},
        {"text panel, press outside the text area",
         [](Context& c, Flags& f) {
             c.textPanelShown = true;
             f.texthasselectandmousedownoutacview = true;
             f.texthasselectandmousedownoutacview1 = true;
         },
         event(Kind::Drag), Action::None, true},
        {"text panel, press inside the text area", pressInsideText, event(Kind::Drag), Action::ObjectDrag, false},
        {"text panel, press that stopped at a side panel",
         [](Context& c, Flags&) {
             // The same context as pressInsideText but without
             // texthasselectandmousedownoutacview1, which a press stopped at a side panel never
             // sets, so the drag is passed on instead of moving the object.
             c.textPanelShown = true;
             c.inde = 0;
             c.numCount = 1;
         },
         event(Kind::Drag), Action::None, true},
        {"tilt-shift editor, press inside it",
         [](Context& c, Flags& f) {
             // pointMoudown 150,150 lies inside the editor frame from 100 to 300, so the drag is
             // kept. In the next row, 50,150 lies left of that frame and the drag is passed on.
             c.tiltShiftEditorShown = true;
             c.tiltShiftEditorFrame = Rect(100, 100, 200, 200);
             f.pointMoudown = {150, 150};
         },
         event(Kind::Drag), Action::None, false},
        {"tilt-shift editor, press outside it",
         [](Context& c, Flags& f) {
             c.tiltShiftEditorShown = true;
             c.tiltShiftEditorFrame = Rect(100, 100, 200, 200);
             f.pointMoudown = {50, 150};
         },
         event(Kind::Drag), Action::None, true},
        {"crop press inside the picture",
         [](Context& c, Flags& f) {
             // ismouseinimage, set by a crop press inside the picture, lets the drag reach the
             // crop tool; without it the drag is dropped rather than passed on.
             c.iscroping = true;
             f.ismouseinimage = true;
         },
         event(Kind::Drag), Action::CropDrag, false},
        {"crop press outside the picture", [](Context& c, Flags&) { c.iscroping = true; }, event(Kind::Drag),
         Action::None, false},
        {"nothing selected", nullptr, event(Kind::Drag), Action::None, true},
        {"one object pressed once",
         [](Context& c, Flags&) {
             // An object drag needs exactly one press on the selected object. With numCount 1,
             // object 2 is dragged; with numCount 2 nothing happens, yet the drag is still
             // swallowed.
             c.inde = 2;
             c.numCount = 1;
         },
         event(Kind::Drag), Action::ObjectDrag, false},
        {"one object pressed twice",
         [](Context& c, Flags&) {
             c.inde = 2;
             c.numCount = 2;
         },
         event(Kind::Drag), Action::None, false},
    };
    for (const Case& c : cases)
        check(c);
}

// Release rows: compare mode comes first, then a press outside the text area is passed on, while a
// side panel or a missing picture drops the release. Crop releases follow ismouseinimage. With
// nothing selected, the text panel is closed unless isthreadfinish is false and the panel is
// hidden.
TEST(CanvasMouseRouter, ReleasesInTheDocumentedOrder)
{
    const Case cases[] = {
        {"compare mode", [](Context& c, Flags&) { c.isContrast = true; }, event(Kind::Release), Action::None, false},
        {"text panel, press outside the text area",
         [](Context& c, Flags& f) {
             c.textPanelShown = true;
             f.texthasselectandmousedownoutacview = true;
         },
         event(Kind::Release), Action::None, true},
        {"a side panel drops it", [](Context& c, Flags&) { c.sidePanelShown = true; }, event(Kind::Release),
         Action::None, false},
        {"no picture", [](Context& c, Flags&) { c.pictureOpen = false; }, event(Kind::Release), Action::None, false},
        {"crop press inside the picture",
         [](Context& c, Flags& f) {
             c.iscroping = true;
             f.ismouseinimage = true;
         },
         event(Kind::Release), Action::CropRelease, false},
        {"crop press outside the picture", [](Context& c, Flags&) { c.iscroping = true; }, event(Kind::Release),
         Action::None, false},
        {"nothing selected", nullptr, event(Kind::Release), Action::CloseTextPanel, false},
        {"nothing selected with no event", nullptr, event(Kind::Release, {0, 0}, 0), Action::CloseTextPanel, false},
        {"nothing selected while a load or save runs", [](Context& c, Flags&) { c.isthreadfinish = false; },
         event(Kind::Release), Action::None, false},
        {"nothing selected while a load runs, text panel shown",
         [](Context& c, Flags&) {
             // While isthreadfinish is false, a release with nothing selected does nothing unless
             // the text panel is shown, which still gets closed.
             c.isthreadfinish = false;
             c.textPanelShown = true;
         },
         event(Kind::Release), Action::CloseTextPanel, false},
        {"one text object selected",
         [](Context& c, Flags&) {
             // With inde 0 and mode 1, only a text object gets the outline handle cursor; a
             // non-text object and mode 2, all selected, get no action.
             c.inde = 0;
             c.mode = 1;
             c.textObjectSelected = true;
         },
         event(Kind::Release), Action::OutlineHandleCursor, false},
        {"one object, not text",
         [](Context& c, Flags&) {
             c.inde = 0;
             c.mode = 1;
         },
         event(Kind::Release), Action::None, false},
        {"all objects selected",
         [](Context& c, Flags&) {
             c.inde = 0;
             c.mode = 2;
             c.textObjectSelected = true;
         },
         event(Kind::Release), Action::None, false},
    };
    for (const Case& c : cases)
        check(c);
}

// Checks release clean-up. Compare mode ends no drags and keeps the press flags. With or without a
// side panel, a release ends item drags and clears both text-press flags. clearAddText is asked
// for with the text panel shown, unless one text object is selected.
TEST(CanvasMouseRouter, AReleaseEndsDragsAndClearsThePressFlags)
{
    Flags pressed;
    pressed.texthasselectandmousedownoutacview = true;
    pressed.texthasselectandmousedownoutacview1 = true;

    Context compare = opened();
    compare.isContrast = true;
    Decision d = route(compare, pressed, event(Kind::Release));
    EXPECT_FALSE(d.endItemDrags);
    EXPECT_TRUE(d.flags.texthasselectandmousedownoutacview1);

    // A side panel drops the release's action, yet the clean-up still runs in both cases.
    for (const bool sidePanel : {false, true}) {
        Context c = opened();
        c.sidePanelShown = sidePanel;
        d = route(c, pressed, event(Kind::Release));
        EXPECT_TRUE(d.endItemDrags) << sidePanel;
        EXPECT_FALSE(d.flags.texthasselectandmousedownoutacview) << sidePanel;
        EXPECT_FALSE(d.flags.texthasselectandmousedownoutacview1) << sidePanel;
    }

    Context text = opened();
    text.textPanelShown = true;
    EXPECT_TRUE(route(text, Flags{}, event(Kind::Release)).clearAddText);
    text.textObjectSelected = true;
    text.inde = 0;
    text.mode = 1;
    EXPECT_FALSE(route(text, Flags{}, event(Kind::Release)).clearAddText);
}

// Moves set the arrow or outline cursor unless crop mode keeps its own. With object 0 selected,
// the move is also passed on.
TEST(CanvasMouseRouter, MovesSetTheCursorOrPassOn)
{
    const Case cases[] = {
        {"nothing selected", nullptr, event(Kind::Move), Action::ArrowCursor, false},
        {"nothing selected in crop mode keeps the crop cursor", [](Context& c, Flags&) { c.iscroping = true; },
         event(Kind::Move), Action::None, false},
        {"no selected object", [](Context& c, Flags&) { c.mode = 1; }, event(Kind::Move), Action::ArrowCursor, false},
        {"no selected object in crop mode",
         [](Context& c, Flags&) {
             c.mode = 1;
             c.iscroping = true;
         },
         event(Kind::Move), Action::None, false},
        {"one text object",
         [](Context& c, Flags&) {
             c.inde = 0;
             c.mode = 1;
             c.textObjectSelected = true;
         },
         event(Kind::Move), Action::OutlineHandleCursor, true},
        {"one object, not text",
         [](Context& c, Flags&) {
             c.inde = 0;
             c.mode = 1;
         },
         event(Kind::Move), Action::ArrowCursor, true},
        {"all objects",
         [](Context& c, Flags&) {
             c.inde = 0;
             c.mode = 2;
         },
         event(Kind::Move), Action::ArrowCursor, true},
    };
    for (const Case& c : cases)
        check(c);

    // outlineCursor maps a handle index to a cursor shape: 7 gives the diagonal resize cursor,
    // while -1 and 3 give the arrow.
    EXPECT_EQ(outlineCursor(7), OutlineCursor::ResizeDiagonal);
    EXPECT_EQ(outlineCursor(-1), OutlineCursor::Arrow);
    EXPECT_EQ(outlineCursor(3), OutlineCursor::Arrow);
}

// Runs events in turn, carrying the flags from one to the next as the canvas would.
std::vector<Decision> run(const Context& context, const std::vector<Event>& events)
{
    std::vector<Decision> decisions;
    Flags flags;
    for (const Event& e : events) {
        decisions.push_back(route(context, flags, e));
        // The next event sees the flags this decision returned, so a press's flags reach its drag
        // and release as they would on the canvas.
        flags = decisions.back().flags;
    }
    return decisions;
}

TEST(CanvasMouseRouter, APressOutsideTheTextAreaTakesItsDragAndReleaseAlong)
{
    Context c = opened();
    c.textPanelShown = true;
    c.inde = 0;
    c.mode = 1;
    c.numCount = 1;
    c.textObjectSelected = true;
    // Point 800,300 is right of the carrier's edge at x 732, so the press counts as outside the
    // text area and sets the outside-text flag.
    const auto d = run(c, {event(Kind::Press, {800, 300}), event(Kind::Drag, {820, 300}),
                           event(Kind::Release, {820, 300}), event(Kind::Drag, {300, 300})});
    // The press, its drag and its release are all passed on with no action of their own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(d[i].passOn) << i;
        EXPECT_EQ(d[i].action, Action::None) << i;
    }
    EXPECT_FALSE(d[2].clearAddText) << "the text object stays selected";
    // With the press over, a stray drag no longer counts as inside the text area.
    EXPECT_TRUE(d[3].passOn);
}

TEST(CanvasMouseRouter, ADoubleClickOnTheEmptyCanvasOpensOnce)
{
    Context c = opened();
    c.pictureOpen = false;
    // 760,20 lies above and right of the carrier frame. With no picture, only the double-click
    // press there asks to open later, while the single and triple presses give object presses.
    const Point beside(760, 20);
    const auto d = run(c, {event(Kind::Press, beside, 1), event(Kind::Release, beside, 1),
                           event(Kind::Press, beside, 2), event(Kind::Drag, beside, 2), event(Kind::Release, beside, 2),
                           event(Kind::Press, beside, 3), event(Kind::Release, beside, 3)});
    int opens = 0;
    for (const Decision& decision : d)
        opens += decision.action == Action::OpenLater;
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(d[2].action, Action::OpenLater);
    // The double click's own drag and release are swallowed instead of being passed on.
    EXPECT_FALSE(d[3].passOn);
    EXPECT_FALSE(d[4].passOn);
}

TEST(CanvasMouseRouter, ACropDragAfterAPressOutsideThePictureStaysPut)
{
    // The press outside the carrier left `ismouseinimage` clear; its drag must not reach the window.
    Context c = opened();
    c.iscroping = true;
    Flags f;
    f.ismouseinimage = false;
    // Without ismouseinimage, neither the drag nor the release reaches the crop tool, and neither
    // is passed on.
    const Decision drag = route(c, f, event(Kind::Drag, {760, 20}));
    EXPECT_FALSE(drag.passOn);
    EXPECT_EQ(drag.action, Action::None);
    const Decision up = route(c, f, event(Kind::Release, {760, 20}));
    EXPECT_FALSE(up.passOn);
    EXPECT_EQ(up.action, Action::None);
}

} // namespace
} // namespace canvastest
