// The text controller and the text panel through the real object graph: adding, typing, the font and
// the alignment, the panel's OK, Cancel and Remove, the editing mirror kept in step with the selected
// object, its undo through the Edit menu, and the unsaved-changes flag.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/CanvasInterface.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"
#include "text/TextObjectController.h"
#include "text/TextObjectWindow.h"
#include "text/TextViewForFont.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The stroke colour the tests push through the mirror. New objects never start with it, so seeing
// it on an object shows that a push reached that object.
const TextArtColor Red = TextArtColor::rgb(1, 0, 0);

// Each test gets the whole main interface built over fakes, with an 800×600 picture already opened
// through the load button and the unsaved-changes flag cleared. The text objects, the panel, the
// mirror and the undo manager are all reached through the editor interface.
class TextController : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::makeTempFolder(dir);
        ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
        e = ui->editor.get();
        imec = e->imec.get();
        const QString path = folder + "/photo.png";
        // The open panel is scripted to answer with this file, so pressing load opens it without a
        // real dialog.
        ASSERT_TRUE(testsupport::colourImage(800, 600).save(path));
        fakes.presenters.scriptOpenPanel({path});
        press(e->canvas->btnload);
        QElapsedTimer waited;
        waited.start();
        // Loading runs on the fake clock, so each pass advances the clock by 0.1 s and sleeps 2 ms
        // of real time to let worker threads run. It gives up after 60 s of real time, and the
        // assertion that follows then fails.
        while (e->canvas->isLoading() && waited.elapsed() < 60000) {
            fakes.clock.advance(0.1);
            QThread::msleep(2);
        }
        ASSERT_FALSE(e->canvas->isLoading());
        // Opening a picture sets the flag, so it is cleared here. That way the isChanges checks in
        // a test see only that test's own edits.
        imec->setIsChanges(false);
    }

    // Runs the control's action with the control as sender, the same path a click takes.
    static void press(platform::Control* control) { control->action()(control); }
    // The inspector, once the controller has made it.
    TextObjectController* inspector() const { return imec->toc(); }
    TextModuleView& panel() const { return *e->textargmentview; }
    AssetCollectionView& acv() const { return *e->acv; }
    MiddleTextView& mirror() const { return *e->textview; }
    platform::UndoManager& undo() const { return *e->undoManager; }
    // No bounds check: `i` must be below nodeCount, and indices shift down once an earlier object
    // is removed.
    SlideCarrierView* object(int i) const { return acv().nodes()[size_t(i)]->rootView(); }
    // The text of every object, in node order.
    QStringList texts() const
    {
        QStringList all;
        for (const auto& node : acv().nodes())
            all << node->rootView()->textstring();
        return all;
    }
    // The Text tool, then Add Text in its panel.
    void addText(const QString& text = {})
    {
        // The Text tool is pressed only while the panel is hidden, so an open panel is left as it
        // is.
        if (panel().isHidden())
            press(e->canvas->btnText);
        press(panel().btnaddtext());
        // A null `text` keeps the new object's default text ("Input Your Text", as the Cancel test
        // shows). Any non-null string, even an empty one, replaces it.
        if (!text.isNull())
            acv().nodes().back()->rootView()->setString_t(text);
    }
    // What a press on the canvas that leaves exactly `indices` selected tells the controller.
    void select(std::initializer_list<int> indices)
    {
        // Every selection is cleared first, so `select({})` leaves nothing selected. The layout
        // call is how the controller learns of the new selection.
        for (const auto& node : acv().nodes())
            node->rootView()->setIsselected(false);
        for (int i : indices)
            object(i)->setIsselected(true);
        imec->layoutWhenChangeNodeFrame();
    }
    // The event ends: the undo step it opened closes.
    static void endEvent() { QCoreApplication::processEvents(); }
    // Goes through real key events on the panel's entry widget, so the typing path runs as it does
    // for a user.
    void typeInEntry(const QString& keys) { QTest::keyClicks(panel().tvtext()->editor(), keys); }
    // Finds an Edit menu item by exact title. Returns nullptr when there is none.
    platform::MenuItem* editItem(const QString& title) const
    {
        for (platform::MenuItem* item : e->canvasParts->editMenu->itemArray()) {
            if (item->title() == title)
                return item;
        }
        return nullptr;
    }

    shellfakes::Services fakes;
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<MainInterface> ui;
    EditorInterface* e = nullptr;
    IMEffectController* imec = nullptr;
};

