/*
 * Drives the text inspector through its real widgets and checks each result against a
 * MiddleTextView mirror. Inspector wires a controller to the mirror, an undo manager and a
 * FontReceiver, and the mirror's push callback hands the mirror back through setTextView2, so each
 * write to the mirror re-reads the controls. A test changes a control, ends the undo step with
 * step(), then compares the mirror, every control through expectShowsMirror, and undo and redo
 * through Edited. Fake services stand in for the open and folder panels, and the Inspector's
 * destructor checks that each scripted panel was used.
 */
#include "text/TextObjectController.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Event.h"
#include "platform/ui/FontManager.h"
#include "platform/ui/FontPanel.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "text/MiddleTextView.h"
#include "text/TextEntryDocument.h"
#include "text/TextObjectWindow.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::Point;

namespace {

// Takes the font panel's changes, as the text controller does.
struct FontReceiver : TextEntryDocument {
    // Fonts in the order they arrive; a call with no font records nothing, so the vector's size
    // counts the fonts actually delivered.
    std::vector<QFont> fonts;
    void textDidChangeCustom(TextViewForFont&) override {}
    void fontChange(const std::optional<QFont>& font) override
    {
        if (font)
            fonts.push_back(*font);
    }
};

// The inspector over a mirror whose push does what the text controller's copy does: hand the
// mirror back for a re-read. Textures come from a folder of three small pictures.
struct Inspector {
    // Declared before toc, so it is built before the controller that takes it and destroyed after
    // it.
    testsupport::FakeServices fakes;
    // Owns the temporary directory that holds the textures folder, so the pictures go away with
    // the Inspector.
    QTemporaryDir scratch;
    QString textures;
    platform::UndoManager undo;
    FontReceiver fonts;
    MiddleTextView mirror;
    // Held by pointer so a test can destroy the controller early while the mirror and its callback
    // live on.
    std::unique_ptr<TextObjectController> toc = std::make_unique<TextObjectController>(fakes);
    // Set once in the constructor from the controller's window.
    TextObjectWindow* w = nullptr;
    // Counts calls of the mirror's push callback; tests compare it before and after a change to
    // see whether the object followed.
    int pushes = 0;

    Inspector()
    {
        textures = QDir(testsupport::makeTempFolder(scratch)).filePath("textures");
        QDir().mkpath(textures);
        // Written out of name order, so the tests that expect a-gold first show that the browser
        // sorts by name rather than by creation.
        for (const char* name : {"b-wood.jpg", "a-gold.jpg", "c-lava.jpg"})
            testsupport::quarterImage(16, 16).save(QDir(textures).filePath(name), "JPEG");
        toc->setTexturesFolder(textures);
        mirror.awakeFromNib();
        mirror.setUndoManager(&undo);
        // Offsets that agree with the distance and angle, as an object's do.
        mirror.setDistance_tAndShadowAngle_t({{"distance_t", 3}, {"shadowAngle_t", 334}});
        // Stands in for the text controller's copy: each push counts, then hands the mirror back
        // for a re-read.
        mirror.setImec([this] {
            ++pushes;
            // The controller may already be gone, as in
            // GoingAwayWhileAFieldIsBeingEditedSendsNothing, and then the push only counts.
            if (toc)
                toc->setTextView2(&mirror);
        });
        w = &toc->window();
        toc->upTextView2(&mirror);
        toc->setImec(&undo, &fonts);
        // Closes whatever the setup recorded, so a test's first undo takes back only the test's
        // own change.
        step();
    }
    // Runs at the end of every test: an open or folder panel scripted but never shown fails the
    // test here.
    ~Inspector() { EXPECT_TRUE(fakes.presenters.allScriptsUsed()); }

    QString texture(const char* name) const { return QDir(textures).filePath(name); }

    // Ends the event, and with it the undo step.
    void step()
    {
        // Closes the undo group first, then delivers queued events so that any late updates are in
        // place before the test looks.
        undo.closeStep();
        QCoreApplication::processEvents();
    }

