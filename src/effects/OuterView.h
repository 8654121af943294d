#pragma once

#include "platform/ui/View.h"

#include <QImage>

// The outer limit of the focus editor's transition: a plain view whose turned frame carries it, and
// the maker of the ellipse's radial tile. It draws nothing and lets the pointer through.
class OuterView : public platform::View {
public:
    using View::View;

    // The inner area, whose size the tile's inner radius comes from.
    void setInnerView(const platform::View* inner) { inner_ = inner; }

    // The radial tile for the two views' current sizes (see tiltShiftRadialTile), kept while they stay.
    const QImage& getImage();

    platform::View* hitTest(platform::Point) override { return nullptr; }

private:
    const platform::View* inner_ = nullptr;
    platform::Size innerSize_, outerSize_;
    QImage cgImage_;
};
