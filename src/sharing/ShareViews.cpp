/*
 * Holds the three views through guarded pointers. The constructor hides them all and gives the bar
 * a range of 0 to BarSteps, and the destructor deletes whichever still exist. The spinner acts as
 * Qt's busy indicator while its range is 0 to 0, and the bar only ever moves forward.
 */
#include "sharing/ShareViews.h"

#include <algorithm>

ShareViews::ShareViews(std::unique_ptr<platform::WebArea> web)
    : web_(web.release()), spinner_(new QProgressBar), bar_(new QProgressBar)
{
    web_->hide();
    spinner_->setTextVisible(false);
    spinner_->setRange(0, 1);
    spinner_->hide();
    bar_->setRange(0, BarSteps);
    bar_->setValue(0);
    bar_->hide();
}

ShareViews::~ShareViews()
{
    // Views already deleted by the parent that took them read as null here, and deleting null does
    // nothing.
    delete web_.data();
    delete spinner_.data();
    delete bar_.data();
}

// A bar with no range is Qt's busy indicator.
void ShareViews::startSpinner()
{
    if (!spinner_)
        return;
    spinner_->setRange(0, 0);
    spinner_->show();
}

void ShareViews::stopSpinner()
{
    if (spinner_)
        spinner_->setRange(0, 1);
}

bool ShareViews::spinnerRunning() const
{
    return spinner_ && spinner_->maximum() == 0;
}

void ShareViews::hideSpinner()
{
    stopSpinner();
    if (spinner_)
        spinner_->hide();
}

void ShareViews::showBar()
{
    if (bar_)
        bar_->show();
}

void ShareViews::setBarProgress(qint64 sent, qint64 total)
{
    if (!bar_ || total <= 0 || sent < 0)
        return;
    // 250 sent of 1000 gives 250 steps; a sent count above the total is capped at BarSteps.
    const double fraction = std::min(1.0, double(sent) / double(total));
    const int value = int(fraction * BarSteps);
    if (value > bar_->value())
        bar_->setValue(value);
    // Only a fraction within a millionth of 1, such as a finished transfer, hides the bar.
    if (1.0 - fraction < 0.000001)
        bar_->hide();
}

void ShareViews::resetBar()
{
    if (!bar_)
        return;
    bar_->hide();
    bar_->setValue(0);
}
