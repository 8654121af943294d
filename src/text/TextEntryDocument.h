#pragma once

#include <QFont>
#include <optional>

class TextViewForFont;

// Who the text panel's entry reports to (its `document`): every edit the user makes to its text, and
// every font change, from the font panel or, after a keystroke, none.
class TextEntryDocument {
public:
    virtual ~TextEntryDocument() = default;

    // The entry's text changed by the user's hand; `entry` is the entry that changed.
    virtual void textDidChangeCustom(TextViewForFont& entry) = 0;
    // A font the font panel made, or nothing after a key the entry handled.
    virtual void fontChange(const std::optional<QFont>& font) = 0;
};
