/*
 * Builds, for each test, a temporary resources folder holding a generated effects catalogue, a
 * generated lights-and-borders catalogue and small solid-colour pictures. It points the platform's
 * resources at that folder, then wires the catalogue, carrier view, image view, browser and three
 * category buttons to one controller drawn on a recording canvas. SetUp writes the files before
 * build() reads them, so a test that rewrites the catalogue must call build() again. TearDown
 * drops the controller before it lifts the override and clears the shared texture cache. load()
 * takes a picture through the controller's clearing, background rebuild and finishing steps, and
 * the other helpers read back which cells are marked and which catalogue records are selected.
 */
#pragma once

#include "FakeCanvas.h"

#include "controller/IMEffectController.h"
#include "effects/BrowserEffectImageView.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "effects/BrowserView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "modal/TextureCache.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/UserDefaults.h"
#include "render/EffectData.h"
#include "support/CatalogueXml.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// A generated catalogue in a resources folder of the test's own, the real carrier, controller and
// browser over a recording canvas.
//
// Effects: 0 "Alpha" (K1: negate, then a step that fails), 1 "Dark" (K2, darkens), 2 "Gamma" (K1,
// negate). Lights: 0 "L03" with its thumbnail file, 1 "L07" whose thumbnail is missing (both "Glow").
// Borders: 2 "Plain" (rule "0", "Simple"), 3 "Nine" (nine-piece, "Film").
class SelectionFixture : public ::testing::Test {
protected:
    // Step code used by Alpha's first step and by Gamma's only step; the rebuild tests expect
    // Alpha's thumbnail to be the base with its colours inverted.
    static constexpr int kNegate = 115;
    // The list then shows one row of cells at a time, so the second row needs a scroll.
    static constexpr double kBrowserHeight = BrowserView::kTabHeight + 110 + BrowserEffectItemView::kHeight;

    // The order matters: build() asserts that the new EffectData sees three effects, so the
    // catalogue, every picture and the resources override must be in place before it runs.
    void SetUp() override
    {
        // dir owns the folder and its lifetime; root is the path that every write helper prefixes.
        root = testsupport::makeTempFolder(dir);
        writeCatalogue(lightsAndBordersXml(true));
        writePicture("Original.png", QColor(10, 20, 30));
        writePicture("lighttexture03.jpg", QColor(200, 180, 40));
        writePicture("lighttexture07.jpg", QColor(200, 180, 40));
        // Only light 03 gets a thumbnail file, so L07's thumbnail stays missing while its own
        // texture file still exists.
        writePicture("lighttexture03_thumb.jpg", QColor(250, 250, 0));
        // Plain (rule "0") is expected to show frame0_thumb's green; Nine has no thumbnail file
        // and is expected to show frame9 scaled, hence blue.
        writePicture("frame0.png", QColor(255, 0, 0));
        writePicture("frame0_thumb.png", QColor(0, 255, 0));
        writePicture("frame9.png", QColor(0, 0, 255));
        platform::setResourcesOverride(root);
        // Cleared so that textures decoded by an earlier test are not reused with this test's
        // files.
        TextureCache::shared().clear();
        // As every launch writes them.
        fakes.services.defaults().setInteger(120, BrowserEffectImageView::BrowseImageWidth);
        // Together with the width above, 120 by 94 is the size RebuildTest expects for every
        // generated effect thumbnail.
        fakes.services.defaults().setInteger(94, BrowserEffectImageView::BrowseImageHeight);
        build();
    }

    void TearDown() override
    {
        // Reset while the carrier, browser and buttons it was given still exist, and before the
        // override and the shared cache are cleared.
        controller.reset();
        platform::setResourcesOverride(QString());
        TextureCache::shared().clear();
    }

