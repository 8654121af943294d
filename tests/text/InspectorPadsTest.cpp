/*
 * Tests two inspector pads that post a notification as they are pressed and dragged. RoundRect
 * reports its knob's centre as fractions of the pad. ShadowAngleAndDistance reports the distance
 * and angle of the pointer from the pad's centre. Rig places a pad at (100, 100) in a window and
 * collects each notification of the given name that the pad posts.
 */
#include "platform/services/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "text/RoundRect.h"
#include "text/ShadowAngleAndDistance.h"

#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::Point;

namespace {

// A pad placed at (100, 100) in a window, with what it posts.
template <class Pad> struct Rig {
    platform::NotificationCenter centre;
    platform::Window window{platform::Rect(0, 0, 300, 300)};
    platform::View content;
    // Members are initialised in declaration order, so the centre exists before the pad is built
    // with it.
    Pad pad{centre};
    std::vector<platform::Notification> posted;

    explicit Rig(const QString& name)
    {
        content.setFrame(platform::Rect(0, 0, 300, 300));
        window.setContentView(&content);
        pad.setFrameOrigin(Point(100, 100));
        content.addSubview(&pad);
        // Only notifications whose sender is this pad are collected.
        centre.addObserver(this, name, &pad, [this](const platform::Notification& n) { posted.push_back(n); });
    }

    // A press at the pad's centre dragged to `inPad` (drags follow the pressed view anywhere); the
    // last notification posted.
    platform::Notification pressAndDrag(Point inPad)
    {
        posted.clear();
        // (125, 125) in the window is (25, 25) in the pad, which is the pad's centre.
        window.dispatch(Event::mouse(EventType::LeftMouseDown, {125, 125}));
        window.dispatch(Event::mouse(EventType::LeftMouseDragged, {100 + inPad.x, 100 + inPad.y}));
        window.dispatch(Event::mouse(EventType::LeftMouseUp, {100 + inPad.x, 100 + inPad.y}));
        // The press and the drag each post, so the last notification carries the final position.
        EXPECT_EQ(posted.size(), 2u);
        return posted.empty() ? platform::Notification{} : posted.back();
    }
};

} // namespace

TEST(RoundRect, PressesClampTheKnobInsideAndPostTheCentreAsFractions)
{
    Rig<RoundRect> rig(QStringLiteral("XYRepChange"));
    const struct {
        Point press;
        Point knob;
        float x, y;
    } cases[] = {
        {{0, 0}, {4, 4}, 0.08f, 0.08f},
        {{50, 50}, {46, 46}, 0.92f, 0.92f},
        {{10, 40}, {10, 40}, 0.2f, 0.8f},
    };
    for (const auto& c : cases) {
        const platform::Notification n = rig.pressAndDrag(c.press);
        EXPECT_FLOAT_EQ(n.userInfo.value("x").toFloat(), c.x);
        EXPECT_FLOAT_EQ(n.userInfo.value("y").toFloat(), c.y);
        EXPECT_EQ(rig.pad.position(), c.knob);
    }
    // 0.3 × 50 = 15; setting the value from code moves the knob without posting.
    rig.pad.setXRep(0.3f);
    EXPECT_NEAR(rig.pad.position().x, 15, 1e-5);
    EXPECT_EQ(rig.posted.size(), 2u) << "setting from code posts nothing";
}

TEST(ShadowAngleAndDistance, PressesGiveDistanceAndAngleFromTheCentre)
{
    Rig<ShadowAngleAndDistance> rig(QStringLiteral("DistanceAndAngleChange"));
    const struct {
        Point offset;
        float distance, angle;
    } cases[] = {
        {{40, 0}, 21, 0},
        {{-10, 0}, 10, 180},
        {{0, -10}, 10, 270},
        {{0, 10}, 10, 90},
        {{0, 0}, 0, 180},
        {{-10, 10}, std::sqrt(200.0f), 135},
        {{10, -10}, std::sqrt(200.0f), 315},
        {{10, 10}, std::sqrt(200.0f), 45},
    };
    for (const auto& c : cases) {
        const platform::Notification n = rig.pressAndDrag(Point(25 + c.offset.x, 25 + c.offset.y));
        EXPECT_NEAR(n.userInfo.value("distance").toFloat(), c.distance, 1e-4) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(n.userInfo.value("angle").toFloat(), c.angle, 1e-4) << c.offset.x << "," << c.offset.y;
    }
}

TEST(ShadowAngleAndDistance, ADistanceFromCodeIsHeldToThePadsCircle)
{
    platform::NotificationCenter centre;
    ShadowAngleAndDistance pad(centre);
    pad.setAngle_s(90);
    pad.setDistance_s(30);
    // A distance of 30 set from code is held to 21; at 90 degrees the knob sits at (25, 25 + 21).
    EXPECT_FLOAT_EQ(pad.distance_s(), 21);
    EXPECT_NEAR(pad.position_s().x, 25, 1e-4);
    EXPECT_NEAR(pad.position_s().y, 46, 1e-4);
}
