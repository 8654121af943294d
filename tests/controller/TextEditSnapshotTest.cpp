/*
 * Tests the controller's text-edit snapshot: the object's state saved when an edit begins and put
 * back when the edit is cancelled. TextHalf connects only the container, the alignment pop-up and
 * the inspector button, so the tests watch the text object, its alignment and the changed flag
 * without the rest of the controller.
 */
#include "controller/IMEffectController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "support/FakeServices.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/TextObjectController.h"

#include <gtest/gtest.h>

namespace {

// The controller's text half with only the container, the alignment pop-up and the inspector's
// control connected.
struct TextHalf {
    testsupport::FakeServices services;
    IMEffectController imec{services};
    AssetCollectionView acv{platform::Rect(0, 0, 400, 300)};
    platform::Button inspectorButton;
    platform::PopUpButton align;
    // Counts calls to the inspector maker.
    int inspectorsMade = 0;

    TextHalf()
    {
        IMEffectControllerTextOutlets outlets;
        outlets.acv = &acv;
        outlets.btninspector = &inspectorButton;
        outlets.fontaligntbtn = &align;
        imec.setTextOutlets(outlets);
    }
    // The first node's root view; it exists only after a node has been added.
    SlideCarrierView* object() const { return acv.nodes().front()->rootView(); }
};

} // namespace

TEST(TextEditSnapshot, NothingSelectedLeavesEverythingAsItWas)
{
    TextHalf t;
    // The three alignment titles are expected to be present as soon as the outlets are set.
    EXPECT_EQ(t.align.itemTitleAtIndex(0), QStringLiteral("LEFT"));
    EXPECT_EQ(t.align.itemTitleAtIndex(1), QStringLiteral("MIDDLE"));
    EXPECT_EQ(t.align.itemTitleAtIndex(2), QStringLiteral("RIGHT"));
    EXPECT_FALSE(t.inspectorButton.isEnabled()) << "no inspector to open yet";
    t.imec.setInspectorMaker([&t]() -> std::unique_ptr<TextObjectController> {
        ++t.inspectorsMade;
        return nullptr;
    });
    // The button turns on once a maker is given, even a maker that returns null.
    EXPECT_TRUE(t.inspectorButton.isEnabled());

    t.acv.addNewOneNodewithDic();
    // Unselected, so beginEditText has nothing to snapshot.
    t.object()->setIsselected(false);
    const QString text = t.object()->textstring();
    t.imec.beginEditText();
    EXPECT_EQ(t.imec.textstyledic1().size(), 0) << "an empty snapshot";
    // Cancelling, typing, changing the alignment and opening the inspector must all leave the
    // unselected object alone, and the maker is never called.
    t.imec.btnCancelTextView();
    t.imec.inputText(QStringLiteral("typed"));
    t.imec.fontChangeAlignt(2);
    t.imec.setUpTextObjectWindow();
    EXPECT_EQ(t.object()->textstring(), text);
    EXPECT_EQ(t.object()->align_t(), 0);
    EXPECT_FALSE(t.imec.isChanges());
    EXPECT_EQ(t.inspectorsMade, 0);
    EXPECT_EQ(t.imec.getSelectTextNodeView(), nullptr);
}

TEST(TextEditSnapshot, CancellingTheEditPutsTheSnapshotBackInThePlaceItHasNow)
{
    TextHalf t;
    t.acv.addNewOneNodewithDic();
    t.object()->setString_t(QStringLiteral("before"));
    t.imec.beginEditText();
    // A newly added object, left as it was added, gives a non-empty snapshot.
    EXPECT_GT(t.imec.textstyledic1().size(), 0);

    t.object()->setString_t(QStringLiteral("after"));
    t.object()->setStrokeColor_t(TextArtColor::rgb(1, 0, 0));
    // The move comes after the snapshot; cancelling is expected to keep the new origin.
    t.object()->setFrameOrigin({50, 60});
    t.imec.btnCancelTextView();
    EXPECT_EQ(t.object()->textstring(), QStringLiteral("before"));
    const TextArtColor stroke = t.object()->strokeColor_t();
    // Only green and blue are checked: the stroke set was 1, 0, 0, and the snapshot's white has 1
    // in both.
    EXPECT_NEAR(stroke.g, 1, 1e-6) << "the white stroke is back";
    EXPECT_NEAR(stroke.b, 1, 1e-6);
    EXPECT_EQ(t.object()->frame().origin, platform::Point(50, 60));
    // A cancelled edit still counts as a change.
    EXPECT_TRUE(t.imec.isChanges());
}
