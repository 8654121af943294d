#pragma once

#include "platform/Geometry.h"

namespace platform {

class Responder;
class View;

// Option bits of a tracking area.
namespace TrackingOption {
inline constexpr unsigned MouseEnteredAndExited = 0x01;
inline constexpr unsigned MouseMoved = 0x02;
inline constexpr unsigned CursorUpdate = 0x04;
inline constexpr unsigned ActiveWhenFirstResponder = 0x10;
inline constexpr unsigned ActiveInKeyWindow = 0x20;
inline constexpr unsigned ActiveInActiveApp = 0x40;
inline constexpr unsigned ActiveAlways = 0x80;
inline constexpr unsigned AssumeInside = 0x100;
inline constexpr unsigned InVisibleRect = 0x200; // follows the view's bounds instead of `rect`
inline constexpr unsigned EnabledDuringMouseDrag = 0x400;
} // namespace TrackingOption

// A rectangle of a view (in its bounds coordinates) whose owner hears the pointer come, go and move.
struct TrackingArea {
    Rect rect;
    unsigned options = 0;
    Responder* owner = nullptr;
    View* view = nullptr;
};

} // namespace platform
