// Writes the program's built-in text styles and fill textures, and an overview of them:
//   make_text_styles <resources folder> <overview.png> <photograph>
// resources/textpattern.bundle gets the seamless texture tiles; TextStyleResourcesIn/Out/All.bundle
// get one style file and one icon per definition, written as the program's Save writes them. The
// overview shows every style applied to a sample word over the photograph. Running it twice gives the
// same bytes.
#include "render/TextStyleFile.h"
#include "render/TextStyleKeys.h"
#include "resgen/Output.h"
#include "resgen/TextStyles.h"
#include "resgen/TextTextures.h"
#include "text/SlideCarrierView.h"
#include "text/StyleIcon.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One generated style folder: its folder name under the resources folder, its heading in the
// overview, the reader that decides which part of a saved style the overview applies, and its
// definitions. Definition i is saved as textstyle(i+1) and read back under the same name.
struct Gallery {
    const char* folder;
    const char* title;
    TextStyleReader reader;
    std::vector<resgen::TextStyleDefinition> styles;
};

// Every text this tool draws uses this one named family, so icons and the overview do not depend
// on the system's default font.
QFont dejaVu(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A new text object showing `text` at its natural size.
std::unique_ptr<SlideCarrierView> textObject(const QString& text, const QFont& font)
{
    auto object = std::make_unique<SlideCarrierView>();
    // awakeFromNib runs before any setter, so the setters below act on an initialised object.
    object->awakeFromNib();
    object->setNphototype(3);
    object->setString_t(text);
    object->setFont_t(font);
    // The frame is the measured text size plus 25 in each direction, at the origin. For example, a
    // natural size of 120×50 gives a 145×75 frame.
    const platform::Rect natural = object->calulateBoundRect();
    object->setvRect(platform::Rect(0, 0, natural.size.width + 25, natural.size.height + 25));
    return object;
}

// Empties a generated folder of the kinds of file this tool writes there, so removed definitions
// leave nothing behind.
void clearFolder(const QString& path, const QStringList& patterns)
{
    // mkpath(".") creates the folder when it is missing, so a fresh resources folder works.
    // QDir::Files limits removal to files, so subfolders are left alone.
    QDir dir(path);
    dir.mkpath(QStringLiteral("."));
    for (const QString& name : dir.entryList(patterns, QDir::Files))
        dir.remove(name);
}

bool writePng(const QString& path, const QImage& image)
{
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    // The error is printed here and false is returned, so each caller only has to count the
    // failure.
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// The style at `xml` applied to `object` as the gallery applies it: the object keeps its text and frame.
bool applyStyleFile(SlideCarrierView& object, const QString& xml, TextStyleReader reader, const QString& textures)
{
    std::optional<TextStyleRecord> record = TextStyleFile::read(xml);
    // A file that cannot be read returns false without touching the object, and the caller counts
    // it.
    if (!record)
        return false;
    const QString image = QString::fromLatin1(TextStyleKey::imagePath_t);
    // An image path is resolved against the textures folder only when the style has one.
    if (record->contains(image))
        record->set(image, TextStyleFile::resolveImagePath(record->value(image), textures));
    // The object's own text is put into the record before it is read, so reading the record leaves
    // the sample word in place.
    record->set(QString::fromLatin1(TextStyleKey::strTextString), object.textstring());
    const platform::Rect frame = object.frame();
    // Fields start from the object's current ones, so anything the reader does not take from the
    // record keeps the object's value. The frame taken above is set again last, after the fields
    // are applied.
    TextStyleFields fields = object.styleFields();
    readTextStyleRecord(*record, reader, fields);
    object.applyStyleFields(fields, reader == TextStyleReader::Whole);
    object.setvRect(frame);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, because the platform plugin is chosen at construction.
    // This lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The text objects keep a log in the program's data folder: keep this run's out of the user's.
    QTemporaryDir scratch;
    // QTemporaryDir deletes this folder when main returns, taking the run's log with it.
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    QGuiApplication app(argc, argv);
    // AppDataLocation now resolves inside the scratch folder; it is created so the text objects
    // have somewhere to write.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <resources folder> <overview.png> <photograph>\n", argv[0]);
        return 2;
    }
    const QString resources = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Failures are counted rather than stopping the run, so as much as possible gets written. Any
    // failure makes the exit code 1.
    int failures = 0;

    const QString textures = resources + QStringLiteral("/textpattern.bundle");
    // Every file in the textures folder is removed before the textures are written, so a texture
    // dropped from the list leaves no file behind.
    clearFolder(textures, {QStringLiteral("*")});
    resgen::Output output(resources);
    for (const resgen::TextTexture& t : resgen::textTextures())
        output.jpeg(QStringLiteral("/textpattern.bundle/") + t.file, t.paint());
    failures += output.failures();

    // The order here is the order of the galleries in the overview.
    const std::vector<Gallery> galleries = {
        {"TextStyleResourcesIn.bundle", "In: fills", TextStyleReader::Fill, resgen::fillStyles()},
        {"TextStyleResourcesOut.bundle", "Out: outlines", TextStyleReader::Outline, resgen::outlineStyles()},
        {"TextStyleResourcesAll.bundle", "All: whole styles", TextStyleReader::Whole, resgen::wholeStyles()},
    };
    const QFont iconFont = dejaVu(36, false);
    for (const Gallery& g : galleries) {
        const QString folder = resources + QLatin1Char('/') + QLatin1String(g.folder);
        // Only the .xml and .png files this loop writes are removed.
        clearFolder(folder, {QStringLiteral("*.xml"), QStringLiteral("*.png")});
        for (size_t i = 0; i < g.styles.size(); ++i) {
            auto object = textObject(QStringLiteral("A"), iconFont);
            // The definition is applied to the object's default style, with the textures folder,
            // and the result is set back on the object.
            TextArtStyle style = object->style_t();
            g.styles[i].apply(style, textures);
            object->setStyle_t(style);
            TextStyleRecord record;
            writeTextStyleRecord(object->styleFields(), record);
            TextStyleFile::prepareForSaving(record);
            // Indexes are zero-padded to three digits: i = 0 gives textstyle001 and i = 11 gives
            // textstyle012.
            const QString base = folder + QStringLiteral("/textstyle%1").arg(int(i + 1), 3, 10, QLatin1Char('0'));
            if (!TextStyleFile::write(base + QStringLiteral(".xml"), record)) {
                std::fprintf(stderr, "cannot write %s.xml\n", qPrintable(base));
                ++failures;
            }
            // The icon is drawn with the same font that was used to size the object.
            if (!writePng(base + QStringLiteral(".png"), renderStyleIcon(*object, iconFont)))
                ++failures;
        }
    }

    // The overview: per gallery a heading and rows of cells, each the sample word in one style.
    constexpr int kColumns = 4;
    constexpr int kCellWidth = 260;
    constexpr int kCellHeight = 96;
    constexpr int kHeading = 34;
    int height = 0;
    for (const Gallery& g : galleries)
        height += kHeading + int((g.styles.size() + kColumns - 1) / kColumns) * kCellHeight;
    QImage sheet(kColumns * kCellWidth, height, QImage::Format_RGB32);
    QImageReader reader(QString::fromLocal8Bit(argv[3]));
    // setAutoTransform applies the photograph's stored orientation.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        // This returns before the overview is drawn; the style files already written stay in
        // place.
        return 1;
    }
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(sheet.rect(), photo.scaled(sheet.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    int y = 0;
    for (const Gallery& g : galleries) {
        // A dark band holds the gallery title, set 12 pixels from the left edge.
        p.fillRect(QRect(0, y, sheet.width(), kHeading), QColor(30, 30, 34));
        p.setPen(Qt::white);
        p.setFont(dejaVu(13, true));
        p.drawText(QRect(12, y, sheet.width(), kHeading), Qt::AlignVCenter, QLatin1String(g.title));
        y += kHeading;
        const QString folder = resources + QLatin1Char('/') + QLatin1String(g.folder);
        for (size_t i = 0; i < g.styles.size(); ++i) {
            // Cells fill row by row. For example, i = 5 lands in column 1, row 1, at x = 260 and y
            // + 96.
            const QRect cell(int(i % kColumns) * kCellWidth, y + int(i / kColumns) * kCellHeight, kCellWidth,
                             kCellHeight);
            auto object = textObject(QStringLiteral("Tavrin"), dejaVu(34, true));
            // Each cell is drawn from the file just saved, not from the definition, so the
            // overview shows what a saved style gives when read back.
            const QString xml = folder + QStringLiteral("/textstyle%1.xml").arg(int(i + 1), 3, 10, QLatin1Char('0'));
            if (!applyStyleFile(*object, xml, g.reader, textures)) {
                std::fprintf(stderr, "cannot read back %s\n", qPrintable(xml));
                ++failures;
                // A cell whose file cannot be read back shows only the photograph.
                continue;
            }
            const QImage art = object->createImage(1, 1);
            // The art sits 8 pixels from the left and 6 pixels above centre. For example, art 70
            // pixels high gives an offset of (96 − 70) / 2 − 6 = 7.
            p.drawImage(QPoint(cell.x() + 8, cell.y() + (kCellHeight - art.height()) / 2 - 6), art);
            p.setFont(dejaVu(9, false));
            p.setPen(QColor(255, 255, 255, 220));
            // cell.bottom() is y + 95, so the 16-pixel label strip covers the cell's last 16 rows.
            p.fillRect(QRect(cell.x(), cell.bottom() - 15, cell.width(), 16), QColor(0, 0, 0, 120));
            p.drawText(cell.adjusted(6, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom, g.styles[i].label);
        }
        y += int((g.styles.size() + kColumns - 1) / kColumns) * kCellHeight;
    }
    // Painting is ended before the sheet is written.
    p.end();
    if (!writePng(QString::fromLocal8Bit(argv[2]), sheet))
        ++failures;
    return failures == 0 ? 0 : 1;
}
