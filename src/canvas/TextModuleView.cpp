/*
 * Builds the text panel's fixed layout. The entry fills the left column at full height less the
 * margins. Beside it stand two columns of paired controls, font over alignment and Add Text over
 * Inspector, with OK over Cancel at the right edge. The panel owns each control through a
 * unique_ptr and also adds it as a subview.
 */
#include "canvas/TextModuleView.h"

#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "text/TextViewForFont.h"

using platform::Rect;

namespace {
constexpr double Margin = 12;
constexpr double RowHeight = 28;
constexpr double RowGap = 12;
// The controls leave x 375 to 660 to the style gallery and its buttons.
constexpr double EntryWidth = 140;
constexpr double FontWidth = 110;
constexpr double ButtonWidth = 84;
constexpr double OkWidth = 64;
} // namespace

TextModuleView::TextModuleView(const Rect& frame) : PanelBackgroundView(frame)
{
    const double h = frame.size.height;
    // Two rows of controls beside the entry, centred on the panel's height; the upper row is the
    // higher y.
    const double lower = (h - 2 * RowHeight - RowGap) / 2;
    // Example: a 100-high panel gives lower = (100 - 56 - 12) / 2 = 16 and upper = 16 + 28 + 12 =
    // 56.
    const double upper = lower + RowHeight + RowGap;
    tvtext_ = std::make_unique<TextViewForFont>(Rect(Margin, Margin, EntryWidth, h - 2 * Margin));
    // x advances by a column and a margin: 12 + 140 + 12 = 164 for the font column, then 164 + 110
    // + 12 = 286 for Add Text.
    double x = Margin + EntryWidth + Margin;
    font_ = std::make_unique<platform::Button>(Rect(x, upper, FontWidth, RowHeight));
    align_ = std::make_unique<platform::PopUpButton>(Rect(x, lower, FontWidth, RowHeight));
    x += FontWidth + Margin;
    add_ = std::make_unique<platform::Button>(Rect(x, upper, ButtonWidth, RowHeight));
    add_->setTitle(QStringLiteral("Add Text"));
    inspector_ = std::make_unique<platform::Button>(Rect(x, lower, ButtonWidth, RowHeight));
    inspector_->setTitle(QStringLiteral("Inspector"));
    // OK and Cancel hang from the right edge; a 700-wide panel puts them at x 700 - 12 - 64 = 624.
    const double right = frame.size.width - Margin - OkWidth;
    ok_ = std::make_unique<platform::Button>(Rect(right, upper, OkWidth, RowHeight));
    ok_->setTitle(QStringLiteral("OK"));
    cancel_ = std::make_unique<platform::Button>(Rect(right, lower, OkWidth, RowHeight));
    cancel_->setTitle(QStringLiteral("Cancel"));
    for (platform::View* view : std::initializer_list<platform::View*>{
             tvtext_.get(), font_.get(), align_.get(), add_.get(), inspector_.get(), ok_.get(), cancel_.get()})
        addSubview(view);
}

TextModuleView::~TextModuleView() = default;
