#include "controller/IMEffectController.h"
#include "text/TextStyleGalleries.h"

#include "controller/TextInspectorPlacement.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"
#include "text/TextViewForFont.h"

// The mirror's side of the text half: the two copies between the selected object and the editing
// mirror, the mirror following the selection, the inspector and the launch hook-up.

namespace {

// Closes the push gate and the mirror's undo registration for as long as it lives, then puts both
// back as they were.
class QuietMirror {
public:
    QuietMirror(bool& gate, MiddleTextView& mirror)
        : gate_(gate), mirror_(mirror), gateWas_(gate), undoWas_(mirror.undoModel())
    {
        gate_ = false;
        mirror_.setUndoModel(false);
    }
    ~QuietMirror()
    {
        mirror_.setUndoModel(undoWas_);
        gate_ = gateWas_;
    }
    QuietMirror(const QuietMirror&) = delete;
    QuietMirror& operator=(const QuietMirror&) = delete;

private:
    bool& gate_;
    MiddleTextView& mirror_;
    bool gateWas_;
    bool undoWas_;
};

// The 36 carried properties, in their order; the two centre fractions go together, at the place of
// the first. `To` is the mirror or the object's view.
template <typename To, typename From> void copyStyle(To& to, const From& from)
{
    to.setTintColor_t(from.tintColor_t());
    to.setIsTint_t(from.isTint_t());
    to.setIsShadowOrGlow_t(from.isShadowOrGlow_t());
    to.setIsShadow_t(from.isShadow_t());
    to.setIsGlow_t(from.isGlow_t());
    to.setShadowColor_t(from.shadowColor_t());
    to.setBlur_t(from.blur_t());
    to.setXOffset_t(from.xOffset_t());
    to.setYOffset_t(from.yOffset_t());
    to.setGlowBlur_t(from.glowBlur_t());
    to.setGlowColor_t(from.glowColor_t());
    to.setGlowWidth_t(from.glowWidth_t());
    to.setIsPattern_t(from.isPattern_t());
    to.setIsStrech_t(from.isStrech_t());
    to.setImagePath_t(from.imagePath_t());
    to.setPatternSize_t(from.patternSize_t());
    to.setAlign_t(from.align_t());
    to.setFont_t(from.font_t());
    if constexpr (std::is_same_v<To, MiddleTextView>) {
        to.setXYRep_t(platform::Point(from.xRep_t(), from.yRep_t()));
    } else {
        to.setXRep_t(from.xRep_t());
        to.setYRep_t(from.yRep_t());
    }
    to.setDisPlayMode_t(from.disPlayMode_t());
    to.setTextMode_t(from.textMode_t());
    to.setColorMode_t(from.colorMode_t());
    to.setStrtexttypeface_t(from.strtexttypeface_t());
    to.setIsLiner_t(from.isLiner_t());
    to.setIsFill_t(from.isFill_t());
    to.setIsStroke_t(from.isStroke_t());
    to.setStrokeWidth_t(from.strokeWidth_t());
    to.setStrokeColor_t(from.strokeColor_t());
    to.setNoGradientColor_t(from.noGradientColor_t());
    to.setLinerGradientAngle_t(from.linerGradientAngle_t());
    to.setGradientColor3Rep_t(from.gradientColor3Rep_t());
    to.setIsHaveColor3_t(from.isHaveColor3_t());
    to.setGradientColor3_t(from.gradientColor3_t());
    to.setGradientColor2_t(from.gradientColor2_t());
    to.setGradientColor1_t(from.gradientColor1_t());
}

} // namespace

void IMEffectController::setInspectorMaker(std::function<std::unique_ptr<TextObjectController>()> make)
{
    text_.makeInspector = std::move(make);
    if (platform::Button* button = text_.outlets.btninspector)
        button->setEnabled(bool(text_.makeInspector));
}

void IMEffectController::upWhenAppLoadFinish()
{
    if (MiddleTextView* mirror = text_.outlets.textview) {
        mirror->setImec([this] { upTextNodeViewFromMiddleTextView(); });
        mirror->setUndoManager(text_.outlets.undoManager);
    }
    if (TextViewForFont* entry = text_.outlets.tvtext)
        entry->setdoc(this);
    if (textStyles_)
        textStyles_->upWhenAppLoadFinish(textargmentview_);
}

