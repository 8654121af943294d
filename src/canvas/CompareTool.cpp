#include "canvas/CompareTool.h"

#include "canvas/CanvasTextObjects.h"
#include "canvas/CompareGeometry.h"
#include "canvas/SuperView.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "text/AssetCollectionView.h"

CompareTool::CompareTool(SuperView& canvas, platform::Clock& clock)
    : canvas_(canvas), clock_(clock), carrierAnimator_(&clock), view1Animator_(&clock)
{
    view1_.setHidden(true);
}

CompareTool::~CompareTool()
{
    if (endTimer_)
        endTimer_->invalidate();
}

void CompareTool::install()
{
    // Over the carrier, under the text layer and everything the canvas lays on top.
    if (canvas_.acv && canvas_.acv->superview() == &canvas_)
        canvas_.addSubviewBelow(&view1_, canvas_.acv);
    else
        canvas_.addSubview(&view1_);
    view1_.setFrame(canvas_.imgrect());
}

bool CompareTool::isAnimating() const
{
    return carrierAnimator_.isAnimating() || view1Animator_.isAnimating();
}

void CompareTool::contrast()
{
    EffectCarriedView* carrier = canvas_.ecview;
    if (!carrier)
        return;
    const bool comparing = !canvas_.isContrast();
    // The tools are held from the first frame of the animation: Open, a turn or a panel started
    // before its end would change the picture under the comparison.
    if (comparing)
        canvas_.setToolsForCompare(true);
    if (canvas_.btncontrast)
        canvas_.btncontrast->setEnabled(false);
    QImage unedited = carrier->currentimage();
    // The copy is not the carrier's own view: it learns the display copy's density from the picture.
    unedited.setDevicePixelRatio(carrier->displayPixelRatio());
    view1_.setImage(unedited);
    // From rest, the unedited copy starts under the carrier, wherever the last picture left it.
    if (!canvas_.isContrast() && !isAnimating())
        view1_.setFrame(canvas_.imgrect());
    for (platform::View* crop : {canvas_.cropshapeview, canvas_.shapebgview}) {
        if (crop)
            crop->setHidden(true);
    }
    view1_.setHidden(false);
    setLiveResize(true);

    canvas_.setIsContrast(comparing);
    if (comparing) {
        const comparegeometry::CompareRects rects = comparegeometry::compareRects(
            canvas_.layout(), platform::Size{double(unedited.width()), double(unedited.height())});
        carrierAnimator_.animate(carrier, rects.rect2, Duration);
        view1Animator_.animate(&view1_, rects.rect1, Duration);
    } else {
        carrierAnimator_.animate(carrier, canvas_.imgrect(), Duration);
        view1Animator_.animate(&view1_, canvas_.imgrect(), Duration);
    }
    canvastext::setTextHidden(canvas_.acv, comparing);

    // A second Compare during the animation starts a new one: only its end counts.
    if (endTimer_)
        endTimer_->invalidate();
    endTimer_ = platform::Timer::scheduled(clock_, EndDelay, false, [this] { changeComparentState(); });
}

void CompareTool::changeComparentState()
{
    endTimer_.reset();
    setLiveResize(false);
    view1_.setHidden(!canvas_.isContrast());
    canvas_.setToolsForCompare(canvas_.isContrast());
}

void CompareTool::updateCompareImageState()
{
    if (!canvas_.ecview)
        return;
    canvas_.setImgrect(canvas_.ecview->frame());
    view1_.setFrame(canvas_.imgrect());
}

void CompareTool::setLiveResize(bool live)
{
    view1_.setLiveResize(live);
    if (canvas_.ecview && canvas_.ecview->imageview())
        canvas_.ecview->imageview()->setLiveResize(live);
}

bool CompareTool::keyDown(const platform::Event& event)
{
    if (event.characters.isEmpty())
        return false;
    const char16_t c = event.characters.at(0).unicode();
    namespace Key = platform::KeyCharacter;
    return c == Key::UpArrow || c == Key::DownArrow || c == Key::LeftArrow || c == Key::RightArrow;
}
