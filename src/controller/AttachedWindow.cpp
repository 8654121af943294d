/*
 * A frameless window that shows a view inside a rounded bubble, with an arrow pointing at a given
 * point. The constructor sizes the window from the view plus padding and the arrow, places the tip
 * at the given distance from the point on the chosen side, and clamps the window onto the screen.
 * It stores the tip in window coordinates, clamped clear of the corners; Bubble's draw and
 * bubbleRect both read side_ and tip_. The view is borrowed and is detached on destruction only
 * while its life token shows it still exists.
 */
#include "controller/AttachedWindow.h"

#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowBackend.h"

#include <QPainterPath>
#include <algorithm>

namespace {

// The stroke is centred on the path, so insetting by half the border width keeps it inside the
// window.
constexpr double kInset = AttachedWindow::BorderWidth / 2;

int knownSide(int side)
{
    // Any side outside 0 to 3 becomes 1, the case every switch handles as its default.
    return side >= 0 && side <= 3 ? side : 1;
}

bool horizontal(int side)
{
    // Sides 0 and 2 put the arrow on a vertical edge, so it adds to the width; the others add it
    // to the height.
    return side == 0 || side == 2;
}

} // namespace

// The window's content: the bubble with its arrow, and the view inside it.
class AttachedWindow::Bubble : public platform::View {
public:
    Bubble(AttachedWindow& owner, const platform::Rect& frame) : platform::View(frame), owner_(owner) {}

    void draw(platform::Graphics& g, platform::Rect) override
    {
        const platform::Rect body = platform::insetRect(owner_.bubbleRect(), kInset, kInset);
        QPainterPath path;
        path.addRoundedRect(platform::toQt(body), CornerRadius, CornerRadius);
        // The arrow: a triangle from the body's edge facing the point to the tip.
        const platform::Point tip = owner_.tip_;
        const double half = ArrowBase / 2;
        QPainterPath arrow;
        switch (owner_.side_) {
        case 0: // left of the point: the arrow leaves the right edge
            // The arrow's base starts one point inside the body so the union leaves no seam; the
            // tip stops half a border short so its stroke stays inside.
            arrow.moveTo(body.maxX() - 1, tip.y - half);
            arrow.lineTo(tip.x - kInset, tip.y);
            arrow.lineTo(body.maxX() - 1, tip.y + half);
            break;
        case 2:
            arrow.moveTo(body.minX() + 1, tip.y - half);
            arrow.lineTo(tip.x + kInset, tip.y);
            arrow.lineTo(body.minX() + 1, tip.y + half);
            break;
        case 3: // above: the arrow leaves the bottom edge
            arrow.moveTo(tip.x - half, body.minY() + 1);
            arrow.lineTo(tip.x, tip.y + kInset);
            arrow.lineTo(tip.x + half, body.minY() + 1);
            break;
        default: // below: the arrow leaves the top edge
            arrow.moveTo(tip.x - half, body.maxY() - 1);
            arrow.lineTo(tip.x, tip.y - kInset);
            arrow.lineTo(tip.x + half, body.maxY() - 1);
            break;
        }
        arrow.closeSubpath();
        // The union forms one outline, so the stroke does not cross the arrow's base.
        path = path.united(arrow);
        g.fillPath(path, owner_.backgroundColor_);
        g.strokePath(path, owner_.borderColor_, BorderWidth);
    }

private:
    AttachedWindow& owner_;
};