    void type(platform::TextField& field, const QString& text)
    {
        field.native()->setText(text);
        emit field.native()->editingFinished();
    }
    void drag(platform::DoubleSlider& slider, double value)
    {
        // The native slider holds an integer position, so the value is mapped into it from the
        // slider's range and the mirror gets it subject to that rounding.
        slider.native()->setValue(platform::DoubleSlider::positionFor(value, slider.minValue(), slider.maxValue()));
    }
    void pick(platform::ColorWell& well, const QColor& colour)
    {
        // The well is made active so that the shared colour panel's change goes to it, then made
        // inactive so later picks reach no well, and the panel is hidden.
        well.activate();
        platform::ColorWell::colorPanel()->setCurrentColor(colour);
        well.deactivate();
        platform::ColorWell::colorPanel()->hide();
    }
    // A press on the pad's centre, dragged to `inPad` (a drag may leave the pad).
    void press(platform::View& pad, Point inPad)
    {
        // The pad's centre is its point 25,25; both points are turned into window coordinates,
        // since a null target means the window.
        const Point centre = pad.convertPointTo(Point(25, 25), nullptr);
        const Point at = pad.convertPointTo(inPad, nullptr);
        // A press, a single drag event straight to the target and a release.
        w->window.dispatch(Event::mouse(EventType::LeftMouseDown, centre));
        w->window.dispatch(Event::mouse(EventType::LeftMouseDragged, at));
        w->window.dispatch(Event::mouse(EventType::LeftMouseUp, at));
    }
};

// Wells report QColor, so style colours are converted before comparing.
QColor colour(const TextArtColor& c)
{
    return c.toQColor();
}

// Every control, hidden or not, against the mirror.
void expectShowsMirror(const TextObjectWindow& w, const MiddleTextView& m)
{
    SCOPED_TRACE("controls against the mirror");
    using T = TextObjectWindow;
    // Only the first two fill modes are compared with the segmented control here.
    if (m.disPlayMode_t() == 0 || m.disPlayMode_t() == 1) {
        EXPECT_EQ(w.disPlayModeSelectedButton.selectedSegment(), m.disPlayMode_t());
    }
    EXPECT_EQ(w.isFillButton.state(), int(m.isFill_t()));
    // Any colour mode other than 0 shows as the many-colour tag.
    EXPECT_EQ(w.isOneOrManyColorButton.selectedTag(), m.colorMode_t() != 0 ? T::kManyColorTag : T::kOneColorTag);
    EXPECT_EQ(w.noGradientColorButton.color(), colour(m.noGradientColor_t()));
    EXPECT_EQ(w.islinerGradientOrNotButton.indexOfSelectedItem(), m.isLiner_t() ? 0 : 1);
    EXPECT_EQ(w.gradientColor1Button.color(), colour(m.gradientColor1_t()));
    EXPECT_EQ(w.gradientColor2Button.color(), colour(m.gradientColor2_t()));
    EXPECT_EQ(w.GradientColor3Button.color(), colour(m.gradientColor3_t()));
    EXPECT_EQ(w.isHaveColor3Button.state(), int(m.isHaveColor3_t()));
    EXPECT_FLOAT_EQ(w.color3RepButton.floatValue(), m.gradientColor3Rep_t());
    EXPECT_FLOAT_EQ(w.linerGradientAngleButton.floatValue(), m.linerGradientAngle_t());
    // The gradient angle appears in three controls; the text field shows it as a whole number.
    EXPECT_FLOAT_EQ(w.angleStepper.floatValue(), m.linerGradientAngle_t());
    EXPECT_EQ(w.linerGradientAngleText.intValue(), int(m.linerGradientAngle_t()));
    EXPECT_FLOAT_EQ(w.roundRect.xRep(), m.xRep_t());
    EXPECT_FLOAT_EQ(w.roundRect.yRep(), m.yRep_t());
    EXPECT_FLOAT_EQ(w.pattenSizeSlider.floatValue(), m.patternSize_t());
    EXPECT_EQ(w.strechOrShrinkButton.indexOfSelectedItem(), m.isStrech_t() ? 0 : 1);

    EXPECT_EQ(w.isStrokeButton.state(), int(m.isStroke_t()));
    EXPECT_EQ(w.strokeColorButton.color(), colour(m.strokeColor_t()));
    EXPECT_FLOAT_EQ(w.strokeWidthSlider.floatValue(), m.strokeWidth_t());

    EXPECT_EQ(w.isShadowOrGlowButton.state(), int(m.isShadowOrGlow_t()));
    EXPECT_EQ(w.glowOrShadowSelected.selectedSegment(), m.isShadow_t() ? 0 : 1);
    EXPECT_EQ(w.shadowColorButton.color(), colour(m.shadowColor_t()));
    // Each shadow and glow value shows in a slider, a field and a label to its right; the slider
    // must match exactly and the two texts within 0.01, since they show formatted numbers.
    const struct {
        const platform::DoubleSlider& slider;
        const platform::TextField& field;
        const platform::TextField& label;
        float value;
    } rows[] = {
        {w.shadowBlurSlider, w.shadowBlurTextField, w.shadowBlurTextFieldRight, m.blur_t()},
        {w.shadowXOffsetSlider, w.shadowXOffsetTextField, w.shadowXOffsetTextFieldRight, m.xOffset_t()},
        {w.shadowYOffsetSlider, w.shadowYOffsetTextField, w.shadowYOffsetTextFieldRight, m.yOffset_t()},
        {w.glowBlurSlider, w.glowBlurTextField, w.glowBlurTextFieldRight, m.glowBlur_t()},
        {w.glowWidthSlider, w.glowWidthTextField, w.glowWidthTextFieldRight, m.glowWidth_t()},
    };
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(row.slider.floatValue(), row.value);
        EXPECT_NEAR(row.field.floatValue(), row.value, 0.01);
        EXPECT_NEAR(row.label.floatValue(), row.value, 0.01);
    }
    EXPECT_EQ(w.distanceTextField.intValue(), int(m.distance_t()));
    // The field shows the whole distance, while the stepper can only show it clamped to 0 to 10,
    // so a distance of 15 shows 15 and 10.
    EXPECT_EQ(w.distanceStep.intValue(), std::clamp(int(m.distance_t()), 0, 10)) << "within the stepper's range";
    EXPECT_EQ(w.angleTextField.intValue(), int(m.shadowAngle_t()));
    EXPECT_EQ(w.shadowAngleStep.intValue(), int(m.shadowAngle_t()));
    EXPECT_FLOAT_EQ(w.shadowAngleAndDistance.angle_s(), m.shadowAngle_t());
    // The pad shows twice the mirror's distance, capped at 21: a distance of 3 shows as 6, and 15
    // as 21.
    EXPECT_FLOAT_EQ(w.shadowAngleAndDistance.distance_s(), std::min(2 * m.distance_t(), 21.0f));
    EXPECT_EQ(w.glowColorButton.color(), colour(m.glowColor_t()));
    EXPECT_EQ(w.tintColorButton.color(), colour(m.tintColor_t()));
    EXPECT_EQ(w.isTintButton.state(), int(m.isTint_t()));
    EXPECT_FLOAT_EQ(w.xScalerSlider.floatValue(), m.xScale_t());
    EXPECT_FLOAT_EQ(w.yScalerSlider.floatValue(), m.yScale_t());
}

