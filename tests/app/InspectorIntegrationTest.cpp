// The text inspector in the object graph the builder makes: the text panel's Inspector button opens
// it beside the main window on the selected text object, its controls change that object, and the
// Edit menu's undo takes a change back.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "controller/IMEffectController.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/TextObjectController.h"
#include "text/TextObjectWindow.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

TEST(InspectorIntegration, TheInspectorButtonOpensItBesideTheMainWindowOnTheSelectedText)
{
    shellfakes::Services fakes;
    QTemporaryDir dir;
    const QString folder = testsupport::makeTempFolder(dir);
    auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    EditorInterface& e = *ui->editor;
    const QString photo = folder + "/photo.png";
    ASSERT_TRUE(testsupport::colourImage(400, 300).save(photo));
    fakes.presenters.scriptOpenPanel({photo});
    e.canvas->btnload->action()(e.canvas->btnload);
    QElapsedTimer waited;
    waited.start();
    while (e.canvas->isLoading() && waited.elapsed() < 60000) {
        fakes.clock.advance(0.1);
        QThread::msleep(2);
    }
    ASSERT_FALSE(e.canvas->isLoading());

    platform::Button* inspector = e.textargmentview->btninspector();
    EXPECT_TRUE(inspector->isEnabled()) << "the builder gives the controller its inspector";
    e.textargmentview->btnaddtext()->action()(e.textargmentview->btnaddtext());
    inspector->action()(inspector);
    auto* toc = e.imec->toc();
    ASSERT_NE(toc, nullptr);
    EXPECT_TRUE(toc->isWindowVisible());
    // Its left side on the main window's right side, or as near as the screen allows (the window
    // system may shift a window by its frame).
    const platform::Window& mainWindow = *e.canvas->window();
    const platform::Rect beside = toc->window().window.frame();
    EXPECT_NEAR(beside.minX(), std::min(mainWindow.frame().maxX(), mainWindow.screenSize().width - beside.size.width),
                4);

    SlideCarrierView& object = *e.imec->getSelectTextNodeView()->rootView();
    const float widthBefore = object.style_t().strokeWidth_t;
    TextObjectWindow& w = toc->window();
    w.strokeWidthSlider.native()->setValue(
        platform::DoubleSlider::positionFor(9, w.strokeWidthSlider.minValue(), w.strokeWidthSlider.maxValue()));
    EXPECT_NEAR(object.style_t().strokeWidth_t, 9, 1e-3) << "the control changes the object itself";
    EXPECT_TRUE(object.style_t().isStroke_t);
    e.imec->undoManager()->closeStep();
    e.imec->undoManager()->undo();
    EXPECT_FLOAT_EQ(object.style_t().strokeWidth_t, widthBefore);
    EXPECT_FLOAT_EQ(w.strokeWidthSlider.floatValue(), widthBefore) << "the inspector follows the undo";
}
