#pragma once

#include "controller/RenderFixture.h"

#include "platform/io/ImageIO.h"
#include "platform/services/Clock.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "render/SaveJob.h"
#include "sharing/ExportWindowController.h"
#include "sharing/PrintPresenter.h"
#include "sharing/PrintView.h"
#include "sharing/QualityView.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <functional>
#include <optional>

// The print panel, cancelled: it notes the picture the printing view was given to print.
class ExportPrintPanel : public PrintPresenter {
public:
    const PrintView* view = nullptr;
    std::vector<QImage> printed;
    // Runs as the print panel comes up.
    std::function<void()> onPanel;
    bool runPrintPanel(QPrinter&) override
    {
        printed.push_back(view->img());
        if (onPanel)
            onPanel();
        return false;
    }
};

// The real carrier, effect controller and catalogue of the render fixture under the export
// controller, with a manual clock for the save poll and a 300 x 200 picture opened from a file.
class ExportFixture : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        services = std::make_unique<platform::Services>(platform::UserDefaults::standard(),
                                                        platform::NotificationCenter::defaultCenter(), clock,
                                                        presenters, workspace);
        ewc = std::make_unique<ExportWindowController>(*services);
        ewc->setImec(controller.get());
        printer.view = &printview;
        ewc->printview = &printview;
        ewc->qualityview = &quality;
        chooseFormat(imageformat::png);
        ewc->awakeFromNib();
        const QString path = root + "/photo.png";
        ASSERT_TRUE(platform::writePNG(testsupport::cornerImage(300, 200), path));
        openThroughPanel(path);
        ASSERT_TRUE(carrier->isloadimage());
        ewc->upSizeForOutput({300, 200});
        controller->setIsChanges(true);
        canvas.calls.clear();
    }

    void TearDown() override
    {
        ewc.reset();
        RenderFixture::TearDown();
    }

    // Starts a save into `path` and returns how it ended, running the poll until it has. `inPanel`
    // runs while the panel is up, `whileSaving` once the save thread has started.
    SaveOutcome save(const QString& path, std::function<void()> whileSaving = {}, std::function<void()> inPanel = {})
    {
        std::optional<SaveOutcome> outcome;
        presenters.scriptSavePanel(path, std::move(inPanel));
        ewc->saveToDisk([&](SaveOutcome o) { outcome = o; });
        if (whileSaving)
            whileSaving();
        finish();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(SaveOutcome::Cancelled);
    }

    // Moves the manual clock on by `period` while `running` says a job runs (a minute at the most).
    void pollWhile(const std::function<bool()>& running, double period)
    {
        QElapsedTimer waited;
        waited.start();
        while (running() && waited.elapsed() < 60000) {
            QThread::msleep(2);
            clock.advance(period);
        }
        ASSERT_FALSE(running());
    }

    void finish()
    {
        pollWhile([&] { return ewc->isSaving(); }, 0.3);
    }

    // Runs the print's poll until its render has ended and the panel has run.
    void finishPrint()
    {
        pollWhile([&] { return ewc->isRenderingPrint(); }, ExportWindowController::PrintPollSeconds);
    }

    void chooseCustom(const QString& width)
    {
        ewc->ibmatrix->button(1)->click();
        ewc->ibwidth->setText(width);
        emit ewc->ibwidth->textEdited(width);
    }

    // The user's choice in the save panel's format pop-up.
    void chooseFormat(int format)
    {
        quality.popFormat->setCurrentIndex(format);
        emit quality.popFormat->activated(format);
    }

    static QImage readBack(const QString& path) { return platform::readImageFile(path).image; }

    platform::ManualClock clock;
    testsupport::NoWorkspace workspace;
    std::unique_ptr<platform::Services> services;
    ExportPrintPanel printer;
    PrintView printview{printer};
    QualityView quality;
    std::unique_ptr<ExportWindowController> ewc;
};
