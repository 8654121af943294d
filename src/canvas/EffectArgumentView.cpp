/*
 * Builds the crop bar. The ratio drop-down sits at the left margin with the orientation button
 * just after it, Cancel and OK sit at the right edge, and all of them are centred vertically. The
 * buttons' actions go to the CropTool given to setSuperView and do nothing while none is set.
 * upDateFrame ties the buttons' enabled state to the bar's visibility, so it has to run again
 * whenever the bar is shown or hidden.
 */
#include "canvas/EffectArgumentView.h"

#include "canvas/CropTool.h"
#include "canvas/ToolIcon.h"
#include "effects/DropDownButton.h"

using platform::Rect;

namespace {
constexpr double ButtonSize = 36;
constexpr double RatioWidth = 120;
constexpr double RatioHeight = 26;
constexpr double Margin = 20;
constexpr double Gap = 10;

std::unique_ptr<platform::Button> iconButton(const Rect& frame, const char* icon)
{
    // The normal image is named after the icon and the alternate image after the icon plus
    // "_hover".
    auto button = std::make_unique<platform::Button>(frame);
    const QString name = QString::fromLatin1(icon);
    button->setImage(toolIcon(name));
    button->setAlternateImage(toolIcon(name + QStringLiteral("_hover")));
    return button;
}
} // namespace

EffectArgumentView::EffectArgumentView(const Rect& frame) : PanelBackgroundView(frame)
{
    const double w = frame.size.width;
    // Centres the 36-point buttons in the bar's height.
    const double buttonY = (frame.size.height - ButtonSize) / 2;
    ibratio_ =
        std::make_unique<DropDownButton>(Rect(Margin, (frame.size.height - RatioHeight) / 2, RatioWidth, RatioHeight));
    // x is 20 + 120 + 10 = 150, one gap right of the ratio button.
    ibratiodirection_ = iconButton(Rect(Margin + RatioWidth + Gap, buttonY, ButtonSize, ButtonSize), "ratio_direction");
    // For a bar 400 wide, Cancel starts at 400 - 20 - 72 - 10 = 298 and OK at 344, ending at 380,
    // which is the margin.
    ibcancel_ = iconButton(Rect(w - Margin - 2 * ButtonSize - Gap, buttonY, ButtonSize, ButtonSize), "cancel");
    ibok_ = iconButton(Rect(w - Margin - ButtonSize, buttonY, ButtonSize, ButtonSize), "ok");
    for (platform::View* button :
         {static_cast<platform::View*>(ibratio_.get()), static_cast<platform::View*>(ibratiodirection_.get()),
          static_cast<platform::View*>(ibcancel_.get()), static_cast<platform::View*>(ibok_.get())})
        addSubview(button);
    // The lambdas capture this; the buttons are owned by the view, so they cannot outlive it.
    ibok_->setAction([this](QObject* sender) { cropOk(sender); });
    ibcancel_->setAction([this](QObject* sender) { cropCancel(sender); });
    ibratiodirection_->setAction([this](QObject* sender) { chooseRatioDirection(sender); });
}

EffectArgumentView::~EffectArgumentView() = default;

void EffectArgumentView::awakeFromNib()
{
    ibratio_->awakeFromNib();
    // The ratio button is woken first, then the enabled state is made to match visibility.
    upDateFrame();
}

void EffectArgumentView::upDateFrame()
{
    const bool shown = !isHidden();
    ibok_->setEnabled(shown);
    ibcancel_->setEnabled(shown);
    ibratio_->setEnabled(shown);
    ibratiodirection_->setEnabled(shown);
}

void EffectArgumentView::cropOk(QObject*)
{
    if (superview_)
        superview_->cropOk();
}

void EffectArgumentView::cropCancel(QObject*)
{
    if (superview_)
        superview_->cropCancel();
}

void EffectArgumentView::chooseRatioDirection(QObject*)
{
    if (superview_)
        superview_->cropDirection();
}
