#pragma once

#include "platform/ui/Controls.h"

#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <memory>

class QAction;

// One entry of a menu, shown through a QAction that follows it. An item without an action is
// disabled; giving it one enables it again. State 1 shows a check mark.
namespace platform {

class MenuItem : public Control {
    Q_OBJECT
public:
    explicit MenuItem(const QString& title = {}, const QString& keyEquivalent = {});
    ~MenuItem() override;
    static std::unique_ptr<MenuItem> separatorItem();

    // A new item with the same title, tag, state, hidden flag, key equivalent and action.
    std::unique_ptr<MenuItem> copy() const;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    int state() const { return state_; }
    void setState(int state);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isSeparatorItem() const { return separator_; }
    bool isEnabled() const { return hasAction(); }

    // The key and its modifier flags (the event's bits); the command flag plays Ctrl.
    QString keyEquivalent() const { return key_; }
    std::uint64_t keyEquivalentModifierMask() const { return keyMask_; }
    void setKeyEquivalent(const QString& key);
    void setKeyEquivalentModifierMask(std::uint64_t mask);
    static QKeySequence shortcutFor(const QString& key, std::uint64_t mask);

    void setAction(Action action) override;

    QAction* qAction() const { return action_; }

private:
    void updateShortcut();

    QAction* action_;
    QString title_;
    int state_ = 0;
    bool hidden_ = false;
    bool separator_ = false;
    QString key_;
    std::uint64_t keyMask_;
};

} // namespace platform
