#pragma once

#include "platform/ui/Event.h"

#include <memory>

// A link of the responder chain. Every handler passes the same event on to the next responder unless
// a subclass overrides it.
namespace platform {

class Responder {
public:
    Responder();
    virtual ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    virtual void mouseDown(const Event& event);
    virtual void mouseDragged(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseMoved(const Event& event);
    virtual void mouseEntered(const Event& event);
    virtual void mouseExited(const Event& event);
    virtual void keyDown(const Event& event);
    virtual void flagsChanged(const Event& event);
    virtual void scrollWheel(const Event& event);

    virtual Responder* nextResponder() const { return nullptr; }
    virtual bool acceptsFirstResponder() const { return false; }

    // Expires when the responder is destroyed, so holders of a plain pointer can tell.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_;
};

} // namespace platform
