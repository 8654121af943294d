#include "canvas/ImecBrowserLink.h"

#include "controller/IMEffectController.h"

void ImecBrowserLink::prepareReloadImageDate()
{
    imec_.prepareReloadImageDate();
}

void ImecBrowserLink::reloadImageDate(const QImage& currentimage)
{
    imec_.reloadImageDate(currentimage);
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
