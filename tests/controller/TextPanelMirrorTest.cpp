// The text panel's font and alignment against the editing mirror: what the panel sets survives the
// inspector's next change, and Undo takes it back with the panel and the outline following.
#include "controller/CanvasTextPanelLink.h"
#include "controller/IMEffectController.h"
#include "platform/PostScriptName.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "support/FakeServices.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"
#include "text/TextObjectController.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// Counts outline updates and ignores the other panel callbacks.
class Panel : public CanvasTextPanelLink {
public:
    int outlines = 0;
    void setIsbtnaddtext(bool) override {}
    void btnTextView() override {}
    void btnOKTextView() override {}
    void updateShapeViewState() override { ++outlines; }
};

// The text half with the panel's controls, the mirror and its undo list; one text object, selected,
// and the inspector open on it when `inspect`.
struct TextPanelAndInspector {
    testsupport::FakeServices services;
    IMEffectController imec{services};
    AssetCollectionView acv{platform::Rect(0, 0, 600, 400)};
    MiddleTextView mirror;
    platform::UndoManager undo;
    platform::Button fontButton;
    platform::PopUpButton align;
    Panel panel;

    // The mirror wakes, the outlets and maker are set, loading finishes, and a node is added and
    // laid out before the inspector may open; closing the step afterwards keeps the setup itself
    // out of undo.
    explicit TextPanelAndInspector(bool inspect = true)
    {
        mirror.awakeFromNib();
        IMEffectControllerTextOutlets outlets;
        outlets.acv = &acv;
        outlets.textPanel = &panel;
        outlets.btntextfont = &fontButton;
        outlets.fontaligntbtn = &align;
        outlets.textview = &mirror;
        outlets.undoManager = &undo;
        imec.setTextOutlets(outlets);
        // The maker returns a new TextObjectController on the same fake services.
        imec.setInspectorMaker([this] { return std::make_unique<TextObjectController>(services); });
        imec.upWhenAppLoadFinish();
        acv.addNewOneNodewithDic();
        imec.layoutWhenChangeNodeFrame();
        if (inspect)
            imec.setUpTextObjectWindow();
        undo.closeStep();
    }
    SlideCarrierView& object() const { return *acv.nodes().front()->rootView(); }
};

} // namespace

TEST(TextPanelMirror, TheInspectorKeepsThePanelsFontAndAlignmentAndUndoTakesThemBack)
{
    // The serif font must exist so that the font change is a real change.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")))
        GTEST_SKIP() << "DejaVu Serif is not installed";
    TextPanelAndInspector t;
    const QFont before = t.object().font_t();
    const double heightBefore = t.object().frame().height();
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSize(60);

    // Each panel change is closed as its own step, so the font and the alignment undo separately.
    t.imec.fontChange(serif);
    t.undo.closeStep();
    t.imec.fontChangeAlignt(1);
    t.undo.closeStep();
    EXPECT_EQ(t.mirror.font_t(), serif);
    EXPECT_EQ(t.mirror.align_t(), 1);

    // The mirror's stroke change stands for the inspector's next edit, which must keep the panel's
    // font and alignment on the object.
    t.mirror.setStrokeWidth_t(7); // the inspector's next change
    t.undo.closeStep();
    EXPECT_EQ(t.object().font_t(), serif) << "the inspector carries the panel's font";
    EXPECT_EQ(t.object().align_t(), 1);
    // The 60-point serif makes the frame taller.
    EXPECT_GT(t.object().frame().height(), heightBefore);

    // The first undo takes back only the stroke, returning it to 2.2.
    t.undo.undo();
    EXPECT_FLOAT_EQ(t.object().strokeWidth_t(), 2.2f);
    EXPECT_EQ(t.object().font_t(), serif);
    // The second undo returns the alignment to left, and the pop-up follows.
    t.undo.undo();
    EXPECT_EQ(t.object().align_t(), 0);
    EXPECT_EQ(t.align.titleOfSelectedItem(), QStringLiteral("LEFT"));
    // The outline count is taken before the font's undo.
    const int outlines = t.panel.outlines;
    t.undo.undo();
    EXPECT_EQ(t.object().font_t(), before) << "one step for the font";
    EXPECT_EQ(t.mirror.font_t(), before);
    EXPECT_EQ(t.fontButton.title(), platform::postScriptName(before)) << "the panel shows it";
    EXPECT_GT(t.panel.outlines, outlines) << "the outline follows the object's size";
    EXPECT_NEAR(t.object().frame().height(), heightBefore, 1e-3);
    // Three steps, all undone: the setup made none.
    EXPECT_FALSE(t.undo.canUndo());

    // Redo restores the font and the button's title.
    t.undo.redo();
    EXPECT_EQ(t.object().font_t(), serif);
    EXPECT_EQ(t.fontButton.title(), platform::postScriptName(serif));
}

TEST(TextPanelMirror, BeforeTheInspectorFirstOpensThePanelsAlignmentIsNoUndoStep)
{
    TextPanelAndInspector t(false);
    // With the inspector never opened, the alignment goes straight to the object.
    t.imec.fontChangeAlignt(2);
    t.undo.closeStep();
    EXPECT_EQ(t.object().align_t(), 2);
    EXPECT_FALSE(t.undo.canUndo()) << "a step would change only the mirror";

    // Opening the inspector now should load the object's alignment into the mirror, and the next
    // mirror edit keeps it.
    t.imec.setUpTextObjectWindow();
    EXPECT_EQ(t.mirror.align_t(), 2) << "opening loads the object into the mirror";
    t.mirror.setStrokeWidth_t(7);
    EXPECT_EQ(t.object().align_t(), 2);
}
