#pragma once

#include <QObject>
#include <functional>

// What every control shares: a tag and one action, which only the user's own changes send. The
// action receives the control as its sender.
namespace platform {

class Control : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QObject* sender)>;

    virtual void setAction(Action action) { action_ = std::move(action); }
    const Action& action() const { return action_; }
    bool hasAction() const { return bool(action_); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    void sendAction()
    {
        // A copy, because the action may replace itself while it runs.
        if (Action action = action_)
            action(this);
    }

private:
    Action action_;
    int tag_ = 0;
};

} // namespace platform
