/*
 * Animates the busy ring. While it runs, a repeating timer advances phase_ by one spoke every
 * twelfth of a second and asks for a redraw. draw fades each spoke by how far it trails the phase.
 */
#include "platform/ui/ProgressIndicator.h"

#include "platform/services/Timer.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressIndicator::ProgressIndicator(const Rect& frame) : View(frame) {}

ProgressIndicator::~ProgressIndicator()
{
    // Invalidating the timer here keeps its callback, which captures this, from running on a
    // destroyed indicator.
    stopAnimation();
}

void ProgressIndicator::startAnimation()
{
    if (timer_)
        return;
    timer_ = Timer::scheduled(StepSeconds, true, [this] {
        phase_ = (phase_ + 1) % Spokes;
        setNeedsDisplay();
    });
    setNeedsDisplay();
}

void ProgressIndicator::stopAnimation()
{
    if (!timer_)
        return;
    timer_->invalidate();
    timer_.reset();
    setNeedsDisplay();
}

void ProgressIndicator::draw(Graphics& g, Rect)
{
    const Rect b = bounds();
    const double radius = std::min(b.width(), b.height()) / 2;
    if (radius <= 0)
        return;
    const Point centre{b.midX(), b.midY()};
    const double inner = radius * 0.45;
    const double width = std::max(1.5, radius * 0.16);
    for (int i = 0; i < Spokes; ++i) {
        // The spoke at the phase is brightest; the ones behind it fade, turning clockwise.
        const int age = (phase_ - i + Spokes) % Spokes;
        // Spoke 0 points straight up (angle pi/2), and each higher index steps 30 degrees
        // clockwise.
        const double angle = M_PI / 2 - 2 * M_PI * i / Spokes;
        // Alpha falls from 255 at age 0 to 255 - 11*200/12 = 255 - 183 = 72 for the oldest spoke.
        const QColor colour(235, 236, 240, 255 - age * 200 / Spokes);
        const Point from{centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)};
        const Point to{centre.x + (radius - width / 2) * std::cos(angle),
                       centre.y + (radius - width / 2) * std::sin(angle)};
        QPainterPath path;
        path.moveTo(toQt(from));
        path.lineTo(toQt(to));
        g.strokePath(path, colour, width, Qt::RoundCap);
    }
}

} // namespace platform
