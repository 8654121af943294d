/*
 * Wraps a QUndoStack so that changes registered during one pass of the event loop form a single
 * undo step: the first registration opens a macro and asks Application::runOnMain to close it
 * later, unless beginGrouping keeps it open until endGrouping. Undo and redo close any open step
 * first. While a Step replays a change, replaying_ makes the registrations that change makes
 * ignored. A shared alive flag lets the deferred call see that the manager is gone, and every
 * change to the stack ends in the onChange callback.
 */
#include "platform/services/UndoManager.h"

#include "platform/ui/Application.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <utility>

namespace platform {

// One registered change. QUndoStack runs redo() when a command is pushed; the change has already
// been made then, so that first call does nothing.
class UndoManager::Step : public QUndoCommand {
public:
    Step(UndoManager& owner, Change undo, Change redo) : owner_(owner), undo_(std::move(undo)), redo_(std::move(redo))
    {}

    void undo() override { replay(undo_); }
    void redo() override
    {
        if (pushed_) {
            replay(redo_);
            return;
        }
        pushed_ = true;
    }

private:
    void replay(const Change& change)
    {
        if (!change)
            return;
        // Saving and restoring the previous flag keeps a nested replay from clearing it early.
        const bool outer = owner_.replaying_;
        owner_.replaying_ = true;
        change();
        owner_.replaying_ = outer;
    }

    UndoManager& owner_;
    Change undo_;
    Change redo_;
    bool pushed_ = false;
};

UndoManager::UndoManager() : stack_(std::make_unique<QUndoStack>()), alive_(std::make_shared<bool>(true)) {}

UndoManager::~UndoManager()
{
    *alive_ = false;
}

void UndoManager::registerUndo(Change undo, Change redo)
{
    if (replaying_ || !enabled_)
        return;
    if (!stepOpen_) {
        stepOpen_ = true;
        stack_->beginMacro(QString());
        // The lambda holds its own copy of alive_, so it can still read the flag after the manager
        // is destroyed.
        Application::runOnMain([this, alive = alive_] {
            if (*alive && !grouping_)
                closeStep();
        });
    }
    stack_->push(new Step(*this, std::move(undo), std::move(redo)));
}

void UndoManager::beginGrouping()
{
    grouping_ = true;
}

void UndoManager::endGrouping()
{
    grouping_ = false;
    closeStep();
}

void UndoManager::closeStep()
{
    if (!stepOpen_)
        return;
    stepOpen_ = false;
    stack_->endMacro();
    changed();
}

bool UndoManager::canUndo() const
{
    // While a step is still open, neither undo nor redo is offered.
    return !stepOpen_ && stack_->canUndo();
}

bool UndoManager::canRedo() const
{
    return !stepOpen_ && stack_->canRedo();
}

void UndoManager::undo()
{
    // An undo during the event that made a step takes that step back whole.
    endGrouping();
    if (replaying_ || !stack_->canUndo())
        return;
    stack_->undo();
    changed();
}

void UndoManager::redo()
{
    endGrouping();
    if (replaying_ || !stack_->canRedo())
        return;
    stack_->redo();
    changed();
}

void UndoManager::setRegistrationEnabled(bool enabled)
{
    enabled_ = enabled;
}

void UndoManager::removeAllActions()
{
    endGrouping();
    stack_->clear();
    changed();
}

void UndoManager::setOnChange(std::function<void()> onChange)
{
    onChange_ = std::move(onChange);
}

void UndoManager::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace platform
