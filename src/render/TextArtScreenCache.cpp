#include "render/TextArtScreenCache.h"

#include "render/TextArtRenderer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Rows redrawn in one go: large enough that a band's blur margins cost little, small enough that one
// band of a wide object stays well within a paint's budget. A narrow change goes in as many rows as
// make the pixels of one such band, so that a typed letter is one band, not two that draw the
// glyphs between them twice.
constexpr int kBandRows = 128;
constexpr int kBandPixels = kBandRows * 512;
// More separate changes than this are redrawn as the box around them.
constexpr int kMaxRects = 16;

// Whether the fill reads the size of the text box (gradients and pictures) or is one colour.
bool fillFollowsTheBox(const TextArtStyle& st)
{
    return st.isFill_t && (st.disPlayMode_t == 1 || (st.disPlayMode_t == 0 && st.colorMode_t != 0));
}

// Whether `b` is `a` moved by `shift`.
bool sameShape(const QPainterPath& a, const QPainterPath& b, QPointF shift)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || std::abs(q.x - p.x - shift.x()) > 1e-4 || std::abs(q.y - p.y - shift.y()) > 1e-4)
            return false;
    }
    return true;
}

bool samePixels(const QRectF& a, const QRectF& b)
{
    constexpr double kTolerance = 0.01;
    return std::abs(a.left() - b.left()) < kTolerance && std::abs(a.top() - b.top()) < kTolerance &&
           std::abs(a.width() - b.width()) < kTolerance && std::abs(a.height() - b.height()) < kTolerance;
}

} // namespace

bool TextArtScreenCache::framesAgree(const Frame& a, const Frame& b) const
{
    if (!(a.style == b.style) || a.xScale != b.xScale || a.yScale != b.yScale || a.ratio != b.ratio ||
        a.bound.origin != b.bound.origin)
        return false;
    return !fillFollowsTheBox(a.style) || a.bound.size == b.bound.size;
}

bool TextArtScreenCache::draws(int pass) const
{
    const TextArtStyle& st = snapshot_.style;
    if (pass == TextArtGlow)
        return st.isShadowOrGlow_t && st.isGlow_t;
    if (pass == TextArtShadow)
        return st.isShadowOrGlow_t && st.isShadow_t;
    return true;
}

double TextArtScreenCache::reach(int passes) const
{
    // How far a glyph's glow, shadow and stroke spread on the picture.
    const TextArtStyle& st = snapshot_.style;
    const double r = frame_->ratio;
    double blur = 0;
    double offset = 0;
    if ((passes & TextArtGlow) && st.isShadowOrGlow_t && st.isGlow_t)
        blur = std::max(blur, double(st.glowBlur_t) + (st.isTint_t ? 10 : 0));
    if ((passes & TextArtShadow) && st.isShadowOrGlow_t && st.isShadow_t) {
        blur = std::max(blur, double(st.blur_t));
        offset = std::hypot(double(st.xOffset_t), double(st.yOffset_t));
    }
    const double width = std::max({4.0, double(st.strokeWidth_t) + st.glowWidth_t, double(st.strokeWidth_t)});
    const double scale = std::max(snapshot_.xScale, snapshot_.yScale) * r;
    // A blur of b (about twice the Gaussian's standard deviation) has faded below a 255th at 2 b.
    return 2 * std::max(0.0, blur) * r + 4 + offset * r + width * 5 * scale;
}

void TextArtScreenCache::place(const TextArtSnapshot& s, const std::vector<QPainterPath>& glyphs)
{
    const QSize size = image_.size();
    const double r = frame_->ratio;
    QTransform toPixels;
    toPixels.translate(0, size.height());
    toPixels.scale(1, -1);
    toPixels.translate((15.0 + margins_.left) * r, (20.0 + margins_.bottom) * r);
    toPixels.scale(double(s.xScale) * r, double(s.yScale) * r);
    std::vector<Glyph> placed;
    placed.reserve(glyphs.size());
    for (const QPainterPath& path : glyphs) {
        const QRectF natural = path.boundingRect();
        placed.push_back(Glyph{path, natural, toPixels.mapRect(natural)});
    }
    // A glyph that changed, came or went redraws what it reaches, where it was and where it is.
    const double spread = reach(TextArtAllPasses);
    const auto mark = [&](const QRectF& pixels) {
        pending_ += pixels.adjusted(-spread, -spread, spread, spread).toAlignedRect() & image_.rect();
    };
    const size_t n = std::max(placed.size(), glyphs_.size());
    for (size_t i = 0; i < n; ++i) {
        if (i >= glyphs_.size()) {
            mark(placed[i].pixels);
        } else if (i >= placed.size()) {
            mark(glyphs_[i].pixels);
        } else if (!samePixels(glyphs_[i].pixels, placed[i].pixels) ||
                   !sameShape(glyphs_[i].path, placed[i].path,
                              placed[i].natural.topLeft() - glyphs_[i].natural.topLeft())) {
            mark(glyphs_[i].pixels);
            mark(placed[i].pixels);
        }
    }
    glyphs_ = std::move(placed);
}

