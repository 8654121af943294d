/*
 * Mirrors each MenuItem's settings into a QAction it parents: the title with its ampersands
 * doubled, the check state and visibility. The action is enabled only while an item action is set,
 * and its shortcut is rebuilt from the key equivalent and modifier mask whenever either changes.
 * Triggering the QAction runs sendAction(). shortcutFor() turns a one-character key equivalent
 * into a Qt key code, from the special-key table or the character, then ORs in one Qt modifier per
 * set flag. New items start with the Command flag, which becomes Ctrl.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/Event.h"

#include <QAction>
#include <algorithm>
#include <iterator>

namespace platform {

namespace {

struct SpecialKey {
    char16_t character;
    int key;
};
// Two characters map to Backspace; the lookup takes the first entry that matches.
constexpr SpecialKey SpecialKeys[] = {
    {KeyCharacter::UpArrow, Qt::Key_Up},
    {KeyCharacter::DownArrow, Qt::Key_Down},
    {KeyCharacter::LeftArrow, Qt::Key_Left},
    {KeyCharacter::RightArrow, Qt::Key_Right},
    {KeyCharacter::ForwardDelete, Qt::Key_Delete},
    {KeyCharacter::Backspace, Qt::Key_Backspace},
    {u'\b', Qt::Key_Backspace},
    {KeyCharacter::Return, Qt::Key_Return},
    {KeyCharacter::Escape, Qt::Key_Escape},
};

// The command flag plays Ctrl, as everywhere in the program.
struct ModifierKey {
    std::uint64_t flag;
    int qt;
};
constexpr ModifierKey ModifierKeys[] = {
    {EventModifier::Command, Qt::CTRL},
    {EventModifier::Control, Qt::META},
    {EventModifier::Option, Qt::ALT},
    {EventModifier::Shift, Qt::SHIFT},
};

// A title is plain text: Qt would take "&" as the mark of a mnemonic ("Black & White" showing as
// "Black _White"), so it is doubled for the action.
QString actionText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

MenuItem::MenuItem(const QString& title, const QString& keyEquivalent)
    : action_(new QAction(actionText(title), this)), title_(title), key_(keyEquivalent),
      keyMask_(EventModifier::Command)
{
    // Starts disabled until setAction() gives it an action; the shortcut is already built with the
    // default Command mask.
    action_->setEnabled(false);
    connect(action_, &QAction::triggered, this, [this] { sendAction(); });
    updateShortcut();
}

MenuItem::~MenuItem() = default;

std::unique_ptr<MenuItem> MenuItem::separatorItem()
{
    auto item = std::make_unique<MenuItem>();
    item->separator_ = true;
    item->action_->setSeparator(true);
    return item;
}

std::unique_ptr<MenuItem> MenuItem::copy() const
{
    // The copy gets its own QAction, rebuilt from the title, key, tag, state, hidden flag, mask
    // and action.
    auto item = separator_ ? separatorItem() : std::make_unique<MenuItem>(title_, key_);
    item->setTag(tag());
    item->setState(state_);
    item->setHidden(hidden_);
    item->setKeyEquivalentModifierMask(keyMask_);
    item->setAction(action());
    return item;
}

void MenuItem::setTitle(const QString& title)
{
    title_ = title;
    action_->setText(actionText(title));
}

void MenuItem::setState(int state)
{
    state_ = state;
    // Any nonzero state shows as checked, so state 2 looks the same as state 1.
    action_->setCheckable(state != 0);
    action_->setChecked(state != 0);
}

void MenuItem::setHidden(bool hidden)
{
    hidden_ = hidden;
    action_->setVisible(!hidden);
}

void MenuItem::setKeyEquivalent(const QString& key)
{
    key_ = key;
    updateShortcut();
}

void MenuItem::setKeyEquivalentModifierMask(std::uint64_t mask)
{
    keyMask_ = mask;
    updateShortcut();
}

QKeySequence MenuItem::shortcutFor(const QString& key, std::uint64_t mask)
{
    // An empty or longer key equivalent gives no shortcut.
    if (key.size() != 1)
        return {};
    const QChar c = key.at(0);
    const auto special = std::find_if(std::begin(SpecialKeys), std::end(SpecialKeys),
                                      [&](const SpecialKey& s) { return s.character == c.unicode(); });
    int combination = 0;
    if (special != std::end(SpecialKeys)) {
        combination = special->key;
    } else {
        // Qt's key codes of printable Latin-1 keys are their upper-case code points; an upper-case
        // key equivalent means the shift key too.
        combination = c.toUpper().unicode();
        // For example, key "S" with the Command mask gives Ctrl+Shift+S, and "s" gives Ctrl+S.
        if (c.isUpper())
            combination |= Qt::SHIFT;
    }
    for (const ModifierKey& modifier : ModifierKeys) {
        if (mask & modifier.flag)
            combination |= modifier.qt;
    }
    return QKeySequence(combination);
}

void MenuItem::setAction(Action action)
{
    Control::setAction(std::move(action));
    // The QAction is enabled exactly when hasAction() is true.
    action_->setEnabled(hasAction());
}

void MenuItem::updateShortcut()
{
    action_->setShortcut(shortcutFor(key_, keyMask_));
}

} // namespace platform
