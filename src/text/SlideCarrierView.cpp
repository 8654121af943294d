/*
 * Lays out one text object and sizes the view to the natural bound times the x and y scales, plus
 * 25 points of margin. Text, font and alignment changes go through relayoutKeepingScales, which
 * also fits the text to the picture; the frame and scale setters rescale the kept lines. Drawing
 * goes through a screen cache keyed by lettersSerial_, which rises whenever the outlines are
 * replaced or cleared.
 */
#include "text/SlideCarrierView.h"

#include "modal/TextureCache.h"
#include "platform/ui/Application.h"
#include "text/AssetCollectionView.h"

#include "platform/ui/Graphics.h"
#include "render/EffectData.h"
#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"
#include "text/FontManager.h"
#include "text/SlideImageView.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace {

// Margins around the scaled text: 15 left and 10 right, 20 below and 5 above.
constexpr double kMargins = 25;
// Neither scale goes below this in setXScale_t, setYScale_t or rescale.
constexpr float kMinScale = 0.05f;

// What one paint may spend on redrawing the art; the rest follows in the next paints.
constexpr qint64 kPaintBudgetMs = 150;

// A text that outgrows the picture's height shrinks to fill this much of it, so that the lines typed
// next fit without shrinking it again at once; it grows back once it fills less than the second.
constexpr double kFitShare = 0.9;
constexpr double kGrowBackShare = 0.6;

// The frame of a view as it is first made, before an object is fitted into its place.
const platform::Rect kInitialFrame(0, 0, 220, 80);

void log(const char* line)
{
    EffectData::sharedEffectData().saveTheLogInfo(QString::fromLatin1(line));
}

} // namespace

SlideCarrierView::SlideCarrierView() : platform::View(kInitialFrame), imageView_(std::make_unique<SlideImageView>())
{
    addSubview(imageView_.get());
    setWantsLayer(true);
}

SlideCarrierView::~SlideCarrierView() = default;

void SlideCarrierView::awakeFromNib()
{
    log("SlideNnView awakeFromNib begin");
    style_ = TextArtStyle();
    letters_t_ = QPainterPath();
    glyphs_.clear();
    ++lettersSerial_;
    // Starting from the frame means an empty text gives the frame's size back: 220 x 80 loses the
    // margins in calulateBoundRect and regains them below.
    boundRect_t_ = frame();
    font_t_ = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font_t_.setPointSizeF(36);
    fontname_ = QStringLiteral("Arial Black");
    xScale_t_ = 1;
    yScale_t_ = 1;
    chosenScales_.reset();
    align_t_ = 0;
    boundRect_t_ = calulateBoundRect();
    boundRect_t_.size.width += kMargins;
    boundRect_t_.size.height += kMargins;
    fontSize_t_ = float(nfontsize_);
    setFrameSize(boundRect_t_.size);
    log("SlideNnView awakeFromNib end");
}

void SlideCarrierView::setStrtexttypeface_t(const QString& face)
{
    if (!face.isNull() && face != strtexttypeface_t_)
        strtexttypeface_t_ = face;
}

platform::Rect SlideCarrierView::calulateBoundRect()
{
    log("SlideNnView calulateBoundRect begin");
    if (textstring_.isEmpty()) {
        letters_t_ = QPainterPath();
        glyphs_.clear();
        ++lettersSerial_;
        xScale_t_ = 1;
        yScale_t_ = 1;
        // The stored bound itself loses the margins, which the callers that size the view add
        // back.
        boundRect_t_.size.width -= kMargins;
        boundRect_t_.size.height -= kMargins;
        return boundRect_t_;
    }
    const std::optional<TextLayoutResult>& layout = layouts_.layout(textstring_, font_t_, align_t_, wrap_);
    // On a failed layout the bound is 80 x 200, and the outlines, serial and line count stay as
    // they were.
    if (!layout)
        return platform::Rect(0, 0, 80, 200);
    // A kept layout leaves the outlines as they are, unless they were cleared since.
    if (layouts_.fresh() || letters_t_ != layout->letters) {
        letters_t_ = layout->letters;
        glyphs_ = layout->glyphs;
        // A new serial tells the screen cache to redraw from these outlines.
        ++lettersSerial_;
    }
    numberofLines_ = layout->numberofLines;
    log("SlideNnView calulateBoundRect end");
    return layout->bound;
}

