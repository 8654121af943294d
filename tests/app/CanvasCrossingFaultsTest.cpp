// Faults where the canvas's tools meet, each through the real object graph: a double click that opened
// a file under compare mode or an open panel, a crop that moved a turned text object, the tilt-shift
// panel leaving text over its editor and selected behind it, and the vignette's preview dropping a
// committed tilt-shift, and a turn or mirror of the picture that left text objects where they were.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/CanvasInterface.h"
#include "canvas/CropInterface.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/ShapeView.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "canvas/TiltShiftPanel.h"
#include "canvas/VignetteView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/MyView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/HostWidget.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::Point;
using platform::Rect;

class CanvasCrossingFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::makeTempFolder(dir);
        ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
        e = ui->editor.get();
        const QString file = folder + "/photo.png";
        ASSERT_TRUE(testsupport::colourImage(480, 360).save(file));
        fakes.presenters.scriptOpenPanel({file});
        press(e->canvas->btnload);
        settle();
        ASSERT_TRUE(e->ecview->isloadimage());
    }

    template <class Control> static void press(Control* control)
    {
        ASSERT_TRUE(control->isEnabled());
        control->action()(control);
    }
    void settle()
    {
        for (int i = 0; i < 3000 && (i < 10 || e->canvas->isLoading()); ++i) {
            fakes.clock.advance(0.1);
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
    }
    void mouse(QEvent::Type type, Point at)
    {
        const QPointF local(at.x, defaultMetrics.windowHeight - at.y);
        QMouseEvent event(type, local, ui->host->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(++mouseTime);
        QApplication::sendEvent(ui->host, &event);
    }
    void click(Point at)
    {
        mouseTime += 5000;
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    Point pictureSpot() const
    {
        const Rect r = e->ecview->convertRectTo(e->ecview->bounds(), nullptr);
        return {r.minX() + r.width() * 0.1, r.minY() + r.height() * 0.1};
    }
    SlideCarrierView* object(int i) const { return e->acv->nodes()[std::size_t(i)]->rootView(); }
    // The object's centre in the text layer, which lies over the picture.
    Point centre(int i) const
    {
        const platform::Size s = object(i)->bounds().size;
        return object(i)->pointToSuperview({s.width / 2, s.height / 2});
    }
    void addText()
    {
        press(e->canvas->btnText);
        press(e->textargmentview->btnaddtext());
        press(e->textargmentview->btnok());
    }

    shellfakes::Services fakes;
    QTemporaryDir dir;
    QString folder;
    qulonglong mouseTime = 1000;
    std::unique_ptr<MainInterface> ui;
    EditorInterface* e = nullptr;
};

// The Open tool is off in compare mode and while a panel is open, and so is the double click: it
// would leave the old picture drawn over the new one, or the panel gone without OK or Cancel.
TEST_F(CanvasCrossingFaults, ADoubleClickOnThePictureOpensNothingWhereOpenIsOff)
{
    e->imec->setIsChanges(false);
    const auto doubleClick = [this] {
        click(pictureSpot());
        mouse(QEvent::MouseButtonPress, pictureSpot());
        mouse(QEvent::MouseButtonRelease, pictureSpot());
        settle();
    };

    press(e->canvas->btncontrast);
    settle();
    ASSERT_TRUE(e->canvas->isContrast());
    ASSERT_FALSE(e->canvas->btnload->isEnabled());
    doubleClick();
    EXPECT_EQ(fakes.presenters.openPanels().size(), 1u) << "only the first picture's";
    EXPECT_TRUE(e->canvas->isContrast());
    press(e->canvas->btncontrast);
    settle();

    press(e->canvas->btnVignette);
    platform::DoubleSlider* radius = e->vignetteargmentview->slidervignettradius;
    radius->setDoubleValue(radius->minValue());
    radius->action()(radius);
    doubleClick();
    EXPECT_EQ(fakes.presenters.openPanels().size(), 1u) << "only the first picture's";
    EXPECT_TRUE(fakes.presenters.alerts().empty());
    EXPECT_EQ(e->canvas->nviewstate(), viewstate::vignette);
    EXPECT_FALSE(e->vignetteargmentview->isHidden());
}

// Confirming a crop keeps each text object's centre at its place in the picture, whatever its angle.
TEST_F(CanvasCrossingFaults, ConfirmingACropKeepsATurnedTextObjectsCentre)
{
    for (const double angle : {0.0, 30.0, 90.0, 217.0}) {
        SCOPED_TRACE(angle);
        addText();
        const int i = e->acv->nodeCount() - 1;
        object(i)->setFrameCenterRotation(angle);
        // The centre's place in the picture as crop mode shows it, the whole file.
        press(e->canvas->btncrop);
        const platform::Size before = e->ecview->frame().size;
        const Point c = centre(i);
        const Point fraction{c.x / before.width, c.y / before.height};

        press(e->cropParts->eaview->ibok());
        const platform::Size after = e->ecview->frame().size;
        ASSERT_NE(after, before);
        EXPECT_NEAR(centre(i).x, fraction.x * after.width, 0.5);
        EXPECT_NEAR(centre(i).y, fraction.y * after.height, 0.5);
        EXPECT_DOUBLE_EQ(object(i)->frameCenterRotation(), angle);
    }
}

// The tilt-shift editor takes the picture's place: text objects are hidden and deselected, as the other
// panels deselect them, and come back unselected.
TEST_F(CanvasCrossingFaults, TheTiltShiftPanelHidesAndDeselectsTextObjects)
{
    addText();
    click(e->acv->convertPointTo(centre(0), nullptr));
    ASSERT_TRUE(object(0)->isselected());
    ASSERT_EQ(e->canvas->inde(), 0);

    press(e->canvas->btnTilfShift);
    EXPECT_TRUE(object(0)->isHidden());
    EXPECT_FALSE(object(0)->isselected());
    EXPECT_EQ(e->canvas->inde(), -1);
    EXPECT_TRUE(e->canvasParts->shapeView->isHidden());

    press(e->tiltShiftPanel->okButton());
    EXPECT_FALSE(object(0)->isHidden());
    EXPECT_FALSE(object(0)->isselected()) << "the Text tool would edit it unseen";
    EXPECT_EQ(e->canvas->inde(), -1);
}

// The vignette's preview runs every stage of the picture but the border: a committed tilt-shift stays.
TEST_F(CanvasCrossingFaults, TheVignettePreviewKeepsACommittedTiltShift)
{
    const QImage plain = e->imageview->image();
    press(e->canvas->btnTilfShift);
    press(e->tiltShiftPanel->okButton());
    const QImage tilted = e->imageview->image();
    ASSERT_NE(tilted, plain) << "the tilt-shift shows";

    press(e->canvas->btnVignette);
    ASSERT_TRUE(e->imec->dicnewargument().enableargvignette);
    press(e->vignetteargmentview->btnenablevignette);
    ASSERT_FALSE(e->imec->dicnewargument().enableargvignette);
    EXPECT_EQ(e->imageview->image(), tilted);
    press(e->vignetteargmentview->btncancel);
    EXPECT_EQ(e->imageview->image(), tilted);
}

// Turning and mirroring the picture carry every text object with it: its centre keeps its place in the
// picture and its slant turns along, so an object near an edge is still on the turned picture (where a
// click and a save find it), and four turns bring everything back.
TEST_F(CanvasCrossingFaults, TurningAndMirroringThePictureCarryTheTextObjects)
{
    // Near the left, right, bottom and top edges, the second one slanted.
    const std::vector<Point> places{{0.08, 0.5}, {0.92, 0.4}, {0.5, 0.1}, {0.3, 0.9}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        addText();
        const platform::Size size = object(int(i))->bounds().size;
        const platform::Size layer = e->acv->frame().size;
        object(int(i))->setFrameOrigin(
            {places[i].x * layer.width - size.width / 2, places[i].y * layer.height - size.height / 2});
    }
    object(1)->setFrameCenterRotation(30);
    const auto fractions = [this] {
        std::vector<Point> f;
        const platform::Size layer = e->acv->frame().size;
        for (int i = 0; i < e->acv->nodeCount(); ++i)
            f.push_back({centre(i).x / layer.width, centre(i).y / layer.height});
        return f;
    };
    const auto angles = [this] {
        std::vector<double> a;
        for (int i = 0; i < e->acv->nodeCount(); ++i)
            a.push_back(object(i)->frameCenterRotation());
        return a;
    };
    const auto expectFollowed = [&](const std::vector<Point>& want, const std::vector<double>& wantAngles) {
        const std::vector<Point> got = fractions();
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, want[i].x, 0.01);
            EXPECT_NEAR(got[i].y, want[i].y, 0.01);
            EXPECT_NEAR(std::fmod(object(int(i))->frameCenterRotation() - wantAngles[i] + 720, 360), 0, 1e-6);
            // The centre lies on the picture, where a press reaches it.
            EXPECT_TRUE(platform::pointInRect(centre(int(i)), e->acv->bounds()));
        }
    };
    const std::vector<Point> start = fractions();
    const std::vector<double> startAngles = angles();

    std::vector<Point> want = start;
    std::vector<double> wantAngles = startAngles;
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(turn);
        press(e->canvas->btnrotation);
        for (std::size_t i = 0; i < want.size(); ++i) {
            want[i] = {1 - want[i].y, want[i].x}; // a quarter turn anticlockwise
            wantAngles[i] += 90;
        }
        expectFollowed(want, wantAngles);
    }
    expectFollowed(start, startAngles);

    // Top and bottom swap; the letters keep reading forwards, their slant mirrors.
    press(e->canvas->btnflip);
    for (std::size_t i = 0; i < want.size(); ++i) {
        want[i].y = 1 - want[i].y;
        wantAngles[i] = -wantAngles[i];
    }
    expectFollowed(want, wantAngles);
    // Under one mirror a turn shows clockwise on screen.
    press(e->canvas->btnrotation);
    for (std::size_t i = 0; i < want.size(); ++i) {
        want[i] = {want[i].y, 1 - want[i].x};
        wantAngles[i] -= 90;
    }
    expectFollowed(want, wantAngles);
    press(e->canvas->btnflop);
    for (std::size_t i = 0; i < want.size(); ++i) {
        want[i].x = 1 - want[i].x;
        wantAngles[i] = -wantAngles[i];
    }
    expectFollowed(want, wantAngles);
}

} // namespace
