#include "CanvasFixture.h"

#include "canvas/ObjectGeometry.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Graphics.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

namespace canvastest {
namespace {

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;

// Objects on the canvas's text layer, a picture open, and the mouse going through the canvas's own
// handlers as the views over it hand their events up.
class ObjectSelection : public CanvasFixture {
protected:
    void SetUp() override
    {
        connectAllLinks();
        wake();
    }

    void openPicture()
    {
        const QString folder = testsupport::makeTempFolder(dir);
        const QString path = QDir(folder).filePath(QStringLiteral("picture.png"));
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(path));
        presenters.scriptOpenPanel({path});
        canvas->loadImage();
        finishDecode();
        rebuild.finish();
        clock.advance(0.5);
        ASSERT_FALSE(canvas->isLoading());
        imec.setIsChanges(false);
        log.clear();
    }

    // The text panel is shown, over the tool bar.
    bool textPanelOpen() const { return canvas->nviewstate() == viewstate::text && !textargmentview.isHidden(); }

    // Where a point of object `index` lies in the window.
    Point windowPoint(int index, Point local) const { return canvas->convertPoint(local, text.rootView(index)); }

    void press(Point at, int clicks = 1) { canvas->mouseDown(Event::mouse(EventType::LeftMouseDown, at, clicks)); }
    void drag(Point to) { canvas->mouseDragged(Event::mouse(EventType::LeftMouseDragged, to)); }
    void release(Point at) { canvas->mouseUp(Event::mouse(EventType::LeftMouseUp, at)); }
    void click(Point at, int clicks = 1)
    {
        press(at, clicks);
        release(at);
    }

    // The outline lies 40 points around the object, turned with it.
    void expectOutlineAround(int index) const
    {
        const platform::View* object = text.rootView(index);
        EXPECT_FALSE(shapeView.isHidden());
        EXPECT_NEAR(shapeView.frameCenterRotation(), object->frameCenterRotation(), 1e-4);
        EXPECT_EQ(shapeView.bounds().size,
                  (platform::Size{object->bounds().size.width + 80, object->bounds().size.height + 80}));
        const Point corner = canvas->convertPoint({0, 0}, object);
        const Point inner = canvas->convertPoint({40, 40}, &shapeView);
        EXPECT_NEAR(corner.x, inner.x, 1e-6);
        EXPECT_NEAR(corner.y, inner.y, 1e-6);
    }