void SlideCarrierView::changeFrame_t(const platform::Rect& r)
{
    boundRect_t_ = calulateBoundRect();
    // The scales make the natural bound plus margins fill r: a natural 100 x 30 in a 225 x 85
    // frame gives 2 and 2.
    xScale_t_ = float((r.size.width - kMargins) / boundRect_t_.size.width);
    yScale_t_ = float((r.size.height - kMargins) / boundRect_t_.size.height);
    fontSize_t_ = float(nfontsize_) * yScale_t_;
    boundRect_t_.size = r.size;
    // A frame the user sets becomes the chosen size, so no earlier size is grown back to.
    chosenScales_.reset();
}

void SlideCarrierView::setvRect(const platform::Rect& r)
{
    // changeFrame_t sizes no frame, so the view keeps r exactly.
    setFrame(r);
    changeFrame_t(r);
}

void SlideCarrierView::relayoutKeepingScales(bool setFontSize)
{
    const platform::Rect before = frame();
    layoutAtScales(setFontSize);
    const double room = pictureRoom();
    if (room > 0) {
        // A text that became much shorter takes back the size it was shrunk from.
        if (chosenScales_ && boundRect_t_.size.height - kMargins < kGrowBackShare * room) {
            xScale_t_ = chosenScales_->first;
            yScale_t_ = chosenScales_->second;
            chosenScales_.reset();
            fontSize_t_ = float(nfontsize_) * yScale_t_;
            layoutAtScales(setFontSize);
        }
        // Fewer lines never make a text taller, so the second try always fits, short of the least scale.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const double height = boundRect_t_.size.height - kMargins;
            if (!(height > room))
                break;
            const double wanted = kFitShare * room / height;
            // Lines of a narrower text run longer: its height falls about as the square of the factor.
            rescale(attempt == 0 ? std::sqrt(wanted) : wanted);
            layoutAtScales(setFontSize);
        }
    }
    keepWithinPicture(before);
}

void SlideCarrierView::layoutAtScales(bool setFontSize)
{
    // The wrap width depends on the x scale, so a shrunk text breaks its lines wider in natural
    // points and may need fewer of them.
    wrap_ = wrapWidth();
    boundRect_t_ = calulateBoundRect();
    boundRect_t_.size.width *= xScale_t_;
    boundRect_t_.size.height *= yScale_t_;
    // setAlign_t and changeFont pass false and keep the font size as it was.
    if (setFontSize)
        fontSize_t_ = float(nfontsize_) * yScale_t_;
    boundRect_t_.size.width += kMargins;
    boundRect_t_.size.height += kMargins;
    setFrameSize(boundRect_t_.size);
}

void SlideCarrierView::rescale(double factor)
{
    const float least = std::min(xScale_t_, yScale_t_);
    // The smaller scale limits the factor: at 0.1 and 0.2, a factor of 0.25 becomes 0.5, bringing
    // them to 0.05 and 0.1.
    const double f = least * factor < kMinScale ? kMinScale / least : factor;
    // Only the first shrink records the scales, so after several the text still grows back to the
    // user's choice.
    if (!chosenScales_)
        chosenScales_ = std::pair(xScale_t_, yScale_t_);
    xScale_t_ = float(xScale_t_ * f);
    yScale_t_ = float(yScale_t_ * f);
    fontSize_t_ = float(nfontsize_) * yScale_t_;
}

