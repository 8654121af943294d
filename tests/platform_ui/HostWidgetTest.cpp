/*
 * Tests the bridge between a Qt widget and a platform window. HostWidget::attach puts a widget
 * behind the window, and the tests feed Qt mouse and key events into that widget. They then check
 * what the platform views receive: y-up locations, timestamps in seconds, click counts, and
 * translated keys. Other tests cover y-up painting, layer caching, placement of native child
 * widgets, tracking in an active window, cursors, and sheets shown through presenters. The Hosted
 * fixture shows the widget and waits for it to be exposed before each test.
 */
#include "RecordingViews.h"

#include "platform/services/FakePresenters.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/HostWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;

namespace {

// Counts its draws so the caching test can tell whether a redraw happened, and fills only the
// dirty rect it is given.
class Filled : public platform::View {
public:
    Filled(const Rect& frame, QColor colour) : platform::View(frame), colour_(colour) {}
    int draws = 0;
    void draw(platform::Graphics& g, Rect dirty) override
    {
        ++draws;
        g.fillRect(dirty, colour_);
    }

private:
    QColor colour_;
};

// Draws its image into the dirty rect so the painting test can check that the image comes out
// upright.
class Picture : public platform::View {
public:
    Picture(const Rect& frame, QImage image) : platform::View(frame), image_(std::move(image)) {}
    void draw(platform::Graphics& g, Rect dirty) override { g.drawImage(dirty, image_); }

private:
    QImage image_;
};

// A window of 200 x 100 with a shown host and a recording content view that handles everything.
struct Hosted {
    // Declared first because the window and content keep references to it.
    QStringList log;
    // The widget-to-window flips below use the 100-pixel height; the window's origin does not
    // enter them.
    recording::Window window{log, Rect(100, 100, 200, 100)};
    recording::View content{log, "content", Rect(0, 0, 200, 100), {"*"}};
    // Attached after window is constructed, which the member order guarantees.
    platform::HostWidget* host = platform::HostWidget::attach(window);
    Hosted()
    {
        window.setContentView(&content);
        content.accepts = true;
        host->show();
        // Waiting for exposure lets later grabs and sent events act on a mapped widget.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host));
    }
    // Builds a Qt mouse event with a local and a global position and a timestamp in ms, and
    // delivers it synchronously; releases pass NoButton because no button is still held.
    void send(QEvent::Type type, QPoint at, quint64 ms, Qt::MouseButton button = Qt::LeftButton,
              Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent e(type, QPointF(at), QPointF(host->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        e.setTimestamp(ms);
        QApplication::sendEvent(host, &e);
    }
    // Releases 30 ms after the press, at the same point; press can be MouseButtonDblClick, to
    // check that Qt's double-click is counted as an ordinary press.
    void click(QPoint at, quint64 ms, QEvent::Type press = QEvent::MouseButtonPress)
    {
        send(press, at, ms);
        send(QEvent::MouseButtonRelease, at, ms + 30, Qt::LeftButton, Qt::NoButton);
    }
};

// Forces full alpha so that grabbed pixels compare equal to the opaque values that qRgb builds.
QRgb pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000;
}

} // namespace

// Widget y 20 in a 100-high host gives y-up 80, and y 22 gives 78; 1000 ms becomes 1.0 s; the
// drag's deltaY is +2 even though y-up fell by 2.
TEST(HostWidget, MouseLocationsAreFlippedAndDragsCarryTheirPressCount)
{
    Hosted h;
    std::vector<Event> events;
    h.content.onEvent = [&](const Event& e) { events.push_back(e); };
    h.send(QEvent::MouseButtonPress, {30, 20}, 1000);
    h.send(QEvent::MouseMove, {35, 22}, 1010);
    h.send(QEvent::MouseButtonRelease, {35, 22}, 1020, Qt::LeftButton, Qt::NoButton);
    h.send(QEvent::MouseButtonPress, {35, 22}, 1030, Qt::RightButton, Qt::RightButton);
    // The right-button press adds no event to these three.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, EventType::LeftMouseDown);
    EXPECT_EQ(events[0].locationInWindow, (Point{30, 80}));
    EXPECT_EQ(events[0].timestamp, 1.0);
    EXPECT_EQ(events[1].type, EventType::LeftMouseDragged);
    EXPECT_EQ(events[1].locationInWindow, (Point{35, 78}));
    EXPECT_EQ(events[1].deltaX, 5);
    EXPECT_EQ(events[1].deltaY, 2); // downward, as the screen moved
    EXPECT_EQ(events[2].type, EventType::LeftMouseUp);
    for (const Event& e : events)
        EXPECT_EQ(e.clickCount, 1);
    const QPoint global = h.host->mapToGlobal(QPoint(30, 20));
    const double screenHeight = h.window.screenSize().height;
    // Screen locations are flipped against the screen height in the same way.
    EXPECT_EQ(events[0].locationInScreen, (Point{double(global.x()), screenHeight - global.y()}));
}

// Trace: 10000 ms gives 1; the DblClick at 10100 gives 2; 10200 gives 3; 12000 is too long after
// 10200 and gives 1. Each release repeats the count of its press.
TEST(HostWidget, ClickCountsFromTimestampsWithDoubleClickAsAPress)
{
    Hosted h;
    std::vector<int> counts;
    h.content.onEvent = [&](const Event& e) {
        if (e.type == EventType::LeftMouseDown || e.type == EventType::LeftMouseUp)
            counts.push_back(e.clickCount);
    };
    h.click({50, 50}, 10000);
    h.click({51, 50}, 10100, QEvent::MouseButtonDblClick);
    h.click({51, 51}, 10200);
    h.click({51, 51}, 12000);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 1, 1}));
}

