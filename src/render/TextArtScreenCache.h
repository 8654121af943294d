#pragma once

#include "render/TextArtRenderer.h"
#include "render/TextArtSnapshot.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <optional>
#include <vector>

class TextureCache;

// The text art of one object as the screen shows it, kept between paints so that a change redraws only
// the pixels it reaches: a letter typed in a long text renders the glyphs around it, not every glyph
// again. Large redraws go in bands within a time budget, the rest left for the next call, so no paint
// holds the window for long. Pixels match renderTextArt's but for the rounding of blurred edges at band
// seams. One owner, one thread.
class TextArtScreenCache {
public:
    // Brings the picture up to date with `s` at `ratio` pixels per point, where `glyphs` are s.letters
    // one glyph each and `version` changes whenever they do. Stops once `budgetMs` milliseconds are
    // spent and answers whether pixels are left to redraw (then the picture shows some of them as they
    // were). A budget of 0 or less redraws everything.
    bool update(const TextArtSnapshot& s, const std::vector<QPainterPath>& glyphs, quint64 version, float ratio,
                TextureCache& fills, qint64 budgetMs);

    // The picture, as renderTextArt draws it at `ratio`; null when that gives null.
    const QImage& image() const { return image_; }
    // How far the picture reaches past the bound, in points (renderTextArt's margins).
    const TextArtMargins& margins() const { return margins_; }

private:
    struct Glyph {
        QPainterPath path; // natural coordinates
        QRectF natural;    // its bounding box
        QRectF pixels;     // the same on the picture, y down
    };
    // What every pixel depends on besides the glyphs near it.
    struct Frame {
        TextArtStyle style;
        platform::Rect bound;
        float xScale = 1;
        float yScale = 1;
        float ratio = 1;
    };

    bool framesAgree(const Frame& a, const Frame& b) const;
    void place(const TextArtSnapshot& s, const std::vector<QPainterPath>& glyphs);
    // Whether the style draws that pass, and how far the given passes spread from a glyph, in pixels.
    bool draws(int pass) const;
    double reach(int passes) const;
    void redraw(QRect band, TextureCache& fills);

    std::optional<Frame> frame_;
    quint64 version_ = 0;
    std::vector<Glyph> glyphs_;
    TextArtSnapshot snapshot_;
    QImage image_;
    TextArtMargins margins_;
    QRegion pending_; // pixels still to redraw
};
