/*
 * Tests the text object's mirror view. The tests cover converting between shadow offsets and
 * shadow angle and distance, and undo steps and pushes to the object. They also cover the minimum
 * scale and stretching along one axis, setters that work with no undo list, forwarding only single
 * clicks, and sizing from the text layout. Mirror wakes the view, attaches an undo list and counts
 * each push through the callback. Changes made before endEvent form one undo step, so the tests
 * call endEvent between batches that should undo apart.
 */
#include "text/MiddleTextView.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Event.h"
#include "render/TextLayout.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A mirror woken as the interface wakes it, with an undo list and a count of pushes.
struct Mirror {
    platform::UndoManager undo;
    MiddleTextView view;
    int pushes = 0;
    Mirror()
    {
        view.awakeFromNib();
        view.setUndoManager(&undo);
        view.setImec([this] { ++pushes; });
    }
    void endEvent() { QCoreApplication::processEvents(); }
};

// Records presses that reach it.
class Parent : public platform::View {
public:
    int presses = 0;
    void mouseDown(const platform::Event&) override { ++presses; }
};

} // namespace

TEST(MiddleTextView, TheYOffsetGivesTheShadowsAngleAndDistance)
{
    const struct {
        float x, y, angle, distance;
    } cases[] = {
        {5, 0, 0, 5},
        {-5, 0, 180, 5},
        {0, 4, 90, 4},
        {0, -4, 270, 4},
        {0, 0, 0, 0},
        {3, -3, 315, std::sqrt(18.0f)},
        {-3, 3, 135, std::sqrt(18.0f)},
        {3, 3, 45, std::sqrt(18.0f)},
    };
    for (const auto& c : cases) {
        Mirror m;
        m.view.setXOffset_t(c.x);
        EXPECT_FLOAT_EQ(m.view.distance_t(), 3) << "the x offset alone leaves the pad's values";
        EXPECT_FLOAT_EQ(m.view.shadowAngle_t(), 334);
        m.view.setYOffset_t(c.y);
        EXPECT_NEAR(m.view.shadowAngle_t(), c.angle, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(m.view.distance_t(), c.distance, 1e-5) << c.x << "," << c.y;
    }
}

TEST(MiddleTextView, DistanceAndAngleGiveTheOffsets)
{
    Mirror m;
    // The offsets are distance × cos(angle) and distance × sin(angle), so 10 at 90 degrees gives
    // (0, 10).
    m.view.setDistance_tAndShadowAngle_t({{"distance_t", 10.0}, {"shadowAngle_t", 90.0}});
    EXPECT_NEAR(m.view.xOffset_t(), 0, 1e-4);
    EXPECT_NEAR(m.view.yOffset_t(), 10, 1e-4);
    m.view.setDistance_tAndShadowAngle_t({{"distance_t", 10.0}, {"shadowAngle_t", 180.0}});
    EXPECT_NEAR(m.view.xOffset_t(), -10, 1e-4);
    EXPECT_NEAR(m.view.yOffset_t(), 0, 1e-4);
    m.view.setDistance_tAndShadowAngle_t({{"shadowAngle_t", 45.0}});
    EXPECT_FLOAT_EQ(m.view.distance_t(), 0) << "a missing key reads as 0";
    // Each of the three calls pushes once, including the call with a missing key.
    EXPECT_EQ(m.pushes, 3);
}

TEST(MiddleTextView, UndoAndRedoRunTheSetterAndPushEachTime)
{
    Mirror m;
    const TextArtColor red = TextArtColor::rgb(1, 0, 0);
    const TextArtColor before = m.view.strokeColor_t();
    m.view.setStrokeColor_t(red);
    m.view.setStrokeWidth_t(7);
    // Both changes happen in one event and so form one undo step.
    m.endEvent();
    EXPECT_EQ(m.pushes, 2);

    m.undo.undo();
    EXPECT_EQ(m.view.strokeColor_t(), before);
    EXPECT_FLOAT_EQ(m.view.strokeWidth_t(), 2.2f);
    // The undo restores two values and pushes each one, adding 2 to the earlier 2.
    EXPECT_EQ(m.pushes, 4) << "each restored value reaches the object";
    m.undo.redo();
    EXPECT_EQ(m.view.strokeColor_t(), red);
    EXPECT_FLOAT_EQ(m.view.strokeWidth_t(), 7);

    m.view.setDistance_tAndShadowAngle_t({{"distance_t", 8.0}, {"shadowAngle_t", 30.0}});
    m.view.setXYRep_t(platform::Point(0.2, 0.9));
    // One step holds the distance, the angle and the position, and undo returns all three to the
    // values the view woke with.
    m.endEvent();
    m.undo.undo();
    EXPECT_FLOAT_EQ(m.view.distance_t(), 3);
    EXPECT_FLOAT_EQ(m.view.shadowAngle_t(), 334);
    EXPECT_FLOAT_EQ(m.view.xRep_t(), 0.5f);
}

TEST(MiddleTextView, CopyingAnObjectInRecordsNoStepAndScalesKeepAMinimum)
{
    Mirror m;
    // While the undo model is off, setters store values but record no step.
    m.view.setUndoModel(false);
    m.view.setGlowBlur_t(33);
    m.view.setXOffset_t(4);
    m.view.setYOffset_t(0);
    m.view.setUndoModel(true);
    m.endEvent();
    EXPECT_FALSE(m.undo.canUndo());
    // The offsets (4, 0) give a distance of 4.
    EXPECT_FLOAT_EQ(m.view.distance_t(), 4);

    const double width = m.view.boundRect_t().size.width;
    // 0.01 is raised to the 0.05 minimum, and the frame width is the bound width times the scale.
    m.view.setXScale_t(0.01f);
    EXPECT_FLOAT_EQ(m.view.xScale_t(), 0.05f);
    EXPECT_NEAR(m.view.frame().size.width, width * 0.05, 1e-6);
    m.view.setXScale_t(2);
    EXPECT_NEAR(m.view.frame().size.width, width * 2, 1e-6);
    m.endEvent();
    // Both scale changes fall in one event, so a single undo goes back to 1.
    m.undo.undo();
    EXPECT_FLOAT_EQ(m.view.xScale_t(), 1);
}

// Each scale stretches its own side of the bound only, and undo gives back both the scale and the side.
TEST(MiddleTextView, EachScaleStretchesItsOwnSide)
{
    // Member pointers let the same checks run for each axis: `side` is the side the scale should
    // stretch, and `other` must stay as it was.
    const struct {
        const char* name;
        void (MiddleTextView::*set)(float);
        float (MiddleTextView::*get)() const;
        double platform::Size::*side;
        double platform::Size::*other;
    } axes[] = {
        {"x", &MiddleTextView::setXScale_t, &MiddleTextView::xScale_t, &platform::Size::width, &platform::Size::height},
        {"y", &MiddleTextView::setYScale_t, &MiddleTextView::yScale_t, &platform::Size::height, &platform::Size::width},
    };
    for (const auto& a : axes) {
        SCOPED_TRACE(a.name);
        Mirror m;
        const platform::Size start = m.view.boundRect_t().size;
        (m.view.*a.set)(3);
        m.endEvent();
        (m.view.*a.set)(0.5f);
        EXPECT_NEAR(m.view.frame().size.*a.side, start.*a.side * 0.5, 1e-4);
        EXPECT_DOUBLE_EQ(m.view.frame().size.*a.other, start.*a.other);
        EXPECT_EQ(m.pushes, 2);
        m.endEvent();
        // Two events make two steps: the first undo gives back 3 and the second gives back 1, each
        // with its matching side.
        m.undo.undo();
        EXPECT_FLOAT_EQ((m.view.*a.get)(), 3);
        EXPECT_NEAR(m.view.boundRect_t().size.*a.side, start.*a.side * 3, 1e-4);
        m.undo.undo();
        EXPECT_FLOAT_EQ((m.view.*a.get)(), 1);
        EXPECT_NEAR(m.view.boundRect_t().size.*a.side, start.*a.side, 1e-4);
        EXPECT_DOUBLE_EQ(m.view.boundRect_t().size.*a.other, start.*a.other);
    }
}

TEST(MiddleTextView, WithoutControllerOrUndoListSettersStillStore)
{
    MiddleTextView view;
    view.awakeFromNib();
    // There is no undo list or push callback, and the setters still store their values.
    view.setBlur_t(12);
    view.setStrtexttypeface_t("Bold");
    EXPECT_FLOAT_EQ(view.blur_t(), 12);
    EXPECT_EQ(view.strtexttypeface_t(), "Bold");
}

TEST(MiddleTextView, OnlyASingleClickGoesUp)
{
    Parent parent;
    MiddleTextView view;
    parent.addSubview(&view);
    // Presses with click counts 1, 2 and 3; only the single click reaches the parent.
    for (int clicks : {1, 2, 3})
        view.mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, {1, 1}, clicks));
    EXPECT_EQ(parent.presses, 1);
    view.removeFromSuperview();
}

// The mirror sizes itself from its text's layout: a new font or alignment gives the new layout's size
// (times the scales), and the same font again the same size.
TEST(MiddleTextView, FontAndAlignmentChangesSizeTheMirrorAfresh)
{
    Mirror m;
    // The vertical scale of 2 doubles only the height of every size checked below.
    m.view.setYScale_t(2);
    QFont font(QStringLiteral("DejaVu Sans"));
    for (const double points : {20.0, 40.0, 40.0}) {
        font.setPointSizeF(points);
        m.view.setFont_t(font);
        // The expected size comes from laying out the placeholder text at alignment 0 with the
        // same font; 40 points set twice must give the same size again.
        const std::optional<TextLayoutResult> fresh = layoutText(QStringLiteral("please input"), font, 0);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(m.view.boundRect_t().size, platform::Size(fresh->bound.size.width, fresh->bound.size.height * 2))
            << points;
    }
    m.view.setAlign_t(2);
    // With alignment 2 the width is the layout's width at alignment 2.
    EXPECT_EQ(m.view.boundRect_t().size.width, layoutText(QStringLiteral("please input"), font, 2)->bound.size.width);
}
