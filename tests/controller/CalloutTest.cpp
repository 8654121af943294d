// The callout of the browser's Note button: where it sits, what it holds, and that a fresh one
// replaces the open one.
#include "SelectionFixture.h"

#include "controller/AttachedWindow.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QPalette>
#include <QTest>

namespace {

class Callout : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        main.setScreenSize({1280, 800});
        main.setContentView(&content);
        content.addSubview(browser.get());
        calloutView.addSubview(&field);
        QPalette palette = field.native()->palette();
        palette.setColor(QPalette::Text, QColor(250, 200, 40));
        field.native()->setPalette(palette);
        controller->setCalloutOutlets(&calloutView, &field);
    }
    void TearDown() override
    {
        controller->setCalloutOutlets(nullptr, nullptr);
        browser->removeFromSuperview();
        main.setContentView(nullptr);
        SelectionFixture::TearDown();
    }

    platform::Window main{platform::Rect(100, 50, 1000, 650)};
    platform::View content{platform::Rect(0, 0, 1000, 650)};
    platform::View calloutView{platform::Rect(0, 0, 220, 28)};
    platform::TextField field{platform::Rect(0, 0, 220, 28)};
};

} // namespace

TEST_F(Callout, HangsBelowAPointNearTheMainWindowsTopRightHoldingTheTextField)
{
    EXPECT_EQ(controller->attachedWindow(), nullptr);
    controller->btnChooseKind();
    AttachedWindow* callout = controller->attachedWindow();
    ASSERT_NE(callout, nullptr);
    // The point: 100 in from the right and the top edge; the arrow's tip 5 below it.
    EXPECT_EQ(callout->arrowTip(), platform::Point(1000, 595));
    EXPECT_EQ(callout->side(), 1);
    const platform::Rect frame = callout->frame();
    EXPECT_DOUBLE_EQ(frame.maxY(), 595) << "the bubble hangs from the tip";
    EXPECT_DOUBLE_EQ(frame.midX(), 1000) << "centred under it";
    EXPECT_EQ(calloutView.window(), callout);
    EXPECT_EQ(field.stringValue(), QStringLiteral("Your text goes here..."));
    EXPECT_EQ(callout->borderColor(), QColor(250, 200, 40)) << "the text field's colour";
    ASSERT_NE(callout->hostWidget(), nullptr);
    EXPECT_TRUE(callout->hostWidget()->isVisible());

    // Escape in its field hides it; the button shows a fresh one with the same content.
    QTest::keyClick(field.native(), Qt::Key_Escape);
    EXPECT_FALSE(callout->hostWidget()->isVisible());
    field.setStringValue(QStringLiteral("typed"));
    controller->btnChooseKind();
    ASSERT_NE(controller->attachedWindow(), nullptr);
    EXPECT_TRUE(controller->attachedWindow()->hostWidget()->isVisible());
    EXPECT_EQ(calloutView.window(), controller->attachedWindow());
    EXPECT_EQ(field.stringValue(), QStringLiteral("Your text goes here..."));
}

TEST_F(Callout, KeepsToTheScreenWithItsArrowOnThePoint)
{
    // The point 70 points from the screen's right edge, less than half the bubble's width.
    main.setFrameOrigin({310, 50});
    controller->btnChooseKind();
    AttachedWindow* callout = controller->attachedWindow();
    ASSERT_NE(callout, nullptr);
    EXPECT_DOUBLE_EQ(callout->frame().maxX(), 1280);
    EXPECT_EQ(callout->arrowTip(), platform::Point(1210, 595));
}

TEST_F(Callout, WithoutContentOrWindowNothingShows)
{
    controller->setCalloutOutlets(nullptr, nullptr);
    controller->btnChooseKind();
    EXPECT_EQ(controller->attachedWindow(), nullptr);
}
