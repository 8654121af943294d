/*
 * Builds the vignette panel's single row of controls and owns them; the public pointers expose
 * them to whoever gives them actions.
 */
#include "canvas/VignetteView.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorWell.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/TextField.h"

using platform::Rect;

namespace {
constexpr double Margin = 12;
constexpr double RowHeight = 24;
constexpr double ButtonWidth = 64;
} // namespace

VignetteView::VignetteView(const Rect& frame) : PanelBackgroundView(frame)
{
    // Every control shares one vertically centred row: a 40-high panel gives y = (40 − 24) / 2 =
    // 8.
    const double y = (frame.size.height - RowHeight) / 2;
    check_ = std::make_unique<platform::CheckBox>(Rect(Margin, y, 90, RowHeight), QStringLiteral("Vignette"));
    colorLabel_ = std::make_unique<platform::TextField>(Rect(112, y, 48, RowHeight), QStringLiteral("Colour"));
    well_ = std::make_unique<platform::ColorWell>(Rect(162, y, 44, RowHeight), Qt::black);
    radiusLabel_ = std::make_unique<platform::TextField>(Rect(228, y, 50, RowHeight), QStringLiteral("Radius"));
    // The radius range starts at 0 to 1 until whoever runs the panel sets it.
    slider_ = std::make_unique<platform::DoubleSlider>(Rect(280, y, 280, RowHeight), 0, 1);
    // OK and Cancel are placed from the right edge: Cancel flush against the margin, OK one button
    // width plus an 8-point gap further left.
    const double right = frame.size.width - Margin;
    cancel_ = std::make_unique<platform::Button>(Rect(right - ButtonWidth, y, ButtonWidth, RowHeight));
    ok_ = std::make_unique<platform::Button>(Rect(right - 2 * ButtonWidth - 8, y, ButtonWidth, RowHeight));
    ok_->setTitle(QStringLiteral("OK"));
    cancel_->setTitle(QStringLiteral("Cancel"));
    // The labels are read-only text fields.
    colorLabel_->setEditable(false);
    radiusLabel_->setEditable(false);
    for (platform::View* view : std::initializer_list<platform::View*>{
             check_.get(), colorLabel_.get(), well_.get(), radiusLabel_.get(), slider_.get(), ok_.get(), cancel_.get()})
        addSubview(view);
    // The public pointers alias the owned controls, so they stay valid exactly as long as this
    // view.
    btnenablevignette = check_.get();
    btnvignettecolor = well_.get();
    slidervignettradius = slider_.get();
    btnok = ok_.get();
    btncancel = cancel_.get();
}

VignetteView::~VignetteView() = default;
