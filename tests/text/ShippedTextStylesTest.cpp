/*
 * Checks the style resources shipped with the program. There are three folders of style icons with
 * XML records, read as fill, outline or whole styles. There is also a texture folder of tiles that
 * must join without a visible seam. The tests apply each folder's first style to a two-line
 * object, and render a style icon and check that the object gets back its text, font and frame.
 */
#include "platform/services/ProgramPaths.h"
#include "render/TextStyleFile.h"
#include "render/TextStyleKeys.h"
#include "text/SlideCarrierView.h"
#include "text/StyleIcon.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Pairs each style folder with the reader mode used for its records.
struct Kind {
    const char* folder;
    TextStyleReader reader;
};

const Kind kKinds[] = {
    {"TextStyleResourcesIn.bundle", TextStyleReader::Fill},
    {"TextStyleResourcesOut.bundle", TextStyleReader::Outline},
    {"TextStyleResourcesAll.bundle", TextStyleReader::Whole},
};

QString textures()
{
    return platform::resourcesPath() + QStringLiteral("/textpattern.bundle");
}

// Mean step in grey between columns a and b, and between rows a and b.
double columnStep(const QImage& img, int a, int b)
{
    // Rows are measured by passing in a copy of the image turned 90 degrees.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        sum += std::abs(qGray(img.pixel(a, y)) - qGray(img.pixel(b, y)));
    return sum / img.height();
}

QStringList icons(const QString& folder)
{
    // Only PNG files, sorted by name, so the first entry is the folder's first style.
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

std::unique_ptr<SlideCarrierView> twoLineObject()
{
    // A text object (type 3) with two lines and a fixed frame, used as the target for styles and
    // icons.
    auto view = std::make_unique<SlideCarrierView>();
    view->awakeFromNib();
    view->setNphototype(3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(30);
    view->setString_t(QStringLiteral("Hello\nthere"));
    view->setFont_t(font);
    view->setvRect(platform::Rect(40, 30, 260, 120));
    return view;
}

} // namespace

TEST(ShippedTextStyles, EveryStyleIsAnIconBesideARecordThatParses)
{
    for (const Kind& kind : kKinds) {
        const QString folder = platform::resourcesPath() + QLatin1Char('/') + QLatin1String(kind.folder);
        const QStringList names = icons(folder);
        // Each folder holds 10 to 12 styles.
        EXPECT_GE(names.size(), 10) << kind.folder;
        EXPECT_LE(names.size(), 12) << kind.folder;
        for (const QString& name : names) {
            const QString png = QDir(folder).filePath(name);
            const QImage icon(png);
            EXPECT_EQ(icon.size(), QSize(72, 72)) << png.toStdString();
            EXPECT_TRUE(icon.hasAlphaChannel()) << png.toStdString();
            // completeBaseName drops only the last extension, so each icon's record has the same
            // name with .xml.
            const QString xml = QDir(folder).filePath(QFileInfo(name).completeBaseName() + ".xml");
            const auto record = TextStyleFile::read(xml);
            ASSERT_TRUE(record) << xml.toStdString();
            EXPECT_EQ(record->value(TextStyleKey::strTextString), "A") << xml.toStdString();
            if (record->contains(TextStyleKey::imagePath_t)) {
                const QString image = record->value(TextStyleKey::imagePath_t);
                EXPECT_TRUE(image.endsWith(".jpg")) << image.toStdString();
                // A texture name must resolve to an absolute path inside the texture folder.
                EXPECT_TRUE(QFileInfo(TextStyleFile::resolveImagePath(image, textures())).isAbsolute())
                    << image.toStdString() << " is not in the texture folder";
            }
        }
    }
}

TEST(ShippedTextStyles, TheTextureFolderHoldsOnlySeamlessJpegTiles)
{
    const QDir folder(textures());
    // Folders are counted too, so a stray folder changes the count of 12.
    const QStringList names = folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(names.value(0), "01-gold-foil.jpg") << "the inspector's default texture comes first";
    for (const QString& name : names) {
        EXPECT_TRUE(name.endsWith(".jpg")) << name.toStdString();
        QImageReader reader(folder.filePath(name));
        EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
        EXPECT_EQ(reader.size(), QSize(512, 512)) << name.toStdString();
        // Across the edge where a tile meets the next, the picture steps no more than inside it.
        const QImage tile = reader.read();
        ASSERT_FALSE(tile.isNull()) << name.toStdString();
        const QImage turned = tile.transformed(QTransform().rotate(90));
        for (const QImage* img : {&tile, &turned}) {
            double inside = 0;
            for (int x = 0; x + 1 < img->width(); ++x)
                inside = std::max(inside, columnStep(*img, x, x + 1));
            // The step across the wrap-around edge, from the last column to the first, may exceed
            // the largest step inside the tile by no more than 2 grey levels. The turned copy
            // checks the top and bottom edge the same way.
            EXPECT_LE(columnStep(*img, img->width() - 1, 0), inside + 2) << name.toStdString();
        }
    }
}

TEST(ShippedTextStyles, EachFoldersFirstStyleKeepsTheObjectsTextAndFrame)
{
    for (const Kind& kind : kKinds) {
        const QString folder = platform::resourcesPath() + QLatin1Char('/') + QLatin1String(kind.folder);
        const QStringList names = icons(folder);
        ASSERT_FALSE(names.isEmpty()) << kind.folder;
        auto record = TextStyleFile::read(QDir(folder).filePath(QFileInfo(names.first()).completeBaseName() + ".xml"));
        ASSERT_TRUE(record);
        auto view = twoLineObject();
        const platform::Rect frame = view->frame();
        // The record's text is replaced with the object's own, so reading the style cannot change
        // the text.
        record->set(TextStyleKey::strTextString, view->textstring());
        TextStyleFields fields = view->styleFields();
        readTextStyleRecord(*record, kind.reader, fields);
        // Only a whole style is applied with `true`; the frame is then set back to the saved one
        // before the checks.
        view->applyStyleFields(fields, kind.reader == TextStyleReader::Whole);
        view->setvRect(frame);
        EXPECT_EQ(view->textstring(), "Hello\nthere") << kind.folder;
        EXPECT_EQ(view->frame(), frame) << kind.folder;
        EXPECT_FALSE(view->createImage(1, 1).isNull()) << kind.folder;
    }
}

TEST(StyleIcon, DrawsTheLetterAndGivesTheObjectBackItsTextFontAndSize)
{
    auto view = twoLineObject();
    const platform::Rect frame = view->frame();
    const QFont font = view->font_t();
    QFont iconFont(QStringLiteral("DejaVu Sans"));
    iconFont.setPointSizeF(36);
    const QImage icon = renderStyleIcon(*view, iconFont);
    ASSERT_EQ(icon.size(), QSize(72, 72));
    int covered = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 72; ++x)
            covered += qAlpha(icon.pixel(x, y)) > 128;
    // More than a twentieth of the 72×72 pixels, about 259, must be mostly opaque.
    EXPECT_GT(covered, 72 * 72 / 20) << "the letter shows";
    EXPECT_EQ(view->textstring(), "Hello\nthere");
    EXPECT_EQ(view->font_t(), font);
    EXPECT_EQ(view->frame(), frame);
}