// Everything the inspector edits, in one comparable value. The shadow's offsets and its distance and
// angle are worked out from each other, so they agree only to a rounding error.
struct Edited {
    TextArtStyle style;
    float distance, angle, xScale, yScale;
    explicit Edited(const MiddleTextView& m)
        : style(m.style()), distance(m.distance_t()), angle(m.shadowAngle_t()), xScale(m.xScale_t()),
          yScale(m.yScale_t())
    {}
    // Style fields are compared exactly except the two offsets, which with distance and angle are
    // compared within 1e-3; the scales are compared exactly.
    bool operator==(const Edited& o) const
    {
        const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
        TextArtStyle exact = style;
        TextArtStyle otherExact = o.style;
        // Offsets are zeroed in the copies so the exact style comparison skips them.
        exact.xOffset_t = exact.yOffset_t = otherExact.xOffset_t = otherExact.yOffset_t = 0;
        return exact == otherExact && near(style.xOffset_t, o.style.xOffset_t) &&
               near(style.yOffset_t, o.style.yOffset_t) && near(distance, o.distance) && near(angle, o.angle) &&
               xScale == o.xScale && yScale == o.yScale;
    }
};

} // namespace

// One user change through the widgets: the mirror takes it, every control shows the mirror, and one
// undo takes the whole action back (a redo makes it again).
TEST(TextObjectController, EveryChangeShowsTheMirrorInEveryControlAndIsOneUndoStep)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // Fill, shadow and stroke start off so that cases can show a change switching its own feature
    // on, as the blur, stroke width and one-colour cases expect.
    in.mirror.setIsFill_t(false);
    in.mirror.setIsShadowOrGlow_t(false);
    in.mirror.setIsStroke_t(false);
    in.step();
    // Cases run in order on one mirror and each is left redone, so each starts from the one
    // before: the glow blur case still finds blur 50 from the first case, and the angle stepped
    // down from 360 gives 359.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<bool(const MiddleTextView&)> took;
    } cases[] = {
        {"shadow blur typed beyond its range", [&] { in.type(w.shadowBlurTextField, "75"); },
         [](const MiddleTextView& m) { return m.blur_t() == 50 && m.isShadowOrGlow_t(); }},
        {"y offset typed below its range", [&] { in.type(w.shadowYOffsetTextField, "-80"); },
         [](const MiddleTextView& m) { return m.yOffset_t() == -50; }},
        {"distance typed with a fraction", [&] { in.type(w.distanceTextField, "7.8"); },
         [](const MiddleTextView& m) { return m.distance_t() == 7; }},
        {"distance typed below zero", [&] { in.type(w.distanceTextField, "-3"); },
         [](const MiddleTextView& m) { return m.distance_t() == 0; }},
        {"shadow angle typed beyond a turn", [&] { in.type(w.angleTextField, "400"); },
         [](const MiddleTextView& m) { return m.shadowAngle_t() == 360; }},
        {"glow width typed", [&] { in.type(w.glowWidthTextField, "3"); },
         [](const MiddleTextView& m) { return m.glowWidth_t() == 3; }},
        {"glow blur typed goes to the glow", [&] { in.type(w.glowBlurTextField, "20"); },
         [](const MiddleTextView& m) { return m.glowBlur_t() == 20 && m.blur_t() == 50; }},
        {"gradient angle typed", [&] { in.type(w.linerGradientAngleText, "500"); },
         [](const MiddleTextView& m) {
             // The third colour is checked as the mirror has it here;
             // TypingAGradientAngleKeepsTheThirdColourOff covers a start with it off.
             return m.linerGradientAngle_t() == 360 && m.colorMode_t() == 2 && m.isHaveColor3_t();
         }},
        {"stroke width dragged", [&] { in.drag(w.strokeWidthSlider, 8); },
         [](const MiddleTextView& m) { return m.strokeWidth_t() == 8 && m.isStroke_t(); }},
        {"x scale dragged", [&] { in.drag(w.xScalerSlider, 2); },
         [](const MiddleTextView& m) { return std::abs(m.xScale_t() - 2) < 1e-3; }},
        {"glow chosen", [&] { QTest::mouseClick(w.glowOrShadowSelected.segmentButton(1), Qt::LeftButton); },
         [](const MiddleTextView& m) { return m.isGlow_t() && !m.isShadow_t(); }},
        {"tint switched on", [&] { QTest::mouseClick(w.isTintButton.native(), Qt::LeftButton); },
         [](const MiddleTextView& m) { return m.isTint_t(); }},
        {"glow colour picked", [&] { in.pick(w.glowColorButton, QColor(255, 0, 255)); },
         [](const MiddleTextView& m) { return m.glowColor_t() == TextArtColor::rgb(1, 0, 1); }},
        {"one colour picked", [&] { in.pick(w.noGradientColorButton, QColor(0, 0, 255)); },
         [](const MiddleTextView& m) {
             return m.noGradientColor_t() == TextArtColor::rgb(0, 0, 1) && m.colorMode_t() == 0 && m.isFill_t();
         }},
        {"radial gradient chosen", [&] { w.islinerGradientOrNotButton.itemAtIndex(1)->qAction()->trigger(); },
         [](const MiddleTextView& m) { return !m.isLiner_t() && m.colorMode_t() == 2; }},
        {"angle stepped", [&] { QTest::mouseClick(w.shadowAngleStep.downButton(), Qt::LeftButton); },
         [](const MiddleTextView& m) { return m.shadowAngle_t() == 359; }},
        {"image fill chosen", [&] { QTest::mouseClick(w.disPlayModeSelectedButton.segmentButton(1), Qt::LeftButton); },
         [](const MiddleTextView& m) { return m.disPlayMode_t() == 1; }},
        {"pattern size dragged", [&] { in.drag(w.pattenSizeSlider, 200); },
         [](const MiddleTextView& m) { return m.isPattern_t() && std::abs(m.patternSize_t() - 200) < 0.1; }},
    };
    // For each case: change, end the step, check that the object followed and the controls agree,
    // then undo to the earlier state and redo to the later one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Edited before(in.mirror);
        const int pushes = in.pushes;
        c.change();
        in.step();
        // A rise in pushes means the mirror's callback ran, so the object was told.
        EXPECT_GT(in.pushes, pushes) << "the object follows";
        EXPECT_TRUE(c.took(in.mirror));
        expectShowsMirror(w, in.mirror);
        const Edited after(in.mirror);
        in.undo.undo();
        // Only one undo is issued, so a change recorded as several steps would leave part of it in
        // place and fail here.
        EXPECT_TRUE(Edited(in.mirror) == before) << "one undo takes the whole action back";
        in.undo.redo();
        EXPECT_TRUE(Edited(in.mirror) == after);
        // The controls are checked again after the redo, so a re-read after undo and redo also has
        // to match.
        expectShowsMirror(w, in.mirror);
    }
}

