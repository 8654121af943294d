#include "effects/BrowserEffectItemView.h"

#include "effects/BrowserEffectImageView.h"
#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace {

// The thumbnail at the rendered size with the name field under it.
const platform::Rect kThumbnailFrame(2, 26, 120, 94);
const platform::Rect kNameFrame(2, 4, 120, 20);
const QColor kNameColour = QColor::fromRgbF(0.92, 0.92, 0.92);

// A slip that reaches a cell from the preview thread fails the tests instead of racing the painter.
void assertMainThread()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
}

// The selection mark: a translucent rounded face with a yellow edge, over the whole cell.
class SelectLayer : public platform::View {
public:
    using View::View;
    platform::View* hitTest(platform::Point) override { return nullptr; }
    void draw(platform::Graphics& g, platform::Rect) override
    {
        QPainterPath path;
        path.addRoundedRect(platform::toQt(platform::insetRect(bounds(), 2, 2)), 8, 8);
        g.fillPath(path, QColor::fromRgbF(0.95, 0.95, 0.95, 0.2));
        g.strokePath(path, QColor::fromRgbF(1.0, 1.0, 0.0, 0.8), 4);
    }
};

} // namespace

BrowserEffectItemView::BrowserEffectItemView(const platform::Rect& frame)
    : View(frame), beiview_(std::make_unique<BrowserEffectImageView>(kThumbnailFrame)),
      selectlayer_(std::make_unique<SelectLayer>(platform::Rect(7, 5, frame.width() - 14, frame.height() - 10))),
      ir_(kThumbnailFrame), it_(kNameFrame)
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
}

void BrowserEffectItemView::setLayerHide()
{
    assertMainThread();
    selectlayer_->setHidden(true);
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
    platform::NotificationCenter::defaultCenter().postNotification(UPDTESELECTITEMVIEW, this);
}

void BrowserEffectItemView::mouseDragged(const platform::Event&)
{
    if (!isdrag_ || dragStarted_ || !dragHandler_)
        return;
    dragStarted_ = true;
    dragHandler_();
}

void BrowserEffectItemView::draw(platform::Graphics& g, platform::Rect)
{
    if (!showsName_ || item_.browse_name.isEmpty())
        return;
    QPainter& p = g.painter();
    p.save();
    // Text runs downward, so it is laid out in a locally unflipped frame.
    p.translate(it_.minX(), it_.maxY());
    p.scale(1, -1);
    p.setPen(kNameColour);
    QFont font = p.font();
    font.setPointSizeF(11);
    p.setFont(font);
    const QString shown = p.fontMetrics().elidedText(item_.browse_name, Qt::ElideRight, int(it_.width()));
    p.drawText(QRectF(0, 0, it_.width(), it_.height()), Qt::AlignCenter, shown);
    p.restore();
}
