/*
 * Draws the first-look decoration: a blue rectangle inset 10 points, with a 20-point resize
 * picture centred on each corner. Nothing is drawn when the view is too small to hold the inset
 * rectangle.
 */
#include "effects/TmpView.h"

#include "platform/services/ProgramPaths.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>

using platform::Point;
using platform::Rect;

namespace {

constexpr double kInset = 10;
constexpr double kCorner = 20;

// Prefers the @2x picture from the resources' cursors folder and falls back to the plain one when
// that fails to load.
QImage cornerPicture(const char* name)
{
    const QString base = platform::joinPath(platform::resourcesPath(), QStringLiteral("cursors/") + name);
    const QImage sharp(base + QStringLiteral("@2x.png"));
    return sharp.isNull() ? QImage(base + QStringLiteral(".png")) : sharp;
}

} // namespace

void TmpView::draw(platform::Graphics& g, Rect)
{
    const Rect b = bounds();
    // At 20 points or less across, the inset rectangle would be empty or inverted, so nothing is
    // drawn.
    if (b.size.width <= 2 * kInset || b.size.height <= 2 * kInset)
        return;
    const Rect r(kInset, kInset, b.size.width - 2 * kInset, b.size.height - 2 * kInset);
    g.strokeRect(r, Qt::blue, 1);
    const QImage nwse = cornerPicture("1");
    const QImage nesw = cornerPicture("5");
    const std::pair<Point, const QImage*> corners[] = {{{r.minX(), r.minY()}, &nesw},
                                                       {{r.maxX(), r.minY()}, &nwse},
                                                       {{r.minX(), r.maxY()}, &nwse},
                                                       {{r.maxX(), r.maxY()}, &nesw}};
    // SourceAtop puts the corner pictures only where the destination already has alpha; the mode
    // is set back to SourceOver afterwards.
    g.painter().setCompositionMode(QPainter::CompositionMode_SourceAtop);
    for (const auto& [at, picture] : corners)
        g.drawImage(Rect(at.x - kCorner / 2, at.y - kCorner / 2, kCorner, kCorner), *picture);
    g.painter().setCompositionMode(QPainter::CompositionMode_SourceOver);
}
