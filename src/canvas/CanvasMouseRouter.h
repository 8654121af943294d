#pragma once

#include "platform/Geometry.h"

// Decides, for each mouse event the canvas gets (its own or one handed up by a view over it), what
// happens to it: nothing, the enclosing view's handling, or one of the canvas's own steps. A pure
// function of the canvas's state and the event, so every order of checks can be tried in a table;
// the canvas carries out the decision and keeps the flags it returns.
namespace canvasmouse {

// The fixed rectangle, in the canvas's coordinates, in which presses reach the text objects while
// the text panel is shown.
inline constexpr double TextAreaX = 0;
inline constexpr double TextAreaY = 156;
inline constexpr double TextAreaWidth = 740;
inline constexpr double TextAreaHeight = 450;

enum class Kind { Press, Drag, Release, Move };

struct Event {
    Kind kind = Kind::Press;
    // Window coordinates, which are the canvas's: the canvas fills the window's content from (0, 0).
    platform::Point location;
    int clickCount = 0;
};

// What the canvas knows when the event arrives; read, never changed by the router.
struct Context {
    bool isContrast = false;     // compare mode
    bool sidePanelShown = false; // vignette, adjustment or tilt-shift panel
    bool textPanelShown = false;
    bool tiltShiftEditorShown = false;   // `myview`
    platform::Rect tiltShiftEditorFrame; // in the canvas's coordinates
    bool pictureOpen = false;            // the carrier's `isloadimage`, whatever became of its file
    bool iscroping = false;
    bool isthreadfinish = false;     // no load preview or save is running
    platform::Rect carrierFrame;     // the carrier, in the canvas's coordinates
    int inde = -1;                   // the selected object, -1 none
    int mode = 0;                    // 0 none selected, 1 one, 2 all
    int numCount = 0;                // presses counted by the object selection
    bool textObjectSelected = false; // a selected object is a text object
};

// The canvas's flags that the routing itself keeps.
struct Flags {
    // A crop-mode press landed in the crop area: its drags move or size the rectangle.
    bool ismouseinimage = false;
    // The press fell outside the text area while the text panel was shown, and was passed on.
    bool texthasselectandmousedownoutacview = false;
    // A press was routed and its release has not come yet.
    bool texthasselectandmousedownoutacview1 = false;
    // The press location, then the previous drag location of an object move.
    platform::Point startPoint;
    // The press location while the tilt-shift editor is shown ("mouse down", sic).
    platform::Point pointMoudown;
};

enum class Action {
    None,
    OpenLater, // schedule the 0.3-second timer that runs the open flow
    CropPress, // the crop rectangle's press, drag, release
    CropDrag,
    CropRelease,
    ObjectPress,         // the object selection's press, which ends by passing the press on
    ObjectDrag,          // moving, scaling or rotating the selected object
    CloseTextPanel,      // `btnOKTextView:` with no sender
    OutlineHandleCursor, // the cursor for the selection outline's handle under the pointer
    ArrowCursor,
};

struct Decision {
    Action action = Action::None;
    // After the action, the event goes to the enclosing view.
    bool passOn = false;
    // The effect controller's items stop taking drags (every release that is not ignored outright).
    bool endItemDrags = false;
    // `isbtnaddtext` := NO.
    bool clearAddText = false;
    Flags flags;
};

// The routing of one event. The crop hover of every move runs before this, whatever it decides.
Decision route(const Context& context, const Flags& flags, const Event& event);

// The outline handle's cursor: "5" over handle 7, the arrow anywhere else.
enum class OutlineCursor { Arrow, ResizeDiagonal };
OutlineCursor outlineCursor(int handle);

} // namespace canvasmouse