// The panel keeps the load tool disabled while it is open, and a second Add deselects the first
// object. nviewstate is 2 while the panel is open and 0 after it closes. Cancel then removes only
// the object added last.
TEST_F(TextController, AddingSelectsOnlyTheNewObjectAndCancelTakesItBack)
{
    addText();
    press(e->canvas->btnText);
    EXPECT_FALSE(e->canvas->btnload->isEnabled()) << "the panel holds the tools";
    EXPECT_TRUE(e->canvas->btnText->isEnabled());
    press(panel().btnaddtext());

    ASSERT_EQ(acv().nodeCount(), 2);
    EXPECT_FALSE(object(0)->isselected());
    EXPECT_TRUE(object(1)->isselected());
    EXPECT_FALSE(panel().isHidden());
    EXPECT_EQ(e->canvas->nviewstate(), 2);
    EXPECT_TRUE(e->canvas->isbtnaddtext());
    EXPECT_TRUE(imec->isChanges());
    EXPECT_EQ(panel().tvtext()->string(), object(1)->textstring()) << "the panel shows the new object";

    press(panel().btncancel());
    EXPECT_EQ(acv().nodeCount(), 1) << "Cancel removes the object just added";
    EXPECT_TRUE(panel().isHidden());
    EXPECT_EQ(e->canvas->nviewstate(), 0);
    EXPECT_FALSE(e->canvas->isbtnaddtext());
    EXPECT_TRUE(e->canvas->btnload->isEnabled()) << "the tools come back";
}

// After OK the object counts as existing. So when the panel is reopened, the typed "!" survives
// Cancel instead of being undone or removing the object.
TEST_F(TextController, CancelKeepsTheEditsOfAnObjectThatWasThere)
{
    addText();
    press(panel().btnok());
    EXPECT_TRUE(panel().isHidden());
    EXPECT_FALSE(e->canvas->isbtnaddtext());

    e->canvas->btnTextView();
    typeInEntry(QStringLiteral("!"));
    press(panel().btncancel());
    ASSERT_EQ(acv().nodeCount(), 1);
    EXPECT_EQ(object(0)->textstring(), QStringLiteral("Input Your Text!"));
}

// With objects 0 and 2 selected, only object 0 goes. The flag is cleared beforehand, so the true
// read afterwards comes from the removal alone.
TEST_F(TextController, RemoveDeletesOnlyTheLowestSelectedObject)
{
    for (const char* text : {"A", "B", "C"})
        addText(QString::fromLatin1(text));
    select({0, 2});
    imec->setIsChanges(false);
    e->canvas->btnRemoveText();
    EXPECT_EQ(texts(), QStringList({"B", "C"}));
    EXPECT_TRUE(imec->isChanges());
    EXPECT_TRUE(panel().isHidden());
    EXPECT_TRUE(e->canvas->btnload->isEnabled());
}