TEST(TextObjectController, TheThirdColourSliderMovedWithTheFillOffStoresTheUsersValue)
{
    Inspector in;
    // Fill off and one colour, so the drag has to switch on the fill and the gradient mode as well
    // as store the third colour's place.
    in.mirror.setIsFill_t(false);
    in.mirror.setColorMode_t(0);
    in.mirror.setGradientColor3Rep_t(0.5f);
    in.step();
    in.drag(in.w->color3RepButton, 0.8);
    // The test expects the dragged 0.8, not the 0.5 stored before, once fill and gradient mode are
    // on.
    EXPECT_NEAR(in.mirror.gradientColor3Rep_t(), 0.8f, 1e-4) << "read before the fill went on";
    EXPECT_TRUE(in.mirror.isFill_t());
    EXPECT_EQ(in.mirror.colorMode_t(), 2);
    EXPECT_NEAR(in.w->color3RepButton.floatValue(), 0.8f, 1e-4);
}

TEST(TextObjectController, ThePadsNotificationsWriteTheMirror)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    in.mirror.setIsFill_t(false);
    in.mirror.setColorMode_t(0);
    // Radial mode matters: the press on roundRect is read as a gradient centre.
    in.mirror.setIsLiner_t(false); // shows the radial pad
    in.step();
    const Edited before(in.mirror);
    // The expected centre is the point's coordinates over 50, twice the centre's 25: 15 gives 0.3
    // and 35 gives 0.7.
    in.press(w.roundRect, Point(15, 35));
    in.step();
    EXPECT_TRUE(in.mirror.isFill_t());
    EXPECT_EQ(in.mirror.colorMode_t(), 2) << "a centre makes the fill a gradient";
    EXPECT_FLOAT_EQ(in.mirror.xRep_t(), 0.3f);
    EXPECT_FLOAT_EQ(in.mirror.yRep_t(), 0.7f);
    expectShowsMirror(w, in.mirror);
    // One undo takes back the centre together with the fill and colour mode it switched on.
    in.undo.undo();
    EXPECT_TRUE(Edited(in.mirror) == before);

    const struct {
        Point offset;
        float distance, angle;
    } presses[] = {{{40, 0}, 10, 0}, {{7, 0}, 3, 0}, {{-10, 0}, 5, 180}, {{0, -10}, 5, 270}};
    for (const auto& p : presses) {
        in.press(w.shadowAngleAndDistance, Point(25 + p.offset.x, 25 + p.offset.y));
        in.step();
        EXPECT_FLOAT_EQ(in.mirror.distance_t(), p.distance) << p.offset.x << "," << p.offset.y;
        EXPECT_FLOAT_EQ(in.mirror.shadowAngle_t(), p.angle);
        expectShowsMirror(w, in.mirror);
    }
}

