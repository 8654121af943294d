/*
 * Wraps a QPlainTextEdit subclass in a native view and routes its events to a TextEntryDocument.
 * On textChanged it first trims text past kMaxTextLength, then reports the change. Each handled
 * key asks the document to refresh its font with no font given, and the font panel's change sends
 * the manager's converted font. setString and the trim block the editor's signals, so neither of
 * them reaches the document.
 */
#include "text/TextViewForFont.h"

#include "platform/ui/FontManager.h"
#include "platform/ui/Window.h"
#include "text/TextEntryDocument.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>

// The editor proper: after each key it handled, the entry tells its document.
class TextViewForFont::Editor : public QPlainTextEdit {
public:
    explicit Editor(TextViewForFont& owner) : owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The base class edits the text first, so the document sees the key's result.
        QPlainTextEdit::keyPressEvent(event);
        owner_.keyDown();
    }

private:
    TextViewForFont& owner_;
};

TextViewForFont::TextViewForFont(const platform::Rect& frame) : NativeViewBase(new Editor(*this), frame)
{
    QPlainTextEdit* e = editor();
    e->setFrameShape(QFrame::NoFrame);
    e->setFocusPolicy(Qt::StrongFocus);
    setTextColor(Qt::white);
    // The editor is the connection's context, so the connection ends with the editor.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
        // The document only ever hears of text within the limit.
        keepWithinTheLimit();
        if (document_)
            document_->textDidChangeCustom(*this);
    });
}

TextViewForFont::~TextViewForFont()
{
    // The font panel may have this entry as the receiver of its changes.
    platform::FontManager::shared().clearTarget(this);
}

QPlainTextEdit* TextViewForFont::editor() const
{
    // Assumes the native widget is the Editor handed over in the constructor.
    return static_cast<QPlainTextEdit*>(nativeWidget());
}

QString TextViewForFont::string() const
{
    return editor() ? editor()->toPlainText() : QString();
}

void TextViewForFont::setString(const QString& text)
{
    QPlainTextEdit* e = editor();
    // Unchanged text returns early, keeping the cursor, the selection and the undo history.
    if (!e || e->toPlainText() == text)
        return;
    const QSignalBlocker blocker(e);
    e->setPlainText(text);
    e->moveCursor(QTextCursor::End);
}

void TextViewForFont::keepWithinTheLimit()
{
    QPlainTextEdit* e = editor();
    // For example, a paste that leaves 3050 characters with the cursor at 2100 gives excess 50 and
    // from 2050, cutting the 50 characters just before the cursor. With the cursor at 20, from is
    // clamped to 0, so the cut reaches past the cursor.
    const int excess = int(e->toPlainText().size()) - kMaxTextLength;
    if (excess <= 0)
        return;
    // What was typed or pasted last ends at the cursor.
    QTextCursor cut = e->textCursor();
    const int from = std::max(0, cut.position() - excess);
    cut.clearSelection();
    cut.setPosition(from);
    cut.setPosition(from + excess, QTextCursor::KeepAnchor);
    {
        const QSignalBlocker blocker(e);
        // The signals are blocked so the removal does not re-enter this handler through
        // textChanged.
        cut.removeSelectedText();
    }
    QToolTip::showText(e->mapToGlobal(e->cursorRect().bottomLeft()),
                       QStringLiteral("A text holds at most %1 characters: the rest was left out.")
                           .arg(QLocale(QLocale::English).toString(kMaxTextLength)),
                       e);
}

void TextViewForFont::selectAll()
{
    if (QPlainTextEdit* e = editor())
        e->selectAll();
}

void TextViewForFont::setEditable(bool editable)
{
    if (QPlainTextEdit* e = editor())
        e->setReadOnly(!editable);
}

void TextViewForFont::setTextColor(const QColor& color)
{
    QPlainTextEdit* e = editor();
    if (!e)
        return;
    // The colour goes into the style sheet: a sheet's rules win over the palette.
    e->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgba(0, 0, 0, 90); border-radius: 4px; color: %1; }")
                         .arg(color.name()));
}

void TextViewForFont::makeFirstResponder()
{
    // Without a window, the entry focuses the editor widget directly.
    if (platform::Window* w = window())
        w->makeFirstResponder(this);
    else if (QPlainTextEdit* e = editor())
        e->setFocus(Qt::OtherFocusReason);
}

void TextViewForFont::changeFont(platform::FontManager& manager)
{
    // Without a document, the font change is dropped.
    if (document_)
        document_->fontChange(manager.convertFont(manager.selectedFont()));
}

void TextViewForFont::keyDown()
{
    if (document_)
        document_->fontChange(std::nullopt);
}
