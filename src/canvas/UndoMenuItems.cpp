/*
 * Adds Undo and Redo to the Edit menu and keeps their actions in step with the undo manager.
 */
#include "canvas/UndoMenuItems.h"

#include "platform/services/UndoManager.h"
#include "platform/ui/Event.h"
#include "platform/ui/Menu.h"

UndoMenuItems addUndoMenuItems(platform::Menu& editMenu, platform::UndoManager& undoManager)
{
    UndoMenuItems items;
    items.undo = editMenu.addItem(QStringLiteral("Undo"), {}, QStringLiteral("z"));
    items.redo = editMenu.addItem(QStringLiteral("Redo"), {}, QStringLiteral("z"));
    // Both items use z; Redo is told apart by the added Shift.
    items.redo->setKeyEquivalentModifierMask(platform::EventModifier::Command | platform::EventModifier::Shift);
    // Each change replaces both actions: a real one while there is a step to take, an empty Action
    // otherwise. The manager is held by reference, so it must outlive the items.
    const auto follow = [items, &undoManager] {
        items.undo->setAction(undoManager.canUndo()
                                  ? platform::MenuItem::Action([&undoManager](QObject*) { undoManager.undo(); })
                                  : platform::MenuItem::Action());
        items.redo->setAction(undoManager.canRedo()
                                  ? platform::MenuItem::Action([&undoManager](QObject*) { undoManager.redo(); })
                                  : platform::MenuItem::Action());
    };
    undoManager.setOnChange(follow);
    // Run once so the items start in the manager's current state.
    follow();
    return items;
}
