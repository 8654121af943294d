/*
 * Tests how the canvas's keyDown handles Escape, Return, arrows, Backspace and other characters
 * under different crop, mode and change settings. A table drives most of it: each case sets those
 * three flags, sends one synthetic key event, then checks crop state, the selected object's frame,
 * the object count, the browser's marked cell and the selection outline. selectOneObject builds
 * the one selected object, and movedTo gives the frame it should reach when the outline moves. Two
 * further tests cover crop mode with a loaded picture and nudging without connected links.
 */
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
    // Modifier bits for the event; arrows carry the numeric-pad and function flags together.
    std::uint64_t flags;
    int browserStep; // the browser's selection moves back (-1) or on (1)
    // The selected object follows the outline's move.
    bool movesObject;
    // Expected outline offset; the rows show y growing upward, so Down gives (0, -1).
    platform::Point outlineMove;
};

platform::Event keyEvent(const QString& characters, std::uint64_t flags)
{
    platform::Event e;
    e.type = platform::EventType::KeyDown;
    e.characters = characters;
    // Both character fields get the same text, so the result does not depend on which field the
    // canvas reads.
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
// The row without NumericPad shows that Function alone is not enough for a nudge.
constexpr std::uint64_t Arrow = Mod::NumericPad | Mod::Function;
// The selection outline before a key; the selected object lies 40 points inside it.
const platform::Rect Outline(100, 200, 200, 160);

class SuperViewKeys : public CanvasFixture {
protected:
    // One object, selected: the outline is around it and `inde` names it.
    void selectOneObject()
    {
        text.addObject(platform::Rect(10, 10, 120, 80));
        text.setIsselected(0, true);
        text.setSelectMode(1);
        canvas->updateShapeViewState();
        ASSERT_EQ(canvas->inde(), 0);
    }
    // The frame the selected object gets when the outline has moved by d.
    platform::Rect movedTo(platform::Point d) const
    {
        const platform::Point layer = acv.frame().origin;
        // The object sits 40 points inside the outline and its frame is in the layer's
        // coordinates, so the layer origin is taken off; with the layer at the origin, d = (1, 0)
        // gives (141, 240, 120, 80).
        return platform::Rect(Outline.origin.x + 40 + d.x - layer.x, Outline.origin.y + 40 + d.y - layer.y, 120, 80);
    }
};

TEST_F(SuperViewKeys, KeyTable)
{
    connectAllLinks();
    wake();
    selectOneObject();
    const KeyCase cases[] = {
        {"Escape outside crop mode", false, 0, false, Escape, 0, 0, false, {}},
        {"Return outside crop mode", false, 1, true, Return, 0, 0, false, {}},
        {"left arrow with nothing selected", false, 0, false, Left, Arrow, -1, false, {}},
        {"up arrow in crop mode", true, 0, false, Up, Arrow, -1, false, {}},
        {"down arrow with nothing selected", false, 0, true, Down, Arrow, 1, false, {}},
        {"right arrow nudges a pressed object", false, 1, true, Right, Arrow, 1, true, {1, 0}},
        {"up arrow with shift still nudges by one point", false, 1, true, Up, Arrow | Mod::Shift, -1, true, {0, 1}},
        {"left arrow nudges left", false, 1, true, Left, Arrow, -1, true, {-1, 0}},
        {"down arrow nudges down", false, 1, true, Down, Arrow, 1, true, {0, -1}},
        {"arrow without the numeric-pad flag", false, 1, true, Down, Mod::Function, 1, false, {}},
        {"arrow with an object selected but not pressed", false, 1, false, Right, Arrow, 1, false, {}},
        {"Backspace keeps the selected object", false, 1, true, Backspace, 0, 0, false, {}},
        {"Backspace with nothing selected", false, 0, false, Backspace, 0, 0, false, {}},
        {"two Backspaces in one event", false, 1, false, Backspace + Backspace, 0, 0, false, {}},
        {"a letter", false, 1, true, QStringLiteral("a"), 0, 0, false, {}},
        {"no characters", true, 1, true, QString(), 0, 0, false, {}},
    };
    // The browser is given the effect images so it has cells for the mark to move between.
    browserview.getEvc()->setImages(HeldRebuild::lists().effectimages);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Mark and outline are reset every case, so a step of -1, 0 or 1 leads to cell 0, 1 or 2
        // and outline moves never add up.
        markBrowserCell(1);
        shapeView.setFrame(Outline);
        const platform::Rect before = text.rootView(0)->frame();
        canvas->setIscroping(c.cropping);
        canvas->setMode(c.mode);
        canvas->setIsChange(c.isChange);
        canvas->keyDown(keyEvent(c.characters, c.flags));
        EXPECT_EQ(canvas->iscroping(), c.cropping);
        // Only nudge rows move the object; every other row must leave it where this case found it.
        EXPECT_EQ(text.rootView(0)->frame(), c.movesObject ? movedTo(c.outlineMove) : before);
        // The count stays 1 in every row, Backspace rows included.
        EXPECT_EQ(text.nodeCount(), 1);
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
    // Escape is tried first, so the whole picture is back when Return then cuts it.
    for (const bool confirm : {false, true}) {
        canvas->cropImage();
        ASSERT_TRUE(canvas->iscroping());
        canvas->keyDown(keyEvent(confirm ? Return : Escape, 0));
        EXPECT_FALSE(canvas->iscroping()) << confirm;
        // The cropped image differs from 900 x 600 only when the cut was confirmed.
        EXPECT_EQ(ecview->cropimage().size() != QSize(900, 600), confirm) << "cut, or the whole picture back";
    }
    EXPECT_TRUE(presenters.alerts().empty());
}

TEST_F(SuperViewKeys, ArrowsNeedNoBrowserToNudge)
{
    // With no browser behind the effect controller the arrows still move a pressed object.
    wake();
    selectOneObject();
    shapeView.setFrame(Outline);
    canvas->setMode(1);
    canvas->setIsChange(true);
    canvas->keyDown(keyEvent(Right, Arrow));
    EXPECT_EQ(text.rootView(0)->frame(), movedTo({1, 0}));
}

} // namespace
} // namespace canvastest
