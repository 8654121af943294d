/*
 * Lists the catalogue's borders and writes their pictures. Each entry is either a frame painted
 * whole by its paint function, or a nine-piece border described by a NinePieceDesign whose band is
 * above zero; isNinePiece picks between the two kinds wherever it matters. writeBorders stores a
 * frame's picture with a thumbnail over a sample scene, and for nine-piece borders the texture
 * drawn from the design. pieceSizeTexts turns the same design into the catalogue's size strings,
 * so the catalogue and the texture share their numbers.
 */
#pragma once

#include "Lights.h"
#include "NinePieceFrames.h"
#include "OverlayFrames.h"

#include <QStringList>

// The borders of the catalogue: frames laid over the whole picture (rule "0", with thumbnails) and
// nine-piece textures (rule "1"; the browser shows the texture itself).
namespace resgen {

// For nine-piece entries paint is null and design holds the numbers; for frames the design is
// `none`.
struct BorderEntry {
    QString name;
    QString image;
    QString kind;
    std::function<QImage()> paint;
    NinePieceDesign design; // nine-piece borders only (band 0 for frames laid over the picture)
    bool resize = false;
};

inline bool isNinePiece(const BorderEntry& border)
{
    // The band alone decides the kind, so any design with band 0 is treated as a frame.
    return border.design.band > 0;
}

// The eight "W/H" values, in the catalogue's key order, from the numbers the texture was drawn with.
inline QStringList pieceSizeTexts(const NinePieceDesign& d)
{
    // For example, band 40 and tile 60 give "40/40" for corners, "60/40" across and "40/60" down.
    const QString corner = QStringLiteral("%1/%1").arg(d.band);
    const QString across = QStringLiteral("%1/%2").arg(d.tile).arg(d.band);
    const QString down = QStringLiteral("%1/%2").arg(d.band).arg(d.tile);
    return {corner, across, corner, down, down, corner, across, corner};
}

inline std::vector<BorderEntry> borderEntries()
{
    // Band 0 marks the entries below as frames laid over the whole picture.
    const NinePieceDesign none{0, 0, nullptr, nullptr};
    std::vector<BorderEntry> list{
        {"35mm", "/frames/film_35mm.png", "Film", [] { return filmFrame(); }, none},
        {"Cinema", "/frames/cinema.png", "Film", [] { return cinemaFrame(); }, none},
        {"Instant Photo", "/frames/instant.png", "Instant", [] { return instantFrame(); }, none},
        {"Torn Edges", "/frames/torn_edges.png", "Paper", [] { return tornFrame(71); }, none},
        {"Grunge Edge", "/frames/grunge.png", "Paper", [] { return grungeFrame(72); }, none},
    };
    // Entries keep the order they are added in: the frames above first, then these nine-piece
    // borders.
    const auto nine = [&](const char* name, const char* file, const char* kind, NinePieceDesign d, bool resize) {
        list.push_back({name, file, kind, nullptr, std::move(d), resize});
    };
    // The plain frames are nine-piece borders: a frame painted for one shape would be stretched to all.
    nine("White Edge", "/frames9/white_edge.png", "Simple", layeredBand(40, 40, {{0, 36, argb(250, 250, 248)}}), false);
    nine("Black Line", "/frames9/black_line.png", "Simple",
         layeredBand(50, 40, {{0, 40, argb(18, 18, 18)}, {40, 43, argb(235, 235, 235)}, {43, 48, argb(18, 18, 18)}}),
         false);
    nine("Rounded Corners", "/frames9/rounded_corners.png", "Simple", roundedBand(90, 40, 26, argb(12, 12, 12)), false);
    nine("Soft White", "/frames9/soft_white.png", "Simple", roundedBand(110, 40, 46, argb(248, 246, 242)), false);
    nine("Gallery Mat", "/frames9/gallery_mat.png", "Simple",
         layeredBand(100, 40,
                     {{0, 14, argb(40, 34, 30)},
                      {14, 93, argb(238, 232, 218)},
                      {93, 95, argb(255, 255, 255)},
                      {95, 96, argb(238, 232, 218)}}),
         false);
    nine("Film Strip", "/frames9/film_strip.png", "Film", filmStrip(), true);
    nine("Instant White", "/frames9/instant_white.png", "Instant", paperBand(60, 60, 247, 245, 239, 81), false);
    nine("Oak", "/frames9/oak.png", "Wood", wood(75, 150, 176, 128, 80, 82), true);
    nine("Walnut", "/frames9/walnut.png", "Wood", wood(60, 120, 112, 74, 46, 83), false);
    nine("Torn Paper", "/frames9/torn_paper.png", "Paper", tornPaper(84), false);
    nine("Rounded White", "/frames9/rounded_white.png", "Simple", roundedBand(60, 40, 22, argb(250, 250, 248)), true);
    nine("Rounded Black", "/frames9/rounded_black.png", "Simple", roundedBand(60, 30, 22, argb(14, 14, 14)), false);
    nine("Stamp", "/frames9/stamp.png", "Stamp", stamp(), true);
    nine("Thin Lines", "/frames9/thin_lines.png", "Simple", simpleLines(argb(250, 250, 250)), false);
    nine("Gold Beads", "/frames9/gold_beads.png", "Simple", goldBeads(), true);
    return list;
}

inline QImage frameThumbnail(const QImage& frame)
{
    // The sample scene is converted to premultiplied ARGB, then the frame is scaled over the whole
    // thumbnail.
    QImage base = sampleScene(kThumbWidth, kThumbHeight).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&base);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(base.rect(), frame);
    p.end();
    return base;
}

inline void writeBorders(const Output& out, const std::vector<BorderEntry>& borders)
{
    // A nine-piece border gets only its texture, and its paint function is never called. A frame
    // is painted once and used for both its image and the _thumb.png named from the image's stem.
    for (const BorderEntry& border : borders) {
        if (isNinePiece(border)) {
            out.png(border.image, ninePieceTexture(border.design));
            continue;
        }
        const QImage frame = border.paint();
        out.png(border.image, frame);
        out.png(stemOf(border.image) + QStringLiteral("_thumb.png"), frameThumbnail(frame));
    }
}

} // namespace resgen
