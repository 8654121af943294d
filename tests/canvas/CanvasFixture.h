#pragma once

#include "canvas/AllArgumetView.h"
#include "canvas/BigView.h"
#include "canvas/CanvasExportLink.h"
#include "canvas/CompareTool.h"
#include "canvas/CropShapeView.h"
#include "canvas/CropTool.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeBgView.h"
#include "canvas/ShapeView.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "canvas/TextPanel.h"
#include "canvas/TiltShiftPanel.h"
#include "canvas/TiltShiftTool.h"
#include "canvas/VignetteView.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/MyView.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ProgressIndicator.h"
#include "render/BrowserLists.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/SlideCarrierView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace canvastest {

// What the export fake was asked, in order, on the main thread.
using CallLog = QStringList;

// The effect controller's thumbnail rebuild, held: its preview thread runs this in place of the
// shipped catalogue's thumbnails and waits while the test keeps the gate shut, so a test decides when
// that thread ends. It builds `lists()`.
class HeldRebuild {
public:
    explicit HeldRebuild(IMEffectController& imec) : imec_(imec)
    {
        imec_.setReloadWork([this](const QImage& picture) { return run(picture); });
    }

    void holdGate()
    {
        std::lock_guard lock(mutex_);
        gateOpen_ = false;
    }
    void openGate()
    {
        {
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        changed_.notify_all();
    }
    // Opens the gate and waits for the preview thread; its end is seen at the next poll.
    void finish()
    {
        openGate();
        imec_.waitForReloadImageDate();
    }

    // Three effects after "Original"; no lights or borders.
    static BrowserLists lists()
    {
        BrowserLists built;
        for (const char* name : {"Original", "A", "B", "C"})
            built.effectimages.push_back({QImage(8, 6, QImage::Format_RGB32), QString::fromLatin1(name), "0", "All"});
        return built;
    }

    // Rebuilds run so far, and the size of the picture the last one was given.
    int reloads() const
    {
        std::lock_guard lock(mutex_);
        return reloads_;
    }
    QSize pictureSize() const
    {
        std::lock_guard lock(mutex_);
        return pictureSize_;
    }

private:
    BrowserLists run(const QImage& picture)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return gateOpen_; });
        ++reloads_;
        pictureSize_ = picture.size();
        return lists();
    }

    IMEffectController& imec_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool gateOpen_ = true;
    int reloads_ = 0;
    QSize pictureSize_;
};

// The real text container's objects as a test places and reads them.
class TextObjects {
public:
    explicit TextObjects(AssetCollectionView& acv) : acv_(acv) {}

    // A text object of `lines` lines with `frame` on top of the others, turned by `rotation` degrees
    // about its centre; its index.
    int addObject(const platform::Rect& frame, double rotation = 0, int lines = 1);

    int nodeCount() const { return acv_.nodeCount(); }
    int selectMode() const { return acv_.selectMode(); }
    void setSelectMode(int mode) { acv_.setSelectMode(mode); }
    SlideCarrierView* rootView(int index) const;
    bool isselected(int index) const { return rootView(index)->isselected(); }
    void setIsselected(int index, bool selected) { rootView(index)->setIsselected(selected); }

private:
    AssetCollectionView& acv_;
};

// The export side: a save ends only when the test says how.
class FakeExport : public CanvasExportLink {
public:
    explicit FakeExport(CallLog& log) : log_(log) {}
    void saveToDisk(std::function<void(SaveOutcome)> onEnded) override
    {
        log_ << "saveToDisk";
        pending = std::move(onEnded);
    }
    void endSave(SaveOutcome outcome)
    {
        auto ended = std::move(pending);
        pending = nullptr;
        ended(outcome);
    }
    void setImec(IMEffectController*) override { log_ << "setImec"; }
    void upSizeForOutput(QSize size) override
    {
        log_ << QStringLiteral("upSizeForOutput %1x%2").arg(size.width()).arg(size.height());
        if (onUpSizeForOutput)
            onUpSizeForOutput();
    }
    void senderToPrint(std::function<void()> onRendered) override
    {
        log_ << "senderToPrint";
        if (duringPrint)
            duringPrint();
        onRendered();
    }
    void showSheet(platform::Window*) override { log_ << "showSheet"; }
    bool canShare() const override { return shares; }
    void btnEmail() override { log_ << "btnEmail"; }
    void btnFlickr() override { log_ << "btnFlickr"; }
    void btnFacebook() override { log_ << "btnFacebook"; }
    void btnCSWCancel() override { log_ << "btnCSWCancel"; }

