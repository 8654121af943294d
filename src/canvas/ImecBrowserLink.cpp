/*
 * Each method forwards to the referenced effect controller with the same arguments; the reload's
 * completion callback is moved through, and the controller decides when it runs.
 */
#include "canvas/ImecBrowserLink.h"

#include "controller/IMEffectController.h"

void ImecBrowserLink::startReloadImageDate(const QImage& currentimage, std::function<void()> ended)
{
    imec_.startReloadImageDate(currentimage, std::move(ended));
}

void ImecBrowserLink::reloadImageFinish()
{
    imec_.reloadImageFinish();
}

void ImecBrowserLink::availableEffectBtn()
{
    imec_.availableEffectBtn();
}

void ImecBrowserLink::invalidationEffectBtn()
{
    imec_.invalidationEffectBtn();
}

void ImecBrowserLink::selectFrontItemView()
{
    imec_.selectFrontItemView();
}

void ImecBrowserLink::selectNextItemView()
{
    imec_.selectNextItemView();
}

void ImecBrowserLink::btnRandom()
{
    imec_.btnRandom();
}
