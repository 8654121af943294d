#include "effects/BrowserEffectItemView.h"

#include "effects/BrowserEffectImageView.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace {

// The thumbnail at the rendered size with the name field under it, both at the cell's left.
const platform::Rect kThumbnailFrame(0, 26, BrowserEffectItemView::kWidth - BrowserEffectItemView::kColumnGap, 94);
const platform::Rect kNameFrame(0, 4, BrowserEffectItemView::kWidth - BrowserEffectItemView::kColumnGap, 20);
const QColor kNameColour(0xc4, 0xc7, 0xcc);
const QColor kMarkedNameColour(0xff, 0xff, 0xff);
constexpr double kNamePixelSize = 12;
constexpr double kMarkWidth = 4;
constexpr double kMarkRadius = 8;
const QColor kMarkFill = QColor::fromRgbF(0.95, 0.95, 0.95, 0.2);
const QColor kMarkBorder = QColor::fromRgbF(1.0, 1.0, 0.0, 0.8);

// A slip that reaches a cell from the preview thread fails the tests instead of racing the painter.
void assertMainThread()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
}

// The selection mark: a pale veil inside a thick yellow rounded frame, drawn over the thumbnail and
// the name and inset from the cell's edges so neighbouring marks never touch.
class SelectLayer : public platform::View {
public:
    using View::View;
    platform::View* hitTest(platform::Point) override { return nullptr; }
    void draw(platform::Graphics& g, platform::Rect) override
    {
        QPainterPath outline;
        outline.addRoundedRect(platform::toQt(bounds()), kMarkRadius, kMarkRadius);
        g.fillPath(outline, kMarkFill);
        // The border lies inside the outline, as a layer's does.
        const double half = kMarkWidth / 2;
        QPainterPath border;
        border.addRoundedRect(platform::toQt(platform::insetRect(bounds(), half, half)), kMarkRadius - half,
                              kMarkRadius - half);
        g.strokePath(border, kMarkBorder, kMarkWidth);
    }
};

platform::Rect selectFrame(const platform::Rect& cellBounds)
{
    return platform::Rect(7, 5, cellBounds.width() - 14, cellBounds.height() - 10);
}

} // namespace

BrowserEffectItemView::BrowserEffectItemView(const platform::Rect& frame, platform::Services& services)
    : View(frame), notifications_(services.notifications()),
      beiview_(std::make_unique<BrowserEffectImageView>(kThumbnailFrame, services.defaults())),
      selectlayer_(std::make_unique<SelectLayer>(selectFrame(bounds()))), ir_(kThumbnailFrame), it_(kNameFrame)
{
    addSubview(beiview_.get());
    selectlayer_->setHidden(true);
    addSubview(selectlayer_.get());
}

BrowserEffectItemView::~BrowserEffectItemView() = default;

void BrowserEffectItemView::setRepresentedObject(const BrowserItem& item)
{
    assertMainThread();
    item_ = item;
    beiview_->setImage(item.browse_image);
    setNeedsDisplay();
}

void BrowserEffectItemView::setLayerShow()
{
    assertMainThread();
    selectlayer_->setHidden(false);
    // The name's colour.
    setNeedsDisplay();
}

void BrowserEffectItemView::setLayerHide()
{
    assertMainThread();
    selectlayer_->setHidden(true);
    setNeedsDisplay();
}

bool BrowserEffectItemView::isLayerShown() const
{
    return !selectlayer_->isHidden();
}

void BrowserEffectItemView::setIsselect(bool value)
{
    assertMainThread();
    isselect_ = value;
}

void BrowserEffectItemView::setIsdrag(bool value)
{
    assertMainThread();
    isdrag_ = value;
}

platform::Rect BrowserEffectItemView::thumbnailFrame() const
{
    if (showsName_)
        return ir_;
    // From 10 points above the name field's bottom to 10 points below the thumbnail's top.
    return platform::Rect(ir_.minX(), it_.minY() + 10, ir_.width(), ir_.maxY() - it_.minY() - 20);
}

void BrowserEffectItemView::setShowsName(bool shows)
{
    assertMainThread();
    showsName_ = shows;
    beiview_->setFrame(thumbnailFrame());
    display();
}

void BrowserEffectItemView::mouseDown(const platform::Event&)
{
    dragStarted_ = false;
    notifications_.postNotification(UPDTESELECTITEMVIEW, this);
}

void BrowserEffectItemView::mouseDragged(const platform::Event& event)
{
    if (dragStarted_ || !dragHandler_)
        return;
    dragStarted_ = dragHandler_(event);
}

void BrowserEffectItemView::draw(platform::Graphics& g, platform::Rect)
{
    if (!showsName_ || item_.browse_name.isEmpty())
        return;
    const bool marked = isLayerShown();
    QPainter& p = g.painter();
    p.save();
    // Text runs downward, so it is laid out in a locally unflipped frame.
    p.translate(it_.minX(), it_.maxY());
    p.scale(1, -1);
    p.setPen(marked ? kMarkedNameColour : kNameColour);
    QFont font = p.font();
    font.setPixelSize(int(kNamePixelSize));
    p.setFont(font);
    // A little air at the ends, so a long name stays clear of the mark's frame.
    const double textWidth = it_.width() - it_.height();
    const QString shown = p.fontMetrics().elidedText(item_.browse_name, Qt::ElideRight, int(textWidth));
    p.drawText(QRectF(0, 0, it_.width(), it_.height()), Qt::AlignCenter, shown);
    p.restore();
}
