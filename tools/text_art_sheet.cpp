// Lays out and renders text objects in every fill kind and with stroke, shadow, glow and tinted glow,
// each at 1x and 2x, over a photograph, and writes a labelled grid: the text art judged as a user
// would see it on a picture.
//   text_art_sheet <photograph> <output.png>
#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Columns are 210 pixels for labels, 360 for the 1x render and 700 for the 2x render, so the sheet
// is 1270 pixels wide.
constexpr int kLabelWidth = 210;
// With the thirteen samples, the sheet is 40 + 190*13 = 2510 pixels high. The 40-pixel strip on
// top holds the heading.
constexpr int kRowHeight = 190;
constexpr int kColumnOne = 360;
constexpr int kColumnTwo = 700;

// label and text are UTF-8 C strings. style is a callback that edits a style snapshotOf has
// already reset, so a sample's look is only its changes to that base.
struct Sample {
    const char* label;
    QString family;
    bool bold;
    const char* text;
    std::function<void(TextArtStyle&)> style;
};

// Converts 0..255 channels to the 0..1 fractions TextArtColor::rgb takes. For example, 255 gives
// 1.0 and 51 gives 0.2.
TextArtColor rgb(int r, int g, int b)
{
    return TextArtColor::rgb(r / 255.0, g / 255.0, b / 255.0);
}

// Starts from a default style with shadow/glow and stroke turned off. Samples that assign it
// replace the whole style, including the colorMode_t = 0 that snapshotOf set before calling them.
TextArtStyle plain()
{
    TextArtStyle s;
    s.isShadowOrGlow_t = false;
    s.isStroke_t = false;
    return s;
}

// Fill pictures: warm diagonal stripes for the tiles, the photograph itself for the other two.
struct Fills {
    QString tile;
    QString photo;
};

// Builds a 64x64 tile whose colour flips every 16 steps of x+y, making diagonal bands. For
// example, (0,0) gives 0/16 % 2 = 0, which is red (220,60,40), while (10,6) gives 16/16 % 2 = 1,
// which is yellow (255,196,40).
QString writeStripes(const QString& folder)
{
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tile.setPixel(x, y, ((x + y) / 16) % 2 ? qRgb(255, 196, 40) : qRgb(220, 60, 40));
    const QString path = folder + QStringLiteral("/stripes.png");
    tile.save(path);
    return path;
}

// The picture-fill lambdas capture fills by value, so each keeps its own copy of the file paths.
std::vector<Sample> samples(const Fills& fills)
{
    return {
        {"default style", "DejaVu Sans", true, "Input Your Text", [](TextArtStyle&) {}},
        {"colour, stroke, shadow", "DejaVu Sans", true, "Summer",
         [](TextArtStyle& s) {
             s.noGradientColor_t = rgb(250, 200, 40);
             s.strokeColor_t = rgb(90, 40, 0);
             s.strokeWidth_t = 3;
         }},
        {"linear, 3 colours", "Bebas Neue", false, "HOLIDAY",
         [](TextArtStyle& s) {
             s.colorMode_t = 2;
             s.linerGradientAngle_t = 90;
             s.gradientColor1_t = rgb(200, 20, 40);
             s.gradientColor3_t = rgb(255, 140, 0);
             s.gradientColor2_t = rgb(255, 240, 80);
         }},
        {"linear, 2 colours 30\u00b0", "DejaVu Sans", true, "Sunset",
         [](TextArtStyle& s) {
             s.colorMode_t = 2;
             s.isHaveColor3_t = false;
             s.linerGradientAngle_t = 30;
             s.gradientColor1_t = rgb(120, 20, 160);
             s.gradientColor2_t = rgb(255, 120, 90);
         }},
        {"radial, 3 colours", "League Spartan", true, "Glow",
         [](TextArtStyle& s) {
             s.colorMode_t = 2;
             s.isLiner_t = false;
             s.gradientColor1_t = rgb(255, 255, 255);
             s.gradientColor3_t = rgb(120, 200, 255);
             s.gradientColor2_t = rgb(20, 60, 160);
         }},
        {"radial, 2 colours", "DejaVu Sans", true, "Radial",
         [](TextArtStyle& s) {
             s.colorMode_t = 2;
             s.isLiner_t = false;
             s.isHaveColor3_t = false;
             s.gradientColor1_t = rgb(255, 240, 120);
             s.gradientColor2_t = rgb(230, 60, 30);
         }},
        {"picture, tiled", "Bebas Neue", false, "TEXTURE",
         [fills](TextArtStyle& s) {
             s.disPlayMode_t = 1;
             s.imagePath_t = fills.tile;
             s.isPattern_t = true;
             s.patternSize_t = 15;
         }},
        {"picture, stretched", "Lobster Two", true, "Stretched",
         [fills](TextArtStyle& s) {
             s.disPlayMode_t = 1;
             s.imagePath_t = fills.photo;
         }},
        {"picture, covering", "Lobster Two", true, "Covering",
         [fills](TextArtStyle& s) {
             s.disPlayMode_t = 1;
             s.imagePath_t = fills.photo;
             s.isStrech_t = false;
         }},
        {"stroke only", "DejaVu Sans", true, "Outline",
         [](TextArtStyle& s) {
             s = plain();
             s.isFill_t = false;
             s.isStroke_t = true;
             s.strokeWidth_t = 2.5f;
         }},
        {"shadow only", "EB Garamond", true, "Shadow",
         [](TextArtStyle& s) {
             s.isStroke_t = false;
             s.noGradientColor_t = rgb(255, 255, 255);
             s.xOffset_t = 3;
             s.yOffset_t = -3;
             s.blur_t = 8;
         }},
        {"glow", "Dancing Script", true, "Glowing",
         [](TextArtStyle& s) {
             s = plain();
             s.isShadowOrGlow_t = true;
             s.isShadow_t = false;
             s.isGlow_t = true;
             s.glowColor_t = rgb(255, 230, 120);
             s.noGradientColor_t = rgb(255, 255, 255);
         }},
        {"glow with tint", "Open Sans", true, "Neon",
         [](TextArtStyle& s) {
             s = plain();
             s.isShadowOrGlow_t = true;
             s.isShadow_t = false;
             s.isGlow_t = true;
             s.isTint_t = true;
             s.glowWidth_t = 3;
             s.glowColor_t = rgb(120, 255, 255);
             s.tintColor_t = rgb(255, 0, 200);
             s.noGradientColor_t = rgb(255, 255, 255);
         }},
    };
}

