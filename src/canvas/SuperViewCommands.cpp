/*
 * Passes each canvas tool command on to the object that does its work: the crop tool, the option
 * panels, the effect controller, the export controller or the tilt-shift panel. Each command
 * checks its target for null and does nothing without it. Save and print also hold the interface
 * until the export controller's completion callback runs.
 */
#include "canvas/SuperView.h"

#include "canvas/CanvasExportLink.h"
#include "canvas/CropTool.h"
#include "canvas/OptionPanels.h"
#include "canvas/TiltShiftPanel.h"
#include "controller/IMEffectController.h"

// The tool commands. Each is reachable only while its tool is enabled, and a tool is enabled only
// when the feature behind it is present; the checks here keep a stray call harmless all the same.

void SuperView::cropImage(QObject*)
{
    if (crop)
        crop->cropImage();
}

void SuperView::contrast(QObject*)
{
    if (panels)
        panels->contrast();
}

void SuperView::btnRotation(QObject*)
{
    if (imec_)
        imec_->btnRotation();
}

void SuperView::btnFlip(QObject*)
{
    if (imec_)
        imec_->btnFlip();
}

void SuperView::btnFlop(QObject*)
{
    if (imec_)
        imec_->btnFlop();
}

void SuperView::btnRandom(QObject*)
{
    if (imec_)
        imec_->btnRandom();
}

void SuperView::saveImage(QObject*)
{
    if (!epwController)
        return;
    // The tools stay hidden while the save renders. The completion gives them back whatever the
    // outcome, saved or not.
    hideBtnAll();
    epwController->saveToDisk([this](SaveOutcome) { showBtnAll(); });
}

void SuperView::shareImage(QObject*)
{
    if (epwController)
        epwController->showSheet(window());
}

void SuperView::senderToPrint(QObject*)
{
    if (!epwController)
        return;
    // The busy indicator stays up until the print callback hides it.
    showIBProgress();
    epwController->senderToPrint([this] { hideIBProgress(); });
}

void SuperView::senderToEmail(QObject*)
{
    if (!epwController)
        return;
    // Opens the share sheet before the e-mail action, in the same order as the Flickr and Facebook
    // commands.
    shareImage();
    epwController->btnEmail();
}

void SuperView::senderToFlikr(QObject*)
{
    if (!epwController)
        return;
    shareImage();
    epwController->btnFlickr();
}

void SuperView::senderToFaceBook(QObject*)
{
    if (!epwController)
        return;
    shareImage();
    epwController->btnFacebook();
}

void SuperView::btnCSWSave(QObject*)
{
    if (epwController)
        epwController->btnCSWCancel();
}

void SuperView::btnCSWCancel(QObject*) {}

void SuperView::openTextPanel(QObject*)
{
    if (panels)
        panels->openTextPanel();
}

void SuperView::btTiltShiftView(QObject*)
{
    if (tiltshiftpanel)
        tiltshiftpanel->btTiltShiftView();
}

void SuperView::btnVignetteView(QObject*)
{
    if (panels)
        panels->btnVignetteView();
}

void SuperView::btnArgumentview(QObject*)
{
    if (panels)
        panels->btnArgumentview();
}
