/*
 * Builds the format pop-up and the quality slider and keeps nFormat_ and nQuality_ in step with
 * them. A format change also sets the running save panel's allowed types through the presenters,
 * when there are any. When the panel ends, a save keeps the format and quality it used, and a
 * cancel rolls the quality back to them.
 */
#include "sharing/QualityView.h"

#include "platform/services/Presenters.h"
#include "sharing/SaveFormats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace {
// The slider's steps per unit of quality.
constexpr int kSliderSteps = 100;
} // namespace

QualityView::QualityView(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    popFormat = new QComboBox(this);
    popFormat->addItems({QStringLiteral("JPEG"), QStringLiteral("TIFF"), QStringLiteral("PNG")});
    quality = new QLabel(QStringLiteral("Quality:"), this);
    qualityslide = new QSlider(Qt::Horizontal, this);
    qualityslide->setRange(0, kSliderSteps);
    // The slider holds the quality times 100, so the default 0.9 sits at step 90.
    qualityslide->setValue(int(std::lround(nQuality_ * kSliderSteps)));
    low = new QLabel(QStringLiteral("Low"), this);
    high = new QLabel(QStringLiteral("High"), this);
    grid->addWidget(new QLabel(QStringLiteral("Format:"), this), 0, 0);
    grid->addWidget(popFormat, 0, 1, 1, 3);
    grid->addWidget(quality, 1, 0);
    grid->addWidget(low, 1, 1);
    grid->addWidget(qualityslide, 1, 2);
    grid->addWidget(high, 1, 3);
    // activated and sliderMoved/valueChanged after construction come from the user only.
    connect(popFormat, &QComboBox::activated, this, [this] { changeFormat(popFormat); });
    connect(qualityslide, &QSlider::valueChanged, this, [this] { changeQuality(qualityslide); });
}

void QualityView::showFormat(int format)
{
    nFormat_ = format;
    // The index is set only when it differs, and with the pop-up's signals blocked, so setting it
    // from code does not come back as a user action.
    if (popFormat->currentIndex() != format) {
        const QSignalBlocker quiet(popFormat);
        popFormat->setCurrentIndex(format);
    }
    // The quality controls are shown for JPEG (format 0) only.
    for (QWidget* control : {static_cast<QWidget*>(quality), static_cast<QWidget*>(qualityslide),
                             static_cast<QWidget*>(low), static_cast<QWidget*>(high)})
        control->setVisible(nFormat_ == 0);
}

void QualityView::changeFormat(QObject*)
{
    showFormat(popFormat->currentIndex());
    if (sp_)
        sp_->setSavePanelAllowedFileTypes(saveformats::panelFileTypes(nFormat_));
}

void QualityView::panelEnded(std::optional<int> savedFormat)
{
    // A save makes its format and the current quality the values that a later cancel returns to.
    if (savedFormat) {
        keptFormat_ = *savedFormat;
        keptQuality_ = nQuality_;
    } else {
        // Signals are blocked so that restoring the slider does not run changeQuality; nQuality_
        // is set directly, and a kept 0.9 puts the slider back at 90.
        const QSignalBlocker quiet(qualityslide);
        nQuality_ = keptQuality_;
        qualityslide->setValue(int(std::lround(nQuality_ * kSliderSteps)));
    }
    // Either way, the shown choice becomes the kept format.
    showFormat(keptFormat_);
}

void QualityView::changeQuality(QObject* sender)
{
    // The lambda passes the slider itself; any other sender, the default null included, leaves the
    // quality as it is. Step 75 gives 0.75.
    if (auto* slider = qobject_cast<QSlider*>(sender))
        nQuality_ = float(slider->value()) / kSliderSteps;
}
