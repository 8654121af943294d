/*
 * Builds a bare widget holding a width field and a height field, logs its wake-up, and on cancel
 * hides the widget and ends its sheet through the presenters.
 */
#include "sharing/CustomSizeWindow.h"

#include "platform/services/Presenters.h"
#include "render/EffectData.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>

CustomSizeWindow::CustomSizeWindow(platform::Presenters& presenters) : presenters_(presenters)
{
    window_ = new QWidget;
    auto* row = new QHBoxLayout(window_);
    // Both fields are children of window_, so deleting window_ in the destructor frees them too.
    ibwidth = new QLineEdit(window_);
    ibheight = new QLineEdit(window_);
    row->addWidget(ibwidth);
    row->addWidget(ibheight);
}

CustomSizeWindow::~CustomSizeWindow()
{
    delete window_;
}

void CustomSizeWindow::awakeFromNib()
{
    EffectData::saveTheLogInfo(QStringLiteral("CustomSizeWindow awakeFromNib ok"));
}

void CustomSizeWindow::btnCSWCancel()
{
    window_->hide();
    presenters_.endSheet(window_, 1);
}