double SlideCarrierView::pictureRoom() const
{
    const View* picture = superview();
    // With no superview the room is 0, and relayoutKeepingScales neither shrinks nor grows the
    // text back.
    return picture ? picture->bounds().size.height - kMargins : 0;
}

void SlideCarrierView::keepWithinPicture(const platform::Rect& before)
{
    // A text that grows past the picture's edge moves back in, so that its handles stay within reach.
    const View* picture = superview();
    if (!picture)
        return;
    const platform::Size area = picture->bounds().size;
    const platform::Rect now = frame();
    platform::Point origin = now.origin;
    // Only an edge that grew and now overruns moves, never past 0: 350 wide at x 100 in a 400-wide
    // picture moves to x 50.
    if (now.size.width > before.size.width && origin.x + now.size.width > area.width)
        origin.x = std::max(0.0, area.width - now.size.width);
    if (now.size.height > before.size.height && origin.y + now.size.height > area.height)
        origin.y = std::max(0.0, area.height - now.size.height);
    if (origin != now.origin)
        setFrameOrigin(origin);
}

void SlideCarrierView::setString_t(const QString& text)
{
    textstring_ = text.isNull() ? QString(QLatin1String("")) : text;
    relayoutKeepingScales(true);
}

void SlideCarrierView::setFont_t(const QFont& font)
{
    font_t_ = font;
    fontname_ = font.family();
    const double size = font.pointSizeF();
    // Sizes that are not finite or reach a million points store 0; the rest are truncated, so 36.7
    // gives 36.
    nfontsize_ = std::isfinite(size) && std::fabs(size) < 1e6 ? int(std::trunc(size)) : 0;
    fontSize_t_ = float(nfontsize_) * yScale_t_;
    relayoutKeepingScales(true);
}

void SlideCarrierView::setAlign_t(int align)
{
    align_t_ = align;
    relayoutKeepingScales(false);
}

void SlideCarrierView::changeFont(const FontManager& manager)
{
    // Only font_t_ changes here; fontname_ and nfontsize_ stay as they were.
    font_t_ = manager.convertFont(manager.selectedFont());
    relayoutKeepingScales(false);
}

void SlideCarrierView::setXScale_t(float scale)
{
    // The natural width comes back out of the bound, so no new layout is needed: bound 225 at
    // scale 2 is 100 natural, and 0.5 then gives 75.
    const double natural = (boundRect_t_.size.width - kMargins) / xScale_t_;
    // Scales at or below 0.05, NaN included, store 0.05.
    xScale_t_ = scale > kMinScale ? scale : kMinScale;
    chosenScales_.reset();
    boundRect_t_.size.width = natural * xScale_t_ + kMargins;
    setFrameSize(boundRect_t_.size);
}

void SlideCarrierView::setYScale_t(float scale)
{
    const double natural = (boundRect_t_.size.height - kMargins) / yScale_t_;
    yScale_t_ = scale > kMinScale ? scale : kMinScale;
    chosenScales_.reset();
    boundRect_t_.size.height = natural * yScale_t_ + kMargins;
    fontSize_t_ = float(nfontsize_) * yScale_t_;
    setFrameSize(boundRect_t_.size);
}

TextArtSnapshot SlideCarrierView::snapshot() const
{
    return TextArtSnapshot{style_, letters_t_, boundRect_t_, xScale_t_, yScale_t_};
}

QImage SlideCarrierView::createImage(float sx, float sy) const
{
    return renderTextArt(snapshot(), sx, sy);
}

namespace {

platform::Rect grown(const platform::Rect& r, const TextArtMargins& m)
{
    return platform::Rect(r.origin.x - m.left, r.origin.y - m.bottom, r.size.width + m.left + m.right,
                          r.size.height + m.bottom + m.top);
}

} // namespace