AttachedWindow::AttachedWindow(platform::View* view, platform::Point point, int side, double distance,
                               platform::Size screen)
    : platform::Window(platform::Rect()), view_(view), viewLife_(view ? view->lifeToken() : std::weak_ptr<void>()),
      side_(knownSide(side))
{
    const platform::Size content = view ? view->frame().size : platform::Size();
    const bool across = horizontal(side_);
    // For a 200×100 view on side 1: width 200 + 2·Padding, height 100 + 2·Padding + ArrowLength.
    const platform::Size size(content.width + 2 * Padding + (across ? ArrowLength : 0),
                              content.height + 2 * Padding + (across ? 0 : ArrowLength));
    platform::Point tip = point;
    switch (side_) {
    case 0:
        tip.x -= distance;
        break;
    case 2:
        tip.x += distance;
        break;
    case 3:
        tip.y += distance;
        break;
    default:
        tip.y -= distance;
        break;
    }
    // The bubble sits centred on the tip along its arrow's edge, as far as the screen allows; the
    // arrow stays on the tip, clear of the rounded corners.
    platform::Point origin;
    if (across) {
        origin.x = side_ == 0 ? tip.x - size.width : tip.x;
        // Along the arrow's edge the window is clamped to [0, screen − size]; max keeps that range
        // valid when the window is larger than the screen, which puts it at 0.
        origin.y = std::clamp(tip.y - size.height / 2, 0.0, std::max(0.0, screen.height - size.height));
    } else {
        origin.y = side_ == 3 ? tip.y : tip.y - size.height;
        origin.x = std::clamp(tip.x - size.width / 2, 0.0, std::max(0.0, screen.width - size.width));
    }
    setScreenSize(screen);
    setFrameSize(size);
    setFrameOrigin(origin);
    const double margin = CornerRadius + ArrowBase / 2;
    // The tip still marks the original point after the window was moved, except within margin of
    // an end, where it is held at the margin.
    tip_ = platform::Point(tip.x - origin.x, tip.y - origin.y);
    if (across)
        tip_.y = std::clamp(tip_.y, margin, std::max(margin, size.height - margin));
    else
        tip_.x = std::clamp(tip_.x, margin, std::max(margin, size.width - margin));

    // The content view spans the whole window; the borrowed view sits Padding inside the body.
    bubble_ = std::make_unique<Bubble>(*this, platform::Rect(0, 0, size.width, size.height));
    setContentView(bubble_.get());
    if (view_) {
        const platform::Rect body = bubbleRect();
        view_->setFrameOrigin({body.minX() + Padding, body.minY() + Padding});
        bubble_->addSubview(view_);
    }
}

AttachedWindow::~AttachedWindow()
{
    // Detached only if the view still exists, since the window does not own it.
    if (view_ && !viewLife_.expired())
        view_->removeFromSuperview();
    // The content view is cleared before the member teardown destroys bubble_.
    setContentView(nullptr);
}

platform::HostWidget* AttachedWindow::attachHost()
{
    platform::HostWidget* host = platform::HostWidget::attach(*this);
    // A frameless tool window with a translucent background, so only the drawn bubble shows.
    host->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    host->setAttribute(Qt::WA_TranslucentBackground);
    return host;
}

void AttachedWindow::makeKeyAndOrderFront()
{
    orderFront();
    if (platform::WindowBackend* host = backend())
        host->focusHost();
}

void AttachedWindow::keyDown(const platform::Event& event)
{
    // Escape (character 27) closes the window; every other key is ignored.
    if (event.characters == QString(QChar(27)))
        orderOut();
}

void AttachedWindow::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    // Redrawn so the new border shows.
    bubble_->setNeedsDisplay();
}

platform::Point AttachedWindow::arrowTip() const
{
    // The tip in screen coordinates: the window's origin plus the stored offset.
    return platform::Point(frame().origin.x + tip_.x, frame().origin.y + tip_.y);
}

platform::Rect AttachedWindow::bubbleRect() const
{
    const platform::Size s = frame().size;
    switch (side_) {
    case 0:
        // The body is the window less the arrow's strip on the edge that faces the point.
        return platform::Rect(0, 0, s.width - ArrowLength, s.height);
    case 2:
        return platform::Rect(ArrowLength, 0, s.width - ArrowLength, s.height);
    case 3:
        return platform::Rect(0, ArrowLength, s.width, s.height - ArrowLength);
    default:
        return platform::Rect(0, 0, s.width, s.height - ArrowLength);
    }
}
