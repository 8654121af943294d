#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

// Qt's keys in the program's own encoding: modifier flags, and the characters of special keys.
namespace platform {

struct KeyTranslation {
    QString characters;
    QString charactersIgnoringModifiers;
    std::uint64_t modifierFlags = 0;
};

std::uint64_t modifierFlagsFromQt(Qt::KeyboardModifiers modifiers);
KeyTranslation translateKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
// Shift, Control, Meta and Alt alone change the flags; they type nothing.
bool isModifierKey(int key);

} // namespace platform