TEST(TextObjectController, TheFillModeNoneHidesTheEffectControlsUntilTheNextReread)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // The shadow is on so that the re-read after leaving the no-fill mode has a group to show
    // again.
    in.mirror.setIsShadow_t(true);
    in.step();
    QTest::mouseClick(w.disPlayModeSelectedButton.segmentButton(2), Qt::LeftButton);
    EXPECT_EQ(in.mirror.disPlayMode_t(), 2);
    // In the no-fill mode the fill area holds no view and the sheet button shows the mode's name
    // instead.
    EXPECT_TRUE(w.selectedView.subviews().empty());
    EXPECT_FALSE(w.sheetButton.isHidden());
    EXPECT_EQ(w.sheetButton.stringValue(), "No fill");
    for (platform::View* v : w.hiddenWithoutFill())
        EXPECT_TRUE(v->isHidden());
    EXPECT_FALSE(w.shadowColorButton.isHidden()) << "the wells stay, as the arrangement has it";

    // Choosing image fill brings back the image view, and the re-read shows the shadow group
    // because the mirror's shadow is on, while the glow group stays hidden.
    QTest::mouseClick(w.disPlayModeSelectedButton.segmentButton(1), Qt::LeftButton);
    EXPECT_EQ(w.selectedView.subviews(), std::vector<platform::View*>{&w.imageView});
    EXPECT_FALSE(w.pattenSizeSlider.isHidden());
    EXPECT_TRUE(w.sheetButton.isHidden());
    for (platform::View* v : w.shadowGroup())
        EXPECT_FALSE(v->isHidden()) << "the re-read shows the shadow group again";
    for (platform::View* v : w.glowGroup())
        EXPECT_TRUE(v->isHidden());
}

