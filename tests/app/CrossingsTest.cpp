// Where the canvas's tools cross: every state the canvas can be in, times every way a user acts, through
// the real object graph. Each cell is refused with everything as it was, or happens and leaves a state
// that holds together: no panel half closed, no stale picture, the tools as the state says, the unsaved
// mark right, and the next save writing what the screen shows.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "app/MainWindowController.h"
#include "canvas/AllArgumetView.h"
#include "canvas/CanvasInterface.h"
#include "canvas/CompareTool.h"
#include "canvas/CropInterface.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/ShapeView.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "canvas/TiltShitView.h"
#include "canvas/VignetteView.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "effects/MyView.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"
#include "sharing/ExportSharing.h"
#include "sharing/ExportWindowController.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;

// The situations a row starts from. enter() builds each one on a fresh program; every state except
// Empty first opens the first picture and chooses a browser cell.
enum class State {
    Empty,
    Open,
    Compare,
    TextPanel,
    TiltShift,
    Vignette,
    Adjustments,
    Crop,
    TextSelected,
    Saving,
    Mailing
};
// The user actions, in the column order of each row's cells. Count is not an action: it ends the
// list and bounds the test's loop, so Act, ActNames and every cells string must list the actions
// in the same order.
enum class Act {
    DoubleClick,
    Drop,
    Open,
    Turn,
    Flip,
    Crop,
    Compare,
    Share,
    Save,
    Print,
    AddText,
    Undo,
    Quit,
    BrowserClick,
    ArrowKey,
    Count
};

// Indexed by int(Act) for the trace label, so it holds one name for each action before Count,
// fifteen in all.
const char* const ActNames[] = {"double click", "drop",    "Open",  "Turn",          "Flip",
                                "Crop",         "Compare", "Share", "Save",          "Print",
                                "Add Text",     "Undo",    "Quit",  "browser click", "arrow key"};

// One row per state: for each action in the order of `Act`, 'y' it happens, 'r' it is refused, 'c' its
// first click closes the text panel keeping the text, as any click that selects nothing does, and
// nothing else happens.
struct Row {
    // The state enter() builds before each action of the row.
    State state;
    // Labels the trace of each cell and, with every run of non-letters made an underscore, becomes
    // the test's name.
    const char* name;
    // One letter per action, separated by spaces so the columns line up under the header; cell()
    // strips the spaces.
    const char* cells;
};
// clang-format off
const Row Table[] = {
    //                                                   dbl drop open turn flip crop cmp share save print add undo quit brow arrow
    {State::Empty,        "nothing open",            "y   y    y    r    r    r    r   r     r    r     r   r    y    r    r"},
    {State::Open,         "a picture open",          "y   y    y    y    y    y    y   y     y    y     y   r    y    y    y"},
    {State::Compare,      "compare",                 "r   r    r    r    r    r    y   r     r    r     r   r    y    r    r"},
    {State::TextPanel,    "text panel",              "c   r    r    r    r    r    r   r     r    r     y   r    y    r    r"},
    {State::TiltShift,    "tilt-shift panel",        "r   r    r    r    r    r    r   r     r    r     r   r    y    r    r"},
    {State::Vignette,     "vignette panel",          "r   r    r    r    r    r    r   r     r    r     r   r    y    r    r"},
    {State::Adjustments,  "adjustment panel",        "r   r    r    r    r    r    r   r     r    r     r   r    y    r    r"},
    {State::Crop,         "crop mode",               "r   r    r    r    r    r    r   r     r    r     r   r    y    r    y"},
    {State::TextSelected, "a text selected",         "y   y    y    y    y    y    y   y     y    y     y   y    y    y    y"},
    {State::Saving,       "a save running",          "r   r    r    r    r    r    r   r     r    r     r   r    y    r    r"},
    {State::Mailing,      "a mail copy rendering",   "y   y    y    y    y    y    y   y     y    y     y   r    y    y    y"},
};
// clang-format on

char cell(const Row& row, Act act)
{
    // simplified() trims the ends and collapses every run of whitespace to one space, and remove('
    // ') drops those. For example, "y   r    c" becomes "yrc", so each row must leave exactly one
    // letter per action before Count.
    const QString cells = QString::fromLatin1(row.cells).simplified().remove(' ');
    return cells.at(int(act)).toLatin1();
}