    QTemporaryDir dir;
};

TEST_F(ObjectSelection, APressSelectsTheTopmostObjectInItsOwnAxes)
{
    openPicture();
    text.addObject(Rect(50, 50, 200, 100));
    // Edges: left and bottom in, right and top out.
    const platform::View* flat = text.rootView(0);
    EXPECT_EQ(canvas->quertRect(flat->pointToSuperview({0, 0})), 0);
    EXPECT_EQ(canvas->quertRect(flat->pointToSuperview({200, 50})), -1);
    EXPECT_EQ(canvas->quertRect(flat->pointToSuperview({100, 100})), -1);

    text.addObject(Rect(150, 100, 200, 100), 30);
    const Point overlap = canvas->convertPoint({200, 120}, &acv);
    ASSERT_EQ(canvas->quertRect({200, 120}), 1);
    // A corner of the turned object's bounding box misses it.
    const Rect box = acv.convertRect(text.rootView(1)->bounds(), text.rootView(1));
    EXPECT_EQ(canvas->quertRect({box.maxX() - 2, box.minY() + 2}), -1);

    click(overlap);
    EXPECT_EQ(canvas->inde(), 1);
    EXPECT_EQ(canvas->mode(), 1);
    EXPECT_TRUE(canvas->isChange());
    EXPECT_TRUE(text.isselected(1));
    EXPECT_FALSE(text.isselected(0));
    EXPECT_EQ(platform::Cursor::current().tag(), "arrow") << "the press's closed hand goes with the release";
    expectOutlineAround(1);
    EXPECT_EQ(text.selectMode(), 1);

    // A press in the outline's margin away from the handles gives the selection up; the release with
    // nothing selected closes the text panel.
    textPanel->btnTextView();
    ASSERT_TRUE(textPanelOpen());
    const Point margin = canvas->convertPoint({230, 50}, text.rootView(1));
    EXPECT_EQ(canvas->pointInSubView(margin), -1);
    click(margin);
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_FALSE(text.isselected(1));
    EXPECT_TRUE(shapeView.isHidden());
    EXPECT_FALSE(textPanelOpen());
}

TEST_F(ObjectSelection, HandlesActAtThePress)
{
    openPicture();
    text.addObject(Rect(100, 100, 200, 100), 30);
    click(windowPoint(0, {100, 50}));
    ASSERT_EQ(canvas->inde(), 0);

    // Handle 2 turns the object back to 0 degrees about its centre; the outline follows.
    const Point centre = canvas->convertPoint({100, 50}, text.rootView(0));
    click(windowPoint(0, {200, 0}));
    EXPECT_EQ(text.rootView(0)->frameCenterRotation(), 0);
    const Point after = canvas->convertPoint({100, 50}, text.rootView(0));
    EXPECT_NEAR(after.x, centre.x, 1e-6);
    EXPECT_NEAR(after.y, centre.y, 1e-6);
    expectOutlineAround(0);
    EXPECT_TRUE(imec.isChanges());

    // Handle 5 opens the panel with a snapshot of the object's style for its Cancel; a double click on
    // the body opens it too.
    ASSERT_FALSE(textPanelOpen());
    ASSERT_EQ(imec.textstyledic1().size(), 0);
    click(windowPoint(0, {0, 100}));
    EXPECT_TRUE(textPanelOpen());
    EXPECT_GT(imec.textstyledic1().size(), 0);
    textPanel->btnOKTextView();
    click(windowPoint(0, {100, 50}), 1);
    EXPECT_FALSE(textPanelOpen());
    click(windowPoint(0, {100, 50}), 2);
    EXPECT_TRUE(textPanelOpen());
    EXPECT_EQ(canvas->inde(), 0);
    textPanel->btnOKTextView();

    // Handle 7 shows its cursor at the press, and under the pointer; anywhere else the arrow, so
    // neither the diagonal nor the closed hand of a press on the body stays over the picture.
    press(windowPoint(0, {200, 100}));
    EXPECT_EQ(canvas->indexOfPoint(), 7);
    EXPECT_EQ(platform::Cursor::current().tag(), "5");
    release(windowPoint(0, {200, 100}));
    const auto hover = [this](Point local) {
        canvas->mouseMoved(Event::mouse(EventType::MouseMoved, windowPoint(0, local), 0));
        return platform::Cursor::current().tag();
    };
    EXPECT_EQ(hover({200, 0}), "arrow");
    EXPECT_EQ(hover({100, 50}), "arrow");
    EXPECT_EQ(hover({200, 100}), "5");
    EXPECT_EQ(hover({100, 50}), "arrow");
    press(windowPoint(0, {100, 50}));
    EXPECT_EQ(platform::Cursor::current().tag(), "closedHand");
    release(windowPoint(0, {100, 50}));
    EXPECT_EQ(platform::Cursor::current().tag(), "arrow");
    EXPECT_EQ(hover({300, 300}), "arrow");

    // Handle 0 deletes at the press; the drag that follows touches nothing.
    text.addObject(Rect(400, 300, 100, 60));
    const Rect other = text.rootView(1)->frame();
    imec.setIsChanges(false);
    press(windowPoint(0, {0, 0}));
    EXPECT_EQ(text.nodeCount(), 1);
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_TRUE(imec.isChanges());
    drag({600, 500});
    release({600, 500});
    EXPECT_EQ(text.rootView(0)->frame(), other);
}

// An object reaching past the picture, up under the header and right under the browser: the outline
// paints only over the picture, lets presses outside it through to the controls beneath, and every
// handle can still be found inside it.
TEST_F(ObjectSelection, TheOutlineKeepsToThePictureAndItsHandlesStayReachable)
{
    openPicture();
    const Rect area = acv.frame();
    text.addObject(Rect(area.width() - 150, area.height() - 40, 200, 100));
    click(windowPoint(0, {60, 20}));
    ASSERT_EQ(canvas->inde(), 0);

    // Painted over a canvas-sized picture: nothing lands outside the picture's area.
    const Rect outline = canvas->convertRect(shapeView.bounds(), &shapeView);
    ASSERT_GT(outline.maxY(), area.maxY());
    ASSERT_GT(outline.maxX(), area.maxX());
    QImage painted(int(canvas->bounds().width()), int(canvas->bounds().height()), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        platform::Graphics g(painter, painted.height());
        shapeView.paintTree(g);
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            if (qAlpha(painted.pixel(x, y)) == 0)
                continue;
            const Point p{x + 0.5, painted.height() - y - 0.5};
            (platform::pointInRect(p, area) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    // Presses above and right of the picture go to what lies there, not to the outline.
    const Point overHeader{outline.midX(), area.maxY() + 5};
    const Point overBrowser{area.maxX() + 5, outline.minY() + 45};
    EXPECT_EQ(shapeView.hitTest(overHeader), nullptr);
    EXPECT_EQ(shapeView.hitTest(overBrowser), nullptr);
    EXPECT_EQ(shapeView.hitTest(canvas->convertPoint({60, 20}, text.rootView(0))), &shapeView);

    // Each handle answers somewhere on the picture; the handles out of it (5, 6, 7) moved in.
    for (const int handle : {0, 2, 5, 6, 7}) {
        SCOPED_TRACE(handle);
        bool found = false;
        for (double y = area.minY(); y < area.maxY() && !found; y += 2)
            for (double x = area.minX(); x < area.maxX() && !found; x += 2)
                found = canvas->pointInSubView(canvas->convertPointTo({x, y}, nullptr)) == handle;
        EXPECT_TRUE(found);
    }

    // The moved-in edit handle, off the object's own handle squares, still opens the panel.
    ASSERT_FALSE(textPanelOpen());
    Point edit{};
    for (double x = area.minX(); x < area.maxX(); x += 2) {
        const Point p = canvas->convertPointTo({x, area.maxY() - 5}, nullptr);
        if (canvas->pointInSubView(p) == 5) {
            edit = p;
            break;
        }
    }
    ASSERT_EQ(canvas->pointInSubView(edit), 5);
    click(edit);
    EXPECT_EQ(canvas->inde(), 0);
    EXPECT_TRUE(textPanelOpen());
}

TEST_F(ObjectSelection, ADoubleClickOnAnEmptySpotSelectsNothing)
{
    openPicture();
    text.addObject(Rect(100, 100, 200, 100));
    const Point empty = canvas->convertPoint({500, 50}, &acv);
    click(empty, 1);
    press(empty, 2);
    EXPECT_EQ(canvas->numCount(), 2) << "the press counts as the second click";
    release(empty);
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_FALSE(textPanelOpen());
    EXPECT_TRUE(presenters.openPanels().size() == 1); // the picture's own open only
}

TEST_F(ObjectSelection, SelectAllHidesTheOutlineAndTheNudgeWaits)
{
    canvas->updateShapeViewState();
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_EQ(canvas->mode(), 0);
    EXPECT_EQ(canvas->numCount(), 1);
    EXPECT_TRUE(shapeView.isHidden());

    openPicture();
    text.addObject(Rect(100, 100, 200, 100));
    text.addObject(Rect(300, 200, 100, 60));
    click(windowPoint(0, {100, 50}));
    canvas->nodeSelectAll();
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_EQ(canvas->mode(), 2);
    EXPECT_TRUE(shapeView.isHidden());
    EXPECT_TRUE(text.isselected(0) && text.isselected(1));

    const Rect before = text.rootView(0)->frame();
    Event right;
    right.type = EventType::KeyDown;
    right.characters = right.charactersIgnoringModifiers = QString(QChar(platform::KeyCharacter::RightArrow));
    right.modifierFlags = platform::EventModifier::NumericPad;
    canvas->keyDown(right);
    EXPECT_EQ(text.rootView(0)->frame(), before);
    EXPECT_EQ(text.rootView(0)->boundRect_t().size, before.size) << "nor laid out again";
    // The Delete key leaves the objects where they are.
    right.characters = right.charactersIgnoringModifiers = QString(QChar(platform::KeyCharacter::Backspace));
    canvas->keyDown(right);
    EXPECT_EQ(text.nodeCount(), 2);

    // A press selects one again and the nudge moves it along the canvas's axes, turned or not.
    text.rootView(0)->setFrameCenterRotation(30);
    click(windowPoint(0, {100, 50}));
    const Point origin = text.rootView(0)->frame().origin;
    right.characters = right.charactersIgnoringModifiers = QString(QChar(platform::KeyCharacter::RightArrow));
    imec.setIsChanges(false);
    canvas->keyDown(right);
    EXPECT_NEAR(text.rootView(0)->frame().origin.x, origin.x + 1, 1e-6);
    EXPECT_NEAR(text.rootView(0)->frame().origin.y, origin.y, 1e-6);
    EXPECT_TRUE(imec.isChanges());
}

class ObjectTransform : public ObjectSelection {
protected:
    // A 225 x 105 object: text rectangle (15, 20, 200, 80), centre (115, 60), aspect 2.5.
    void SetUp() override
    {
        ObjectSelection::SetUp();
        openPicture();
        text.addObject(Rect(100, 100, 225, 105), 0, 1);
        click(windowPoint(0, {115, 60}));
        ASSERT_EQ(canvas->inde(), 0);
    }
    // Presses a handle, drags along object-local steps, releases.
    void dragHandle(Point handle, std::initializer_list<Point> localTargets)
    {
        press(windowPoint(0, handle));
        for (const Point p : localTargets)
            drag(windowPoint(0, p));
        release(windowPoint(0, *(localTargets.end() - 1)));
    }
    Point textCentreInLayer() const
    {
        return text.rootView(0)->pointToSuperview(objectgeometry::textCentre(text.rootView(0)->bounds().size));
    }
    double rotation() const { return text.rootView(0)->frameCenterRotation(); }
};

TEST_F(ObjectTransform, HandleSevenScalesAlongTheCornerRayWithoutTurning)
{
    const Point centre = textCentreInLayer();
    // On the ray from the text centre through the corner: 1.1 of the way gives dx 11.
    dragHandle({225, 105}, {{115 + 1.1 * 110, 60 + 1.1 * 45}});
    EXPECT_NEAR(text.rootView(0)->bounds().size.width, 222 + 25, 1e-3);
    EXPECT_NEAR(text.rootView(0)->bounds().size.height, 80 + 22 / 2.5 + 25, 1e-3);
    EXPECT_LT(std::fabs(std::remainder(rotation(), 360.0)), 1e-3);
    EXPECT_GT(rotation(), -360);
    EXPECT_LT(rotation(), 360);
    EXPECT_NEAR(textCentreInLayer().x, centre.x, 1e-3);
    EXPECT_NEAR(textCentreInLayer().y, centre.y, 1e-3);
    EXPECT_EQ(text.rootView(0)->boundRect_t().size, text.rootView(0)->bounds().size) << "laid out for its new size";
    EXPECT_TRUE(imec.isChanges());
    expectOutlineAround(0);
}

TEST_F(ObjectTransform, HandleSevenTurnsAfterThePointer)
{
    // The pointer on the text centre: the corner direction points straight up. The step inward
    // shrinks the text to its limits, one line 15 high, centred where it was.
    const Point centre = textCentreInLayer();
    const float corner = objectgeometry::angle({115, 60}, {225, 105});
    press(windowPoint(0, {225, 105}));
    drag(windowPoint(0, {115, 60}));
    release(windowPoint(0, {115, 60}));
    EXPECT_NEAR(rotation(), 90 - corner, 1e-3);
    EXPECT_NEAR(text.rootView(0)->bounds().size.height, 15 + 25, 1e-3);
    EXPECT_NEAR(text.rootView(0)->bounds().size.width, 37.5 + 25, 1e-3);
    // The turn is about the view's centre, which lies 2.5 left of and 7.5 below the text's.
    const platform::Size shrunk = text.rootView(0)->bounds().size;
    const Point middle = text.rootView(0)->pointToSuperview({shrunk.width / 2, shrunk.height / 2});
    EXPECT_NEAR(middle.x, centre.x - 2.5, 1e-3);
    EXPECT_NEAR(middle.y, centre.y - 7.5, 1e-3);
    expectOutlineAround(0);

    // Along the object's own y axis: no scaling, a turn.
    const platform::Size size = text.rootView(0)->bounds().size;
    const double before = rotation();
    dragHandle({size.width, size.height}, {{size.width, size.height + 30}});
    EXPECT_NEAR(text.rootView(0)->bounds().size.width, size.width, 1e-6);
    EXPECT_NEAR(text.rootView(0)->bounds().size.height, size.height, 1e-6);
    EXPECT_GT(std::fabs(rotation() - before), 1);
    expectOutlineAround(0);
}

TEST_F(ObjectTransform, HandleSixStretchesAndMovesKeepTheGrabPoint)
{
    ASSERT_EQ(canvas->inde(), 0);
    SlideCarrierView* object = text.rootView(0);
    const Rect frame = object->frame();
    object->setString_t(QStringLiteral("One\nTwo\nThree"));
    object->setvRect(frame);
    ASSERT_EQ(object->numberofLines(), 3);
    const double width = text.rootView(0)->bounds().size.width;
    dragHandle({112.5, 105}, {{140, 105}}); // along x: nothing
    EXPECT_EQ(text.rootView(0)->bounds().size.height, 105);
    dragHandle({112.5, 105}, {{112.5, 95}, {112.5, -400}});
    EXPECT_EQ(text.rootView(0)->bounds().size.height, 70);
    EXPECT_EQ(text.rootView(0)->bounds().size.width, width);
    expectOutlineAround(0);

    // A body drag on a turned object keeps the grab point under the pointer.
    text.rootView(0)->setFrameCenterRotation(30);
    click(windowPoint(0, {100, 30}));
    const Point grab = canvas->point();
    const Rect size = text.rootView(0)->bounds();
    press(windowPoint(0, {100, 30}));
    drag({400, 300});
    drag({420, 280});
    EXPECT_NEAR(shapeView.convertPoint({420, 280}, nullptr).x, grab.x, 1e-6);
    EXPECT_NEAR(shapeView.convertPoint({420, 280}, nullptr).y, grab.y, 1e-6);
    EXPECT_EQ(text.rootView(0)->bounds(), size);
    EXPECT_NEAR(rotation(), 30, 1e-6);
    expectOutlineAround(0);
    release({420, 280});
}

// Routing outside the tools.
TEST_F(ObjectSelection, ADoubleClickOnTheEmptyCanvasOpensThePanelOnce)
{
    presenters.scriptOpenPanel({});
    const Point outside{380, 20}; // the tool bar, outside the picture
    press(outside, 1);
    release(outside);
    press(outside, 2);
    release(outside);
    press(outside, 3);
    release(outside);
    EXPECT_TRUE(presenters.openPanels().empty());
    clock.advance(0.3);
    EXPECT_EQ(presenters.openPanels().size(), 1u);

    // Over the picture the carrier opens it itself; the canvas schedules nothing.
    const Rect carrier = ecview->frame();
    press({carrier.midX(), carrier.midY()}, 2);
    clock.advance(1);
    EXPECT_EQ(presenters.openPanels().size(), 1u);
}

TEST_F(ObjectSelection, TheReleaseWithNoEventClosesThePanelOnceAPictureIsOpen)
{
    textPanel->btnTextView();
    canvas->mouseUp(Event::none());
    EXPECT_TRUE(textPanelOpen());
    textPanel->btnOKTextView();
    openPicture();
    textPanel->btnTextView();
    canvas->mouseUp(Event::none());
    EXPECT_FALSE(textPanelOpen());
    // With an object selected it closes nothing and selects nothing else.
    text.addObject(Rect(0, 0, 200, 100));
    click(windowPoint(0, {100, 50}));
    textPanel->btnTextView();
    canvas->mouseUp(Event::none());
    EXPECT_TRUE(textPanelOpen());
    EXPECT_EQ(canvas->inde(), 0);
    EXPECT_TRUE(text.isselected(0));
}

} // namespace
} // namespace canvastest