bool TextArtScreenCache::update(const TextArtSnapshot& s, const std::vector<QPainterPath>& glyphs, quint64 version,
                                float ratio, TextureCache& fills, qint64 budgetMs)
{
    const Frame next{s.style, s.boundRect, s.xScale, s.yScale, ratio};
    const QSize size = s.letters.isEmpty() ? QSize() : textArtPixelSize(s, ratio, ratio);
    const TextArtMargins nextMargins = textArtMargins(s, ratio, ratio);
    const bool sameFrame = frame_ && framesAgree(*frame_, next) && nextMargins == margins_;
    if (sameFrame && version == version_ && size == image_.size() && pending_.isEmpty())
        return false;

    if (size.isEmpty()) {
        image_ = QImage();
        margins_ = {};
        glyphs_.clear();
        pending_ = QRegion();
        frame_ = next;
        version_ = version;
        return false;
    }
    if (size != image_.size()) {
        // The rows and columns kept keep their place from the top left: a line added at the end or a
        // wider line leaves the art above and to the left where it was.
        QImage grown(size, QImage::Format_ARGB32_Premultiplied);
        if (grown.isNull())
            return false;
        grown.fill(Qt::transparent);
        if (!image_.isNull()) {
            QPainter p(&grown);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
        pending_ = (pending_ & grown.rect()) + (QRegion(grown.rect()) - QRegion(image_.rect()));
        image_ = std::move(grown);
    }
    if (!sameFrame) {
        pending_ = image_.rect();
        glyphs_.clear();
    }
    frame_ = next;
    snapshot_ = s;
    margins_ = nextMargins;
    if (version != version_ || !sameFrame) {
        place(s, glyphs);
        version_ = version;
    }

    QElapsedTimer spent;
    spent.start();
    std::vector<QRect> rects(pending_.begin(), pending_.end());
    if (int(rects.size()) > kMaxRects)
        rects = {pending_.boundingRect()};
    for (const QRect& rect : rects) {
        const int rows = std::max(kBandRows, kBandPixels / std::max(1, rect.width()));
        for (int top = rect.top(); top <= rect.bottom(); top += rows) {
            const QRect band(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top));
            redraw(band, fills);
            pending_ -= band;
            if (budgetMs > 0 && spent.elapsed() >= budgetMs)
                return !pending_.isEmpty();
        }
    }
    pending_ = QRegion();
    return false;
}

void TextArtScreenCache::redraw(QRect band, TextureCache& fills)
{
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(band, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Each pass takes the glyphs its own reach brings to the band: a far glow draws the glyphs around
    // the band, the stroke and the fill only those in it.
    for (const int pass : {TextArtGlow, TextArtShadow, TextArtBody}) {
        if (!draws(pass))
            continue;
        const double spread = reach(pass);
        const QRectF near = QRectF(band).adjusted(-spread, -spread, spread, spread);
        std::vector<const QPainterPath*> reaching;
        int elements = 0;
        for (const Glyph& g : glyphs_)
            if (g.pixels.intersects(near)) {
                reaching.push_back(&g.path);
                elements += g.path.elementCount();
            }
        if (reaching.empty())
            continue;
        TextArtSnapshot part = snapshot_;
        part.letters = QPainterPath();
        part.letters.setFillRule(Qt::WindingFill);
        part.letters.reserve(elements);
        for (const QPainterPath* path : reaching)
            part.letters.addPath(*path);
        const QImage pixels = renderTextArtRegion(part, frame_->ratio, frame_->ratio, band, fills, pass);
        if (!pixels.isNull())
            p.drawImage(band.topLeft(), pixels);
    }
}
