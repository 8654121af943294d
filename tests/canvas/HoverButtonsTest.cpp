/*
 * Tests two hover buttons, TestBotton and FSBotton, in a window whose content view records each
 * mouse event that reaches it. Each test can then check both the button's own state and painting
 * and which events the button passes up to its superview. The test log shows the hover events the
 * buttons handle.
 */
#include "ChromeFixture.h"

#include "canvas/FSBotton.h"
#include "canvas/FSBottonObject.h"
#include "canvas/TestBotton.h"

#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// A key window whose content view records every mouse event that reaches it.
class RecordingView : public platform::View {
public:
    using View::View;
    void mouseDown(const Event&) override { events << QStringLiteral("down"); }
    void mouseUp(const Event&) override { events << QStringLiteral("up"); }
    void mouseMoved(const Event&) override { events << QStringLiteral("moved"); }
    void mouseEntered(const Event&) override { events << QStringLiteral("entered"); }
    void mouseExited(const Event&) override { events << QStringLiteral("exited"); }
    QStringList events;
};

struct HoverWindow {
    platform::Window window{Rect(0, 0, 200, 100)};
    RecordingView content{Rect(0, 0, 200, 100)};
    testsupport::LogCapture log;

    HoverWindow()
    {
        window.setContentView(&content);
        window.setKeyWindow(true);
    }
    // Members are destroyed in reverse order, so content goes before window; clearing it first
    // leaves the window no pointer to a destroyed view.
    ~HoverWindow() { window.setContentView(nullptr); }
    void send(EventType type, Point p) { window.dispatch(Event::mouse(type, p)); }
};

} // namespace

TEST(TestBotton, CentresItsPictureOnlyWhenWiderAndTaller)
{
    // Each case gives the expected origin: half the spare room only when the area is strictly
    // wider and taller, else (0, 0). For example, 40x30 with 20x10 gives (10, 10), 41x31 gives the
    // unrounded (10.5, 10.5), equal width gives (0, 0), and an empty picture gives the area's
    // centre.
    const struct {
        Size area;
        Size picture;
        Point origin;
    } cases[] = {
        {{40, 30}, {20, 10}, {10, 10}}, {{41, 31}, {20, 10}, {10.5, 10.5}}, {{20, 30}, {20, 10}, {0, 0}},
        {{40, 10}, {20, 10}, {0, 0}},   {{10, 5}, {20, 10}, {0, 0}},        {{40, 30}, {0, 0}, {20, 15}},
    };
    for (const auto& c : cases) {
        const Point origin = TestBotton::pictureOrigin(c.area, c.picture);
        EXPECT_EQ(origin, c.origin) << c.area.width << "x" << c.area.height;
    }
}

TEST(TestBotton, ShowsItsImageWhileThePointerIsOverIt)
{
    HoverWindow w;
    TestBotton button(Rect(20, 20, 40, 30));
    button.setImage(testsupport::solidImage(10, 10, Qt::green));
    button.setAlternateImage(testsupport::solidImage(10, 10, Qt::red));
    w.content.addSubview(&button);
    button.awakeFromNib();
    // Waking the button switches on mouse-moved events for its window, which the hover cases below
    // depend on.
    EXPECT_TRUE(w.window.acceptsMouseMovedEvents());
    // (20, 15) is the centre of the 40 x 30 button.
    auto centre = [&] { return paintView(button).pixelColor(20, 15); };
    // Before the pointer has entered, the alternate image is drawn.
    EXPECT_EQ(centre(), QColor(Qt::red));

    w.send(EventType::MouseMoved, {30, 30});
    EXPECT_TRUE(button.isMouseIn());
    EXPECT_EQ(centre(), QColor(Qt::green));
    w.send(EventType::MouseMoved, {150, 80});
    EXPECT_FALSE(button.isMouseIn());
    EXPECT_EQ(centre(), QColor(Qt::red));

    // Too small to centre: the picture sits at the lower-left corner.
    button.setFrameSize({10, 30});
    button.resetViewSize();
    // With width 10 the 10-wide picture is not strictly narrower, so it is not centred; pixel row
    // 29 of the painted image is the bottom row, where the picture sits.
    EXPECT_EQ(paintView(button).pixelColor(5, 29), QColor(Qt::red));
    EXPECT_NE(paintView(button).pixelColor(5, 5), QColor(Qt::red));
}

