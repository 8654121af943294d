/*
 * Hosts the canvas. At wake-up it adds the picture views, text layer, crop overlay, option panels,
 * outline views and progress controls as subviews. It fits the picture from a CanvasLayout built
 * from the current sizes of the tool bar, header, browser and visible panel. A repeating timer
 * makes the selection outline redraw so its ants march, and the destructor invalidates that timer.
 * At most one CanvasTool is active at a time, switched through setModeFlag, and it draws over the
 * subviews. Panel work is forwarded to the OptionPanels and tilt-shift objects when they are set.
 */
#include "canvas/SuperView.h"

#include "canvas/BigView.h"
#include "canvas/CanvasTool.h"
#include "canvas/ShapeView.h"

#include "canvas/CanvasExportLink.h"
#include "canvas/OptionPanels.h"
#include "canvas/TiltShiftPanel.h"
#include "controller/IMEffectController.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "platform/services/Services.h"
#include "platform/services/Timer.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/Window.h"
#include "render/EffectData.h"
#include "text/AssetCollectionView.h"

#include <array>

using platform::Event;
using platform::Rect;
using platform::Size;

namespace {
// The outline is redrawn every 0.15 seconds, about seven times a second.
constexpr double RedrawSeconds = 0.15;
const QString FreeRatio = QStringLiteral("Free");

void hideView(platform::View* view)
{
    if (view)
        view->setHidden(true);
}
} // namespace

SuperView::SuperView(const Rect& frame, platform::Services& services) : View(frame), services_(services) {}

SuperView::~SuperView()
{
    // The timer's closure holds this view, so it must stop before the view goes away.
    if (timer_)
        timer_->invalidate();
}

// The slot's states name the panels: 1 the crop bar (no button of its own), 2 to 5 the option panels.
platform::Button* SuperView::panelButton(int state) const
{
    // States 0 and 1 have no button. For example, panelButton(4) gives btnVignette, while 6 or −1
    // give nullptr.
    const std::array<platform::Button*, 6> buttons{nullptr, nullptr, btnText, btnTilfShift, btnVignette, btnArgument};
    return state >= 0 && state < int(buttons.size()) ? buttons[state] : nullptr;
}

platform::View* SuperView::panelView(int state) const
{
    // State 1 maps to the crop bar, eaview; states 2 to 5 map to the option panels.
    const std::array<platform::View*, 6> views{
        nullptr, eaview, textargmentview, tiltshiftargmentview, vignetteargmentview, effectargumentview};
    return state >= 0 && state < int(views.size()) ? views[state] : nullptr;
}

void SuperView::awakeFromNib()
{
    isthreadfinish_ = true;
    EffectData::saveTheLogInfo(QStringLiteral("SuperView awakeFromNib begin"));
    firstvignette_ = true;
    firsttiltshift_ = true;
    enabletiltshiftforview_ = true;
    setWantsLayer(true);

    const Rect area = layout().initialPictureArea();
    placePictureViews(area);
    placePanels();
    if (ibprogress) {
        addSubview(ibprogress);
        // The indicator's origin, not its centre, is put at the middle of the picture area.
        ibprogress->setFrameOrigin({area.midX(), area.midY()});
        ibprogress->setHidden(true);
    }
    if (ibcancel) {
        addSubview(ibcancel);
        ibcancel->setHidden(true);
        ibcancel->setTitle(QStringLiteral("Cancel"));
        ibcancel->setAction([this](QObject* sender) { cancelOpening(sender); });
    }
    resetViewSize();
    disableToolsAtLaunch();
    placeOverlays();

    if (platform::Window* w = window())
        w->setAcceptsMouseMovedEvents(true);
    // The timer repeats every RedrawSeconds, and each tick only marks the outline for display.
    timer_ = platform::Timer::scheduled(services_.clock(), RedrawSeconds, true, [this] { redraw(); });

    // The tilt-shift editor lies above bigView, so it takes the presses made on it.
    if (myview) {
        addSubview(myview);
        // Taking the text layer's frame makes the editor cover the same picture area. It stays
        // hidden until tilt-shift is used.
        if (acv)
            myview->setFrame(acv->frame());
        if (tiltshiftpanel)
            tiltshiftpanel->setUpTiltShift();
        myview->setHidden(true);
    }
    EffectData::saveTheLogInfo(QStringLiteral("SuperView awakeFromNib end"));
}

