// Shows that looks agree across sizes: for each named effect, the browser thumbnail, the canvas render
// and a full-size render, each brought to one cell size, side by side; and last a picture with every
// stage on (saved at the thumbnail's size, on the canvas, saved at four times the canvas).
//   size_sheet <photograph> <output.png> [effect name ...]
#include "EveryStageScene.h"
#include "SheetSupport.h"
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// The canvas size is 1000x700 and the thumbnail is 120x84, which has the same 10:7 ratio. So the
// canvas-sized and thumbnail-sized inputs are scaled evenly, and thumbScale below works out to
// 120/1000 = 0.12.
constexpr QSize kCanvas(1000, 700);
constexpr QSize kThumbnail(120, 84);
// The full-size column renders the photograph at four times the canvas, 4000x2800, and passes 4 as
// the effect's scale.
constexpr int kFullScale = 4;
// Every render is resampled to this cell whatever its source size, so the three columns compare at
// one size. The sheet is 130 + 3*320 = 1090 pixels wide.
constexpr QSize kCell(320, 224);
constexpr int kLabelWidth = 130;
constexpr int kHeaderHeight = 30;

// Stretches to exactly the given size, ignoring aspect ratio, and returns premultiplied ARGB32. It
// prepares the inputs to each render and also brings each result down to cell size.
QImage sized(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

int main(int argc, char** argv)
{
    // Must run before QGuiApplication is built so the tool needs no display. It overrides any
    // platform already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <photograph> <output.png> [effect name ...]\n", argv[0]);
        return 2;
    }
    // Sets the environment variable ImageMagick reads for its configuration folder before any
    // effect is run.
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);
    const QImage photo = sheets::readPhotograph(argv[1]);
    if (photo.isNull())
        return 1;
    QStringList names;
    for (int i = 3; i < argc; ++i)
        names << QString::fromLocal8Bit(argv[i]);
    // With no names on the command line, these eleven effects are used, giving 12 rows: 30 +
    // 12*224 = 2718 pixels high.
    if (names.isEmpty())
        names = {"Toy Camera", "Noir",   "Pinhole", "Old Photo", "Sharpen", "HDR Detail",
                 "Soft Focus", "Motion", "Pencil",  "Halftone",  "Pop Art"};

    const EffectData& data = EffectData::sharedEffectData();
    // The extra row holds the every-stage picture.
    const int rows = int(names.size()) + 1;
    QImage sheet(kLabelWidth + 3 * kCell.width(), kHeaderHeight + rows * kCell.height(), QImage::Format_RGB32);
    sheet.fill(QColor(40, 41, 44));
    QPainter p(&sheet);
    p.setPen(QColor(230, 230, 230));
    const char* headings[] = {"thumbnail", "canvas", "full size"};
    for (int c = 0; c < 3; ++c)
        p.drawText(QRect(kLabelWidth + c * kCell.width(), 0, kCell.width(), kHeaderHeight), Qt::AlignCenter,
                   QString::fromLatin1(headings[c]));
    int row = 0;
    for (const QString& name : names) {
        // The match is on the type() of the effect's last element. The loop has no break, so if
        // two effects match, the later one wins.
        const Effect* found = nullptr;
        for (const Effect& effect : data.effectarray())
            if (effect.back()->type() == name)
                found = &effect;
        // An unknown name stops the tool before the sheet is saved, so no file is written.
        if (!found) {
            std::fprintf(stderr, "no effect named %s\n", qPrintable(name));
            return 1;
        }
        const double thumbScale = double(kThumbnail.width()) / kCanvas.width();
        const QImage cells[] = {
            sized(sheets::runEffect(*found, sized(photo, kThumbnail), thumbScale), kCell),
            sized(sheets::runEffect(*found, sized(photo, kCanvas), 1.0), kCell),
            sized(sheets::runEffect(*found, sized(photo, kCanvas * kFullScale), kFullScale), kCell),
        };
        const int top = kHeaderHeight + row * kCell.height();
        p.drawText(QRect(6, top, kLabelWidth - 12, kCell.height()), Qt::AlignVCenter, name);
        for (int c = 0; c < 3; ++c)
            p.drawImage(kLabelWidth + c * kCell.width(), top, cells[c]);
        ++row;
    }
    const everystage::Scene scene =
        everystage::makeScene(data, sized(photo, kCanvas), false, platform::resourcesPath());
    if (!everystage::complete(scene)) {
        std::fprintf(stderr, "the catalogue lacks a record of the every-stage picture\n");
        return 1;
    }
    // One texture cache is shared by all three every-stage renders.
    TextureCache cache;
    const QImage everyStage[] = {
        sized(everystage::savedRender(scene, sized(photo, kThumbnail), cache), kCell),
        sized(everystage::canvasRender(scene, cache), kCell),
        sized(everystage::savedRender(scene, sized(photo, kCanvas * kFullScale), cache), kCell),
    };
    const int top = kHeaderHeight + row * kCell.height();
    p.drawText(QRect(6, top, kLabelWidth - 12, kCell.height()), Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Every stage"));
    for (int c = 0; c < 3; ++c)
        p.drawImage(kLabelWidth + c * kCell.width(), top, everyStage[c]);
    // Painting must end before the sheet is saved. The exit codes are 2 for usage, 1 for any
    // failure and 0 for success.
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "png")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
