// A text-style file as the style gallery hands it to a text object: the file read, each of the three
// readers (the whole style, its fill, its outline) applied over a new object's fields, the fill
// picture's name resolved in the texture folder, and the object drawn at screen scale with the
// bound, scales and style the file gave it.
#include "FuzzSupport.h"

#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"
#include "render/TextStyleFile.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <algorithm>

namespace {

// A new text object's values, as the canvas makes one.
constexpr double kMargins = 25;
constexpr float kMinScale = 0.05f;
// The largest bitmap side an object is drawn at here.
constexpr double kLargestSide = 64;
constexpr int kLongestText = 8;

const QString& textureFolder()
{
    static const QString folder = [] {
        const QString path = fuzz::scratch().filePath(QStringLiteral("textures"));
        QDir().mkpath(path);
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(QColor(200, 160, 40));
        tile.save(QDir(path).filePath(QStringLiteral("01-gold-foil.jpg")), "JPEG");
        return path;
    }();
    return folder;
}

TextStyleFields newObject()
{
    TextStyleFields fields;
    fields.textstring = QStringLiteral("Text");
    fields.fontname = QStringLiteral("Arial Black");
    fields.nfontsize = 36;
    fields.boundRect_t = platform::Rect(0, 0, 220, 80);
    return fields;
}

// The object's scale setters: the natural size kept, the scale raised to its minimum.
float scaled(double& side, float from, float to)
{
    const float scale = to > kMinScale ? to : kMinScale;
    side = (side - kMargins) / from * scale + kMargins;
    return scale;
}

void drawApplied(const TextStyleRecord& record, TextStyleReader reader)
{
    TextStyleFields fields = newObject();
    readTextStyleRecord(record, reader, fields);
    if (fields.style.imagePath_t)
        fields.style.imagePath_t = TextStyleFile::resolveImagePath(*fields.style.imagePath_t, textureFolder());
    if (fields.textstring.isEmpty())
        return;
    // Every letter is drawn with its own shadow and glow: a long text costs in proportion and finds
    // nothing a short one does not.
    fields.textstring.truncate(kLongestText);
    QFont font(fields.fontname);
    font.setPointSize(fields.nfontsize);
    const std::optional<TextLayoutResult> layout = layoutText(fields.textstring, font, fields.align_t);
    if (!layout)
        return;
    TextArtSnapshot snapshot{fields.style, layout->letters, fields.boundRect_t, 1, 1};
    if (reader == TextStyleReader::Whole) {
        snapshot.xScale = scaled(snapshot.boundRect.size.width, 1, fields.xScale_t);
        snapshot.yScale = scaled(snapshot.boundRect.size.height, 1, fields.yScale_t);
    }
    // As the full-size render does with an object too large for one bitmap: rendered at the largest
    // scale that fits, here with a small cap on the bitmap.
    const double side = std::max(snapshot.boundRect.size.width, snapshot.boundRect.size.height);
    const float scale = side > kLargestSide ? float(kLargestSide / side) : 1.0f;
    renderTextArt(snapshot, scale, scale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QString path = fuzz::writeScratch(QStringLiteral("textstyle001.xml"), fuzz::bytesOf(data, size));
    const std::optional<TextStyleRecord> record = TextStyleFile::read(path);
    if (!record)
        return 0;
    for (TextStyleReader reader : {TextStyleReader::Whole, TextStyleReader::Fill, TextStyleReader::Outline})
        drawApplied(*record, reader);
    return 0;
}
