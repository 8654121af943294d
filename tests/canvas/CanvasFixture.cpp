/*
 * Builds a canvas under test from concrete views owned by the fixture, a fake clock and scripted
 * presenters, and wires them into the canvas and effect controller outlets. Construction,
 * connectAllLinks and wake are separate stages: tools and panels exist only after connectAllLinks,
 * and wake runs the awake calls. The remaining helpers open a picture and wait for it to decode,
 * add text objects, and read back which buttons, menu items and browser cells are enabled or
 * marked.
 */
#include "CanvasFixture.h"

#include "effects/BrowserEffectItemView.h"
#include "effects/EffectsViewController.h"
#include "platform/services/Presenters.h"
#include "platform/services/WorkerThread.h"
#include "text/AssetCollectionViewNode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace canvastest {

namespace {
// Order must match the outlets array in the constructor, since enabledButtons names each button by
// its position.
const char* const ButtonNames[] = {"load",  "contrast", "crop",   "rotation", "flip",      "flop",     "save",
                                   "share", "print",    "random", "text",     "tiltshift", "vignette", "argument"};
// Paired by position with the menu item outlets in the constructor.
const char* const MenuNames[] = {"save", "share", "print", "crop", "rotation", "flip", "flop", "compare", "random"};
} // namespace

// Any presentation a test did not script fails the test, naming what was asked for.
CanvasFixture::CanvasFixture()
    : presenters([](const QString& what) { ADD_FAILURE() << "unscripted " << what.toStdString(); }),
      services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(), clock, presenters,
               workspace)
{
    // The effect controller's rebuild polls on the shared clock.
    platform::Clock::setShared(&clock);
    // The canvas is 1000×650 and the effect carrier 600×400, both at the origin.
    canvas = std::make_unique<SuperView>(platform::Rect(0, 0, 1000, 650), services);
    ecview = std::make_unique<EffectCarriedView>(platform::Rect(0, 0, 600, 400), presenters);
    ecview->setImageview(&imageview);
    imec.setSuperview(canvas.get());
    imec.setEcview(ecview.get());

    // Points every canvas outlet at a view the fixture owns, so each view lives exactly as long as
    // the fixture.
    SuperView& c = *canvas;
    c.toolview = &toolview;
    c.browserview = &browserview;
    c.headview = &headview;
    c.ecview = ecview.get();
    c.acv = &acv;
    c.cropshapeview = &cropshapeview;
    c.shapebgview = &shapebgview;
    c.sizeview = &sizeview;
    c.eaview = &eaview;
    c.ibratiomenu = eaview.ibratio();
    c.textargmentview = &textargmentview;
    c.tiltshiftargmentview = &tiltshiftargmentview;
    c.vignetteargmentview = &vignetteargmentview;
    c.effectargumentview = &effectargumentview;
    c.shapeView = &shapeView;
    c.rectView = &rectView;
    c.bigView = &bigView;
    c.ibprogress = &ibprogress;
    c.ibcancel = &ibcancel;

    for (const char* name : ButtonNames) {
        buttons.push_back(std::make_unique<platform::Button>(platform::Rect(0, 0, 30, 30)));
        buttonNames_ << QString::fromLatin1(name);
    }
    platform::Button** outlets[] = {&c.btnload, &c.btncontrast,  &c.btncrop,     &c.btnrotation, &c.btnflip,
                                    &c.btnflop, &c.btnsave,      &c.btnshare,    &c.btnprint,    &c.btnrandom,
                                    &c.btnText, &c.btnTilfShift, &c.btnVignette, &c.btnArgument};
    // Assumes the outlets array has as many entries as ButtonNames; a mismatch would index past
    // its end.
    for (size_t i = 0; i < buttons.size(); ++i)
        *outlets[i] = buttons[i].get();

    for (const char* name : MenuNames)
        menuItems.push_back(std::make_unique<platform::MenuItem>(QString::fromLatin1(name)));
    platform::MenuItem** itemOutlets[] = {&c.ibmenueditsave, &c.ibmenueditshare,    &c.ibmenueditprint,
                                          &c.ibmenueditcrop, &c.ibmenueditrotation, &c.ibmenueditflip,
                                          &c.ibmenueditflop, &c.ibmenueditcompare,  &c.ibmenueditrandom};
    for (size_t i = 0; i < menuItems.size(); ++i)
        *itemOutlets[i] = menuItems[i].get();

    // The interface file places the carrier below the canvas's other views and the text panel itself.
    c.addSubview(ecview.get());
    c.addSubview(&textargmentview);
}

// Finishes the background rebuild before the shared clock is unset, because the rebuild polls that
// clock.
CanvasFixture::~CanvasFixture()
{
    rebuild.finish();
    platform::Clock::setShared(nullptr);
}

