#include "effects/BrowserView.h"

#include "effects/BrowserEffectsScrollView.h"
#include "effects/EffectsViewController.h"
#include "platform/Button.h"

namespace {

// The list leaves room for the category button below it and the tab buttons above it.
constexpr double kBelowList = 75;
constexpr double kAboveTabs = 110 - kBelowList;
constexpr double kKindButtonHeight = 26;

} // namespace

BrowserView::BrowserView(const platform::Rect& frame) : View(frame)
{
    const platform::Rect b = bounds();
    evc_ = std::make_unique<EffectsViewController>(
        platform::Rect(b.minX(), b.minY() + kBelowList, b.width(), b.height() - kTabHeight - 110));
    addSubview(evc_->view());
    const double tabWidth = b.width() / 3;
    const double tabY = b.maxY() - kAboveTabs - kTabHeight;
    auto tab = [&](int i, const char* title) {
        auto button = std::make_unique<platform::Button>(platform::Rect(i * tabWidth, tabY, tabWidth, kTabHeight));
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
    return platform::Rect(b.minX() + 8, b.minY() + (kBelowList - kKindButtonHeight) / 2, b.width() - 16,
                          kKindButtonHeight);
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