platform::Rect SlideCarrierView::drawingBounds() const
{
    // The art's margins at scales 1, 1 widen the bound by what the style draws past it.
    const platform::Rect art = rectUnion(bounds(), grown(boundRect_t_, textArtMargins(snapshot(), 1, 1)));
    return drawn_.isEmpty() ? art : rectUnion(art, drawn_);
}

void SlideCarrierView::draw(platform::Graphics& g, platform::Rect)
{
    // Cleared first, so a paint that draws no art leaves drawingBounds at the art's own extent.
    drawn_ = platform::Rect();
    if (nphototype_ != 3)
        return;
    if (!textstring_.isEmpty()) {
        const QPaintDevice* device = g.painter().device();
        const float ratio = device ? float(device->devicePixelRatioF()) : 1.0f;
        if (screen_.update(snapshot(), glyphs_, lettersSerial_, ratio, TextureCache::shared(), kPaintBudgetMs))
            redisplayLater();
        if (!screen_.image().isNull()) {
            drawn_ = grown(boundRect_t_, screen_.margins());
            g.drawImage(drawn_, screen_.image());
        }
    }
    // The canvas outlines one selected object; with every object selected, each shows its own outline,
    // so the user sees what typing will change.
    const auto* layer = dynamic_cast<const AssetCollectionView*>(superview());
    if (isselected_ && layer && layer->selectMode() == 2) {
        const platform::Rect b = bounds();
        // The half-point inset puts the 1-point lines on whole pixels, inside the bounds.
        const platform::Rect r(0.5, 0.5, b.width() - 1, b.height() - 1);
        g.strokeRect(r, Qt::white, 1);
        QPainterPath outline;
        outline.addRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
        g.painter().save();
        g.painter().setPen(QPen(Qt::black, 1, Qt::DashLine));
        g.painter().setBrush(Qt::NoBrush);
        g.painter().drawPath(outline);
        g.painter().restore();
    }
}

void SlideCarrierView::redisplayLater()
{
    // The weak pointer expires with the view, so a call still queued after it is destroyed does
    // nothing.
    platform::Application::runOnMain([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock())
            setNeedsDisplay();
    });
}

double SlideCarrierView::wrapWidth() const
{
    // An object wider than the picture would put its handles out of reach.
    const View* picture = superview();
    const double width = picture ? picture->bounds().size.width - kMargins : 0;
    // Falls back to kTextLayoutWidth without a picture, a positive room or a positive scale; a
    // 525-wide picture at scale 2 breaks at 250.
    if (!(width > 0) || !(xScale_t_ > 0) || !std::isfinite(width / xScale_t_))
        return kTextLayoutWidth;
    return width / xScale_t_;
}

TextStyleFields SlideCarrierView::styleFields() const
{
    TextStyleFields f;
    f.textstring = textstring_;
    f.fontname = fontname_;
    f.nfontsize = nfontsize_;
    f.align_t = align_t_;
    f.strtexttypeface_t = strtexttypeface_t_;
    f.boundRect_t = boundRect_t_;
    f.isSelected_t = isSelected_t_;
    f.selectedIndex_t = selectedIndex_t_;
    f.ntextStyleSelectIndex_t = ntextStyleSelectIndex_t_;
    f.xScale_t = xScale_t_;
    f.yScale_t = yScale_t_;
    f.style = style_;
    return f;
}

void SlideCarrierView::applyStyleFields(const TextStyleFields& f, bool scales)
{
    // The plain setters store without laying out or redrawing, and the text goes in as given, null
    // included.
    setTextstring(f.textstring);
    setBoundRect_t(f.boundRect_t);
    setIsSelected_t(f.isSelected_t);
    setSelectedIndex_t(f.selectedIndex_t);
    setNtextStyleSelectIndex_t(f.ntextStyleSelectIndex_t);
    style_ = f.style;
    // The bound is set first, so the scale setters derive the natural size from it.
    if (scales) {
        setXScale_t(f.xScale_t);
        setYScale_t(f.yScale_t);
    }
}
