#pragma once

namespace platform {

class Clock;
class NotificationCenter;
class Presenters;
class UserDefaults;
class Workspace;

// The outside world as the long-lived objects reach it: handed to them when the interface is
// built, so tests put fakes in their place.
class Services {
public:
    Services(UserDefaults& defaults, NotificationCenter& notifications, Clock& clock, Presenters& presenters,
             Workspace& workspace)
        : defaults_(defaults), notifications_(notifications), clock_(clock), presenters_(presenters),
          workspace_(workspace)
    {}

    UserDefaults& defaults() const { return defaults_; }
    NotificationCenter& notifications() const { return notifications_; }
    Clock& clock() const { return clock_; }
    Presenters& presenters() const { return presenters_; }
    Workspace& workspace() const { return workspace_; }

private:
    UserDefaults& defaults_;
    NotificationCenter& notifications_;
    Clock& clock_;
    Presenters& presenters_;
    Workspace& workspace_;
};

} // namespace platform
