#include "effects/MyView.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;

// The editor alone in a window, with the default ellipse of a 600 x 400 area.
struct EditorWindow {
    platform::View content{Rect(0, 0, 700, 500)};
    MyView editor{Rect(50, 50, 600, 400)};
    platform::Window window{Rect(0, 0, 700, 500)};

    EditorWindow()
    {
        window.setContentView(&content);
        window.setKeyWindow(true);
        content.addSubview(&editor);
        editor.awakeFromNib();
        editor.setIsLiner(false);
        editor.upSizeForFirst();
        window.makeFirstResponder(&editor);
    }
    ~EditorWindow() { window.setContentView(nullptr); }

    // Editor coordinates to the window's.
    Point inWindow(Point p) const { return {p.x + 50, p.y + 50}; }
    void send(EventType type, Point inEditor) { window.dispatch(Event::mouse(type, inWindow(inEditor))); }
    void drag(Point from, Point to)
    {
        send(EventType::LeftMouseDown, from);
        send(EventType::LeftMouseDragged, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        send(EventType::LeftMouseDragged, to);
        send(EventType::LeftMouseUp, to);
    }
};

TEST(MyView, ADragMovesTheAreaAndTheChildViewsFollow)
{
    EditorWindow w;
    const Rect inner = w.editor.innerView()->frame();
    w.drag({300, 200}, {340, 230});
    EXPECT_EQ(w.editor.model().grdientPoint(), (Point{340, 230}));
    EXPECT_EQ(w.editor.innerView()->frame(), platform::offsetRect(inner, 40, 30));
    EXPECT_EQ(w.editor.innerView()->frame(), w.editor.model().innerView().frame);
    EXPECT_EQ(w.editor.outerView()->frame(), w.editor.model().outerView().frame);

    // Far outside the window the centre stays on the editor's edge.
    w.drag({340, 230}, {5000, 230});
    EXPECT_EQ(w.editor.model().grdientPoint().x, 600);
}

TEST(MyView, ATurnTurnsBothChildViews)
{
    EditorWindow w;
    // The horizontal axis, well outside the ellipses, then up to 45 degrees from the centre.
    w.drag({590, 200}, {500, 400});
    EXPECT_NEAR(w.editor.gradientAngle(), 45, 1e-3);
    EXPECT_NEAR(w.editor.innerView()->frameRotation(), 45, 1e-3);
    EXPECT_NEAR(w.editor.outerView()->frameRotation(), 45, 1e-3);
}

TEST(MyView, HoverShowsEachHandlesCursor)
{
    EditorWindow w;
    const std::pair<Point, const char*> cases[] = {
        {{300, 200}, "openHand"}, // the centre
        {{590, 200}, "4"},        // the horizontal axis turns
        {{100, 200}, "3"},        // the inner area's left side
        {{300, 266.67}, "2"},     // its top side
        {{20, 380}, "arrow"},     // nothing
    };
    for (const auto& [at, tag] : cases) {
        w.send(EventType::MouseMoved, at);
        EXPECT_EQ(platform::Cursor::current().tag(), tag) << at.x << "," << at.y;
    }
    // Hidden (the panel's check box off), the editor shows no handle.
    platform::Cursor::arrow().set();
    w.editor.setHidden(true);
    w.send(EventType::MouseMoved, {300, 200});
    EXPECT_EQ(platform::Cursor::current().tag(), "arrow");
}

// The mask is made again only when the area changes; the composition only when it or a picture does.
TEST(MyView, KeepsTheMaskAndTheCompositionUntilTheirInputsChange)
{
    EditorWindow w;
    QImage sharp(600, 400, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::red);
    QImage blurred(600, 400, QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::blue);
    w.editor.setDueBlurimg(sharp);
    w.editor.setDueEffectimg(blurred);
    const qint64 mask = w.editor.createImage().cacheKey();
    const QImage composed = w.editor.createOkImg();
    EXPECT_EQ(composed.pixel(300, 200), qRgb(255, 0, 0));
    EXPECT_EQ(composed.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(w.editor.createImage().cacheKey(), mask);
    EXPECT_EQ(w.editor.createOkImg().cacheKey(), composed.cacheKey());

    w.drag({300, 200}, {320, 200});
    EXPECT_NE(w.editor.createImage().cacheKey(), mask);
    EXPECT_NE(w.editor.createOkImg().cacheKey(), composed.cacheKey());
}

} // namespace