TEST(HostWidget, KeysReachTheFirstResponderInTheProgramsEncoding)
{
    Hosted h;
    QStringList characters;
    std::vector<std::uint64_t> flags;
    h.content.onEvent = [&](const Event& e) {
        if (e.type == EventType::KeyDown) {
            characters << e.characters;
            flags.push_back(e.modifierFlags);
        }
    };
    h.window.makeFirstResponder(&h.content);
    // content was made first responder, so these keys reach it after translation into characters
    // and flags.
    QTest::keyClick(h.host, Qt::Key_Backspace);
    QTest::keyClick(h.host, Qt::Key_Escape);
    QTest::keyClick(h.host, Qt::Key_Up);
    QTest::keyClick(h.host, Qt::Key_Tab);
    EXPECT_EQ(characters, QStringList({QString(QChar(127)), QString(QChar(27)), QString(QChar(0xF700)), "\t"}));
    ASSERT_EQ(flags.size(), 4u);
    // flags[2] is for the Up key, which carries the arrow flags.
    EXPECT_EQ(flags[2], platform::EventModifier::NumericPad | platform::EventModifier::Function);
}

// The red view at (0,0) lands at the widget's bottom left. The picture spans y-up 50 to 70, so its
// top row (y-up 69) is widget row 30 and shows green, and widget row 49 (y-up 50) is blue.
TEST(HostWidget, PaintsYUpWithPicturesUpright)
{
    Hosted h;
    Filled red(Rect(0, 0, 10, 10), Qt::red);
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    for (int x = 0; x < 20; ++x)
        image.setPixel(x, 0, qRgb(0, 255, 0)); // the top row
    Picture picture(Rect(100, 50, 20, 20), image);
    h.content.addSubview(&red);
    h.content.addSubview(&picture);
    const QImage shot = h.host->grab().toImage();
    const int H = shot.height();
    EXPECT_EQ(pixel(shot, 2, H - 2), qRgb(255, 0, 0));      // lower-left corner
    EXPECT_NE(pixel(shot, 2, 2), qRgb(255, 0, 0));          // not the upper-left
    EXPECT_EQ(pixel(shot, 110, 100 - 70), qRgb(0, 255, 0)); // the picture's top row at y-up 69
    EXPECT_EQ(pixel(shot, 110, 100 - 51), qRgb(0, 0, 255));
}

// A layer-backed view draws once and keeps the result: moving it does not redraw, and only
// setNeedsDisplay does.
TEST(HostWidget, LayerBackedViewsRedrawOnlyWhenInvalidated)
{
    Hosted h;
    Filled cached(Rect(10, 10, 30, 30), Qt::green);
    cached.setWantsLayer(true);
    h.content.addSubview(&cached);
    h.host->grab();
    cached.setFrameOrigin({20, 10});
    h.host->grab();
    EXPECT_EQ(cached.draws, 1);
    cached.setNeedsDisplay();
    const QImage shot = h.host->grab().toImage();
    EXPECT_EQ(cached.draws, 2);
    // After the move the view spans x 20 to 50 and y-up 10 to 40; (45, y-up 20) falls inside it.
    EXPECT_EQ(pixel(shot, 45, 100 - 20), qRgb(0, 255, 0));
}

// The slider's frame converts to host coordinates: holder (20,10) plus slider (10,20) gives
// (30,30) y-up, so the widget top is 100 minus 30 minus 24, which is 46.
TEST(HostWidget, NativeWidgetsFollowTheirViewsFlippedFrame)
{
    Hosted h;
    platform::View holder(Rect(20, 10, 150, 60));
    platform::DoubleSlider slider(Rect(10, 20, 120, 24), 0, 100);
    int actions = 0;
    slider.setAction([&](QObject*) { ++actions; });
    holder.addSubview(&slider);
    h.content.addSubview(&holder);
    QSlider* native = slider.native();
    EXPECT_EQ(native->parentWidget(), h.host);
    EXPECT_EQ(native->geometry(), QRect(30, 100 - 30 - 24, 120, 24));
    EXPECT_TRUE(native->isVisible());

    // At holder origin (40,0) the slider sits at (50,20) y-up, so its widget top is 56.
    holder.setFrameOrigin({40, 0});
    EXPECT_EQ(native->geometry(), QRect(50, 100 - 20 - 24, 120, 24));
    holder.setHidden(true);
    EXPECT_FALSE(native->isVisible());
    holder.setHidden(false);
    EXPECT_TRUE(native->isVisible());

    // Setting the value from code does not run the action; the native slider's own action does,
    // and it maps the maximum to 100.
    slider.setDoubleValue(42.5);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(slider.doubleValue(), 42.5);
    native->triggerAction(QAbstractSlider::SliderToMaximum); // as the user's drag to the end would
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(slider.doubleValue(), 100);

    // Taking the holder out of the tree hides the native widget too.
    holder.removeFromSuperview();
    EXPECT_FALSE(native->isVisible());
}

