/*
 * Enables and disables the tool buttons, their edit-menu items and the panel buttons for states 2
 * to 5 as the canvas moves between launch, busy, idle and compare. tools() builds a new table on
 * each call. The table pairs each button with its menu item, its command and whether its feature
 * is present, and every state change walks it. hideBtnAll and showBtnAll bracket background work,
 * switching isthreadfinish_ and the spinner together. Menu items get an action only while enabled
 * and available.
 */
#include "canvas/SuperView.h"

#include "canvas/CanvasExportLink.h"
#include "canvas/OptionPanels.h"
#include "controller/IMEffectController.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ProgressIndicator.h"

// Turning the tools on and off. A tool whose feature is not part of the program stays disabled.

namespace {
// Tolerates a null button, since any button may be absent.
void setEnabled(platform::Button* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}
} // namespace

std::vector<SuperView::Tool> SuperView::tools() const
{
    // available is computed at call time, so a dependency set later counts at the next state
    // change. The load button has no menu item, and share also needs epwController to report
    // canShare.
    return {
        {btnload, nullptr, &SuperView::loadImage, ecview != nullptr},
        {btncontrast, ibmenueditcompare, &SuperView::contrast, panels != nullptr},
        {btncrop, ibmenueditcrop, &SuperView::cropImage, crop != nullptr},
        {btnrotation, ibmenueditrotation, &SuperView::btnRotation, imec_ != nullptr},
        {btnflip, ibmenueditflip, &SuperView::btnFlip, imec_ != nullptr},
        {btnflop, ibmenueditflop, &SuperView::btnFlop, imec_ != nullptr},
        {btnsave, ibmenueditsave, &SuperView::saveImage, epwController != nullptr},
        {btnshare, ibmenueditshare, &SuperView::shareImage, epwController && epwController->canShare()},
        {btnprint, ibmenueditprint, &SuperView::senderToPrint, epwController != nullptr},
        {btnrandom, ibmenueditrandom, &SuperView::btnRandom, imec_ != nullptr},
    };
}

// Buttons always get their commands; whether they can be clicked is left to their enabled state.
void SuperView::connectActions()
{
    for (const Tool& tool : tools()) {
        if (tool.button)
            tool.button->setAction([this, command = tool.command](QObject* sender) { (this->*command)(sender); });
    }
    // The panel buttons stand outside tools(), so the state loops reach them separately through
    // panelButton.
    const std::pair<platform::Button*, void (SuperView::*)(QObject*)> panelButtons[] = {
        {btnText, &SuperView::openTextPanel},
        {btnTilfShift, &SuperView::btTiltShiftView},
        {btnVignette, &SuperView::btnVignetteView},
        {btnArgument, &SuperView::btnArgumentview},
    };
    for (const auto& [button, command] : panelButtons) {
        if (button)
            button->setAction([this, command](QObject* sender) { (this->*command)(sender); });
    }
}

void SuperView::setEditMenuActions(bool enabled)
{
    for (const Tool& tool : tools()) {
        if (!tool.item)
            continue;
        // Setting the action to nullptr is how an item is turned off.
        if (enabled && tool.available)
            tool.item->setAction([this, command = tool.command](QObject* sender) { (this->*command)(sender); });
        else
            tool.item->setAction(nullptr);
    }
}

void SuperView::hideBtnAll()
{
    // Busy state: tools, effect buttons, menu items and panel states 2 to 5 are disabled.
    isthreadfinish_ = false;
    showIBProgress();
    for (const Tool& tool : tools())
        setEnabled(tool.button, false);
    if (imec_)
        imec_->invalidationEffectBtn();
    setEditMenuActions(false);
    for (int state = 2; state <= 5; ++state)
        setEnabled(panelButton(state), false);
    // The open panel, nviewstate_, stays usable if its panel exists, and in that case the spinner
    // just shown is hidden again.
    if (platform::Button* open = panelButton(nviewstate_)) {
        open->setEnabled(panelAvailable(nviewstate_));
        hideIBProgress();
    }
}

void SuperView::showBtnAll()
{
    // Leaving the busy state enables each tool and panel button only if it is available.
    isthreadfinish_ = true;
    hideIBProgress();
    for (const Tool& tool : tools())
        setEnabled(tool.button, tool.available);
    if (imec_)
        imec_->availableEffectBtn();
    setEditMenuActions(true);
    for (int state = 2; state <= 5; ++state)
        setEnabled(panelButton(state), panelAvailable(state));
}

void SuperView::showBtnLoad()
{
    // As at launch: nothing holds the tools any more, so drops are taken again.
    isthreadfinish_ = true;
    // Only the load button is enabled again; the other tools keep their state.
    hideIBProgress();
    setEnabled(btnload, ecview != nullptr);
}

void SuperView::showIBProgress()
{
    // Without a spinner or carrier view nothing is shown; otherwise the spinner's origin goes to
    // the carrier's centre.
    if (!ibprogress || !ecview)
        return;
    const platform::Rect f = ecview->frame();
    ibprogress->setFrameOrigin({f.midX(), f.midY()});
    ibprogress->setHidden(false);
    ibprogress->startAnimation();
}

void SuperView::hideIBProgress()
{
    if (!ibprogress)
        return;
    // Before hiding, the spinner is parked at the browser view's centre if there is one.
    if (browserview) {
        const platform::Rect f = browserview->frame();
        ibprogress->setFrameOrigin({f.midX(), f.midY()});
    }
    ibprogress->stopAnimation();
    ibprogress->setHidden(true);
}

void SuperView::loadImageFinish()
{
    // Stops and hides the spinner without moving it, unlike hideIBProgress.
    if (!ibprogress)
        return;
    ibprogress->stopAnimation();
    ibprogress->setHidden(true);
}

void SuperView::disableToolsAtLaunch()
{
    // At launch every tool except load is disabled, along with the panel buttons. The ratio menu
    // is also switched off and the ratio button reset.
    for (const Tool& tool : tools()) {
        if (tool.button != btnload)
            setEnabled(tool.button, false);
    }
    for (int state = 2; state <= 5; ++state)
        setEnabled(panelButton(state), false);
    if (imec_)
        imec_->invalidationEffectBtn();
    if (ibratiomenu)
        ibratiomenu->setUsesMenu(false);
    resetRatioButton();
    setEditMenuActions(false);
}

bool SuperView::panelAvailable(int state) const
{
    // Tilt-shift depends on its own panel. The other states ask the option panels, so without them
    // those states are unavailable.
    if (state == viewstate::tiltShift)
        return tiltshiftpanel != nullptr;
    return panels && panels->providesPanel(state);
}

void SuperView::setToolsForCompare(bool comparing)
{
    if (comparing) {
        if (imec_)
            imec_->invalidationEffectBtn();
        for (const Tool& tool : tools())
            setEnabled(tool.button, false);
        for (int state = 2; state <= 5; ++state)
            setEnabled(panelButton(state), false);
        setEditMenuActions(false);
        // Compare stays reachable, to end the mode.
        if (ibmenueditcompare)
            ibmenueditcompare->setAction([this](QObject* sender) { contrast(sender); });
    } else {
        if (imec_)
            imec_->availableEffectBtn();
        for (const Tool& tool : tools())
            setEnabled(tool.button, tool.available);
        for (int state = 2; state <= 5; ++state)
            setEnabled(panelButton(state), panelAvailable(state));
        setEditMenuActions(true);
    }
    // Both branches end here, so compare depends only on panels, even after the loop above
    // disabled it.
    setEnabled(btncontrast, panels != nullptr);
}
