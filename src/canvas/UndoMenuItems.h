#pragma once

namespace platform {
class Menu;
class MenuItem;
class UndoManager;
} // namespace platform

// Edit → Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z) over the one undo list of the text style: each item
// is enabled exactly while there is a step to take back or to make again. A text entry with the
// keyboard focus keeps these keys for its own undo.
struct UndoMenuItems {
    platform::MenuItem* undo = nullptr;
    platform::MenuItem* redo = nullptr;
};

// Appends the two items to `editMenu`; they follow `undoManager` from then on.
UndoMenuItems addUndoMenuItems(platform::Menu& editMenu, platform::UndoManager& undoManager);