void IMEffectController::upTextNodeViewToMiddleTextView()
{
    AssetCollectionViewNode* node = getSelectTextNodeView();
    MiddleTextView* mirror = text_.outlets.textview;
    if (!node || !mirror)
        return;
    {
        const QuietMirror quiet(text_.btextviewdonotupdatetextnode, *mirror);
        copyStyle(*mirror, *node->rootView());
    }
    text_.btextviewdonotupdatetextnode = true;
    text_.mirrorNode = node->serial();
}

void IMEffectController::upTextNodeViewFromMiddleTextView()
{
    if (!text_.btextviewdonotupdatetextnode)
        return;
    AssetCollectionViewNode* node = getSelectTextNodeView();
    MiddleTextView* mirror = text_.outlets.textview;
    if (!node || !mirror)
        return;
    // A mirror that still holds another object's style would carry all of it over: take this
    // object's style instead.
    if (node->serial() != text_.mirrorNode) {
        mirrorFollowsSelection();
        return;
    }
    SlideCarrierView* view = node->rootView();
    const TextArtStyle styleBefore = view->style_t();
    const QFont fontBefore = view->font_t();
    const int alignBefore = view->align_t();
    const QString faceBefore = view->strtexttypeface_t();
    copyStyle(*view, *mirror);
    view->setNeedsDisplay();
    if (TextObjectController* inspector = text_.toc.get())
        inspector->setTextView2(mirror);
    view->setNeedsDisplay();
    const bool fontChanged = view->font_t() != fontBefore || view->align_t() != alignBefore;
    // An undo of the text panel's font or alignment: the panel and the outline follow the object.
    if (fontChanged)
        showPanelFont(*view);
    if (fontChanged || view->style_t() != styleBefore || view->strtexttypeface_t() != faceBefore)
        setIsChanges(true);
}

void IMEffectController::mirrorFollowsSelection()
{
    AssetCollectionViewNode* node = getSelectTextNodeView();
    MiddleTextView* mirror = text_.outlets.textview;
    if (!node || !mirror || node->serial() == text_.mirrorNode)
        return;
    {
        const QuietMirror quiet(text_.btextviewdonotupdatetextnode, *mirror);
        copyStyle(*mirror, *node->rootView());
    }
    text_.mirrorNode = node->serial();
    if (TextObjectController* inspector = text_.toc.get(); inspector && inspector->isWindowVisible())
        inspector->setTextView2(mirror);
    if (platform::UndoManager* undo = text_.outlets.undoManager)
        undo->removeAllActions();
}

void IMEffectController::setUpTextObjectWindow(QObject*)
{
    AssetCollectionViewNode* node = getSelectTextNodeView();
    if (!node)
        return;
    if (!text_.toc) {
        if (!text_.makeInspector)
            return;
        text_.toc = text_.makeInspector();
        if (!text_.toc)
            return;
    }
    TextObjectController& inspector = *text_.toc;
    if (platform::Window* main = text_.outlets.acv->window())
        inspector.setWindowFrameOrigin(textInspectorOrigin(main->frame(), inspector.windowSize(), main->screenSize()));
    SlideCarrierView* view = node->rootView();
    MiddleTextView* mirror = text_.outlets.textview;
    // The display mode goes in quietly: with the gate open it would copy the mirror's whole style,
    // possibly another object's, onto this one.
    if (mirror) {
        const QuietMirror quiet(text_.btextviewdonotupdatetextnode, *mirror);
        mirror->setDisPlayMode_t(view->disPlayMode_t());
    }
    view->setDisPlayMode_t(view->disPlayMode_t());
    if (mirror) {
        inspector.upTextView2(mirror);
        upTextNodeViewToMiddleTextView();
    }
    // Binding readies the inspector's picture list, which may hand the object a first fill picture
    // through the mirror: part of opening, not an edit of the user's, so no undo step.
    if (mirror) {
        const bool undoWas = mirror->undoModel();
        mirror->setUndoModel(false);
        inspector.setImec(text_.outlets.undoManager, this);
        mirror->setUndoModel(undoWas);
    } else {
        inspector.setImec(text_.outlets.undoManager, this);
    }
    inspector.showWindow();
}
