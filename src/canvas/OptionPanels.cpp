/*
 * Drives the vignette and adjustment panels and compare mode on the canvas. connectActions binds
 * each control to a member once the views exist. Each handler reaches the effect controller
 * through imec(), which may be null, and most then do nothing. Opening a panel deselects text,
 * records the view state, shows only that panel and hides the canvas's other buttons. OK and
 * Cancel return to viewstate::none, commit or revert in the controller, and on Cancel read the
 * reverted values back into the controls.
 */
#include "canvas/OptionPanels.h"

#include "canvas/AllArgumetView.h"
#include "canvas/CanvasTextObjects.h"
#include "canvas/CompareTool.h"
#include "canvas/SuperView.h"
#include "canvas/TextPanel.h"
#include "canvas/VignetteView.h"
#include "controller/IMEffectController.h"
#include "platform//ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorWell.h"
#include "platform/ui/DoubleSlider.h"
#include "text/AssetCollectionView.h"

#include <QColorDialog>
#include <utility>

OptionPanels::OptionPanels(SuperView& canvas, VignetteView& vignette, AllArgumetView& arguments, CompareTool& compare)
    : canvas_(canvas), vignette_(vignette), arguments_(arguments), compare_(compare)
{}

void OptionPanels::connectActions()
{
    const auto bind = [this](platform::Control* control, void (OptionPanels::*action)()) {
        // The member pointer and this are captured; the sender is ignored.
        control->setAction([this, action](QObject*) { (this->*action)(); });
    };
    bind(vignette_.btnenablevignette, &OptionPanels::btnEnableVignetteRadius);
    bind(vignette_.btnvignettecolor, &OptionPanels::btnSetVignetteColor);
    bind(vignette_.slidervignettradius, &OptionPanels::sliderVignetteRadius);
    bind(vignette_.btnok, &OptionPanels::btnOKVignetteView);
    bind(vignette_.btncancel, &OptionPanels::btnCancelVignetteView);
    bind(arguments_.sliderbright, &OptionPanels::sliderEffectBright);
    bind(arguments_.slidercontrast, &OptionPanels::sliderEffectContrast);
    bind(arguments_.slidersaturation, &OptionPanels::sliderEffectSaturation);
    bind(arguments_.sliderexposure, &OptionPanels::sliderEffectExposure);
    bind(arguments_.slidersharpen, &OptionPanels::sliderEffectSharpen);
    bind(arguments_.slidernoise, &OptionPanels::sliderEffectNoise);
    bind(arguments_.btnreset, &OptionPanels::sliderEffectReset);
    bind(arguments_.btnok, &OptionPanels::btnOKArgumentView);
    bind(arguments_.btncancel, &OptionPanels::btnCancelArgumentView);
}

IMEffectController* OptionPanels::imec() const
{
    return canvas_.imec();
}

bool OptionPanels::providesPanel(int nviewstate) const
{
    // The text state counts only when a text panel is attached; no other state is provided here.
    return nviewstate == viewstate::vignette || nviewstate == viewstate::adjustments ||
           (nviewstate == viewstate::text && textPanel_);
}

void OptionPanels::openTextPanel()
{
    if (textPanel_)
        textPanel_->btnTextView();
}

void OptionPanels::btnRemoveText()
{
    if (textPanel_)
        textPanel_->btnRemoveText();
}

void OptionPanels::btnOKTextView()
{
    if (textPanel_)
        textPanel_->btnOKTextView();
}

void OptionPanels::showPanel(int state)
{
    // The state is set before visibility and the window resize, so the resize sees it.
    canvas_.setNviewstate(state);
    const std::pair<platform::View*, int> panels[] = {{canvas_.textargmentview, viewstate::text},
                                                      {canvas_.tiltshiftargmentview, viewstate::tiltShift},
                                                      {canvas_.vignetteargmentview, viewstate::vignette},
                                                      {canvas_.effectargumentview, viewstate::adjustments}};
    for (const auto& [panel, panelState] : panels) {
        // Absent panels are skipped; every panel whose state differs is hidden, so viewstate::none
        // hides them all.
        if (panel)
            panel->setHidden(panelState != state);
    }
    canvas_.windowShouldResize();
}

