#include "effects/BrowserView.h"

#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "effects/EffectsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlsStyle.h"
#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The list leaves room for the category button below it and the tab buttons above it.
constexpr double kBelowList = 75;
constexpr double kAboveTabs = 110 - kBelowList;
constexpr double kKindButtonHeight = 26;
// The tab row sits this far above the list, so the first thumbnails do not touch it.
constexpr double kTabGap = 6;
// The tab row and the category button span the thumbnail columns, whose right edge leaves the
// strip for the list's scroll bar.
constexpr double kColumnWidth = 2 * BrowserEffectItemView::kWidth - BrowserEffectItemView::kColumnGap;

constexpr double kTabRadius = 5;
constexpr double kDisabledAlpha = 0.35;
const QColor kTabFace(0x2a, 0x2c, 0x30);
const QColor kTabPressedFace(0x34, 0x36, 0x3b);
const QColor kTabEdge(0x45, 0x48, 0x4e);
const QColor kTabTitle(0xae, 0xb2, 0xb9);
const QColor kShownTabTitle(0xff, 0xff, 0xff);

// One segment of the tab row: the three tabs draw as one rounded control, each filling its share
// of the control's outline, which its own bounds clip. The shown tab (state 0, the buttons' states
// being inverted) takes the accent; while the tabs are disabled none is shown as chosen.
class TabButton : public platform::Button {
public:
    TabButton(const platform::Rect& frame, double rowLeft) : Button(frame), rowLeft_(rowLeft) {}

    void draw(platform::Graphics& g, platform::Rect) override
    {
        g.save();
        if (!isEnabled())
            g.setAlpha(g.alpha() * kDisabledAlpha);
        const platform::Rect b = bounds();
        // The whole row in this segment's coordinates, on the pixel grid for its 1-point edge.
        const QRectF row(rowLeft_ - frame().minX() + 0.5, 0.5, kColumnWidth - 1, b.height() - 1);
        QPainterPath outline;
        outline.addRoundedRect(row, kTabRadius, kTabRadius);
        const bool shown = isEnabled() && state() == 0;
        g.fillPath(outline, shown ? platform::accentColour() : isHighlighted() ? kTabPressedFace : kTabFace);
        g.strokePath(outline, shown ? platform::accentColour() : kTabEdge);
        // The divider on the left of every segment but the first.
        if (frame().minX() > rowLeft_)
            g.strokeLine({0.5, 0}, {0.5, b.height()}, kTabEdge);
        QPainter& p = g.painter();
        p.save();
        // Text runs downward, so it is laid out in a locally unflipped frame.
        p.translate(0, b.height());
        p.scale(1, -1);
        p.setPen(shown ? kShownTabTitle : kTabTitle);
        QFont font = p.font();
        font.setPixelSize(12);
        font.setWeight(shown ? QFont::DemiBold : QFont::Normal);
        p.setFont(font);
        p.drawText(QRectF(0, 0, b.width(), b.height()), Qt::AlignCenter, title());
        p.restore();
        g.restore();
    }

private:
    double rowLeft_;
};

} // namespace

BrowserView::BrowserView(const platform::Rect& frame, platform::Services& services) : View(frame)
{
    const platform::Rect b = bounds();
    evc_ = std::make_unique<EffectsViewController>(
        platform::Rect(b.minX(), b.minY() + kBelowList, b.width(), b.height() - kTabHeight - 110), services);
    addSubview(evc_->view());
    const double tabY = b.maxY() - kAboveTabs - kTabHeight + kTabGap;
    // Whole points, so the dividers between the segments stay sharp.
    auto tabX = [&](int i) { return b.minX() + std::round(i * kColumnWidth / 3); };
    auto tab = [&](int i, const char* title) {
        std::unique_ptr<platform::Button> button =
            std::make_unique<TabButton>(platform::Rect(tabX(i), tabY, tabX(i + 1) - tabX(i), kTabHeight), b.minX());
        button->setTitle(QString::fromLatin1(title));
        // Nothing to choose from before a picture is loaded.
        button->setEnabled(false);
        addSubview(button.get());
        return button;
    };
    btneffects_ = tab(0, "Effects");
    btnlights_ = tab(1, "Lights");
    btnborders_ = tab(2, "Borders");
}

BrowserView::~BrowserView() = default;

platform::Rect BrowserView::kindButtonFrame() const
{
    const platform::Rect b = bounds();
    return platform::Rect(b.minX(), b.minY() + (kBelowList - kKindButtonHeight) / 2, kColumnWidth, kKindButtonHeight);
}

void BrowserView::availableEffectBtn()
{
    for (platform::Button* button : {btneffects(), btnlights(), btnborders()})
        button->setEnabled(true);
}

void BrowserView::invalidationEffectBtn()
{
    for (platform::Button* button : {btneffects(), btnlights(), btnborders()})
        button->setEnabled(false);
}