    std::function<void(SaveOutcome)> pending;
    std::function<void()> duringPrint;
    // What a test looks at when an output size arrives.
    std::function<void()> onUpSizeForOutput;
    bool shares = true;

private:
    CallLog& log_;
};

// The canvas of the default metrics (1000 x 650, tool bar 46, header 44, browser 248, panels 110
// high) with every outlet connected, a manual clock and scripted dialogs. Links are connected by
// each test before wake(), so a test can leave a feature out.
class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture();
    ~CanvasFixture() override;

    // Connects every link and the effect controller's browser, as the finished program would.
    void connectAllLinks();
    // Wakes the carrier and the canvas, in the builder's order.
    void wake();

    // Waits for the carrier's decode of a chosen or dropped file and ticks the clock until a poll
    // has handed the result over.
    void finishDecode();
    // Opens a 900 x 600 picture saved into `dir` through the open panel and waits until the canvas
    // has it and its tools are back.
    void openPicture(QTemporaryDir& dir);

    // The fourteen buttons, the tools first, then the four panel buttons.
    std::vector<platform::Button*> allButtons() const;
    // Names of the enabled buttons and of the Edit-menu items that have an action.
    QStringList enabledButtons() const;
    QStringList enabledMenuItems() const;
    // How many of the browser's three tabs and three category buttons (with their menus) are on.
    int enabledBrowserControls() const;
    // The browser cell marked as the selection (-1 for none), and a mark set by hand.
    int markedBrowserCell() const;
    void markBrowserCell(int index);

    platform::ManualClock clock;
    platform::FakePresenters presenters;
    testsupport::NoWorkspace workspace;
    platform::Services services;

    CallLog log;
    FakeExport exporter{log};
    IMEffectController imec{services};
    HeldRebuild rebuild{imec};

    std::unique_ptr<SuperView> canvas;
    platform::View toolview{platform::Rect(0, 0, 1000, 46)};
    platform::View headview{platform::Rect(0, 606, 1000, 44)};
    BrowserView browserview{platform::Rect(752, 46, 248, 560), services};
    DropDownButton kindButtons[3];
    std::unique_ptr<EffectCarriedView> ecview;
    EffectImageView imageview;
    // The text objects' container and its objects.
    AssetCollectionView acv;
    TextObjects text{acv};
    // Crop mode's views, its bar with the ratio menu, and the tool that runs them.
    CropShapeView cropshapeview;
    ShapeBgView shapebgview;
    SizeView sizeview;
    EffectArgumentView eaview{platform::Rect(0, 0, 740, 60)};
    platform::Menu ratiomenu;
    std::unique_ptr<CropTool> crop;
    TextModuleView textargmentview{platform::Rect(0, 0, 740, 110)};
    platform::View tiltshiftargmentview{platform::Rect(0, 0, 740, 100)};
    VignetteView vignetteargmentview{platform::Rect(0, 0, 740, 90)};
    AllArgumetView effectargumentview{platform::Rect(0, 0, 740, 80)};
    ShapeView shapeView;
    platform::View rectView;
    BigView bigView;
    platform::ProgressIndicator ibprogress{platform::Rect(0, 0, 32, 32)};
    platform::Button ibcancel{platform::Rect(0, 0, 80, 26)};
    std::vector<std::unique_ptr<platform::Button>> buttons;
    std::vector<std::unique_ptr<platform::MenuItem>> menuItems;
    // The tilt-shift editor, its panel and its tool: real ones, connected with the links.
    MyView myview;
    std::unique_ptr<TiltShiftPanel> tiltShiftPanel;
    std::unique_ptr<TiltShiftTool> tiltShiftTool;
    // Compare mode, the text panel and the option panels behind the panel buttons.
    std::unique_ptr<CompareTool> compare;
    std::unique_ptr<TextPanel> textPanel;
    std::unique_ptr<OptionPanels> panels;

private:
    QStringList buttonNames_;
};

} // namespace canvastest
