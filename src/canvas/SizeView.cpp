#include "canvas/SizeView.h"

#include "platform/ui/Graphics.h"

#include <QFont>
#include <QPainter>

namespace {
constexpr int TextSize = 12;
constexpr double TextX = 4;
constexpr double Baseline = 5;
} // namespace

void SizeView::showSizeText(const QString& text)
{
    text_ = text;
    setNeedsDisplay();
}

void SizeView::draw(platform::Graphics& g, platform::Rect)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(TextSize);
    const double width = QFontMetricsF(font).horizontalAdvance(text_) + 2 * TextX;
    QColor back(Qt::black);
    back.setAlphaF(0.55);
    g.fillRect(platform::Rect(0, 0, std::min(width, bounds().width()), bounds().height()), back);
    QPainter& p = g.painter();
    p.save();
    // Text runs downward, so it is laid out in a locally unflipped frame at the baseline's start.
    p.translate(TextX, Baseline);
    p.scale(1, -1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(0, 0), text_);
    p.restore();
}