// Needs a real active window, because the area is ActiveInKeyWindow; platforms that cannot
// activate skip the test.
TEST(HostWidget, TrackingAreasFollowThePointerInAnActiveWindow)
{
    Hosted h;
    h.host->activateWindow();
    if (!QTest::qWaitForWindowActive(h.host))
        GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_TRUE(h.window.isKeyWindow());
    h.window.setAcceptsMouseMovedEvents(true);
    recording::View spot(h.log, "spot", Rect(10, 10, 20, 20), {"*"});
    h.content.addSubview(&spot);
    spot.addTrackingArea(spot.bounds(),
                         platform::TrackingOption::MouseEnteredAndExited | platform::TrackingOption::ActiveInKeyWindow,
                         &spot);
    h.log.clear();
    // Widget (15,75) is y-up (15,25), inside spot's (10,10,20,20); (100,20) is y-up (100,80),
    // outside it.
    h.send(QEvent::MouseMove, {15, 75}, 100, Qt::NoButton, Qt::NoButton);
    h.send(QEvent::MouseMove, {100, 20}, 110, Qt::NoButton, Qt::NoButton);
    h.send(QEvent::MouseMove, {15, 75}, 120, Qt::NoButton, Qt::NoButton);
    // A Qt Leave event acts like the pointer leaving the window, which exits the area the pointer
    // was in.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(h.host, &leave);
    // The window is the first responder and hears every move after the areas.
    EXPECT_EQ(h.log, QStringList({"spot:entered", "window:moved", "spot:exited", "window:moved", "spot:entered",
                                  "window:moved", "spot:exited"}));
}

// The cursor is set from inside event handling; the host widget's cursor then carries the given
// hot spot (3,12) unchanged, measured from the top left.
TEST(HostWidget, CursorsFromPicturesKeepTheirTopLeftHotSpot)
{
    Hosted h;
    h.window.setAcceptsMouseMovedEvents(true);
    h.window.makeFirstResponder(&h.content);
    QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    h.content.onEvent = [&](const Event& e) {
        if (e.type == EventType::MouseMoved)
            platform::Cursor::fromImage(picture, {3, 12}, "corner").set();
    };
    h.send(QEvent::MouseMove, {40, 40}, 100, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(platform::Cursor::current().tag(), "corner");
    EXPECT_EQ(h.host->cursor().hotSpot(), QPoint(3, 12));
    // Setting the arrow replaces the picture cursor on the next move.
    h.content.onEvent = [&](const Event&) { platform::Cursor::arrow().set(); };
    h.send(QEvent::MouseMove, {41, 40}, 110, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(h.host->cursor().shape(), Qt::ArrowCursor);
}

TEST(HostWidget, HandCursorsAreTheSystemHands)
{
    Hosted h;
    h.window.setAcceptsMouseMovedEvents(true);
    h.window.makeFirstResponder(&h.content);
    // Captured by reference, so reassigning next below changes what the handler sets on the next
    // move.
    platform::Cursor next = platform::Cursor::openHand();
    h.content.onEvent = [&](const Event& e) {
        if (e.type == EventType::MouseMoved)
            next.set();
    };
    h.send(QEvent::MouseMove, {40, 40}, 100, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(h.host->cursor().shape(), Qt::OpenHandCursor);
    next = platform::Cursor::closedHand();
    h.send(QEvent::MouseMove, {41, 40}, 110, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(h.host->cursor().shape(), Qt::ClosedHandCursor);
    // The tag names the cursor last set, independently of its Qt shape.
    EXPECT_EQ(platform::Cursor::current().tag(), "closedHand");
}

// The window hands sheets to the presenters it was given, which place them over the host widget;
// endSheet passes its code to the completion and closes the sheet.
TEST(HostWidget, SheetsGoThroughThePresentersOverTheHost)
{
    Hosted h;
    platform::FakePresenters presenters;
    h.window.setPresenters(&presenters);
    QWidget sheet;
    std::vector<int> ended;
    h.window.beginSheet(&sheet, [&](int code) { ended.push_back(code); });
    ASSERT_EQ(presenters.openSheets().size(), 1u);
    EXPECT_EQ(presenters.sheetWindow(&sheet), h.host);
    EXPECT_TRUE(ended.empty());
    h.window.endSheet(&sheet, 7);
    EXPECT_EQ(ended, std::vector<int>{7});
    EXPECT_TRUE(presenters.openSheets().empty());
}