// What a refused action must leave as it was.
struct Look {
    // The canvas's panel state. It is compared with the viewstate values, where none means no
    // panel is open.
    int nviewstate = 0;
    bool cropping = false;
    bool comparing = false;
    QString path;
    bool changes = false;
    // The picture's pixels. QImage's == compares their contents, so a re-render that changes
    // nothing still counts as the same.
    QImage shown;
    // One '1' or '0' per tool button in toolButtons() order, as tools() builds it.
    QString tools;
    int objects = 0;
    // The selected text object's index, or a negative value when none is selected;
    // expectConsistent ties the selection outline to this.
    int inde = -1;
    // The picture's turn as ecview reports it. A Turn must add 90 modulo 360.
    int turn = 0;
    int effect = -1;
    // Counts how often the fakes saw the program end, so a refused Quit shows up here.
    int terminated = 0;
    // The counts of panels, sheets and prints run through the fakes. An action that is refused but
    // still shows a panel changes one of these.
    std::size_t openPanels = 0;
    std::size_t savePanels = 0;
    std::size_t sheets = 0;
    int prints = 0;
};

// Lists a label for each field that differs between the two snapshots. An empty list means the two
// are equal, and gtest prints any non-empty list, so a failure names what changed.
QStringList differences(const Look& a, const Look& b)
{
    QStringList d;
    // Appends the label only when the field differs.
    const auto note = [&](bool same, const char* what) {
        if (!same)
            d << QString::fromLatin1(what);
    };
    note(a.nviewstate == b.nviewstate, "open panel");
    note(a.cropping == b.cropping, "crop mode");
    note(a.comparing == b.comparing, "compare mode");
    note(a.path == b.path, "picture file");
    note(a.changes == b.changes, "unsaved mark");
    note(a.shown == b.shown, "picture shown");
    note(a.tools == b.tools, "tools");
    note(a.objects == b.objects, "text objects");
    note(a.inde == b.inde, "selection");
    note(a.turn == b.turn, "turn");
    note(a.effect == b.effect, "effect");
    note(a.terminated == b.terminated, "quit");
    note(a.openPanels == b.openPanels, "open panels run");
    note(a.savePanels == b.savePanels, "save panels run");
    note(a.sheets == b.sheets, "sheets shown");
    note(a.prints == b.prints, "print panels run");
    return d;
}

