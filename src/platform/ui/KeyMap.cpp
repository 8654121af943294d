/*
 * Turns Qt's keyboard modifiers into the program's modifier flags, and Qt key presses into
 * characters. translateKey gives special keys fixed characters and rebuilds letters typed with
 * Ctrl or Meta from the key code. Otherwise it takes Qt's printable text or the key code itself.
 */
#include "platform/ui/KeyMap.h"

#include "platform/ui/Event.h"

namespace platform {

std::uint64_t modifierFlagsFromQt(Qt::KeyboardModifiers modifiers)
{
    std::uint64_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= EventModifier::Shift;
    // The PC's Ctrl plays the Mac's Command (Ctrl+Q quits), so Meta takes Control's place.
    if (modifiers & Qt::ControlModifier)
        flags |= EventModifier::Command;
    if (modifiers & Qt::MetaModifier)
        flags |= EventModifier::Control;
    if (modifiers & Qt::AltModifier)
        flags |= EventModifier::Option;
    if (modifiers & Qt::KeypadModifier)
        flags |= EventModifier::NumericPad;
    return flags;
}

bool isModifierKey(int key)
{
    // AltGr and Caps Lock count as modifier keys too.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

KeyTranslation translateKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    KeyTranslation t;
    t.modifierFlags = modifierFlagsFromQt(modifiers);
    // Sets both character strings to one special character; the arrows and Delete also add their
    // own flags.
    auto special = [&](char16_t c) { t.characters = t.charactersIgnoringModifiers = QString(QChar(c)); };
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The arrows always carry these two, on every keyboard, as the nudge code expects.
        t.modifierFlags |= EventModifier::NumericPad | EventModifier::Function;
        special(key == Qt::Key_Up     ? KeyCharacter::UpArrow
                : key == Qt::Key_Down ? KeyCharacter::DownArrow
                : key == Qt::Key_Left ? KeyCharacter::LeftArrow
                                      : KeyCharacter::RightArrow);
        return t;
    case Qt::Key_Escape:
        special(KeyCharacter::Escape);
        return t;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        special(KeyCharacter::Return);
        return t;
    case Qt::Key_Backspace:
        special(KeyCharacter::Backspace);
        return t;
    case Qt::Key_Tab:
        special(u'\t');
        return t;
    case Qt::Key_Delete:
        t.modifierFlags |= EventModifier::Function;
        special(KeyCharacter::ForwardDelete);
        return t;
    default:
        break;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    // With Ctrl or Meta held, Qt's text may be a control code, so the letter comes from the key
    // code: Ctrl+Shift+S gives "S" with Command and Shift, and Ctrl+S gives "s".
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QChar letter(char16_t('a' + (key - Qt::Key_A)));
        t.characters = shift ? letter.toUpper() : letter;
        t.charactersIgnoringModifiers = t.characters;
        return t;
    }
    if (!text.isEmpty() && text.at(0).isPrint()) {
        t.characters = t.charactersIgnoringModifiers = text;
    } else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        // Control codes stand in for the key while Ctrl is held: take the key instead.
        const QChar c{char16_t(key)};
        // Key codes from Key_Space to Key_AsciiTilde equal their ASCII characters; Qt gives
        // letters upper case, so they are lowered unless Shift is held. A key outside that range
        // with no printable text leaves both strings empty.
        t.characters = t.charactersIgnoringModifiers = shift ? c : c.toLower();
    }
    return t;
}

} // namespace platform
