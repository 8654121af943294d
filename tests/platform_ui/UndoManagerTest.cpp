/*
 * Tests an undo manager that gathers every registration made during one turn of the Qt event loop
 * into a single step, which a queued close or an explicit closeStep ends. A small Value whose
 * setter registers its own undo and redo pair drives it, so undo and redo replay that same setter.
 * The tests check the order of replay, that replaying records nothing and keeps redo, that
 * switched-off registration makes no step, that a new change drops redo, and that a queued close
 * arriving after the manager is destroyed does nothing.
 */
#include "platform/services/UndoManager.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

using platform::UndoManager;

namespace {

// A value whose setter registers its own undo, as the text objects' setters do.
struct Value {
    UndoManager& undo;
    int current = 0;

    void set(int v)
    {
        const int before = current;
        // The undo closure holds the value before this change and the redo closure the new one;
        // both call set again, so every replay comes back through this registration, which the
        // manager must not record.
        undo.registerUndo([this, before] { set(before); }, [this, v] { set(v); });
        current = v;
    }
};

void turnEventLoop()
{
    QCoreApplication::processEvents();
}

} // namespace

TEST(UndoManager, ChangesOfOneEventAreOneStepTakenBackInReverse)
{
    UndoManager undo;
    Value a{undo};
    Value b{undo};
    a.set(1);
    b.set(2);
    a.set(3);
    EXPECT_FALSE(undo.canUndo()) << "the step is still open during its event";
    turnEventLoop();
    ASSERT_TRUE(undo.canUndo());

    // The three undos run newest first: a goes 3 to 1, b goes 2 to 0, then a goes 1 to 0. Run
    // oldest first, they would leave a at 1.
    undo.undo();
    EXPECT_EQ(a.current, 0);
    EXPECT_EQ(b.current, 0);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.canRedo());

    undo.redo();
    EXPECT_EQ(a.current, 3);
    EXPECT_EQ(b.current, 2);
}

TEST(UndoManager, StepsOfSeparateEventsUndoOneAtATime)
{
    UndoManager undo;
    Value a{undo};
    a.set(1);
    turnEventLoop();
    a.set(2);
    // closeStep ends the step at once, so set(2) and set(3) become separate steps although no
    // event comes between them; the three undos then give 2, 1, 0.
    undo.closeStep();
    a.set(3);
    turnEventLoop();

    const std::vector<int> expected{2, 1, 0};
    for (int value : expected) {
        undo.undo();
        EXPECT_EQ(a.current, value);
    }
    undo.undo();
    EXPECT_EQ(a.current, 0) << "nothing left to undo";
    undo.redo();
    EXPECT_EQ(a.current, 1);
}

TEST(UndoManager, ReplayingRegistersNothingAndKeepsRedo)
{
    UndoManager undo;
    Value a{undo};
    a.set(5);
    turnEventLoop();
    undo.undo();
    turnEventLoop();
    // The setter ran during the undo and tried to register: the redo must survive it.
    EXPECT_TRUE(undo.canRedo());
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(a.current, 5);
    EXPECT_TRUE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManager, AnUndoDuringTheEventTakesBackTheOpenStep)
{
    UndoManager undo;
    Value a{undo};
    a.set(7);
    // canUndo is false while the step is still open, yet undo closes that step itself and takes it
    // back.
    undo.undo();
    EXPECT_EQ(a.current, 0);
    turnEventLoop(); // the queued close finds the step already closed
    EXPECT_TRUE(undo.canRedo());
}

TEST(UndoManager, SwitchedOffRecordsNothingAndANewChangeDropsRedo)
{
    UndoManager undo;
    int notices = 0;
    undo.setOnChange([&] { ++notices; });
    Value a{undo};
    // With registration off, set still changes the value, but nothing is recorded and no step is
    // closed, so onChange never fires.
    undo.setRegistrationEnabled(false);
    a.set(1);
    turnEventLoop();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(notices, 0) << "no empty step";

    undo.setRegistrationEnabled(true);
    a.set(2);
    turnEventLoop();
    EXPECT_EQ(notices, 1);
    undo.undo();
    EXPECT_EQ(a.current, 1);
    // A new change after an undo becomes a fresh step and clears the redo that was waiting.
    a.set(4);
    turnEventLoop();
    EXPECT_FALSE(undo.canRedo());
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
}

TEST(UndoManager, AQueuedCloseOutlivingTheManagerDoesNothing)
{
    {
        UndoManager undo;
        Value a{undo};
        // The set queues a close, and the manager is then destroyed with its step still open;
        // turning the loop afterwards must not reach it, so the test passes if nothing crashes.
        a.set(1);
    }
    turnEventLoop();
    SUCCEED();
}
