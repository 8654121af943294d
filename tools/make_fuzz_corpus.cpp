// Writes the fuzzers' seed inputs: small valid files of every kind each reader takes, drawn here in
// code, into "<folder>/<target>/". Usage: make_fuzz_corpus <folder> (the committed seeds live in
// fuzz/corpus).
#include "render/TextStyleFile.h"
#include "support/HostilePictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Seeds = std::vector<std::pair<QString, QByteArray>>;

QImage drawing(int w, int h, bool alpha)
{
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(0, 0, 0, 0) : QColor(230, 220, 200));
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, QColor(200, 40, 30));
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(20, 60, 200, 160));
    return image;
}

// Encodes the image in memory and returns the file's bytes; a quality of -1 leaves the writer's
// default, and if saving fails the array comes back empty.
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The JPEG with an EXIF block whose one entry is the orientation.
QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    // Only the orientation is filled in at run time: it is appended as one byte followed by three
    // zero bytes, so values above 255 would lose their high bits, which is harmless for the 3, 6
    // and 8 used below.
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    tiff.append(char(orientation)).append('\0').append('\0').append('\0');
    tiff.append(QByteArray(4, '\0'));
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    // The segment length is written high byte first and counts its own two length bytes, so it is
    // the payload size plus 2.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xff));
    // The APP1 segment goes right after the first two bytes of the JPEG, ahead of every other
    // segment, and the rest of the file follows unchanged.
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

// Builds the picture reader's seeds. The first group decodes normally; the second group holds
// files whose headers, sizes or lengths do not match their contents.
Seeds pictures()
{
    Seeds seeds;
    // One 16x12 drawing is reused for most seeds, so they differ only in format and pixel layout.
    const QImage small = drawing(16, 12, false);
    seeds.push_back({"plain.jpg", encoded(small, "JPEG", 80)});
    seeds.push_back({"grey.jpg", encoded(small.convertToFormat(QImage::Format_Grayscale8), "JPEG", 60)});
    // Makes one turned JPEG for each orientation value, named turned3.jpg, turned6.jpg and
    // turned8.jpg.
    for (int orientation : {3, 6, 8})
        seeds.push_back({QStringLiteral("turned%1.jpg").arg(orientation),
                         withOrientation(encoded(drawing(12, 8, false), "JPEG", 70), orientation)});
    seeds.push_back({"alpha.png", encoded(drawing(10, 10, true), "PNG")});
    seeds.push_back({"indexed.png", encoded(small.convertToFormat(QImage::Format_Indexed8), "PNG")});
    seeds.push_back({"deep.png", encoded(small.convertToFormat(QImage::Format_RGBA64), "PNG")});
    seeds.push_back({"plain.tif", encoded(small, "TIFF")});
    seeds.push_back({"alpha.tif", encoded(drawing(8, 6, true), "TIFF")});
    seeds.push_back({"progressive.jpg", hostile::progressiveJpeg(16, 12, 10)});

    // The kinds of file that once held the reader for minutes: other formats in a picture's name,
    // sizes patched far beyond the pixels, lengths that lie, scans repeated, files cut short.
    for (const hostile::Picture& disguised : hostile::disguised())
        seeds.push_back({"disguised-" + disguised.name, disguised.bytes});
    // The PNG and JPEG made here are the bases for the patched and truncated seeds below.
    const QByteArray png = encoded(small, "PNG");
    const QByteArray jpeg = encoded(small, "JPEG", 80);
    seeds.push_back({"claims-huge.png", hostile::pngResized(png, 100000, 100000)});
    seeds.push_back({"claims-line.png", hostile::pngResized(png, 20000, 1)});
    seeds.push_back({"claims-deep.png", hostile::deepPngClaiming(13000, 12000)});
    seeds.push_back({"claims.tif", hostile::tiffClaiming(60000, 50000)});
    seeds.push_back({"claims-big.tif", hostile::bigTiffClaiming(100000, 100000)});
    seeds.push_back({"many-strips.tif", hostile::tiffWithStrips(0x40000000)});
    seeds.push_back({"huge-chunk.png", hostile::pngWithHugeChunk()});
    seeds.push_back({"many-scans.jpg", hostile::progressiveJpeg(16, 12, 200)});
    seeds.push_back({"bad-length.jpg", hostile::jpegWithSegmentLength(1)});
    seeds.push_back({"long-length.jpg", hostile::jpegWithSegmentLength(0xfff0)});
    // Keeps the first two thirds of the file, rounded down; a 300-byte PNG would keep 200 bytes
    // and lose its closing chunks.
    seeds.push_back({"cut.png", png.left(png.size() * 2 / 3)});
    seeds.push_back({"cut.jpg", jpeg.left(jpeg.size() * 2 / 3)});
    return seeds;
}