void OptionPanels::hideAllText()
{
    // Without a collection view there is no text to deselect.
    if (AssetCollectionView* acv = canvas_.acv) {
        canvastext::deselectAllText(acv);
        acv->setSelectMode(0);
        canvas_.updateShapeViewState();
    }
}

// The vignette panel.

void OptionPanels::btnVignetteView()
{
    IMEffectController* controller = imec();
    if (!controller)
        return;
    hideAllText();
    showPanel(viewstate::vignette);
    // The first opening switches the vignette on in the working arguments before the controls read
    // them, so the checkbox shows it on.
    if (canvas_.firstvignette())
        controller->dicnewargument().enableargvignette = true;
    readVignetteValues();
    canvas_.hideBtnAll();
    if (canvas_.acv)
        canvas_.updateShapeViewState();
    controller->doEffectArgNoBorder();
}

void OptionPanels::readVignetteValues()
{
    // Dereferences imec() directly; its callers check for null first.
    const AdjustmentArguments& working = imec()->dicnewargument();
    vignette_.btnenablevignette->setState(working.enableargvignette ? 1 : 0);
    vignette_.slidervignettradius->setDoubleValue(working.argvignette);
    vignette_.btnvignettecolor->setColor(working.vignettecolor);
}

void OptionPanels::enableVignetteForEdit()
{
    // The controller is asked to enable only when the vignette is off, so editing again never
    // switches it back off.
    if (!imec()->dicnewargument().enableargvignette)
        imec()->btnEnableVignette(1);
    vignette_.btnenablevignette->setState(1);
}

void OptionPanels::btnEnableVignetteRadius()
{
    // Flips the working flag: on becomes 0 and off becomes 1.
    if (IMEffectController* controller = imec())
        controller->btnEnableVignette(controller->dicnewargument().enableargvignette ? 0 : 1);
}

void OptionPanels::btnSetVignetteColor()
{
    if (!imec())
        return;
    // Changing the colour or radius turns the vignette on first.
    enableVignetteForEdit();
    imec()->btnSetVignetteColor(vignette_.btnvignettecolor->color());
}

void OptionPanels::sliderVignetteRadius()
{
    if (!imec())
        return;
    enableVignetteForEdit();
    // The radius goes over as the slider's integer value.
    imec()->sliderVignetteRadius(double(vignette_.slidervignettradius->intValue()));
}

void OptionPanels::deactivateWell()
{
    platform::ColorWell* well = vignette_.btnvignettecolor;
    // The colour panel served the vignette's well: it goes with the vignette panel. One that serves
    // another well (the text inspector's) stays.
    if (well->isActive())
        platform::ColorWell::colorPanel()->hide();
    well->deactivate();
}

void OptionPanels::btnOKVignetteView()
{
    deactivateWell();
    showPanel(viewstate::none);
    if (imec())
        imec()->doEffectVignetteOK();
    canvas_.showBtnAll();
    // Cleared only on OK; after a Cancel the next opening enables the vignette again.
    canvas_.setFirstvignette(false);
    if (canvas_.acv)
        canvas_.updateShapeViewState();
}

void OptionPanels::btnCancelVignetteView()
{
    deactivateWell();
    showPanel(viewstate::none);
    if (imec()) {
        imec()->doEffectVignetteCancel();
        // The controls reread the values the revert restored.
        readVignetteValues();
    }
    canvas_.showBtnAll();
    if (canvas_.acv)
        canvas_.updateShapeViewState();
}

void OptionPanels::upVignetteData(double r, const platform::Rect&, const platform::Rect&)
{
    platform::DoubleSlider* slider = vignette_.slidervignettradius;
    // Range is [0.8r, r] and the start value is 0.96r rounded to float; for r = 500 that gives
    // 400, 500 and 480.
    slider->setMinValue(0.8 * r);
    slider->setMaxValue(r);
    const double v = double(float(0.96 * r));
    if (IMEffectController* controller = imec()) {
        controller->dicnewargument().argvignette = v;
        // Working and committed values both take the new radius, so a Cancel does not bring back
        // the old one.
        controller->dicnewokargument().argvignette = v;
    }
    slider->setDoubleValue(v);
}

