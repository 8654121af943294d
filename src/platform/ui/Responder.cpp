/*
 * Gives every event handler a default that forwards the event unchanged to nextResponder. An
 * unhandled event therefore walks the chain until a subclass overrides the handler, or until the
 * chain ends and the event is dropped.
 */
#include "platform/ui/Responder.h"

namespace platform {

// Only the responder owns this shared int, so the weak pointers handed out by lifeToken expire
// when the responder is destroyed.
Responder::Responder() : life_(std::make_shared<int>(0)) {}

Responder::~Responder() = default;

void Responder::mouseDown(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseDown(event);
}

void Responder::mouseDragged(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseDragged(event);
}

void Responder::mouseUp(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseUp(event);
}

void Responder::mouseMoved(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseMoved(event);
}

void Responder::mouseEntered(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseEntered(event);
}

void Responder::mouseExited(const Event& event)
{
    if (Responder* next = nextResponder())
        next->mouseExited(event);
}

void Responder::keyDown(const Event& event)
{
    if (Responder* next = nextResponder())
        next->keyDown(event);
}

void Responder::flagsChanged(const Event& event)
{
    if (Responder* next = nextResponder())
        next->flagsChanged(event);
}

void Responder::scrollWheel(const Event& event)
{
    if (Responder* next = nextResponder())
        next->scrollWheel(event);
}

} // namespace platform