// Text emptied in the entry leaves an object that draws nothing: it stays while it is still being
// edited, so typing can fill it again, and goes once another object or none is selected.
TEST_F(TextController, AnEmptiedObjectGoesOnceItIsNoLongerEdited)
{
    // The null string and the whitespace-only " \n " both count as empty. Each pass begins by
    // deleting every node, so the second pass does not see what the first one left behind.
    for (const QString& blank : {QString(), QStringLiteral(" \n ")}) {
        SCOPED_TRACE(blank.toStdString());
        while (acv().nodeCount() > 0)
            acv().deleteNodeAtIndex(0);
        addText(QStringLiteral("A"));
        addText(QStringLiteral("B"));
        select({0});
        e->canvas->btnTextView();
        // Select-all plus Backspace empties the entry. Inserting the null string then adds
        // nothing, while " \n " leaves only whitespace.
        panel().tvtext()->editor()->selectAll();
        QTest::keyClick(panel().tvtext()->editor(), Qt::Key_Backspace);
        panel().tvtext()->editor()->insertPlainText(blank);
        ASSERT_EQ(texts(), QStringList({blank, "B"}));
        press(panel().btnok());
        EXPECT_EQ(texts(), QStringList({blank, "B"})) << "still selected, so still being edited";

        // Filled again, it stays.
        e->canvas->btnTextView();
        typeInEntry(QStringLiteral("C"));
        // The text is now blank + "C", so moving the selection to B keeps the object.
        select({1});
        EXPECT_EQ(texts(), QStringList({blank + "C", "B"}));

        // Emptied, then another object selected.
        select({0});
        e->canvas->btnTextView();
        panel().tvtext()->editor()->selectAll();
        QTest::keyClick(panel().tvtext()->editor(), Qt::Key_Backspace);
        // Selecting B removes the emptied A. B then moves to index 0, which is why the next check
        // reads object(0) as the selected one.
        select({1});
        EXPECT_EQ(texts(), QStringList({"B"}));
        EXPECT_TRUE(object(0)->isselected());

        // Emptied, then nothing selected.
        panel().tvtext()->editor()->selectAll();
        QTest::keyClick(panel().tvtext()->editor(), Qt::Key_Backspace);
        // With nothing selected, the emptied object goes and the panel closes.
        select({});
        EXPECT_EQ(acv().nodeCount(), 0);
        EXPECT_TRUE(panel().isHidden());
    }
}

TEST_F(TextController, ObjectsKeepTheirPlaceOnThePictureWhileThePanelIsOpen)
{
    addText();
    press(panel().btnok());
    object(0)->setFrameOrigin({400, 200});
    // The text object's origin as a fraction of the carrier's size. This stays put when the
    // carrier shrinks, whereas absolute points would not.
    const auto fraction = [this] {
        const platform::Rect carrier = e->ecview->frame();
        const platform::Point at = object(0)->frame().origin;
        return platform::Point(at.x / carrier.size.width, at.y / carrier.size.height);
    };
    const platform::Rect closed = e->ecview->frame();
    const platform::Point before = fraction();

    e->canvas->btnTextView();
    ASSERT_LT(e->ecview->frame().size.height, closed.size.height) << "the open panel shrinks the picture";
    // A tolerance of 1e-5 on the fraction allows for rounding while the panel rescales the
    // carrier.
    EXPECT_NEAR(fraction().x, before.x, 1e-5);
    EXPECT_NEAR(fraction().y, before.y, 1e-5);
    press(panel().btnok());
    // Closing the panel must restore the carrier frame exactly and the object to (400, 200) within
    // 1e-3.
    EXPECT_EQ(e->ecview->frame(), closed);
    EXPECT_NEAR(object(0)->frame().origin.x, 400, 1e-3);
    EXPECT_NEAR(object(0)->frame().origin.y, 200, 1e-3);
}

TEST_F(TextController, TypingReachesTheSelectedObjectsOnly)
{
    for (const char* text : {"A", "B", "C"})
        addText(QString::fromLatin1(text));
    select({0, 1});
    e->canvas->btnTextView();
    // The entry shows the text of the first selected object, A.
    EXPECT_EQ(panel().tvtext()->string(), QStringLiteral("A"));
    EXPECT_EQ(texts(), QStringList({"A", "B", "C"})) << "loading the panel writes no text";

    typeInEntry(QStringLiteral("xy"));
    // The entry's whole text is written to every selected object, so B is replaced by "Axy" and
    // does not become "Bxy". C is untouched.
    EXPECT_EQ(texts(), QStringList({"Axy", "Axy", "C"}));
    panel().tvtext()->editor()->appendPlainText(QStringLiteral("second line"));
    EXPECT_EQ(object(0)->textstring(), QStringLiteral("Axy\nsecond line"));
    EXPECT_EQ(object(0)->numberofLines(), 2);

    // A second entry bound to the same controller: typing in it changes no object, so only the
    // panel's own entry feeds the objects.
    TextViewForFont other;
    other.setdoc(imec);
    QTest::keyClicks(other.editor(), QStringLiteral("elsewhere"));
    EXPECT_EQ(texts(), QStringList({"Axy\nsecond line", "Axy\nsecond line", "C"}));
}

