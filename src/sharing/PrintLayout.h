#pragma once

#include <QPageLayout>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

// How a picture falls on printed pages: fitted to the page width in portrait and to the page height
// in landscape, from the top-left corner, with no margin; what does not fit runs on over further
// pages of whole pixel rows (columns in landscape), so no row prints twice.
struct PrintLayout {
    // Page units per picture pixel; small pictures are enlarged.
    double scale = 0;
    // The part of the picture on each page, in picture pixels, in page order.
    std::vector<QRect> pages;
};

PrintLayout printLayout(QSize imageSize, const QRectF& pageRect, QPageLayout::Orientation orientation);