VignetteNote OptionPanels::noteVignette() const
{
    const platform::DoubleSlider* slider = vignette_.slidervignettradius;
    // Working and committed stay 0 when there is no controller.
    VignetteNote note{0, 0, slider->minValue(), slider->maxValue(), slider->doubleValue()};
    if (IMEffectController* controller = imec()) {
        note.working = controller->dicnewargument().argvignette;
        note.committed = controller->dicnewokargument().argvignette;
    }
    return note;
}

void OptionPanels::restoreVignette(const VignetteNote& note)
{
    platform::DoubleSlider* slider = vignette_.slidervignettradius;
    slider->setMinValue(note.minValue);
    slider->setMaxValue(note.maxValue);
    slider->setDoubleValue(note.value);
    if (IMEffectController* controller = imec()) {
        controller->dicnewargument().argvignette = note.working;
        controller->dicnewokargument().argvignette = note.committed;
    }
}

// The adjustment panel.

void OptionPanels::btnArgumentview()
{
    IMEffectController* controller = imec();
    if (!controller)
        return;
    hideAllText();
    // The state is set before the values are read, and again by showPanel.
    canvas_.setNviewstate(viewstate::adjustments);
    readArgumentValues();
    showPanel(viewstate::adjustments);
    controller->doEffectArgNoBorderVignetteTiltShift();
    canvas_.hideBtnAll();
}

void OptionPanels::readArgumentValues()
{
    const AdjustmentArguments& working = imec()->dicnewargument();
    arguments_.sliderbright->setDoubleValue(working.argbright);
    arguments_.slidercontrast->setDoubleValue(working.argcontrast);
    arguments_.slidersaturation->setDoubleValue(working.argsaturation);
    arguments_.sliderexposure->setDoubleValue(working.argexposure);
    arguments_.slidersharpen->setDoubleValue(working.argsharpen);
    arguments_.slidernoise->setDoubleValue(working.argnoise);
}

// The sliders hand over their value as the single-precision number they have always sent.
void OptionPanels::passSlider(platform::DoubleSlider* slider, void (IMEffectController::*operation)(double))
{
    if (IMEffectController* controller = imec())
        (controller->*operation)(double(slider->floatValue()));
}

void OptionPanels::sliderEffectBright()
{
    passSlider(arguments_.sliderbright, &IMEffectController::sliderEffectBright);
}

void OptionPanels::sliderEffectContrast()
{
    passSlider(arguments_.slidercontrast, &IMEffectController::sliderEffectContrast);
}

void OptionPanels::sliderEffectSaturation()
{
    passSlider(arguments_.slidersaturation, &IMEffectController::sliderEffectSaturation);
}

void OptionPanels::sliderEffectExposure()
{
    passSlider(arguments_.sliderexposure, &IMEffectController::sliderEffectExposure);
}

void OptionPanels::sliderEffectSharpen()
{
    passSlider(arguments_.slidersharpen, &IMEffectController::sliderEffectSharpen);
}

void OptionPanels::sliderEffectNoise()
{
    // Noise is passed as the slider's integer value.
    if (imec())
        imec()->sliderEffectNoise(double(arguments_.slidernoise->intValue()));
}

void OptionPanels::sliderEffectReset()
{
    if (!imec())
        return;
    imec()->reSetEffectArg();
    // The controls reread the arguments after the reset.
    readArgumentValues();
}

void OptionPanels::btnOKArgumentView()
{
    showPanel(viewstate::none);
    if (imec())
        imec()->doEffectArgOk();
    canvas_.showBtnAll();
}

void OptionPanels::btnCancelArgumentView()
{
    showPanel(viewstate::none);
    if (imec()) {
        imec()->doEffectArgCancel();
        readArgumentValues();
    }
    canvas_.showBtnAll();
}

// Compare mode.

void OptionPanels::contrast()
{
    hideAllText();
    compare_.contrast();
}

// The flag is ignored; compare mode works out the state itself.
void OptionPanels::updateCompareImageState(bool)
{
    compare_.updateCompareImageState();
}
