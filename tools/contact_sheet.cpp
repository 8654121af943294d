// Renders every effect, light and border of the shipped catalogue onto one photograph and writes a
// labelled grid, so the whole catalogue can be judged at a glance. Each look is rendered at canvas size
// (the size the user judges it on) and then shrunk into its cell.
//   contact_sheet <photograph> <output.png>
#include "SheetSupport.h"
#include "modal/IMEffectModule.h"
#include "modal/Utilities.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "render/ImageBorerRule.h"
#include "render/RenderLayers.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Every cell is this many pixels wide; its height follows the photograph's shape, as worked out in
// main.
constexpr int kCellWidth = 200;
constexpr int kLabelHeight = 30;
// Eight cells to a row make the sheet 8 * 200 = 1600 pixels wide.
constexpr int kColumns = 8;
constexpr int kHeaderHeight = 34;
// Looks run on the photograph scaled so its longer side is 1000 pixels, and each result is then
// shrunk into a cell.
constexpr int kCanvasLongSide = 1000;

struct Cell {
    QString name;
    QString kind;
    QImage picture;
};

QImage resource(const QString& relative)
{
    return LoadCGImageAtPath(platform::resourcesPath() + relative);
}

// As the render chain lays a light: darkened first when its path names a texture, then composited.
QImage applyLight(const EffectData& data, const EffectStep& light, const QImage& picture)
{
    const QString image = light.effectImage();
    QImage base = picture;
    // A light whose image darkens first runs the catalogue's second effect on the picture. With
    // fewer than two effects, the light goes straight onto the photograph.
    if (render::lightDarkens(image) && data.effectarray().size() > 1)
        base = sheets::runEffect(data.effectarray()[1], picture);
    // The texture is stretched to the picture's size before compositing.
    const QImage texture = CreateScaledCGImage(resource(image), picture.width(), picture.height());
    const QImage out = IMEffectModule::sharedIMEffectModule().run(render::compositeParams(light), base, texture);
    // A failed composite comes back null, and the base, darkened or not, is kept instead.
    return out.isNull() ? base : out;
}

QImage applyBorder(const EffectStep& border, const QImage& picture)
{
    const QImage frame = resource(border.effectImage());
    // Any frame rule other than "0" goes through doImageBorerRule; rule "0" stretches the frame
    // image over the whole picture.
    if (border.value(effectkey::xmlframerule) != QLatin1String("0"))
        return doImageBorerRule(picture, frame, border, 35, border.name(), 1.0,
                                border.intValue(effectkey::xmlframeresizeimage) != 0);
    QImage out = picture.copy();
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(out.rect(), frame);
    return out;
}

int sectionHeight(int cells, int cellHeight)
{
    // Rows round up: 9 cells in 8 columns make 2 rows, so the section is 34 + 2 * (cellHeight +
    // 30) pixels high.
    return kHeaderHeight + ((cells + kColumns - 1) / kColumns) * (cellHeight + kLabelHeight);
}

// Advances top by exactly sectionHeight, so consecutive sections stack and fill the height that
// main works out with the same function.
void drawSection(QPainter& p, int& top, const QString& title, const std::vector<Cell>& cells, int cellHeight)
{
    QFont heading = p.font();
    heading.setPixelSize(20);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(QColor(235, 235, 235));
    p.drawText(QRect(10, top, kColumns * kCellWidth, kHeaderHeight), Qt::AlignVCenter, title);
    top += kHeaderHeight;
    QFont label = p.font();
    label.setPixelSize(12);
    label.setBold(false);
    p.setFont(label);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x = int(i % kColumns) * kCellWidth;
        const int y = top + int(i / kColumns) * (cellHeight + kLabelHeight);
        const QImage& picture = cells[i].picture;
        // Each picture is centred in its cell, since keeping its aspect can leave it narrower or
        // shorter than the cell.
        p.drawImage(x + (kCellWidth - picture.width()) / 2, y + (cellHeight - picture.height()) / 2, picture);
        p.setPen(QColor(230, 230, 230));
        p.drawText(QRect(x + 4, y + cellHeight, kCellWidth - 8, 15), Qt::AlignCenter, cells[i].name);
        p.setPen(QColor(150, 150, 150));
        p.drawText(QRect(x + 4, y + cellHeight + 14, kCellWidth - 8, 14), Qt::AlignCenter, cells[i].kind);
    }
    // The header was already added above, so only the rows are added here.
    top += sectionHeight(int(cells.size()), cellHeight) - kHeaderHeight;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application is made, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <photograph> <output.png>\n", argv[0]);
        return 2;
    }
    // Points ImageMagick's configuration search at the resources folder before any effect runs.
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);
    const QImage photo = sheets::readPhotograph(argv[1]);
    if (photo.isNull())
        return 1;
    // A 3000 x 2000 photograph gives 200 * 2000 / 3000 = 133-pixel cells; a 1000 x 3000 one would
    // give 600, capped at 400.
    const int cellHeight = std::min(kCellWidth * photo.height() / photo.width(), 2 * kCellWidth);
    const QImage base = photo.scaled(kCanvasLongSide, kCanvasLongSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto cell = [&](const QImage& rendered) {
        return rendered.scaled(kCellWidth, cellHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };

    const EffectData& data = EffectData::sharedEffectData();
    // The untouched photograph comes first, with an empty kind line, so the looks can be compared
    // against it.
    std::vector<Cell> effects{{QStringLiteral("Original"), QString(), cell(base)}};
    for (const Effect& effect : data.effectarray())
        effects.push_back({effect.back()->type(), effect.back()->kind(), cell(sheets::runEffect(effect, base))});
    std::vector<Cell> lights;
    std::vector<Cell> borders;
    // Entries that are neither a light nor a border are left out.
    for (const EffectStepPtr& entry : data.lightandborderarray()) {
        if (entry->isLight())
            lights.push_back({entry->name(), entry->kind(), cell(applyLight(data, *entry, base))});
        else if (entry->isBorder())
            borders.push_back({entry->name(), entry->kind(), cell(applyBorder(*entry, base))});
    }

    // This is the same sum drawSection advances through, so the three sections fill the sheet
    // exactly.
    const int height = sectionHeight(int(effects.size()), cellHeight) + sectionHeight(int(lights.size()), cellHeight) +
                       sectionHeight(int(borders.size()), cellHeight);
    QImage sheet(kColumns * kCellWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(40, 41, 44));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    int top = 0;
    drawSection(p, top, QStringLiteral("Effects"), effects, cellHeight);
    drawSection(p, top, QStringLiteral("Lights"), lights, cellHeight);
    drawSection(p, top, QStringLiteral("Borders"), borders, cellHeight);
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "png")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
