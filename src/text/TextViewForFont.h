#pragma once

#include "platform/ui/NativeView.h"

#include <QColor>
#include <QString>

class QPlainTextEdit;
class TextEntryDocument;

namespace platform {
class FontManager;
}

// The text panel's entry: a plain-text editor shown in a native view. The user's edits and the font
// panel's changes go to its document; text set from code reaches nobody, so loading the entry from
// one object never writes that text over the other selected objects. It keeps its own undo while it
// has the keyboard focus.
class TextViewForFont : public platform::NativeViewBase {
public:
    // The most characters a text holds. Past it, every glyph's glow reaches so many neighbours that
    // drawing the text again holds the window for a second; typing or pasting past it keeps the text
    // at this length and says so.
    static constexpr int kMaxTextLength = 3000;

    explicit TextViewForFont(const platform::Rect& frame = {});
    ~TextViewForFont() override;

    // The receiver of the entry's reports; none sends nothing.
    void setdoc(TextEntryDocument* document) { document_ = document; }
    TextEntryDocument* document() const { return document_; }

    QString string() const;
    // Replaces the text without telling the document.
    void setString(const QString& text);
    void selectAll();
    void setEditable(bool editable);
    void setTextColor(const QColor& color);
    // Becomes its window's first responder: the keys go to the editor.
    void makeFirstResponder();
    bool acceptsFirstResponder() const override { return true; }

    // The font panel's change: the manager's font converted by the manager goes to the document.
    void changeFont(platform::FontManager& manager);
    // A key the editor handled: the document refreshes the font it shows.
    void keyDown();

    // Null once the window that held it is gone.
    QPlainTextEdit* editor() const;

private:
    class Editor;

    // Takes out what the last edit put past kMaxTextLength, just before the cursor, and says so.
    void keepWithinTheLimit();

    TextEntryDocument* document_ = nullptr;
};
