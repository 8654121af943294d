#include "CanvasFixture.h"

#include "effects/EffectsViewController.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace canvastest {
namespace {

namespace Key = platform::KeyCharacter;
namespace Mod = platform::EventModifier;

struct KeyCase {
    const char* name;
    bool cropping;
    int mode;
    bool isChange;
    QString characters;
    std::uint64_t flags;
    int browserStep; // the browser's selection moves back (-1) or on (1)
    QStringList calls;
    platform::Point outlineMove;
};

platform::Event keyEvent(const QString& characters, std::uint64_t flags)
{
    platform::Event e;
    e.type = platform::EventType::KeyDown;
    e.characters = characters;
    e.charactersIgnoringModifiers = characters;
    e.modifierFlags = flags;
    return e;
}

const QString Left(QChar(Key::LeftArrow));
const QString Right(QChar(Key::RightArrow));
const QString Up(QChar(Key::UpArrow));
const QString Down(QChar(Key::DownArrow));
const QString Escape(QChar(Key::Escape));
const QString Return(QChar(Key::Return));
const QString Backspace(QChar(Key::Backspace));
constexpr std::uint64_t Arrow = Mod::NumericPad | Mod::Function;
// The selection outline before a key; the selected object lies 40 points inside it.
const platform::Rect Outline(100, 200, 200, 160);

class SuperViewKeys : public CanvasFixture {
protected:
    // One object, selected: the outline is around it and `inde` names it.
    void selectOneObject()
    {
        text.addObject(acv, platform::Rect(10, 10, 120, 80));
        text.setIsselected(0, true);
        text.setSelectMode(1);
        canvas->updateShapeViewState();
        ASSERT_EQ(canvas->inde(), 0);
    }
    // The frame the selected object gets when the outline has moved by d.
    QString movedTo(platform::Point d) const
    {
        const platform::Point layer = acv.frame().origin;
        return QStringLiteral("setvRect 0 ") +
               platform::stringFromRect(platform::Rect(Outline.origin.x + 40 + d.x - layer.x,
                                                       Outline.origin.y + 40 + d.y - layer.y, 120, 80));
    }
};

TEST_F(SuperViewKeys, KeyTable)
{
    connectAllLinks();
    wake();
    selectOneObject();
    const KeyCase cases[] = {
        {"Escape outside crop mode", false, 0, false, Escape, 0, 0, {}, {}},
        {"Return outside crop mode", false, 1, true, Return, 0, 0, {}, {}},
        {"left arrow with nothing selected", false, 0, false, Left, Arrow, -1, {}, {}},
        {"up arrow in crop mode", true, 0, false, Up, Arrow, -1, {}, {}},
        {"down arrow with nothing selected", false, 0, true, Down, Arrow, 1, {}, {}},
        {"right arrow nudges a pressed object", false, 1, true, Right, Arrow, 1, {movedTo({1, 0})}, {1, 0}},
        {"up arrow with shift still nudges by one point",
         false,
         1,
         true,
         Up,
         Arrow | Mod::Shift,
         -1,
         {movedTo({0, 1})},
         {0, 1}},
        {"left arrow nudges left", false, 1, true, Left, Arrow, -1, {movedTo({-1, 0})}, {-1, 0}},
        {"down arrow nudges down", false, 1, true, Down, Arrow, 1, {movedTo({0, -1})}, {0, -1}},
        {"arrow without the numeric-pad flag", false, 1, true, Down, Mod::Function, 1, {}, {}},
        {"arrow with an object selected but not pressed", false, 1, false, Right, Arrow, 1, {}, {}},
        {"Backspace reaches the layer, which keeps the objects",
         false,
         1,
         true,
         Backspace,
         0,
         0,
         {"deleteSelected"},
         {}},
        {"Backspace with nothing selected", false, 0, false, Backspace, 0, 0, {}, {}},
        {"two Backspaces in one event", false, 1, false, Backspace + Backspace, 0, 0, {}, {}},
        {"a letter", false, 1, true, QStringLiteral("a"), 0, 0, {}, {}},
        {"no characters", true, 1, true, QString(), 0, 0, {}, {}},
    };
    browserview.getEvc()->setImages(HeldRebuild::lists().effectimages);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        markBrowserCell(1);
        log.clear();
        shapeView.setFrame(Outline);
        canvas->setIscroping(c.cropping);
        canvas->setMode(c.mode);
        canvas->setIsChange(c.isChange);
        canvas->keyDown(keyEvent(c.characters, c.flags));
        EXPECT_EQ(canvas->iscroping(), c.cropping);
        // A step through the browser re-renders, which the compare panel hears.
        log.removeAll("updateCompareImageState");
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(markedBrowserCell(), 1 + c.browserStep);
        EXPECT_EQ(shapeView.frame(), platform::offsetRect(Outline, c.outlineMove.x, c.outlineMove.y));
    }
}

// In crop mode Return confirms the rectangle (the picture is cut) and Escape cancels it (the whole
// picture is back); either way crop mode ends.
TEST_F(SuperViewKeys, ReturnAndEscapeEndCropMode)
{
    connectAllLinks();
    wake();
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(openPicture(dir));
    for (const bool confirm : {false, true}) {
        canvas->cropImage();
        ASSERT_TRUE(canvas->iscroping());
        canvas->keyDown(keyEvent(confirm ? Return : Escape, 0));
        EXPECT_FALSE(canvas->iscroping()) << confirm;
        EXPECT_EQ(ecview->cropimage().size() != QSize(900, 600), confirm) << "cut, or the whole picture back";
    }
    EXPECT_TRUE(presenters.alerts().empty());
}

TEST_F(SuperViewKeys, ArrowsNeedNoBrowserToNudge)
{
    // With no browser behind the effect controller the arrows still move a pressed object.
    canvas->textLayer = &text;
    wake();
    selectOneObject();
    log.clear();
    shapeView.setFrame(Outline);
    canvas->setMode(1);
    canvas->setIsChange(true);
    canvas->keyDown(keyEvent(Right, Arrow));
    EXPECT_EQ(log, QStringList{movedTo({1, 0})});
}

} // namespace
} // namespace canvastest
