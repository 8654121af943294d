/*
 * An icon box with a selection overlay stacked above the image. A press records the click count
 * and posts the select notification with the box as object. The box never changes its own
 * selection: isselect_ and the overlay are set by whoever handles the notification.
 */
#include "text/TextViewBox.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "text/TextStyleImageView.h"

#include <QPainterPath>

// The notification name that the gallery's owner listens for.
const QString TextViewBox::SelectNotification = QStringLiteral("updateSelectTextStyleItem");

namespace {
constexpr double kFrameWidth = 1.5;
constexpr double kFrameRadius = 8;
} // namespace

// A light wash with a yellow rounded border over the whole box; it lets the pointer through.
class TextViewBox::SelectionFrame : public platform::View {
public:
    using platform::View::View;

    // Returning null lets every press fall through to the box beneath.
    platform::View* hitTest(platform::Point) override { return nullptr; }
    void draw(platform::Graphics& g, platform::Rect) override
    {
        QPainterPath face;
        face.addRoundedRect(platform::toQt(bounds()), kFrameRadius, kFrameRadius);
        g.fillPath(face, QColor::fromRgbF(0.95f, 0.95f, 0.95f, 0.2f));
        // A stroke is centred on its path, so insetting by half the width keeps it inside the
        // bounds. With width 1.5, the inset is 0.75 and the radius 7.25, and the outer edge keeps
        // radius 8.
        const double half = kFrameWidth / 2;
        QPainterPath border;
        border.addRoundedRect(platform::toQt(platform::insetRect(bounds(), half, half)), kFrameRadius - half,
                              kFrameRadius - half);
        g.strokePath(border, QColor::fromRgbF(1, 1, 0, 0.8f), kFrameWidth);
    }
};

TextViewBox::TextViewBox(const platform::Rect& frame, platform::NotificationCenter& notifications)
    : platform::View(frame), notifications_(notifications), tsi_(std::make_unique<TextStyleImageView>(bounds())),
      selectlayer_(std::make_unique<SelectionFrame>(bounds()))
{
    addSubview(tsi_.get());
    // Added after the image, so the frame draws above it.
    addSubview(selectlayer_.get());
}

TextViewBox::~TextViewBox() = default;

void TextViewBox::awakeFromNib()
{
    selectlayer_->setHidden(true);
    ndoubleclick_ = 0;
}

void TextViewBox::mouseDown(const platform::Event& event)
{
    // A click count of 0 or less records 0 and posts nothing.
    if (event.clickCount == 1) {
        ndoubleclick_ = 1;
    } else if (event.clickCount >= 2) {
        ndoubleclick_ = 2;
    } else {
        ndoubleclick_ = 0;
        return;
    }
    notifications_.postNotification(SelectNotification, this);
}

void TextViewBox::setLayerShow()
{
    selectlayer_->setHidden(false);
}

void TextViewBox::setLayerHide()
{
    selectlayer_->setHidden(true);
    // Redraws the box so the area the frame covered is painted again.
    setNeedsDisplay();
}

bool TextViewBox::isLayerShown() const
{
    return !selectlayer_->isHidden();
}
