/*
 * Table tests for the event helpers: click counting by time and distance, translating Qt keys and
 * modifiers into the program's characters and modifier flags, and the empty event that Event::none
 * returns.
 */
#include "platform/ui/ClickCounter.h"
#include "platform/ui/Event.h"
#include "platform/ui/KeyMap.h"

#include <gtest/gtest.h>

using namespace platform;

// Each press is counted against the counter's state after the press before it, so the order of the
// table matters.
TEST(ClickCounter, CountsPressesWithinIntervalAndDistance)
{
    struct Press {
        double t;
        Point p;
        int expected;
    };
    const Press presses[] = {
        {0.0, {10, 10}, 1}, {0.2, {12, 11}, 2},    {0.5, {12, 12}, 3}, // each within 0.4 s and 5 px
        {1.0, {12, 12}, 1},                                            // too late
        {1.1, {30, 12}, 1},                                            // too far
        {1.3, {30, 12}, 2}, {1.3001, {33, 14}, 3}, {1.5, {33, 20}, 1}, // 6 px away
    };
    // With a 0.4 s interval and a 5 px distance: 1.0 comes 0.5 s after 0.5, and (30,12) is 18 px
    // from (12,12), so both reset the count to 1; 1.3001 is 0.0001 s after 1.3 and still counts as
    // 3.
    ClickCounter counter(0.4, 5);
    for (const Press& p : presses)
        EXPECT_EQ(counter.press(p.t, p.p), p.expected) << p.t;
}

TEST(KeyMap, CharactersAndFlags)
{
    const QString up(QChar(KeyCharacter::UpArrow));
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        QString characters;
        std::uint64_t flags;
    };
    // Arrow keys carry NumericPad and Function whether or not Qt reports the keypad modifier.
    const std::uint64_t arrow = EventModifier::NumericPad | EventModifier::Function;
    // Qt Control maps to Command, Meta to Control and Alt to Option; Control letters give the
    // plain key rather than the control code in text, and Backspace and Delete map to different
    // characters.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, {}, up, arrow},
        {Qt::Key_Down, Qt::ShiftModifier, {}, QString(QChar(0xF701)), arrow | EventModifier::Shift},
        {Qt::Key_Left, Qt::KeypadModifier, {}, QString(QChar(0xF702)), arrow},
        {Qt::Key_Right, Qt::ControlModifier, {}, QString(QChar(0xF703)), arrow | EventModifier::Command},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", QString(QChar(27)), 0},
        {Qt::Key_Return, Qt::NoModifier, "\r", QString(QChar(13)), 0},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", QString(QChar(13)), EventModifier::NumericPad},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", QString(QChar(127)), 0},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", QString(QChar(0xF728)), EventModifier::Function},
        {Qt::Key_Q, Qt::ControlModifier, "\x11", "q", EventModifier::Command},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", "Z",
         EventModifier::Command | EventModifier::Shift},
        {Qt::Key_A, Qt::MetaModifier | Qt::AltModifier, "a", "a", EventModifier::Control | EventModifier::Option},
        {Qt::Key_5, Qt::KeypadModifier, "5", "5", EventModifier::NumericPad},
        {Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", "[", EventModifier::Command},
    };
    // In every case, characters and charactersIgnoringModifiers are expected to be equal.
    for (const Case& c : cases) {
        const KeyTranslation t = translateKey(c.key, c.mods, c.text);
        EXPECT_EQ(t.characters, c.characters) << c.key;
        EXPECT_EQ(t.charactersIgnoringModifiers, c.characters) << c.key;
        EXPECT_EQ(t.modifierFlags, c.flags) << c.key;
    }
    EXPECT_EQ(EventModifier::NumericPad, 0x200000u);
}

TEST(EventNone, IsAMouseUpWithNothingInIt)
{
    // none is a left mouse-up with zero clicks, zero location and no modifiers.
    const Event e = Event::none();
    EXPECT_TRUE(e.isNone());
    EXPECT_EQ(e.type, EventType::LeftMouseUp);
    EXPECT_EQ(e.clickCount, 0);
    EXPECT_EQ(e.locationInWindow, (Point{0, 0}));
    EXPECT_EQ(e.modifierFlags, 0u);
    // A real mouse-up at the origin is not none, so isNone looks at more than the type and
    // location.
    EXPECT_FALSE(Event::mouse(EventType::LeftMouseUp, {}).isNone());
}