// One test instance per table row. Each instance tries every action, and every action gets a
// freshly built program, so no cell sees what another cell left behind.
class Crossings : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        // Two pictures of different sizes: the first is opened to enter a state, and the second is
        // what Open, a double click or a drop must bring in.
        folder = testsupport::makeTempFolder(dir);
        first = writePicture("first.png", 480, 360);
        second = writePicture("second.png", 400, 300);
        // A mail program that takes the message and ends.
        testsupport::writeFile(folder + "/xdg-email", "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(folder + "/xdg-email", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The caller's PATH is kept so TearDown can restore it for the rest of the process.
        path = qgetenv("PATH");
        qputenv("PATH", folder.toUtf8() + ":" + path);
    }
    void TearDown() override { qputenv("PATH", path); }

    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // that return void.
    QString writePicture(const QString& name, int w, int h)
    {
        const QString file = folder + "/" + name;
        EXPECT_TRUE(testsupport::colourImage(w, h).save(file));
        return file;
    }

    // A new program for every cell, with fakes of its own.
    void build()
    {
        // The program built from the previous fakes is dropped first, and then those fakes; only
        // after that are new fakes made and a program loaded on them.
        ui.reset();
        fakesHolder.reset();
        fakesHolder = std::make_unique<shellfakes::Services>();
        ui = loadMainInterface(fakes().services, defaultMetrics, fakes().print);
        e = ui->editor.get();
    }

    // A disabled control is skipped silently, so a refused action taken through a button does
    // nothing here. The refusal is then judged by comparing snapshots.
    template <class Control> static void press(Control* control)
    {
        if (control->isEnabled())
            control->action()(control);
    }
    // Also covers a null item, which editItem returns when the Edit menu has no item with that
    // title.
    static void press(platform::MenuItem* item)
    {
        if (item && item->isEnabled())
            item->action()(item);
    }
    // Returns the first Edit menu item whose title matches exactly, or nullptr if none does.
    platform::MenuItem* editItem(const QString& title) const
    {
        for (platform::MenuItem* item : e->canvasParts->editMenu->itemArray()) {
            if (item->title() == title)
                return item;
        }
        return nullptr;
    }

    // Time passes (timers, polls, animations) until nothing runs any more.
    void settle()
    {
        // At least ten ticks, one fake second, run even when nothing is busy, so timers an action
        // starts still get to fire. Then up to 3000 more ticks, 300 fake seconds, run while any
        // job is busy.
        for (int i = 0; i < 10; ++i)
            tick();
        for (int i = 0; i < 3000 && busy(); ++i)
            tick();
        // Flags a job that is still running after the limit.
        EXPECT_FALSE(busy()) << "still busy";
    }
    void tick()
    {
        // Each tick moves the fake clock 0.1 seconds, delivers any queued events, and sleeps for
        // one real millisecond.
        fakes().clock.advance(0.1);
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    bool busy() const
    {
        // Busy means a picture loading, the export controller working, a mail copy being prepared,
        // or the compare view animating.
        return e->canvas->isLoading() || e->epwController->isBusy() || e->sharing->isPreparingCopy() ||
               e->comparetool->isAnimating();
    }

    // The pointer, in the window's y-up points, through the window as the desktop sends it.
    void mouse(QEvent::Type type, Point at)
    {
        // Window points have y pointing up, but Qt's y points down, so y is flipped. In a window
        // 600 high, for example, y 100 becomes 500.
        const QPointF local(at.x, defaultMetrics.windowHeight - at.y);
        // A move carries no button of its own, and after a release no button is held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, ui->host->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Timestamps rise by one per event. click() first jumps 5000 ahead, so two separate clicks
        // lie far apart in time.
        event.setTimestamp(++mouseTime);
        QApplication::sendEvent(ui->host, &event);
    }
    void click(Point at)
    {
        mouseTime += 5000;
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    void doubleClick(Point at)
    {
        // The second press comes one timestamp after the first release, with no 5000 jump between
        // them.
        click(at);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    // A spot of the picture clear of the text objects, which are added in its middle.
    Point pictureSpot() const
    {
        // The picture view's bounds in window points, with nullptr as the target, moved a tenth of
        // its width and height in from its minimum corner. A rect at (100, 50) of size 400 by 300
        // gives (140, 80).
        const Rect r = e->ecview->convertRectTo(e->ecview->bounds(), nullptr);
        return {r.minX() + r.width() * 0.1, r.minY() + r.height() * 0.1};
    }
    Point centreOf(const platform::View* view) const
    {
        // The middle of the view's bounds in window points, where a click reaches that view.
        const Rect r = view->convertRectTo(view->bounds(), nullptr);
        return {r.midX(), r.midY()};
    }
    // Sends drag enter, drag move and drop events to the host, as a file dragged in from the
    // desktop would. If the enter is not accepted, nothing else is sent and the result is false;
    // otherwise the result is whether the drop was accepted.
    bool drop(const QString& file, Point at)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        // Whole pixels, with y flipped as in mouse().
        const QPoint p(int(at.x), int(defaultMetrics.windowHeight - at.y));
        QDragEnterEvent enter(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &move);
        QDropEvent dropped(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &dropped);
        return dropped.isAccepted();
    }

    QImage shown() const { return e->imageview->image(); }
    EffectsViewController& browser() const { return *e->browserview->getEvc(); }
    int objects() const { return e->acv->nodeCount(); }
    SlideCarrierView* object(int i) const { return e->acv->nodes()[std::size_t(i)]->rootView(); }
    bool pictureOpen() const { return e->ecview->isloadimage(); }
    // The order here fixes each character's place in tools(), in the expected strings of
    // expectConsistent and in its failure message: 14 buttons.
    std::vector<platform::Button*> toolButtons() const
    {
        SuperView& c = *e->canvas;
        return {c.btnload,  c.btncontrast, c.btncrop,   c.btnrotation, c.btnflip,      c.btnflop,     c.btnsave,
                c.btnshare, c.btnprint,    c.btnrandom, c.btnText,     c.btnTilfShift, c.btnVignette, c.btnArgument};
    }
    QString tools() const
    {
        QString on;
        for (platform::Button* b : toolButtons())
            on += b->isEnabled() ? '1' : '0';
        return on;
    }

    // A snapshot of everything a refused action must leave alone, read from the canvas, the
    // controller and the fakes' counters.
    Look look() const
    {
        Look l;
        l.nviewstate = e->canvas->nviewstate();
        l.cropping = e->canvas->iscroping();
        l.comparing = e->canvas->isContrast();
        l.path = e->ecview->imagepath();
        l.changes = e->imec->isChanges();
        l.shown = shown();
        l.tools = tools();
        l.objects = objects();
        l.inde = e->canvas->inde();
        l.turn = e->ecview->nRation();
        l.effect = e->imec->neffectselectedindex();
        l.terminated = fakes().terminated;
        l.openPanels = fakes().presenters.openPanels().size();
        l.savePanels = fakes().presenters.savePanels().size();
        l.sheets = fakes().presenters.openSheets().size();
        l.prints = fakes().print.runs;
        return l;
    }

    void open(const QString& file)
    {
        // The fake open panel is told to return the file. Because press() skips a disabled Open,
        // the assertion fails if Open is off.
        fakes().presenters.scriptOpenPanel({file});
        press(e->canvas->btnload);
        settle();
        ASSERT_EQ(e->ecview->imagepath(), file);
    }
    void chooseCell(int index)
    {
        // Clicks the middle of the browser item at that index. The assertions pin item 1 to effect
        // 0 and item 2 to effect 1.
        ASSERT_NE(browser().itemAtIndex(index), nullptr);
        click(centreOf(browser().itemAtIndex(index)));
    }

    void enter(State state)
    {
        // Every state starts from a new program, so the previous cell cannot leak into this one.
        build();
        if (state == State::Empty)
            return;
        open(first);
        // An effect chosen, so the arrow keys have a place in the list to step from.
        chooseCell(1);
        ASSERT_EQ(e->imec->neffectselectedindex(), 0);
        switch (state) {
        case State::Empty:
        case State::Open:
            break;
        case State::Compare:
            press(e->canvas->btncontrast);
            settle();
            ASSERT_TRUE(e->canvas->isContrast());
            break;
        case State::TextPanel:
            press(e->canvas->btnText);
            press(e->textargmentview->btnaddtext());
            ASSERT_EQ(objects(), 1);
            break;
        case State::TiltShift: {
            press(e->canvas->btnTilfShift);
            ASSERT_EQ(e->canvas->nviewstate(), viewstate::tiltShift);
            break;
        }
        case State::Vignette: {
            press(e->canvas->btnVignette);
            // The radius is set to its minimum and the slider's action is fired directly, so the
            // vignette panel has a changed setting open.
            platform::DoubleSlider* radius = e->vignetteargmentview->slidervignettradius;
            radius->setDoubleValue(radius->minValue());
            radius->action()(radius);
            ASSERT_EQ(e->canvas->nviewstate(), viewstate::vignette);
            break;
        }
        case State::Adjustments:
            press(e->canvas->btnArgument);
            ASSERT_EQ(e->canvas->nviewstate(), viewstate::adjustments);
            break;
        case State::Crop:
            press(e->canvas->btncrop);
            ASSERT_TRUE(e->canvas->iscroping());
            break;
        // Text is added, and its stroke width is changed to 7 through the inspector to leave an
        // Undo step. Then OK closes the panel, and a click on the object selects it. The Undo
        // column then expects 2.2 again.
        case State::TextSelected:
            press(e->canvas->btnText);
            press(e->textargmentview->btnaddtext());
            // A style change through the inspector: a step for Edit > Undo.
            press(e->textargmentview->btninspector());
            QCoreApplication::processEvents();
            e->textview->setStrokeWidth_t(7);
            QCoreApplication::processEvents();
            press(e->textargmentview->btnok());
            click(centreOf(object(0)));
            ASSERT_EQ(e->canvas->inde(), 0);
            ASSERT_TRUE(editItem(QStringLiteral("Undo"))->isEnabled());
            break;
        case State::Saving:
            // No settle() follows the save, so the save is still running when the action comes.
            fakes().presenters.scriptSavePanel(folder + "/during.png");
            press(e->canvas->btnsave);
            ASSERT_TRUE(e->epwController->isSaving());
            break;
        case State::Mailing:
            // As with the save, the mail copy is left rendering, so the action meets it while it
            // is still busy.
            press(e->canvas->btnshare);
            e->epwController->btnemail->click();
            ASSERT_TRUE(e->sharing->isPreparingCopy());
            break;
        }
    }

    // The action, as the user does it; a control that is off takes no click.
    void act(Act action, bool expected)
    {
        // The save-changes question is answered "Don't Save" where the action is to go ahead.
        const bool asks = e->imec->isChanges() && (action == Act::Quit || action == Act::Open ||
                                                   action == Act::DoubleClick || action == Act::Drop);
        if (expected && asks)
            fakes().presenters.scriptAlert(platform::AlertAlternate);
        switch (action) {
        case Act::DoubleClick:
            if (expected)
                fakes().presenters.scriptOpenPanel({second});
            // With no picture open, the double click lands on the middle of the empty picture
            // view; otherwise it lands on the spot clear of the text objects.
            doubleClick(pictureOpen() ? pictureSpot() : centreOf(e->ecview.get()));
            break;
        case Act::Drop:
            // Recorded so a refused cell can check that the drop was not accepted.
            dropAccepted = drop(second, pictureOpen() ? pictureSpot() : centreOf(e->ecview.get()));
            break;
        case Act::Open:
            if (expected)
                fakes().presenters.scriptOpenPanel({second});
            press(e->canvas->btnload);
            break;
        case Act::Turn:
            press(e->canvas->btnrotation);
            break;
        case Act::Flip:
            press(e->canvas->btnflip);
            break;
        case Act::Crop:
            press(e->canvas->btncrop);
            break;
        case Act::Compare:
            press(e->canvas->btncontrast);
            break;
        case Act::Share:
            press(e->canvas->btnshare);
            break;
        case Act::Save:
            if (expected)
                fakes().presenters.scriptSavePanel(folder + "/saved.png");
            press(e->canvas->btnsave);
            break;
        case Act::Print:
            press(e->canvas->btnprint);
            break;
        case Act::AddText:
            // Where the Text tool is off, the panel stays hidden and nothing is pressed.
            if (e->textargmentview->isHidden())
                press(e->canvas->btnText);
            if (!e->textargmentview->isHidden())
                press(e->textargmentview->btnaddtext());
            break;
        case Act::Undo:
            press(editItem(QStringLiteral("Undo")));
            break;
        case Act::Quit:
            // The quit command is called directly on the window controller, with a null sender.
            ui->mwc->comandQ(nullptr);
            break;
        case Act::BrowserClick:
            // When the browser has no item 2, nothing is clicked.
            if (browser().itemAtIndex(2))
                click(centreOf(browser().itemAtIndex(2)));
            break;
        case Act::ArrowKey:
            QTest::keyClick(ui->host, Qt::Key_Right);
            break;
        case Act::Count:
            break;
        }
    }

    // What the action, having happened, must have done.
    void expectDone(Act action, const Look& before)
    {
        // Checks only what this action must have done; expectConsistent checks the rest
        // afterwards.
        const Look after = look();
        switch (action) {
        case Act::DoubleClick:
        case Act::Drop:
        case Act::Open:
            EXPECT_EQ(after.path, second);
            EXPECT_FALSE(after.changes) << "a new picture has nothing unsaved";
            EXPECT_EQ(after.objects, 0);
            break;
        case Act::Turn:
            // For example, a turn from 270 must come to 0.
            EXPECT_EQ(after.turn, (before.turn + 90) % 360);
            EXPECT_TRUE(after.changes);
            break;
        case Act::Flip:
            EXPECT_NE(after.shown, before.shown);
            EXPECT_TRUE(after.changes);
            break;
        case Act::Crop:
            EXPECT_TRUE(after.cropping);
            break;
        case Act::Compare:
            // Compare toggles, so the flag must be the opposite of what it was.
            EXPECT_NE(after.comparing, before.comparing);
            break;
        case Act::Share:
            EXPECT_EQ(after.sheets, 1u);
            // The share window is closed before the state checks run.
            e->epwController->twCancel();
            break;
        case Act::Save:
            EXPECT_TRUE(QFileInfo::exists(folder + "/saved.png"));
            EXPECT_FALSE(after.changes);
            break;
        case Act::Print:
            EXPECT_EQ(after.prints, before.prints + 1);
            break;
        case Act::AddText:
            EXPECT_EQ(after.objects, before.objects + 1);
            EXPECT_EQ(after.nviewstate, viewstate::text);
            break;
        case Act::Undo:
            // Undo reverts the stroke width of 7 that enter() set, back to 2.2.
            EXPECT_FLOAT_EQ(object(0)->strokeWidth_t(), 2.2f);
            break;
        case Act::Quit:
            EXPECT_EQ(after.terminated, 1);
            break;
        case Act::BrowserClick:
            EXPECT_EQ(after.effect, 1);
            EXPECT_TRUE(after.changes);
            break;
        case Act::ArrowKey:
            // Steps one place on from the effect chosen in enter().
            EXPECT_EQ(after.effect, before.effect + 1);
            break;
        case Act::Count:
            break;
        }
    }

    // The state holds together, whatever it is.
    void expectConsistent()
    {
        SuperView& c = *e->canvas;
        const int state = c.nviewstate();
        // Each panel paired with the panel state in which it alone must be shown.
        const std::pair<platform::View*, int> panels[] = {{e->cropParts->eaview.get(), viewstate::cropBar},
                                                          {e->textargmentview.get(), viewstate::text},
                                                          {e->tiltshiftargmentview.get(), viewstate::tiltShift},
                                                          {e->vignetteargmentview.get(), viewstate::vignette},
                                                          {e->effectargumentview.get(), viewstate::adjustments}};
        // Every panel is visible exactly when its state is the current one.
        for (const auto& [panel, panelState] : panels)
            EXPECT_EQ(panel->isHidden(), state != panelState) << "panel " << panelState << " in state " << state;
        EXPECT_EQ(c.iscroping(), state == viewstate::cropBar);
        // Outside tilt-shift, the tilt-shift editor must be gone and the picture view back.
        if (state != viewstate::tiltShift) {
            EXPECT_TRUE(e->myview->isHidden()) << "the tilt-shift editor outlives its panel";
            EXPECT_FALSE(e->ecview->isHidden());
        }
        // The compare view is shown only in compare mode, and then it must hold the current
        // picture.
        EXPECT_EQ(e->comparetool->view1().isHidden(), !c.isContrast()) << "the compare view";
        if (c.isContrast()) {
            EXPECT_EQ(e->comparetool->view1().image(), e->ecview->currentimage()) << "the unedited side is stale";
        }

        // The tools the state allows, and only those.
        QString expected;
        // With a panel open, the first ten tools are off and only that panel's own button is on.
        // The raw values 2 to 5 pick Text, Tilt-shift, Vignette and Adjustments; state 4, for
        // example, gives "00000000000010".
        if (!pictureOpen())
            expected = "10000000000000";
        else if (c.isContrast())
            expected = "01000000000000";
        else if (c.iscroping())
            expected = "00000000000000";
        else if (state >= viewstate::text)
            expected = QString("0000000000") + (state == 2 ? '1' : '0') + (state == 3 ? '1' : '0') +
                       (state == 4 ? '1' : '0') + (state == 5 ? '1' : '0');
        else
            expected = "11111111111111";
        EXPECT_EQ(tools(), expected) << "tools: Open, Compare, Crop, Rotate, Flip, Flop, Save, Share, Print, Random, "
                                        "Text, Tilt-shift, Vignette, Adjustments";
        // The canvas reports its thread finished exactly when no panel at or after text is open.
        EXPECT_EQ(c.isthreadfinish(), state < viewstate::text);
        // The browser's effects tab is on only when every tool is on.
        EXPECT_EQ(e->browserview->btneffects()->isEnabled(), expected == "11111111111111") << "browser tabs";

        // Text objects: shown over the picture unless a mode hides them; the outline with the selection.
        const bool textHidden = c.isContrast() || c.iscroping() || state == viewstate::tiltShift;
        for (int i = 0; i < objects(); ++i)
            EXPECT_EQ(object(i)->isHidden(), textHidden) << "text object " << i;
        // The outline is shown exactly when a selection exists, and the selected object must
        // agree.
        EXPECT_EQ(e->canvasParts->shapeView->isHidden(), c.inde() < 0) << "the selection outline";
        if (c.inde() >= 0) {
            EXPECT_TRUE(object(c.inde())->isselected());
        }

        // Outside the modes, the picture shown is the chain rendered anew.
        if (pictureOpen() && state == viewstate::none && !c.isContrast()) {
            const QImage before = shown();
            const bool changes = e->imec->isChanges();
            // Renders the chain again and puts the unsaved mark back afterwards, so this check
            // does not change the mark. The picture shown must not change.
            e->imec->doEffectArg();
            e->imec->setIsChanges(changes);
            EXPECT_EQ(shown(), before) << "a stale picture is shown";
        }
    }

    // The next save writes what the screen shows, and clears the unsaved mark.
    void expectSaveWritesTheScreen()
    {
        // Skipped with no picture, with a panel or compare open, or with text objects present; in
        // those cases the saved file is not compared with the screen.
        if (!pictureOpen() || e->canvas->nviewstate() != viewstate::none || e->canvas->isContrast() || objects() > 0)
            return;
        const QString file = folder + "/check.png";
        fakes().presenters.scriptSavePanel(file);
        press(e->canvas->btnsave);
        settle();
        // Both images are converted to one format, so their pixel values compare directly.
        const QImage saved = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage screen = shown().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(saved.size(), screen.size()) << "the picture is shown at its own size";
        // On average: the full-size render softens the outermost pixels a little.
        double sum = 0;
        int count = 0;
        // Samples every third pixel in each direction and counts three channels per sample. The
        // mean absolute difference per channel must stay at 1 or below, on the 0 to 255 scale.
        for (int y = 0; y < saved.height(); y += 3) {
            for (int x = 0; x < saved.width(); x += 3) {
                const QRgb a = saved.pixel(x, y);
                const QRgb b = screen.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                count += 3;
            }
        }
        EXPECT_LE(sum / count, 1.0) << "the saved file is not what the screen shows";
        EXPECT_FALSE(e->imec->isChanges());
    }

    // Only valid between build() and the reset at the end of a cell.
    shellfakes::Services& fakes() const { return *fakesHolder; }

    // Held by pointer so that each build() gets fakes of its own.
    std::unique_ptr<shellfakes::Services> fakesHolder;
    QTemporaryDir dir;
    QString folder;
    QString first;
    QString second;
    QByteArray path;
    qulonglong mouseTime = 1000;
    // Cleared before each action, since only Drop sets it.
    bool dropAccepted = false;
    std::unique_ptr<MainInterface> ui;
    EditorInterface* e = nullptr;
};

// For each action of the row: build the state, take a snapshot, act, then check by the cell's
// letter.
TEST_P(Crossings, EveryActionIsRefusedOrLeavesAStateThatHoldsTogether)
{
    const Row& row = GetParam();
    for (int a = 0; a < int(Act::Count); ++a) {
        const Act action = Act(a);
        const char code = cell(row, action);
        // Only 'y' counts as going ahead, so no replies are scripted for 'r' or 'c'.
        const bool expected = code == 'y';
        SCOPED_TRACE(std::string(row.name) + " x " + ActNames[a] + " (" + code + ")");
        enter(row.state);
        // A failed ASSERT while entering the state ends the whole row, not only that cell.
        if (HasFatalFailure())
            return;
        const Look before = look();
        dropAccepted = false;
        act(action, expected);
        // A 'c' cell must close the panel while keeping the picture, the text objects and the
        // count of open panels.
        if (code == 'c') {
            settle();
            const Look after = look();
            EXPECT_EQ(after.nviewstate, viewstate::none);
            EXPECT_EQ(after.path, before.path);
            EXPECT_EQ(after.openPanels, before.openPanels);
            EXPECT_EQ(after.objects, before.objects);
            expectConsistent();
        } else if (!expected) {
            // Refused at once, and nothing changes later either.
            EXPECT_FALSE(dropAccepted);
            EXPECT_EQ(differences(before, look()), QStringList()) << "changed at once";
            settle();
            // In these states the running job may finish during settle() and change the tools and
            // the mark, so only the picture file, the open panels run and the panel state are
            // held.
            if (row.state == State::Saving || row.state == State::Mailing) {
                // The job's own end changes the tools and the mark; nothing else may change.
                const Look now = look();
                EXPECT_EQ(now.path, before.path);
                EXPECT_EQ(now.openPanels, before.openPanels);
                EXPECT_EQ(now.nviewstate, before.nviewstate);
            } else {
                EXPECT_EQ(differences(before, look()), QStringList()) << "changed later";
            }
            expectConsistent();
        } else {
            settle();
            expectDone(action, before);
            // After Quit the program has ended, so the state checks and the save check are
            // skipped.
            if (action != Act::Quit) {
                expectConsistent();
                expectSaveWritesTheScreen();
            }
        }
        EXPECT_TRUE(fakes().presenters.allScriptsUsed());
        // Each cell tears down its program and then its fakes, in that order.
        ui.reset();
        fakesHolder.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Crossings, ::testing::ValuesIn(Table), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    // Every run of non-letters becomes an underscore, giving gtest a valid and unique name:
    // "tilt-shift panel" becomes "tilt_shift_panel".
    name.replace(QRegularExpression("[^A-Za-z]+"), "_");
    return name.toStdString();
});

} // namespace