TEST_F(TextController, TheAlignmentPopUpShowsAndSetsTheObjectsAlignment)
{
    addText();
    addText();
    select({0, 1});
    platform::PopUpButton* popUp = panel().fontaligntbtn();
    // Items 0, 1 and 2 store alignments 0, 1 and 2. The table also checks that the pop-up keeps
    // showing the item just chosen.
    ASSERT_EQ(popUp->numberOfItems(), 3);
    const struct {
        int item;
        int stored;
    } chosen[] = {{1, 1}, {2, 2}, {0, 0}};
    for (const auto& c : chosen) {
        popUp->selectItemAtIndex(c.item);
        press(popUp);
        EXPECT_EQ(object(0)->align_t(), c.stored);
        EXPECT_EQ(object(1)->align_t(), c.stored);
        EXPECT_EQ(popUp->indexOfSelectedItem(), c.item);
    }
    const struct {
        int align;
        const char* title;
    } shown[] = {{0, "LEFT"}, {1, "MIDDLE"}, {2, "RIGHT"}, {7, "RIGHT"}};
    for (const auto& s : shown) {
        object(0)->setAlign_t(s.align);
        imec->layoutWhenChangeNodeFrame();
        EXPECT_EQ(popUp->titleOfSelectedItem(), QString::fromLatin1(s.title)) << s.align;
    }
}