TEST(TextObjectController, SwitchingToTexturesGivesAnObjectWithoutAnImageTheFirstTexture)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // No image and fill mode 0, so the switch to textures has to choose an image itself.
    in.mirror.setImagePath_t(std::nullopt);
    in.mirror.setDisPlayMode_t(0);
    // The user's images come first, so the switch below is a real change of source.
    in.toc->openFilder();
    EXPECT_FALSE(in.mirror.textMode_t());
    EXPECT_FALSE(w.openButton.isHidden()) << "the add button stays with the user's images";
    in.step();

    in.toc->openTextFilder(&w.textureButton);
    EXPECT_TRUE(in.mirror.textMode_t());
    // The files were written as b, a, c, so a-gold being chosen shows the sort.
    EXPECT_EQ(in.mirror.imagePath_t(), in.texture("a-gold.jpg")) << "the first in name order";
    EXPECT_EQ(in.mirror.disPlayMode_t(), 0) << "the fill mode stays";
    ASSERT_EQ(w.imageSelected.numberOfItems(), 3);
    EXPECT_EQ(w.imageSelected.itemAtIndex(2)._path, in.texture("c-lava.jpg"));
    EXPECT_EQ(w.imageSelected.selectionIndexes(), std::vector<int>{0});
    EXPECT_TRUE(w.openButton.isHidden());
}

TEST(TextObjectController, AReReadSelectsTheMirrorsImageWithoutTellingTheBrowsersDelegate)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // The step that follows lets the re-read select the third texture.
    in.mirror.setImagePath_t(in.texture("c-lava.jpg"));
    in.step();
    EXPECT_EQ(w.imageSelected.selectionIndexes(), std::vector<int>{2});
    const int pushes = in.pushes;
    // The mirror's own push is the only one expected: the selection the re-read makes must not
    // write back through the browser's delegate.
    in.mirror.setImagePath_t(in.texture("b-wood.jpg")); // pushes once, re-reads once
    EXPECT_EQ(in.pushes, pushes + 1) << "the selection set by the re-read wrote nothing back";
    EXPECT_EQ(w.imageSelected.selectionIndexes(), std::vector<int>{1});
    // An explicit re-read selects again and must also write nothing back.
    in.toc->setTextView2(&in.mirror);
    EXPECT_EQ(in.pushes, pushes + 1);

    // The user's own choice does reach the mirror.
    const QModelIndex third = w.imageSelected.native()->model()->index(2, 0);
    // Selecting through the native selection model is the user's path, and that one does reach the
    // mirror.
    w.imageSelected.native()->selectionModel()->select(third, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(in.mirror.imagePath_t(), in.texture("c-lava.jpg"));
}

// The zoom slider stays clear of the browser and the controls beside it in every browser
// arrangement; moving it zooms the browser and is no edit of the object.
TEST(TextObjectController, TheZoomSliderZoomsTheBrowserWhereverItStands)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // The browser's zoom slider, expected to sit in the image view and start at 0.2.
    platform::DoubleSlider& zoom = w.imageSelected.slider();
    EXPECT_EQ(zoom.superview(), &w.imageView);
    EXPECT_DOUBLE_EQ(zoom.doubleValue(), 0.2);
    EXPECT_EQ(w.imageSelected.native()->iconSize(), QSize(48, 48));

    // For one arrangement: the slider is visible, inside the image view and overlaps none of the
    // visible neighbours; hidden neighbours are skipped.
    const auto expectClear = [&](const char* arrangement) {
        SCOPED_TRACE(arrangement);
        EXPECT_FALSE(zoom.isHidden());
        EXPECT_TRUE(platform::rectContainsRect(w.imageView.bounds(), zoom.frame()));
        for (const platform::View* other : std::initializer_list<const platform::View*>{
                 &w.imageSelected, &w.openButton, &w.pattenSizeSlider, &w.textureButton, &w.userImagesButton}) {
            if (!other->isHidden()) {
                EXPECT_FALSE(platform::rectIntersectsRect(zoom.frame(), other->frame()));
            }
        }
    };
    in.mirror.setDisPlayMode_t(1);
    in.step();
    expectClear("textures, re-read");
    in.toc->openFilder();
    in.step();
    expectClear("the user's images");
    in.toc->openTextFilder(&w.textureButton);
    in.step();
    expectClear("textures, chosen");

    // Pushes and the undo state are noted before the drag, so the checks after it show the zoom
    // changed neither the object nor the undo history.
    const int pushes = in.pushes;
    const bool couldUndo = in.undo.canUndo();
    in.drag(zoom, 1);
    EXPECT_DOUBLE_EQ(w.imageSelected.zoomValue(), 1);
    EXPECT_EQ(w.imageSelected.native()->iconSize(), QSize(192, 192));
    in.step();
    EXPECT_EQ(in.pushes, pushes);
    EXPECT_EQ(in.undo.canUndo(), couldUndo);
}

