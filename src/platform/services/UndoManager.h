#pragma once

#include <functional>
#include <memory>

class QUndoStack;

namespace platform {

// The undo list of a window, over QUndoStack. A change registers how to take itself back and how to
// do itself again; every registration made while one event is handled becomes one step, so an
// action that sets four properties is undone at once. Nothing registers while an undo or a redo
// runs (the setters they call would otherwise register themselves again), nor while registration is
// switched off.
class UndoManager {
public:
    using Change = std::function<void()>;

    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Records one change, already made: `undo` takes it back, `redo` makes it again. The first
    // registration of an event opens a step, which closes when the event loop next turns.
    void registerUndo(Change undo, Change redo);

    // Closes the open step now (tests, and callers that must separate two steps in one event).
    void closeStep();

    // Holds the step open across events, from a press to its release: every change of one slider or
    // pad drag becomes one step. An undo, a redo or forgetting every step ends the hold.
    void beginGrouping();
    void endGrouping();

    bool canUndo() const;
    bool canRedo() const;
    // Takes back, or makes again, the latest step; nothing when there is none.
    void undo();
    void redo();
    // An undo or a redo is running.
    bool isUndoingOrRedoing() const { return replaying_; }

    // Off, registrations are dropped; the steps already recorded stay.
    void setRegistrationEnabled(bool enabled);
    bool isRegistrationEnabled() const { return enabled_; }

    // Forgets every step.
    void removeAllActions();

    // Runs after every change of canUndo()/canRedo() (the Edit menu follows it).
    void setOnChange(std::function<void()> onChange);

private:
    class Step;

    void changed();

    std::unique_ptr<QUndoStack> stack_;
    std::function<void()> onChange_;
    // Shared with the queued close: it must find out when the manager is gone.
    std::shared_ptr<bool> alive_;
    bool stepOpen_ = false;
    bool grouping_ = false;
    bool replaying_ = false;
    bool enabled_ = true;
};

} // namespace platform