    // The object graph over the catalogue files as they are now.
    void build()
    {
        // Reset first, because the controller holds a reference to *catalogue, which the next line
        // replaces.
        controller.reset();
        catalogue = std::make_unique<EffectData>();
        // Stops the test at once if the catalogue did not yield the three effects written by
        // effectsXml.
        ASSERT_EQ(catalogue->effectarray().size(), 3u);
        carrier = std::make_unique<EffectCarriedView>(platform::Rect(0, 0, 400, 300), presenters);
        imageview = std::make_unique<EffectImageView>();
        // The carrier and the canvas point at each other: the canvas holds the carrier, and the
        // carrier's superview is the canvas.
        carrier->setImageview(imageview.get());
        canvas.setCarrier(carrier.get());
        carrier->setSuperView(&canvas);
        // The height from kBrowserHeight leaves one row of cells visible, which the scrolling
        // tests rely on.
        browser = std::make_unique<BrowserView>(platform::Rect(0, 0, 248, kBrowserHeight), fakes);
        for (auto& button : kindButtons)
            button = std::make_unique<DropDownButton>();
        controller = std::make_unique<IMEffectController>(*catalogue, TextureCache::shared(), fakes);
        controller->setEcview(carrier.get());
        controller->setSuperview(&canvas);
        controller->setBrowserView(browser.get());
        // The buttons are passed in tab order (effects, lights, borders), so tests can index
        // kindButtons by the tab number that nmodel() reports.
        controller->setKindButtons(kindButtons[0].get(), kindButtons[1].get(), kindButtons[2].get());
        // Woken only once every outlet above is set.
        carrier->awakeFromNib();
        controller->awakeFromNib();
        // Canvas calls from construction are dropped so that renders() counts only what a test
        // causes.
        canvas.calls.clear();
    }

    // A load as the carrier and the canvas run it: cleared on the main thread, the lists built on the
    // preview thread, then shown on the main thread.
    void load(const QImage& picture)
    {
        // The canvas and the carrier see the new picture size and crop first, then the controller
        // drops its selection state before the rebuild.
        canvas.updateViewFromLoadImage({double(picture.width()), double(picture.height())});
        carrier->updateCropSizeImage(picture);
        controller->renderSelectionChange();
        controller->clearAllData();
        controller->removeSelectState();
        // The rebuild polls on the services' clock, moved here until the lists have come.
        bool ended = false;
        // The rebuild receives a copy of the carrier's current image; the callback only sets the
        // flag that the loop below polls.
        controller->startReloadImageDate(carrier->currentimage().copy(), [&ended] { ended = true; });
        QElapsedTimer waited;
        waited.start();
        // Waits up to 60 seconds of real time. Each 2 ms pass moves the fake clock on by 0.5, so
        // the rebuild's timed polling advances without real waiting.
        while (!ended && waited.elapsed() < 60000) {
            QThread::msleep(2);
            fakes.clock.advance(0.5);
        }
        // A timeout fails the test here, before a half-built list could be shown.
        ASSERT_TRUE(ended);
        // The lists are shown on the main thread, and the canvas calls this makes are dropped.
        controller->reloadImageFinish();
        canvas.calls.clear();
    }

    EffectsViewController& evc() { return *browser->getEvc(); }
    BrowserEffectItemView* cell(int i) { return evc().itemAtIndex(i); }
    // A click is the selection notification posted with the cell as its object; clickObject lets a
    // test post it with an object that is not a cell.
    void click(int i) { clickObject(cell(i)); }
    void clickObject(const void* object)
    {
        fakes.services.notifications().postNotification(BrowserEffectItemView::UPDTESELECTITEMVIEW, object);
    }
    // Counts canvas calls with exactly this text; build(), load() and the tests clear the record,
    // so each count starts from their last clear.
    int renders() const { return int(canvas.calls.count("updateCompareImageState:NO")); }