TEST(TextObjectController, TheUsersFilesAndFoldersAreListedOnceInTheOrderChosen)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    const QString single = QDir(root).filePath("single.jpg");
    testsupport::quarterImage(16, 16).save(single, "JPEG");
    const QString folder = QDir(root).filePath("folder");
    QDir().mkpath(QDir(folder).filePath("b-inner"));
    for (const char* name : {"a.jpg", "c.jpg"})
        testsupport::quarterImage(16, 16).save(QDir(folder).filePath(name), "JPEG");

    in.toc->openFilder();
    // Each script is set before the trigger that shows its panel: two picks of one file, the
    // folder twice, then an empty pick as from a cancel.
    in.fakes.presenters.scriptOpenPanel({single, single});
    w.openButton.itemAtIndex(TextObjectWindow::kAddImagesItem)->qAction()->trigger();
    in.fakes.presenters.scriptFolderPanel(folder);
    w.openButton.itemAtIndex(TextObjectWindow::kAddFolderItem)->qAction()->trigger();
    in.fakes.presenters.scriptFolderPanel(folder);
    w.openButton.itemAtIndex(TextObjectWindow::kAddFolderItem)->qAction()->trigger();
    in.fakes.presenters.scriptOpenPanel({});
    w.openButton.itemAtIndex(TextObjectWindow::kAddImagesItem)->qAction()->trigger();
    // The first open panel shown allows picking several files.
    EXPECT_TRUE(in.fakes.presenters.openPanels().front().allowsMultipleSelection);

    // The duplicate file and the second copy of the folder are dropped, and the cancelled pick
    // adds nothing.
    EXPECT_EQ(w.imageSelected.urls(), (QStringList{single, folder}));
    std::vector<QString> items;
    for (int i = 0; i < w.imageSelected.numberOfItems(); ++i)
        items.push_back(w.imageSelected.itemAtIndex(i)._path);
    // A folder contributes its entries in name order, the subfolder b-inner included, after the
    // single file.
    EXPECT_EQ(items, (std::vector<QString>{single, QDir(folder).filePath("a.jpg"), QDir(folder).filePath("b-inner"),
                                           QDir(folder).filePath("c.jpg")}));
    EXPECT_EQ(in.mirror.imagePath_t(), single) << "the first item is chosen";

    // Opening the inspector again for an object with one of these images repeats nothing.
    in.mirror.setImagePath_t(QDir(folder).filePath("c.jpg"));
    // The inspector is opened twice more for the same object, so any duplication would show in the
    // lists below.
    for (int i = 0; i < 2; ++i) {
        in.toc->upTextView2(&in.mirror);
        in.toc->setImec(&in.undo, &in.fonts);
    }
    EXPECT_EQ(w.imageSelected.urls(), (QStringList{single, folder}));
    EXPECT_EQ(w.imageSelected.images().size(), 4u);
    // Index 3 is c.jpg, the mirror's image, in the four-item list.
    EXPECT_EQ(w.imageSelected.selectionIndexes(), std::vector<int>{3});
}