// Builds the crop, compare, text and tilt-shift tools and the option panels, and links them both
// ways with the canvas and the controller. Without this call the canvas pointers for them stay
// unset. Call it before wake so that the compare tool gets installed.
void CanvasFixture::connectAllLinks()
{
    crop = std::make_unique<CropTool>(
        *canvas, services, CropTool::Views{cropshapeview, shapebgview, sizeview, eaview, ratiomenu, *eaview.ibratio()});
    canvas->crop = crop.get();
    compare = std::make_unique<CompareTool>(*canvas, clock);
    textPanel = std::make_unique<TextPanel>(*canvas, acv, textargmentview);
    panels = std::make_unique<OptionPanels>(*canvas, vignetteargmentview, effectargumentview, *compare);
    panels->setTextPanel(textPanel.get());
    canvas->panels = panels.get();
    canvas->comparetool = compare.get();
    canvas->textpanel = textPanel.get();
    canvas->epwController = &exporter;
    tiltShiftPanel = std::make_unique<TiltShiftPanel>(*canvas, myview, tiltshiftargmentview);
    tiltShiftTool = std::make_unique<TiltShiftTool>(myview, &imageview);
    canvas->myview = &myview;
    canvas->tiltshiftpanel = tiltShiftPanel.get();
    canvas->tiltshifttool = tiltShiftTool.get();
    imec.setMyview(&myview);
    imec.setBrowserView(&browserview);
    imec.setKindButtons(&kindButtons[0], &kindButtons[1], &kindButtons[2]);
    imec.setOptionPanels(&effectargumentview, &textargmentview, &tiltshiftargmentview, &vignetteargmentview);
    IMEffectControllerTextOutlets outlets;
    outlets.acv = &acv;
    outlets.textPanel = textPanel.get();
    imec.setTextOutlets(outlets);
    panels->connectActions();
}

void CanvasFixture::wake()
{
    // Actions are connected before the awake calls, and the controller wakes last, after the views
    // it drives.
    canvas->connectActions();
    ecview->awakeFromNib();
    myview.awakeFromNib();
    canvas->awakeFromNib();
    imec.awakeFromNib();
    if (compare)
        compare->install();
    // Clears the log, so tests see only the entries their own steps produce.
    log.clear();
}

// Same polling as the application fixture: the fake clock moves 0.1 s per 2 ms of real time, for
// up to 60 s. A failed ASSERT here ends only this helper, not the calling test.
void CanvasFixture::finishDecode()
{
    QElapsedTimer waited;
    waited.start();
    while (ecview->isDecoding() && waited.elapsed() < 60000) {
        QThread::msleep(2);
        clock.advance(0.1);
    }
    ASSERT_FALSE(ecview->isDecoding());
}

// Saves a 900×600 test image and opens it through the scripted panel. After the decode and the
// rebuild, it advances the clock by 0.5 s before checking that the canvas thread reports finished.
void CanvasFixture::openPicture(QTemporaryDir& dir)
{
    const QString path = QDir(testsupport::makeTempFolder(dir)).filePath("photo.png");
    ASSERT_TRUE(testsupport::cornerImage(900, 600).save(path));
    presenters.scriptOpenPanel({path});
    canvas->loadImage();
    finishDecode();
    rebuild.finish();
    clock.advance(0.5);
    ASSERT_TRUE(canvas->isthreadfinish());
}

int TextObjects::addObject(const platform::Rect& frame, double rotation, int lines)
{
    acv_.addNewOneNodewithDic();
    const int index = acv_.nodeCount() - 1;
    SlideCarrierView* view = rootView(index);
    view->setIsselected(false);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("Line %1").arg(i + 1);
    view->setString_t(text.join(QLatin1Char('\n')));
    view->setvRect(frame);
    view->setFrameCenterRotation(rotation);
    return index;
}

SlideCarrierView* TextObjects::rootView(int index) const
{
    // Out-of-range indices give nullptr instead of failing.
    return index >= 0 && index < acv_.nodeCount() ? acv_.nodes()[size_t(index)]->rootView() : nullptr;
}

std::vector<platform::Button*> CanvasFixture::allButtons() const
{
    std::vector<platform::Button*> all;
    for (const auto& b : buttons)
        all.push_back(b.get());
    return all;
}

QStringList CanvasFixture::enabledButtons() const
{
    QStringList names;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isEnabled())
            names << buttonNames_[int(i)];
    }
    return names;
}

// Counts the three browser tabs that are enabled, plus the kind buttons that are enabled and use
// their menu.
int CanvasFixture::enabledBrowserControls() const
{
    int on = 0;
    for (const platform::Button* tab : {browserview.btneffects(), browserview.btnlights(), browserview.btnborders()})
        on += tab->isEnabled() ? 1 : 0;
    for (const DropDownButton& kind : kindButtons)
        on += kind.isEnabled() && kind.usesMenu() ? 1 : 0;
    return on;
}

// Index of the first selected browser cell, or −1 if none is selected.
int CanvasFixture::markedBrowserCell() const
{
    const EffectsViewController& evc = *browserview.getEvc();
    for (int i = 0; i < evc.count(); ++i) {
        if (evc.itemAtIndex(i)->isselect())
            return i;
    }
    return -1;
}

// Marks exactly one cell. An index outside the list clears every mark.
void CanvasFixture::markBrowserCell(int index)
{
    const EffectsViewController& evc = *browserview.getEvc();
    for (int i = 0; i < evc.count(); ++i)
        evc.itemAtIndex(i)->setIsselect(i == index);
}

QStringList CanvasFixture::enabledMenuItems() const
{
    QStringList names;
    for (const auto& item : menuItems) {
        if (item->isEnabled())
            names << item->title();
    }
    return names;
}

} // namespace canvastest