// Lays out the sample text in a 36-point font. If layout fails, it returns a default-constructed
// snapshot.
TextArtSnapshot snapshotOf(const Sample& sample)
{
    QFont font(sample.family);
    font.setBold(sample.bold);
    font.setPointSizeF(36);
    TextArtSnapshot s;
    const auto layout = layoutText(QString::fromUtf8(sample.text), font, 0);
    if (!layout)
        return s;
    s.letters = layout->letters;
    // Pads the layout bound by 25 in each dimension, with the origin at zero. For example, a
    // 300x50 layout gives a 325x75 box.
    s.boundRect = platform::Rect(0, 0, layout->bound.size.width + 25, layout->bound.size.height + 25);
    // Resets the style and sets colorMode_t to 0 before the sample's callback runs, so every
    // sample starts from the same base.
    s.style = TextArtStyle();
    s.style.colorMode_t = 0;
    sample.style(s.style);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    // Chooses offscreen only when no platform is set, so a caller can pick another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <photograph> <output.png>\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    // Applies the file's stored orientation so the photograph reads upright.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The temporary folder and the stripes file in it are removed when main returns. It must
    // outlive the rendering loop, because samples refer to the tile by path.
    QTemporaryDir scratch;
    const std::vector<Sample> all =
        samples({writeStripes(scratch.path()), QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()});
    const int width = kLabelWidth + kColumnOne + kColumnTwo;
    const int height = 40 + kRowHeight * int(all.size());
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(40, 40, 40));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The photograph fills the area behind both render columns below the heading, while the label
    // column keeps the plain grey.
    p.drawImage(
        QRect(kLabelWidth, 40, kColumnOne + kColumnTwo, height - 40),
        photo.scaled(kColumnOne + kColumnTwo, height - 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    p.setPen(Qt::white);
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(16);
    heading.setBold(true);
    p.setFont(heading);
    p.drawText(QRect(10, 0, width, 40), Qt::AlignVCenter, QStringLiteral("Text art at 1\u00d7 and 2\u00d7"));
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(13);
    for (size_t i = 0; i < all.size(); ++i) {
        const int top = 40 + kRowHeight * int(i);
        p.setFont(label);
        p.setPen(Qt::white);
        p.drawText(QRect(10, top, kLabelWidth - 20, kRowHeight), Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromUtf8(all[i].label) + QStringLiteral("\n") + all[i].family);
        const TextArtSnapshot s = snapshotOf(all[i]);
        const QImage one = renderTextArt(s, 1, 1);
        const QImage two = renderTextArt(s, 2, 2);
        if (!one.isNull())
            p.drawImage(QPoint(kLabelWidth + 5, top + (kRowHeight - one.height()) / 2), one);
        if (!two.isNull()) {
            // Crops the 2x render from the left to 690 pixels wide, so it ends at 210 + 360 + 690
            // = 1260, inside the 1270-pixel sheet.
            const QImage fitted = two.width() > kColumnTwo - 10 ? two.copy(0, 0, kColumnTwo - 10, two.height()) : two;
            p.drawImage(QPoint(kLabelWidth + kColumnOne, top + (kRowHeight - two.height()) / 2), fitted);
        }
    }
    p.end();
    // The exit codes are 2 for usage, 1 for a photograph that cannot be read or an output that
    // cannot be written, and 0 for success.
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "png")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