// The effect file has one filled group and one empty one, so the reader sees both a normal group
// and an empty group.
Seeds catalogues()
{
    const QByteArray effects = R"(<?xml version="1.0" encoding="UTF-8"?>
<effects>
  <effect>
    <item name="Warm">
      <xmleffecttype value="Warm"/>
      <xmlneffectfunction value="21"/>
      <xmlarguments xmlimchannel="19" xmlradius="1.5" xmlsigma="0" xmlbrightness="10" xmlcontrast="-5" xmlnenum="1" xmlimboolval1="0" xmlimboolval2="1" xmlkind="Basic"/>
      <xmlcolor1 r="1" g="0.5" b="0.25" a="1"/>
      <xmlselected value="NO"/>
    </item>
  </effect>
  <!-- a group without items -->
  <effect/>
</effects>
)";
    // Lights and borders sit under separate parent elements, each with one item; the border alone
    // carries a frame rule.
    const QByteArray lightsAndBorders = R"(<?xml version="1.0" encoding="UTF-8"?>
<lightborder>
  <lights>
    <item name="Leak">
      <xmleffecttype value="light"/>
      <xmleffectimage value="/lights/leak01.jpg"/>
      <xmlarguments xmlnenum="45" xmlkind="Light Leak"/>
      <xmlselected value="NO"/>
    </item>
  </lights>
  <borders>
    <item name="Edge">
      <xmleffecttype value="border"/>
      <xmleffectimage value="/frames/edge.png"/>
      <xmlarguments xmlnenum="40" xmlkind="Film"/>
      <xmlframerule value="0" resize="1"/>
      <xmlselected value="NO"/>
    </item>
  </borders>
</lightborder>
)";
    // The names on the left become the file names inside the target's folder.
    return {{"effects.xml", effects}, {"lightsandborders.xml", lightsAndBorders}};
}

// The answers cover successful replies of three shapes and one failure reply with an error code;
// one of them has no XML declaration.
Seeds answers()
{
    return {
        {"ok.xml", R"(<?xml version="1.0" encoding="utf-8" ?><rsp stat="ok"><frob>72157-abc</frob></rsp>)"},
        {"token.xml", R"(<rsp stat="ok"><auth><token>45-76598454353455</token><perms>write</perms>)"
                      R"(<user nsid="12037949754@N01" username="someone" fullname="Some One"/></auth></rsp>)"},
        {"photo.xml", "<rsp stat=\"ok\">\n  <photoid>1234</photoid>\n</rsp>\n"},
        {"fail.xml", R"(<rsp stat="fail"><err code="98" msg="Invalid auth token"/></rsp>)"},
    };
}

// These are callback addresses with the parameters in the fragment, in the query, or as a single
// parameter, plus one unrelated address.
Seeds addresses()
{
    return {
        {"login", "share-image://callback/social#access_token=EAAB1x2y3z&state=9f8e7d6c&expires_in=5183999"},
        {"query", "share-image://callback/social?access_token=abc&state=xyz"},
        {"frob", "share-image://callback/photos?frob=72157-abc"},
        {"other", "https://example.org/a/b?c=d#e"},
    };
}

// Each value is stored as raw text, without quotes or a trailing newline. The last number is
// larger than any 64-bit integer can hold.
Seeds textValues()
{
    return {
        {"rect", "{{10.5, 20}, {300, 200.25}}"},
        {"point", "{-4, 7.5}"},
        {"size", "{640, 480}"},
        {"number", "-12.75e2"},
        {"flag", "YES"},
        {"big", "99999999999999999999"},
    };
}