void SuperView::placePictureViews(const Rect& area)
{
    if (toolview)
        addSubview(toolview);
    if (browserview) {
        addSubview(browserview);
        browserview->setHidden(false);
    }
    if (ecview) {
        // The effect view is given this canvas and the initial picture area; the text layer gets
        // the same frame.
        ecview->setSuperView(this);
        ecview->setFrame(area);
    }
    if (acv) {
        acv->setFrame(area);
        addSubview(acv);
    }
    // The border's frame goes over the text objects, as a save draws it.
    if (EffectImageView* image = ecview ? ecview->imageview() : nullptr)
        addSubview(&image->frameOverlay());
    // The crop views are added hidden.
    for (platform::View* view : {shapebgview, cropshapeview, sizeview}) {
        if (view) {
            addSubview(view);
            view->setHidden(true);
        }
    }
}

void SuperView::placePanels()
{
    // With no panel state, layout counts no panel height.
    nviewstate_ = viewstate::none;
    if (eaview)
        addSubview(eaview);
    // Every panel sits in the one slot above the tool bar; the interface places the text panel itself.
    const double panelY = (toolview ? toolview->bounds().size.height : 0) + 6;
    for (platform::View* panel :
         {eaview, textargmentview, tiltshiftargmentview, vignetteargmentview, effectargumentview}) {
        if (panel) {
            panel->setFrame(Rect(0, panelY, panel->frame().size.width, panel->frame().size.height));
            panel->setHidden(true);
        }
    }
    // eaview was added above, and the text panel is placed by the interface, so only these three
    // are added here. Being added after the picture views, they lie above them.
    for (platform::View* panel : {tiltshiftargmentview, vignetteargmentview, effectargumentview}) {
        if (panel)
            addSubview(panel);
    }
}

void SuperView::placeOverlays()
{
    // These are added last, so they lie above the picture and the panels. bigView spans the whole
    // canvas.
    for (platform::View* view : std::initializer_list<platform::View*>{shapeView, rectView, bigView}) {
        if (view)
            addSubview(view);
    }
    if (bigView)
        bigView->setFrame(bounds());
    hideView(shapeView);
    hideView(rectView);
    isChange_ = false;
    // −1 means no handle or point is selected yet.
    indexOfPoint_ = -1;
    inde_ = -1;
    mode_ = 0;
}

void SuperView::setImec(IMEffectController* controller)
{
    imec_ = controller;
    // The effect browser's controller is given the same effect controller.
    if (epwController)
        epwController->setImec(controller);
}

CanvasLayout SuperView::layout() const
{
    CanvasLayout l;
    l.bounds = bounds().size;
    l.toolbarHeight = toolview ? toolview->bounds().size.height : 0;
    l.headerHeight = headview ? headview->bounds().size.height : 0;
    l.browserWidth = browserview ? browserview->bounds().size.width : 0;
    platform::View* panel = panelView(nviewstate_);
    // A hidden panel takes no height. A shown 80-point vignette panel gives 80.
    l.panelHeight = panel && !panel->isHidden() ? panel->bounds().size.height : 0;
    return l;
}

void SuperView::updateViewFromLoadImage(Size pictureSize)
{
    // When layout finds no fit, every frame stays as it was.
    const std::optional<Rect> fitted = layout().fitPicture(pictureSize);
    if (!fitted || !ecview)
        return;
    ecview->setFrame(*fitted);
    // The image view fills the effect view from its own origin, and the text layer takes the same
    // fitted frame.
    if (EffectImageView* image = ecview->imageview())
        image->setFrame(Rect(0, 0, fitted->size.width, fitted->size.height));
    setNeedsDisplay();
    if (acv)
        acv->setFrame(*fitted);
}

