/*
 * Test doubles for the dispatch and host tests. View logs each handler call and then either keeps
 * the event or calls the base handler, which passes it on up the chain, as the dispatch logs show.
 * Window logs every event it gets and never calls the base, so the chain always ends there.
 */
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QString>
#include <QStringList>
#include <functional>

// Views and a window that write every event they get into one shared log, as "name:event".
namespace recording {

// Gives each event type its short log word; a type outside the switch yields an empty string.
inline QString eventName(platform::EventType type)
{
    switch (type) {
    case platform::EventType::LeftMouseDown:
        return QStringLiteral("down");
    case platform::EventType::LeftMouseDragged:
        return QStringLiteral("dragged");
    case platform::EventType::LeftMouseUp:
        return QStringLiteral("up");
    case platform::EventType::MouseMoved:
        return QStringLiteral("moved");
    case platform::EventType::MouseEntered:
        return QStringLiteral("entered");
    case platform::EventType::MouseExited:
        return QStringLiteral("exited");
    case platform::EventType::KeyDown:
        return QStringLiteral("key");
    case platform::EventType::FlagsChanged:
        return QStringLiteral("flags");
    case platform::EventType::ScrollWheel:
        return QStringLiteral("wheel");
    }
    return {};
}

// Handles (records, and does not pass on) the events named in `handles`; passes on the others after
// recording them with a "~" mark.
class View : public platform::View {
public:
    // handles lists the event words this view keeps; "*" keeps every kind.
    View(QStringList& log, QString name, const platform::Rect& frame, QStringList handles = {})
        : platform::View(frame), log_(log), name_(std::move(name)), handles_(std::move(handles))
    {}

    // Read by acceptsFirstResponder, so a press makes this view first responder only when accepts
    // is set.
    bool accepts = false;
    // Runs for every event after logging and before passing the event on, so tests can change the
    // tree or the tracking areas mid-dispatch.
    std::function<void(const platform::Event&)> onEvent;
    // A copy of the latest event, used to check fields after dispatch.
    platform::Event last;

    bool acceptsFirstResponder() const override { return accepts; }
    void mouseDown(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseDown(e); });
    }
    void mouseDragged(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseDragged(e); });
    }
    void mouseUp(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseUp(e); });
    }
    void mouseMoved(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseMoved(e); });
    }
    void mouseEntered(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseEntered(e); });
    }
    void mouseExited(const platform::Event& e) override
    {
        take(e, [&] { platform::View::mouseExited(e); });
    }
    void keyDown(const platform::Event& e) override
    {
        take(e, [&] { platform::View::keyDown(e); });
    }

private:
    // Logs "name:word" when the event is kept and "name:~word" when it is passed on; the hook runs
    // before pass, so any change it makes is in place when the base handler runs.
    template <typename Pass> void take(const platform::Event& e, Pass pass)
    {
        last = e;
        const QString what = eventName(e.type);
        const bool handled = handles_.contains(what) || handles_.contains(QStringLiteral("*"));
        log_ << name_ + (handled ? QStringLiteral(":") : QStringLiteral(":~")) + what;
        if (onEvent)
            onEvent(e);
        if (!handled)
            pass();
    }

    // A reference to the test's log, which must outlive this view.
    QStringList& log_;
    QString name_;
    QStringList handles_;
};

// Overrides no entered or exited handler, so the window logs only presses, drags, releases, moves
// and keys.
class Window : public platform::Window {
public:
    Window(QStringList& log, const platform::Rect& frame) : platform::Window(frame), log_(log) {}
    platform::Event last;
    void mouseDown(const platform::Event& e) override { note(e); }
    void mouseDragged(const platform::Event& e) override { note(e); }
    void mouseUp(const platform::Event& e) override { note(e); }
    void mouseMoved(const platform::Event& e) override { note(e); }
    void keyDown(const platform::Event& e) override { note(e); }

private:
    void note(const platform::Event& e)
    {
        last = e;
        log_ << QStringLiteral("window:") + eventName(e.type);
    }
    QStringList& log_;
};

} // namespace recording
