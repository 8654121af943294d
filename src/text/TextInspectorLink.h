#pragma once

#include "platform/Geometry.h"

class MiddleTextView;
class TextEntryDocument;

namespace platform {
class UndoManager;
}

// The text inspector as the text controller opens and refreshes it. The inspector edits only the
// editing mirror; the controller makes it once, on first use, and keeps it for the life of the
// program. Main thread only.
class TextInspectorLink {
public:
    virtual ~TextInspectorLink() = default;

    // The mirror the controls edit; taken only while the inspector has none.
    virtual void upTextView2(MiddleTextView* mirror) = 0;
    // The mirror again (or none): with one, every control re-reads its value from it.
    virtual void setTextView2(MiddleTextView* mirror) = 0;
    // Binds the inspector to the opening controller, whose undo list its Edit commands run and which
    // takes the font panel's changes the inspector asks for (as from the text panel's entry); it then
    // prepares its image browser for the mirror and refreshes its controls.
    virtual void setImec(platform::UndoManager* undoManager, TextEntryDocument* fonts) = 0;

    // The inspector's window, in y-up screen coordinates.
    virtual platform::Size windowSize() const = 0;
    virtual void setWindowFrameOrigin(platform::Point origin) = 0;
    virtual void showWindow() = 0;
    virtual bool isWindowVisible() const = 0;
};
