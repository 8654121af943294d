#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <cstdint>

// One input event as the views see it: locations y-up, modifier flags and key characters in the
// program's own encoding (the Mac's), whatever the windowing system delivered.
namespace platform {

struct TrackingArea;

enum class EventType {
    LeftMouseDown,
    LeftMouseUp,
    LeftMouseDragged,
    MouseMoved,
    MouseEntered,
    MouseExited,
    KeyDown,
    FlagsChanged,
    ScrollWheel,
};

// Modifier flag bits.
namespace EventModifier {
inline constexpr std::uint64_t Shift = 1u << 17;
inline constexpr std::uint64_t Control = 1u << 18;
inline constexpr std::uint64_t Option = 1u << 19;
inline constexpr std::uint64_t Command = 1u << 20;
inline constexpr std::uint64_t NumericPad = 1u << 21;
inline constexpr std::uint64_t Function = 1u << 23;
} // namespace EventModifier

// Characters of the keys that have no printable text.
namespace KeyCharacter {
inline constexpr char16_t UpArrow = 0xF700;
inline constexpr char16_t DownArrow = 0xF701;
inline constexpr char16_t LeftArrow = 0xF702;
inline constexpr char16_t RightArrow = 0xF703;
inline constexpr char16_t ForwardDelete = 0xF728;
inline constexpr char16_t Escape = 27;
inline constexpr char16_t Return = 13;
inline constexpr char16_t Backspace = 127;
} // namespace KeyCharacter

struct Event {
    EventType type = EventType::LeftMouseUp;
    double timestamp = 0; // seconds
    Point locationInWindow;
    Point locationInScreen; // y-up, from the bottom of the primary screen
    int clickCount = 0;
    std::uint64_t modifierFlags = 0;
    QString characters;
    QString charactersIgnoringModifiers;
    double deltaX = 0;
    double deltaY = 0; // grows downward
    // For wheel events: how far the content should follow, positive to the right and downward (the
    // wheel rolled toward the user shows the earlier part). In points when the device reports
    // pixels (touchpads), else in lines.
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    bool hasPreciseScrollingDeltas = false;
    // For entered and exited events: the area whose containment changed.
    const TrackingArea* trackingArea = nullptr;

    // A mouse-up that no input caused: click count 0, location (0, 0), no flags.
    static Event none()
    {
        Event e;
        e.none_ = true;
        return e;
    }
    bool isNone() const { return none_; }

    static Event mouse(EventType type, Point inWindow, int clickCount = 1, std::uint64_t flags = 0)
    {
        Event e;
        e.type = type;
        e.locationInWindow = inWindow;
        e.clickCount = clickCount;
        e.modifierFlags = flags;
        return e;
    }

private:
    bool none_ = false;
};

} // namespace platform