TEST(TextObjectController, TheWindowUndoesWithTheSharedKeysClosesToHiddenAndOpensTheFontPanel)
{
    Inspector in;
    in.toc->showWindow();
    QWidget* host = in.w->window.hostWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    EXPECT_TRUE(in.toc->isWindowVisible());
    // The window is 214 by 632, and moving its origin keeps that size.
    in.toc->setWindowFrameOrigin(Point(30, 40));
    EXPECT_EQ(in.w->window.frame(), platform::Rect(30, 40, 214, 632));
    EXPECT_EQ(in.toc->windowSize(), platform::Size(214, 632));

    host->activateWindow();
    in.drag(in.w->strokeWidthSlider, 12);
    in.step();
    // Ctrl+Z undoes the drag back to the stroke width of 2.2 the mirror had, and Ctrl+Shift+Z
    // redoes it.
    QTest::keyClick(host, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(in.mirror.strokeWidth_t(), 2.2f);
    QTest::keyClick(host, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(in.mirror.strokeWidth_t(), 12, 1e-3);

    const platform::Rect close = in.w->closeButton.frame();
    // The close button's frame counts y from the bottom of the window, while Qt counts from the
    // top, hence the height minus midY.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(int(close.midX()), host->height() - int(close.midY())));
    EXPECT_FALSE(in.toc->isWindowVisible());
    in.toc->showWindow();
    // The host widget from before is visible again, so closing hid the window rather than
    // destroying it.
    EXPECT_TRUE(host->isVisible()) << "the same window comes back";
    in.toc->btnSelectFont();
    EXPECT_EQ(platform::FontPanel::shared().validModes(), 5);
    EXPECT_TRUE(platform::FontPanel::shared().isVisible());
    // The shared panel is hidden so later tests start with it closed.
    platform::FontPanel::shared().orderOut();
}

TEST(TextObjectController, TheFontPanelItOpensSendsItsChangesToTheBindingController)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")))
        GTEST_SKIP() << "DejaVu Serif is not installed";
    platform::FontManager& manager = platform::FontManager::shared();
    // Nobody has asked for the panel's changes yet: the text panel's font button was never pressed.
    const int nobody = 0;
    // A dummy target replaces whatever an earlier test left, so only the controller's own binding
    // can deliver the change below.
    manager.setTarget(&nobody, {});
    auto in = std::make_unique<Inspector>();
    QFont shown(QStringLiteral("DejaVu Sans"));
    shown.setPointSize(44);
    in->mirror.setFont_t(shown);
    in->toc->btnSelectFont();
    EXPECT_EQ(manager.selectedFont(), shown) << "the panel starts on the mirror's font";
    // A new family from the panel reaches the receiver once, keeping the 44-point size of the
    // mirror's font.
    manager.chooseFamily(QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(in->fonts.fonts.size(), 1u);
    EXPECT_EQ(in->fonts.fonts[0].family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(in->fonts.fonts[0].pointSize(), 44);
    platform::FontPanel::shared().orderOut();

    // Destroys the whole inspector while the font panel still has a target.
    in.reset();
    manager.chooseFamily(QStringLiteral("DejaVu Sans")); // reaches no inspector that is gone
}

TEST(TextObjectController, GoingAwayWhileAFieldIsBeingEditedSendsNothing)
{
    Inspector in;
    in.toc->showWindow();
    QWidget* host = in.w->window.hostWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    host->activateWindow();
    QLineEdit* field = in.w->shadowBlurTextField.native();
    // The field has focus and new text but no editingFinished yet.
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    field->setText("30");
    const float blur = in.mirror.blur_t();
    const int pushes = in.pushes;
    // Destroying the controller here may take focus from the field; the test expects that neither
    // the mirror nor the push count changes.
    in.toc.reset();
    EXPECT_EQ(in.mirror.blur_t(), blur) << "the unfinished edit is dropped";
    EXPECT_EQ(in.pushes, pushes);
}

// A drag sends a change at every move, but the user made one change: one undo takes the whole drag
// back, for a slider as for a pad.
TEST(TextObjectController, OneDragOfASliderOrAPadIsOneUndoStep)
{
    Inspector in;
    TextObjectWindow& w = *in.w;
    // Stroke and shadow are switched on before the snapshot, so the drags below change only their
    // values.
    in.mirror.setIsStroke_t(true);
    in.mirror.setStrokeWidth_t(1);
    in.mirror.setIsShadowOrGlow_t(true);
    in.mirror.setIsShadow_t(true);
    in.step();
    const Edited before(in.mirror);
    QSlider* slider = w.strokeWidthSlider.native();
    // The slider is held down across ten moves and then released, as in a real drag, so the ten
    // changes have to form one step.
    slider->setSliderDown(true);
    for (int move = 1; move <= 10; ++move) {
        in.drag(w.strokeWidthSlider, move);
        QCoreApplication::processEvents();
    }
    slider->setSliderDown(false);
    ASSERT_FLOAT_EQ(in.mirror.strokeWidth_t(), 10);
    in.undo.undo();
    EXPECT_TRUE(Edited(in.mirror) == before) << "stroke width " << in.mirror.strokeWidth_t();

    // The shadow pad: a press, ten moves and the release.
    in.step();
    platform::View& pad = w.shadowAngleAndDistance;
    // The pad drag starts 5 to the right of its centre and moves ten times to 40,35.
    w.window.dispatch(Event::mouse(EventType::LeftMouseDown, pad.convertPointTo(Point(30, 25), nullptr)));
    QCoreApplication::processEvents();
    for (int move = 1; move <= 10; ++move) {
        w.window.dispatch(
            Event::mouse(EventType::LeftMouseDragged, pad.convertPointTo(Point(30 + move, 25 + move), nullptr)));
        QCoreApplication::processEvents();
    }
    w.window.dispatch(Event::mouse(EventType::LeftMouseUp, pad.convertPointTo(Point(40, 35), nullptr)));
    in.step();
    // The drag did change the object, so the undo check that follows is not empty.
    ASSERT_FALSE(Edited(in.mirror) == before);
    in.undo.undo();
    EXPECT_TRUE(Edited(in.mirror) == before);
}

// Typing a gradient angle leaves the user's choice of a third colour alone.
TEST(TextObjectController, TypingAGradientAngleKeepsTheThirdColourOff)
{
    Inspector in;
    // The third colour starts off, so the gradient angle can be typed without the third colour
    // switching on.
    in.mirror.setIsHaveColor3_t(false);
    in.step();
    in.type(in.w->linerGradientAngleText, "45");
    in.step();
    EXPECT_EQ(in.mirror.linerGradientAngle_t(), 45);
    EXPECT_FALSE(in.mirror.isHaveColor3_t());
}