// Style files as saving a text object writes them: a whole look with a texture fill, one with a
// three-colour gradient, glow and shadow, and the outline and fill halves.
Seeds textStyles()
{
    // Pattern fill with stroke. Every field not set here keeps its default from the struct.
    TextStyleFields textured;
    textured.textstring = QStringLiteral("A");
    textured.boundRect_t = platform::Rect(0, 0, 120.5, 80);
    textured.style.isPattern_t = true;
    textured.style.imagePath_t = QStringLiteral("01-gold-foil.jpg");
    textured.style.patternSize_t = 64;
    textured.style.isStroke_t = true;
    textured.style.strokeWidth_t = 2;

    // Two lines of text, uneven scales, and a three-stop linear gradient with glow and shadow both
    // on.
    TextStyleFields gradient;
    gradient.textstring = QStringLiteral("Two\nlines");
    gradient.boundRect_t = platform::Rect(4, -3, 300, 140);
    gradient.xScale_t = 1.5f;
    gradient.yScale_t = 0.75f;
    gradient.style.colorMode_t = 1;
    gradient.style.isLiner_t = true;
    gradient.style.isHaveColor3_t = true;
    gradient.style.gradientColor1_t = TextArtColor::rgb(1, 0.8, 0);
    gradient.style.gradientColor2_t = TextArtColor::rgb(0.6, 0, 0.2);
    gradient.style.gradientColor3_t = TextArtColor::rgb(0, 0.3, 1);
    gradient.style.gradientColor3Rep_t = 0.4f;
    gradient.style.linerGradientAngle_t = -45;
    gradient.style.isShadowOrGlow_t = true;
    gradient.style.isGlow_t = true;
    gradient.style.glowBlur_t = 6;
    gradient.style.glowWidth_t = 2;
    gradient.style.isShadow_t = true;
    gradient.style.blur_t = 4;
    gradient.style.xOffset_t = 3;
    gradient.style.yOffset_t = -3;

    Seeds seeds;
    // The two built styles are saved into a temporary folder and read back. The folder and its
    // files are deleted when this function returns, after their bytes have been copied into the
    // seeds.
    QTemporaryDir scratch;
    const auto add = [&](const QString& name, const TextStyleFields& fields) {
        TextStyleRecord record;
        // The record is first filled from the fields and then prepared for saving, the same order
        // a real save uses.
        writeTextStyleRecord(fields, record);
        TextStyleFile::prepareForSaving(record);
        const QString path = scratch.filePath(name);
        QFile file(path);
        // The write must succeed before the file is opened for reading; if either step fails, that
        // seed is left out without an error.
        if (TextStyleFile::write(path, record) && file.open(QIODevice::ReadOnly))
            seeds.push_back({name, file.readAll()});
    };
    add(QStringLiteral("textured.xml"), textured);
    add(QStringLiteral("gradient.xml"), gradient);
    // The outline and fill halves are written by hand, each as an XML file with a bare root
    // element.
    seeds.push_back({"outline.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
    <SpriteObject isGlow_t="1" glowColor_t="16711935" glowBlur_t="8" glowWidth_t="3" isTextShadow="0" isStroke_t="1" strokeColor_t="255" strokeWidth_t="1.5"/>
</root>
)"});
    seeds.push_back(
        {"fill.xml",
         R"(<root><SpriteObject strTextString="Ab" TextColor="65280" disPlayMode_t="2" isFill_t="1" isPattern_t="1" isStrech_t="1" imagePath_t="../textures/01-gold-foil.jpg"/><SpriteObject TextColor="-1"/></root>)"});
    return seeds;
}

// Creates the folder and any missing parents, then writes each seed, stopping at the first
// failure. Files already written stay on disk.
bool writeSeeds(const QString& folder, const Seeds& seeds)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder + "/" + name);
        // Truncate means a shorter seed fully replaces a longer file left over from an earlier
        // run.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any seed is built, since the seeds are drawn with
    // QPainter and encoded in this process.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Each key names both a fuzz target and its subfolder under root. Every seed set is built
    // before anything is written.
    const std::map<QString, Seeds> targets = {
        {"fuzz_picture", pictures()},        {"fuzz_catalogue", catalogues()},   {"fuzz_share_answer", answers()},
        {"fuzz_share_address", addresses()}, {"fuzz_text_values", textValues()}, {"fuzz_text_style", textStyles()},
    };
    // std::map visits the targets in name order, and the first folder that cannot be written ends
    // the program with status 1.
    for (const auto& [target, seeds] : targets) {
        if (!writeSeeds(root + "/" + target, seeds)) {
            std::fprintf(stderr, "cannot write the seeds of %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
