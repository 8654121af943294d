#include "sharing/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps a page that holds exactly n rows from being counted as n - 1 by rounding.
constexpr double kRowTolerance = 1e-9;
} // namespace

PrintLayout printLayout(QSize imageSize, const QRectF& pageRect, QPageLayout::Orientation orientation)
{
    PrintLayout layout;
    if (imageSize.isEmpty() || pageRect.isEmpty())
        return layout;
    const bool portrait = orientation == QPageLayout::Portrait;
    // Portrait fits the width and runs on in rows; landscape is the same with the axes swapped.
    const double fitted = portrait ? imageSize.width() : imageSize.height();
    const double running = portrait ? imageSize.height() : imageSize.width();
    const double pageFitted = portrait ? pageRect.width() : pageRect.height();
    const double pageRunning = portrait ? pageRect.height() : pageRect.width();
    layout.scale = pageFitted / fitted;
    const int perPage = std::max(1, int(std::floor(pageRunning * fitted / pageFitted + kRowTolerance)));
    for (int start = 0; start < running; start += perPage) {
        const int count = std::min(perPage, int(running) - start);
        layout.pages.push_back(portrait ? QRect(0, start, imageSize.width(), count)
                                        : QRect(start, 0, count, imageSize.height()));
    }
    return layout;
}
