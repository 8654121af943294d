/*
 * Builds a bare canvas with plain views for the browser and both bars, attaches the tool bar and
 * Edit menu from makeCanvasInterface, wakes the carrier and then the canvas, and checks the result
 * before any picture is open. The checks cover the button layout and images, which controls start
 * enabled, the Select All Text shortcut, where the progress indicator sits, and that Open reaches
 * the open panel.
 */
#include "canvas/CanvasInterface.h"

#include "canvas/SuperView.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressIndicator.h"
#include "support/TestSupport.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

TEST(CanvasInterface, BuildsTheToolBarAndTheEditMenuOfTheCanvas)
{
    platform::ManualClock clock;
    // Whatever text the presenters hand this callback is recorded as a non-fatal test failure, so
    // the test fails on any call that reaches it.
    platform::FakePresenters presenters([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    testsupport::NoWorkspace desktop;
    platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, desktop);
    platform::View toolview(platform::Rect(0, 0, 1000, 46));
    platform::View browserview(platform::Rect(752, 46, 248, 560));
    platform::View headview(platform::Rect(0, 606, 1000, 44));
    EffectCarriedView ecview(platform::Rect(0, 0, 100, 100), presenters);
    EffectImageView imageview;
    ecview.setImageview(&imageview);

    SuperView canvas(platform::Rect(0, 0, 1000, 650), services);
    // makeCanvasInterface is given the same 1000 x 46 size as toolview; the canvas uses the
    // default 1000 x 650 metrics.
    auto parts = makeCanvasInterface({1000, 46});
    canvas.toolview = &toolview;
    canvas.browserview = &browserview;
    canvas.headview = &headview;
    canvas.ecview = &ecview;
    canvas.addSubview(&ecview);
    // The outlets are set before connecting, and both awakeFromNib calls come after it, carrier
    // first, in the order the fixture's wake() follows.
    connectCanvasInterface(*parts, canvas, &toolview);
    ecview.awakeFromNib();
    canvas.awakeFromNib();

    // Fourteen buttons inside the tool bar, side by side.
    ASSERT_EQ(parts->buttons.size(), 14u);
    // Each button must start at or right of the previous button's right edge, so the fourteen run
    // left to right without overlapping.
    double right = 0;
    for (const auto& button : parts->buttons) {
        EXPECT_EQ(button->superview(), &toolview);
        EXPECT_TRUE(platform::rectContainsRect(toolview.bounds(), button->frame()));
        EXPECT_GE(button->frame().minX(), right);
        right = button->frame().maxX();
        EXPECT_FALSE(button->image().isNull());
    }
    // Before a picture only Open works; every Edit item waits for the tools.
    EXPECT_EQ(canvas.btnload, parts->buttons.front().get());
    for (const auto& button : parts->buttons)
        EXPECT_EQ(button->isEnabled(), button.get() == canvas.btnload);
    // Select All Text comes last and works whatever the tools do.
    ASSERT_EQ(parts->editMenu->numberOfItems(), 10);
    for (platform::MenuItem* item : parts->editMenu->itemArray())
        EXPECT_EQ(item->isEnabled(), item->title() == "Select All Text") << item->title().toStdString();
    const platform::MenuItem* selectAll = parts->editMenu->itemArray().back();
    // The shortcut is read from the menu item's underlying QAction.
    EXPECT_EQ(selectAll->qAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    // The canvas's progress outlet must point at the indicator the parts own, and connecting must
    // have placed that indicator inside the canvas.
    EXPECT_EQ(canvas.ibprogress, parts->ibprogress.get());
    EXPECT_EQ(parts->ibprogress->superview(), &canvas);

    // The Open button runs the open panel.
    presenters.scriptOpenPanel({});
    // The action is called directly with the button as its sender, after the open panel is
    // scripted; only the number of panels shown is checked.
    canvas.btnload->action()(canvas.btnload);
    EXPECT_EQ(presenters.openPanels().size(), 1u);
}

} // namespace
