#pragma once

namespace platform {

// Held around every blocking run (alerts, panels, print, about, menu tracking, drags): while any is
// alive, timers that fall due wait, and fire once each when the last scope ends.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

} // namespace platform