// The font change sets the family and the size on both selected objects. The button shows the
// PostScript name of the bold face, not the family name.
TEST_F(TextController, TheFontButtonShowsThePostScriptName)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    addText();
    addText();
    select({0, 1});
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setBold(true);
    bold.setPointSize(40);
    imec->fontChange(bold);
    EXPECT_EQ(object(0)->fontname(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(object(1)->nfontsize(), 40);
    EXPECT_EQ(panel().btntextfont()->title(), QStringLiteral("DejaVuSans-Bold"));
}

// Until the inspector first copies an object into the mirror, mirror setters leave the object at
// its default stroke width of 2.2 and the flag stays false. After the copy, the flag is true and
// setters reach the object.
TEST_F(TextController, TheMirrorReachesNoObjectBeforeItsFirstCopy)
{
    addText();
    mirror().setStrokeWidth_t(9);
    EXPECT_FLOAT_EQ(object(0)->strokeWidth_t(), 2.2f);
    EXPECT_FALSE(imec->btextviewdonotupdatetextnode());

    press(panel().btninspector());
    ASSERT_NE(inspector(), nullptr);
    EXPECT_TRUE(imec->btextviewdonotupdatetextnode());
    EXPECT_FLOAT_EQ(mirror().strokeWidth_t(), 2.2f) << "opening copies the object into the mirror";
    mirror().setStrokeWidth_t(9);
    EXPECT_FLOAT_EQ(object(0)->strokeWidth_t(), 9);
}

// With nothing selected, pressing the inspector button makes no inspector. Once one exists,
// closing only hides it, and the next press shows the same instance again.
TEST_F(TextController, TheInspectorOpensBesideTheWindowOnTheSelectedObjectOnly)
{
    EXPECT_TRUE(panel().btninspector()->isEnabled());
    press(panel().btninspector());
    EXPECT_EQ(inspector(), nullptr) << "nothing selected, nothing opens";

    addText();
    object(0)->setStrokeWidth_t(3.5f);
    press(panel().btninspector());
    ASSERT_NE(inspector(), nullptr);
    EXPECT_EQ(inspector()->textView2(), &mirror());
    EXPECT_TRUE(inspector()->isWindowVisible());
    EXPECT_FLOAT_EQ(inspector()->window().strokeWidthSlider.floatValue(), 3.5f) << "its controls show the object";
    // Beside the main window as far as the screen allows; every control in reach (the window system
    // may shift a window by its frame).
    const platform::Window& main = *acv().window();
    const platform::Size screen = main.screenSize();
    const platform::Size size = inspector()->windowSize();
    const platform::Point origin = inspector()->window().window.frame().origin;
    // For example, with the main window's maxX at 1100, a 1280-wide screen and a 300-wide
    // inspector, x = min(1100, 980) = 980. The 4-point tolerance is the window-frame shift
    // mentioned above.
    EXPECT_NEAR(origin.x, std::min(main.frame().maxX(), screen.width - size.width), 4);
    // Tops out 20 points below the screen's top edge: on an 800-high screen with a 300-high
    // inspector, y is at most 480.
    EXPECT_NEAR(origin.y, std::min(main.frame().maxY() - size.height, screen.height - 20 - size.height), 4);
    // Bound to this controller: a font chosen from the inspector's font button reaches the object.
    inspector()->btnSelectFont();
    platform::FontManager::shared().chooseSize(41);
    EXPECT_EQ(object(0)->font_t().pointSize(), 41);
    const TextObjectController* first = inspector();
    inspector()->btnTextWindowClose();
    ASSERT_FALSE(inspector()->isWindowVisible());
    press(panel().btninspector());
    EXPECT_EQ(inspector(), first) << "made once, kept";
    EXPECT_TRUE(inspector()->isWindowVisible()) << "and shown again";
}

// Object 1 is selected behind the controller's back, so the mirror still holds the red style of
// object 0. Opening the inspector must copy object 1's style, display mode included, and leave
// object 0 red.
TEST_F(TextController, OpeningTheInspectorCarriesNoOtherObjectsStyle)
{
    addText();
    press(panel().btninspector());
    mirror().setStrokeColor_t(Red);
    ASSERT_EQ(object(0)->strokeColor_t(), Red);
    addText();
    // Selected without the controller hearing of it, so the mirror still holds the first style.
    object(1)->setIsselected(false);
    object(0)->setIsselected(false);
    object(1)->setIsselected(true);
    object(1)->setDisPlayMode_t(1);
    press(panel().btninspector());
    EXPECT_NE(object(1)->strokeColor_t(), Red);
    EXPECT_EQ(mirror().strokeColor_t(), object(1)->strokeColor_t());
    EXPECT_EQ(mirror().disPlayMode_t(), 1);
    EXPECT_EQ(object(0)->strokeColor_t(), Red);
}

TEST_F(TextController, TheMirrorFollowsTheSelection)
{
    addText();
    addText();
    select({0});
    press(panel().btninspector());
    mirror().setStrokeColor_t(Red);
    // The processed events close the undo step that the red push opened, so there is something to
    // undo.
    endEvent();
    ASSERT_TRUE(undo().canUndo());

    const TextArtColor blue = TextArtColor::rgb(0, 0, 1);
    object(1)->setStrokeColor_t(blue);
    // Selecting another object reloads the open inspector's controls and drops the undo steps
    // recorded for the previous object.
    select({1});
    EXPECT_EQ(inspector()->window().strokeColorButton.color(), blue.toQColor())
        << "the open inspector shows the newly selected object";
    EXPECT_FALSE(undo().canUndo()) << "the other object's steps are gone";
    mirror().setStrokeWidth_t(5);
    endEvent();
    EXPECT_NE(object(1)->strokeColor_t(), Red) << "B keeps its style";
    EXPECT_FLOAT_EQ(object(1)->strokeWidth_t(), 5) << "plus the one change";
    EXPECT_FLOAT_EQ(object(0)->strokeWidth_t(), 2.2f);

    // Undo takes back only B's width change. A keeps its red, because that step was dropped along
    // with the selection change.
    undo().undo();
    EXPECT_FLOAT_EQ(object(1)->strokeWidth_t(), 2.2f);
    EXPECT_EQ(object(0)->strokeColor_t(), Red);
    EXPECT_FALSE(undo().canUndo());

    // Selecting the already-selected object does not clear the stack.
    select({1});
    mirror().setStrokeWidth_t(6);
    endEvent();
    EXPECT_TRUE(undo().canUndo()) << "the same object clears nothing";
}

TEST_F(TextController, EditUndoAndRedoTakeTheMirrorAndTheObjectBackAndForth)
{
    platform::MenuItem* undoItem = editItem(QStringLiteral("Undo"));
    platform::MenuItem* redoItem = editItem(QStringLiteral("Redo"));
    ASSERT_TRUE(undoItem && redoItem);
    EXPECT_FALSE(undoItem->isEnabled());
    // Checks that Undo is Ctrl+Z and Redo is Ctrl+Shift+Z.
    EXPECT_EQ(undoItem->qAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(redoItem->qAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));

    addText();
    press(panel().btninspector());
    endEvent();
    // Copying the object into the mirror records no step, so Undo stays disabled.
    EXPECT_FALSE(undo().canUndo()) << "copying the object into the mirror is no step";
    const TextArtColor before = object(0)->strokeColor_t();
    mirror().setStrokeColor_t(Red);
    mirror().setStrokeWidth_t(4);
    mirror().setIsGlow_t(true);
    // All three setters fall inside one event, so they close as a single step, and one Undo
    // reverts colour, width and glow together.
    endEvent();
    EXPECT_TRUE(undoItem->isEnabled());
    EXPECT_FALSE(redoItem->isEnabled());

    press(undoItem);
    EXPECT_EQ(object(0)->strokeColor_t(), before) << "three setters, one step";
    EXPECT_FLOAT_EQ(object(0)->strokeWidth_t(), 2.2f);
    EXPECT_FALSE(object(0)->isGlow_t());
    EXPECT_EQ(mirror().strokeColor_t(), before);
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_TRUE(redoItem->isEnabled());

    press(redoItem);
    EXPECT_EQ(object(0)->strokeColor_t(), Red);
    EXPECT_EQ(mirror().strokeColor_t(), Red);
    EXPECT_TRUE(object(0)->isGlow_t());
}

// B is removed after a red step was recorded for it. Undo and redo of that step must then leave
// the remaining A untouched.
TEST_F(TextController, UndoAfterItsObjectIsGoneChangesNothing)
{
    addText(QStringLiteral("A"));
    press(panel().btnok());
    addText(QStringLiteral("B"));
    press(panel().btninspector());
    mirror().setStrokeColor_t(Red);
    endEvent();
    e->canvas->btnRemoveText();
    ASSERT_EQ(texts(), QStringList({"A"}));
    const TextArtColor untouched = object(0)->strokeColor_t();
    undo().undo();
    undo().redo();
    EXPECT_EQ(object(0)->strokeColor_t(), untouched);
}

TEST_F(TextController, EveryKindOfTextEditMarksThePictureChanged)
{
    addText();
    addText();
    select({0, 1});
    press(panel().btninspector());
    const QFont serif(QStringLiteral("DejaVu Serif"), 30);
    // Removal comes last because it deletes the lowest selected object, after which the other
    // edits would act on a smaller selection.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"typing", [this] { typeInEntry(QStringLiteral("a")); }},
        {"font", [this, serif] { imec->fontChange(serif); }},
        {"alignment",
         [this] {
             panel().fontaligntbtn()->selectItemAtIndex(2);
             press(panel().fontaligntbtn());
         }},
        {"inspector", [this] { mirror().setBlur_t(mirror().blur_t() + 1); }},
        {"removal", [this] { e->canvas->btnRemoveText(); }},
    };
    for (const auto& [kind, edit] : edits) {
        // As after a save; a save running meanwhile sees the counter move.
        imec->setIsChanges(false);
        const quint64 count = imec->changeCount();
        edit();
        EXPECT_TRUE(imec->isChanges()) << kind;
        EXPECT_GT(imec->changeCount(), count) << kind;
    }

    imec->setIsChanges(false);
    // Pushing the blur value the mirror already holds is not a change, so the flag stays clear.
    mirror().setBlur_t(mirror().blur_t());
    EXPECT_FALSE(imec->isChanges()) << "a push that changes no value";
}

} // namespace
