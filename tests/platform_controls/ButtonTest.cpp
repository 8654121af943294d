/*
 * Tests Button's mouse tracking, images and title layout, and ProgressIndicator's animation under
 * a manual clock. ButtonWindow puts a button into a window's content view and gives it an
 * ActionLog, which counts actions and records their sender. Mouse events reach the button through
 * Window::dispatch, and paint renders a view tree into a transparent image.
 */
#include "ShownWindow.h"

#include "platform/services/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressIndicator.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A plain window (no host) with one button at (10, 10, 40, 30).
struct ButtonWindow {
    Window window{Rect(0, 0, 200, 100)};
    View content{Rect(0, 0, 200, 100)};
    Button button{Rect(10, 10, 40, 30)};
    ActionLog log;

    ButtonWindow()
    {
        window.setContentView(&content);
        content.addSubview(&button);
        button.setAction(log.action());
    }
    // Members are destroyed in reverse order, so content goes before window; unsetting it first
    // leaves the window no pointer to it.
    ~ButtonWindow() { window.setContentView(nullptr); }

    void send(EventType type, Point p) { window.dispatch(Event::mouse(type, p)); }
};

QImage paint(View& view, Size size)
{
    QImage out(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    // The transparent fill lets tests read alpha 0 wherever nothing was painted.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    Graphics g(painter, size.height);
    view.paintTree(g);
    return out;
}

} // namespace

// The press at (20, 20) is inside the button, which spans x 10 to 50 and y 10 to 40; (100, 80) is
// outside it.
TEST(Button, SendsItsActionOnlyOnAReleaseInside)
{
    const struct {
        const char* name;
        bool enabled;
        Point release;
        int actions;
    } cases[] = {
        {"release inside", true, {30, 20}, 1},
        {"release outside", true, {100, 80}, 0},
        {"disabled", false, {30, 20}, 0},
    };
    for (const auto& c : cases) {
        ButtonWindow w;
        w.button.setEnabled(c.enabled);
        w.send(EventType::LeftMouseDown, {20, 20});
        // A disabled button does not highlight on the press.
        EXPECT_EQ(w.button.isHighlighted(), c.enabled) << c.name;
        w.send(EventType::LeftMouseDragged, c.release);
        w.send(EventType::LeftMouseUp, c.release);
        EXPECT_EQ(w.log.count, c.actions) << c.name;
        EXPECT_FALSE(w.button.isHighlighted()) << c.name;
        if (c.actions) {
            EXPECT_EQ(w.log.sender, &w.button) << c.name;
        }
    }
}

TEST(Button, DragOutAndBackInStillClicks)
{
    ButtonWindow w;
    w.send(EventType::LeftMouseDown, {20, 20});
    // Dragging to (120, 20) leaves the button and clears the highlight; coming back to (25, 25)
    // restores it, and the release there counts as a click.
    w.send(EventType::LeftMouseDragged, {120, 20});
    EXPECT_FALSE(w.button.isHighlighted());
    w.send(EventType::LeftMouseDragged, {25, 25});
    EXPECT_TRUE(w.button.isHighlighted());
    w.send(EventType::LeftMouseUp, {25, 25});
    EXPECT_EQ(w.log.count, 1);
}

TEST(Button, ShowsTheAlternateImageWhilePressedOrOnAndDimsWhenDisabled)
{
    ButtonWindow w;
    // The origin moves to (0, 0) so a 40 by 30 paint covers the button exactly; centre() reads
    // pixel (20, 15).
    w.button.setFrameOrigin({0, 0});
    w.button.setImage(testsupport::solidImage(40, 30, Qt::red));
    w.button.setAlternateImage(testsupport::solidImage(40, 30, Qt::blue));
    const Size size{40, 30};
    auto centre = [&] { return paint(w.button, size).pixelColor(20, 15); };

    EXPECT_EQ(centre(), QColor(Qt::red));
    w.send(EventType::LeftMouseDown, {20, 15});
    EXPECT_EQ(centre(), QColor(Qt::blue));
    w.send(EventType::LeftMouseUp, {20, 15});
    w.button.setState(1);
    EXPECT_EQ(centre(), QColor(Qt::blue));
    w.button.setState(0);

    w.button.setEnabled(false);
    // Disabled, the red image is drawn with partial alpha, strictly between 0 and 128.
    const QColor dimmed = centre();
    EXPECT_EQ(dimmed.red(), 255);
    EXPECT_LT(dimmed.alpha(), 128);
    EXPECT_GT(dimmed.alpha(), 0);
}

TEST(Button, CentresAPictureAtItsPointSize)
{
    Button button(Rect(0, 0, 40, 40));
    QImage retina = testsupport::solidImage(20, 20, Qt::green);
    // 20 by 20 pixels at ratio 2 is 10 by 10 points. Centred in 40 by 40 that covers 15 to 24, so
    // 14 and 25 stay transparent.
    retina.setDevicePixelRatio(2); // 10 x 10 points
    button.setImage(retina);
    const QImage out = paint(button, {40, 40});
    EXPECT_EQ(out.pixelColor(15, 15), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(24, 24), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(14, 14).alpha(), 0);
    EXPECT_EQ(out.pixelColor(25, 25).alpha(), 0);
}

// Whether any pixel of columns [x0, x1) is as bright as the title's letters (the face and its edge are dark).
bool titleInColumns(const QImage& image, int x0, int x1)
{
    // Red above 140 is the threshold that separates the letters from the dark face.
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).red() > 140)
                return true;
    return false;
}

TEST(Button, CutsATitleTooLongForItsFaceAndOffersItWholeAsToolTip)
{
    struct Case {
        QString title;
        bool cut;
    };
    for (const Case& c :
         {Case{QStringLiteral("OK"), false}, Case{QStringLiteral("DejaVuSansCondensed-BoldOblique"), true},
          Case{QStringLiteral("DejaVu Sans Condensed Bold Oblique"), true}}) {
        SCOPED_TRACE(c.title.toStdString());
        // On a 110 wide button, columns 0 to 4 and 105 to 109 are the rounded ends, and 40 to 69
        // is the middle where the title must show.
        Button button(Rect(0, 0, 110, 28));
        button.setTitle(c.title);
        const QImage out = paint(button, {110, 28});
        // The letters keep clear of the rounded ends, whatever the title's length.
        EXPECT_FALSE(titleInColumns(out, 0, 5));
        EXPECT_FALSE(titleInColumns(out, 105, 110));
        EXPECT_TRUE(titleInColumns(out, 40, 70));
        // The tool tip holds the whole title only when it was cut, and stays empty otherwise.
        EXPECT_EQ(button.toolTip(), c.cut ? c.title : QString());
    }
}

TEST(ProgressIndicator, TurnsOnlyWhileAnimating)
{
    ManualClock clock;
    // With the manual clock shared, time moves only through advance().
    Clock::setShared(&clock);
    {
        ProgressIndicator spinner(Rect(0, 0, 32, 32));
        clock.advance(1);
        EXPECT_EQ(spinner.phase(), 0);
        spinner.startAnimation();
        EXPECT_TRUE(spinner.isAnimating());
        // 3.5 steps give phase 3, so only whole steps count.
        clock.advance(3.5 * ProgressIndicator::StepSeconds);
        EXPECT_EQ(spinner.phase(), 3);
        spinner.stopAnimation();
        clock.advance(1);
        EXPECT_EQ(spinner.phase(), 3);
        spinner.startAnimation();
    }
    // Destroyed while animating: its timer must not outlive it.
    clock.advance(1);
    // The shared clock is reset so no later test uses this local one after it is gone.
    Clock::setShared(nullptr);
}