TEST(TestBotton, ClicksLikeAButtonAndLogsTheHoverEvents)
{
    HoverWindow w;
    TestBotton button(Rect(20, 20, 40, 30));
    w.content.addSubview(&button);
    button.awakeFromNib();
    int clicks = 0;
    button.setAction([&](QObject* sender) {
        ++clicks;
        EXPECT_EQ(sender, &button);
    });

    w.send(EventType::MouseMoved, {30, 30});
    w.send(EventType::LeftMouseDown, {30, 30});
    w.send(EventType::LeftMouseUp, {30, 30});
    w.send(EventType::MouseMoved, {150, 80});
    EXPECT_EQ(clicks, 1);
    // The button logs no mouseUp, and its mouseDown is not passed to the content view.
    EXPECT_EQ(w.log.lines(), QStringList({"mouseEntered", "mouseMoved", "mouseDown", "mouseExited"}));
    // Entered and exited go on up the chain after the button's own handling.
    EXPECT_TRUE(w.content.events.contains(QStringLiteral("entered")));
    EXPECT_TRUE(w.content.events.contains(QStringLiteral("exited")));
    EXPECT_FALSE(w.content.events.contains(QStringLiteral("down")));
}

TEST(FSBotton, SwitchesPicturesOnEnterAndExitAndForwardsEveryEvent)
{
    ChromeResources resources;
    resources.put(QStringLiteral("/bg1.jpg"), testsupport::solidImage(4, 4, Qt::white));
    resources.put(QStringLiteral("/bg2.jpg"), testsupport::solidImage(4, 4, Qt::white));
    resources.put(QStringLiteral("/shuffle.png"), testsupport::solidImage(3, 3, Qt::green));
    HoverWindow w;
    FSBottonObject owner;
    owner.loadFromNib(Rect(20, 20, 40, 30));
    FSBotton& button = *owner.fsbtn();
    w.content.addSubview(&button);
    // Loading sets the first background path under the resources folder; entering switches it to
    // bg2 and leaving to shuffle.png.
    EXPECT_EQ(button.strbg(), resources.path() + QStringLiteral("/bg1.jpg"));

    w.send(EventType::MouseMoved, {30, 30});
    EXPECT_EQ(button.strbg(), resources.path() + QStringLiteral("/bg2.jpg"));
    w.send(EventType::LeftMouseDown, {30, 30});
    w.send(EventType::LeftMouseUp, {30, 30});
    w.send(EventType::MouseMoved, {150, 80});
    EXPECT_EQ(button.strbg(), resources.path() + QStringLiteral("/shuffle.png"));
    // The exit picture, tiled: 3-pixel tiles from the lower-left corner reach the top-right pixel.
    EXPECT_EQ(paintView(button).pixelColor(39, 0), QColor(Qt::green));

    // Unlike TestBotton, every event, down and up included, reaches the content view.
    EXPECT_EQ(w.content.events, QStringList({"entered", "moved", "down", "up", "exited"}));
    EXPECT_EQ(w.log.lines(), QStringList({"mouseEntered", "mouseMoved", "mouseDown", "mouseExited"}));
}

TEST(FSBotton, DrawsNothingWithoutItsPicture)
{
    ChromeResources resources;
    // No picture is put in the resources, so the button has nothing to draw.
    std::unique_ptr<FSBotton> button = makeFSBotton(Rect(0, 0, 10, 10));
    EXPECT_EQ(paintView(*button).pixelColor(5, 5), QColor(40, 40, 40));
}