void SuperView::windowShouldResize()
{
    hideCropViews();
    if (!ecview)
        return;
    // A cropped picture is fitted by its current image's point size, otherwise by the original
    // size.
    const Size size = ecview->iscroped() ? ecview->pointSize(ecview->currentimage()) : ecview->originimagesize();
    updateViewFromLoadImage(size);
    hideCropViews();
}

void SuperView::upViewsWhenLoadImage()
{
    if (ecview) {
        // A new picture resets the crop rectangle to the default for its frame and records that
        // frame.
        cropokrect_ = defaultCropRect(ecview->frame());
        imgrect_ = ecview->frame();
    }
    hideCropViews();
}

void SuperView::hideCropViews()
{
    hideView(cropshapeview);
    hideView(shapebgview);
}

void SuperView::resetViewSize()
{
    // A copy of the list is walked, so removing areas does not disturb the iteration. A single
    // area over the whole frame then replaces them all.
    for (const auto& area : std::vector(trackingAreas()))
        removeTrackingArea(area);
    using namespace platform::TrackingOption;
    addTrackingArea(frame(), MouseEnteredAndExited | MouseMoved | ActiveInKeyWindow, this);
}

void SuperView::resetRatioButton()
{
    if (!ibratiomenu)
        return;
    ibratiomenu->setStritemname(FreeRatio);
    // The kept ratio name is read back from the button after the title is set to Free.
    strpopmenuforcrop_ = ibratiomenu->stritemname();
    ibratiomenu->display();
}

void SuperView::removeAllText()
{
    if (acv) {
        // Nodes are deleted from the last index down, so the indices still to visit stay valid.
        for (int i = acv->nodeCount() - 1; i >= 0; --i)
            acv->deleteNodeAtIndex(i);
        // Select mode 0 and an outline update follow, so no outline remains over a deleted object.
        acv->setSelectMode(0);
        updateShapeViewState();
    }
    // The text edits of the last picture have nothing left to act on.
    if (imec_)
        if (platform::UndoManager* undo = imec_->undoManager())
            undo->removeAllActions();
    // The tilt-shift panel is not in this list. After hiding, the picture is refitted to the freed
    // space.
    for (platform::View* panel : {textargmentview, effectargumentview, vignetteargmentview, eaview})
        hideView(panel);
    windowShouldResize();
}

void SuperView::upTiltShiftData()
{
    if (tiltshiftpanel)
        tiltshiftpanel->upTiltShiftData();
}

void SuperView::upVignetteData(double r, const Rect& oldr, const Rect& newr)
{
    if (panels)
        panels->upVignetteData(r, oldr, newr);
}

void SuperView::updateCompareImageState(bool isBtnRotation)
{
    if (panels)
        panels->updateCompareImageState(isBtnRotation);
    // A turn swaps the output size.
    if (isBtnRotation)
        sendOutputSize();
}

void SuperView::sendOutputSize()
{
    if (!epwController || !ecview)
        return;
    // When the document has no output size, nothing is sent.
    if (const std::optional<QSize> size = ecview->document().outputSize())
        epwController->upSizeForOutput(*size);
}

void SuperView::redraw()
{
    // This only marks the outline for display, which makes its drawing advance the ants.
    if (shapeView)
        shapeView->setNeedsDisplay();
}

void SuperView::setModeFlag(bool& flag, bool on, CanvasTool* tool)
{
    // The flag is always set. The active tool changes only when a tool is given: turning B on
    // while A is active deactivates A, then activates B. Turning off a tool that is not active
    // only clears the flag.
    flag = on;
    if (!tool)
        return;
    if (on && activeTool_ != tool) {
        if (activeTool_)
            activeTool_->deactivate();
        activeTool_ = tool;
        tool->activate();
    } else if (!on && activeTool_ == tool) {
        activeTool_ = nullptr;
        tool->deactivate();
    }
}

void SuperView::draw(platform::Graphics& g, platform::Rect dirty)
{
    // Subviews draw first, so the active tool's drawing lies over them.
    View::draw(g, dirty);
    if (activeTool_)
        activeTool_->draw(g, dirty);
}