    QStringList shownNames()
    {
        QStringList names;
        for (const BrowserItem& item : evc().images())
            names << item.browse_name;
        return names;
    }
    // Each marked cell must also have its layer shown; a cell that is marked without its layer
    // fails the expectation, tagged with its index, and is still reported.
    std::vector<int> markedCells()
    {
        std::vector<int> marked;
        for (int i = 0; i < evc().count(); ++i) {
            if (cell(i)->isselect()) {
                EXPECT_TRUE(cell(i)->isLayerShown()) << i;
                marked.push_back(i);
            }
        }
        return marked;
    }
    // An effect counts as selected by the flag on its last step.
    std::vector<int> selectedEffects()
    {
        std::vector<int> selected;
        for (std::size_t i = 0; i < catalogue->effectarray().size(); ++i) {
            if (catalogue->effectarray()[i].back()->isSelected())
                selected.push_back(int(i));
        }
        return selected;
    }
    // Indices run over lights and borders together, so with both lights present the borders are
    // records 2 and 3.
    std::vector<int> selectedRecords()
    {
        std::vector<int> selected;
        for (std::size_t i = 0; i < catalogue->lightandborderarray().size(); ++i) {
            if (catalogue->lightandborderarray()[i]->isSelected())
                selected.push_back(int(i));
        }
        return selected;
    }

    // The effects file never changes; only the lights-and-borders file varies, which lets a test
    // rewrite it and call build() again.
    void writeCatalogue(const QByteArray& lightsAndBorders)
    {
        writeFile("zentroeffect.xml", effectsXml());
        writeFile("zentrolightborder.xml", lightsAndBorders);
    }
    void writePicture(const QString& name, const QColor& colour)
    {
        // Every picture is 40 by 30; the rebuild test expects the Original cell to keep exactly
        // that size.
        QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(root + "/" + name));
    }
    void writeFile(const QString& name, const QByteArray& data) { testsupport::writeFile(root + "/" + name, data); }

    // type is passed as both of the first two arguments; radius stays "0" except for Dark's "-15".
    static QByteArray step(const char* type, int code, const char* kind, const char* radius = "0")
    {
        return cataloguexml::effectStep(type, type, code,
                                        QByteArray("xmlimchannel=\"19\" xmlradius=\"") + radius +
                                            "\" xmlsigma=\"0\" xmlbrightness=\"0\" xmlcontrast=\"0\" xmlnenum=\"1\" "
                                            "xmlimboolval1=\"0\" xmlimboolval2=\"0\" xmlkind=\"" +
                                            kind + "\"");
    }
    static QByteArray effectsXml()
    {
        // Alpha's second step uses code 9999, the failing step, so its thumbnail is expected to
        // stay at the first step's result.
        return "<?xml version=\"1.0\"?><effects><effect>" + step("Alpha", kNegate, "K1") + step("Alpha", 9999, "K1") +
               "</effect><effect>" + step("Dark", 21, "K2", "-15") + "</effect><effect>" +
               step("Gamma", kNegate, "K1") + "</effect></effects>";
    }
    // Without borders, the file lists only the two lights, so lightandborderarray has two records;
    // RandomTest uses this to check that no border is picked.
    static QByteArray lightsAndBordersXml(bool withBorders)
    {
        using namespace cataloguexml;
        // Both lights share these arguments and therefore the Glow kind.
        const QByteArray lightArguments = "xmlnenum=\"45\" xmlkind=\"Glow\"";
        QByteArray groups = group("Lights", light("L03", "/lighttexture03.jpg", lightArguments) +
                                                light("L07", "/lighttexture07.jpg", lightArguments));
        if (withBorders)
            groups += group("Borders", border("Plain", "/frame0.png", "xmlnenum=\"40\" xmlkind=\"Simple\"", "0") +
                                           border("Nine", "/frame9.png", "xmlnenum=\"40\" xmlkind=\"Film\"", "1"));
        return lightsAndBorders(groups);
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
    QString root;
    // Supplies the defaults, the notifications the clicks post and the clock that load() advances.
    testsupport::FakeServices fakes;
    platform::FakePresenters presenters;
    FakeCanvas canvas;
    std::unique_ptr<EffectData> catalogue;
    std::unique_ptr<EffectCarriedView> carrier;
    std::unique_ptr<EffectImageView> imageview;
    std::unique_ptr<BrowserView> browser;
    // Indexed by tab: 0 effects, 1 lights, 2 borders.
    std::unique_ptr<DropDownButton> kindButtons[3];
    std::unique_ptr<IMEffectController> controller;
};
