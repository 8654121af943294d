/*
 * Checks how text style records are saved to and read from XML files. writeTextStyleRecord turns a
 * TextStyleFields into a record, prepareForSaving changes the record before it is stored, and
 * TextStyleFile::write and TextStyleFile::read take it to a file and back in key order. The
 * reading tests check which keys are accepted, which inputs yield no record at all, and how
 * resolveImagePath limits image names to regular files directly inside the texture folder.
 */
#include "render/TextStyleFile.h"
#include "render/TextStyleKeys.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    // Reports the failure but still returns the path, so the calling test carries on and fails at
    // its own checks.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(TextStyleFile, WritesWhatItReadsBackInOrderLeavingTheGalleryPositionOut)
{
    QTemporaryDir scratch;
    const QString folder = testsupport::makeTempFolder(scratch);
    TextStyleFields fields;
    fields.textstring = QStringLiteral("Two\nlines");
    fields.style.imagePath_t = QStringLiteral("/home/someone/Pictures/wood.jpg");
    fields.ntextStyleSelectIndex_t = 4;
    TextStyleRecord record;
    writeTextStyleRecord(fields, record);
    // Saving replaces the text with "A" and cuts the image path down to its file name.
    TextStyleFile::prepareForSaving(record);
    EXPECT_EQ(record.value(TextStyleKey::strTextString), "A");
    EXPECT_EQ(record.value(TextStyleKey::imagePath_t), "wood.jpg");

    const QString path = QDir(folder).filePath("textstyle001.xml");
    ASSERT_TRUE(TextStyleFile::write(path, record));
    const auto read = TextStyleFile::read(path);
    ASSERT_TRUE(read);
    QStringList expected = record.keys();
    // The gallery selection index never comes back from a read, so it is left out of what the read
    // should return.
    expected.removeAll(TextStyleKey::textStyleSelectIndex);
    // Comparing the key lists checks the key order as well as the set of keys.
    EXPECT_EQ(read->keys(), expected);
    for (const QString& key : expected)
        EXPECT_EQ(read->value(key), record.value(key)) << key.toStdString();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The file begins with the XML declaration, then root, then a SpriteObject element indented by
    // four spaces.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <SpriteObject "))
        << text.left(80).constData();
    // The icon sits beside the style file, with the same base name and a .png suffix.
    EXPECT_EQ(TextStyleFile::iconPath(path), QDir(folder).filePath("textstyle001.png"));
}

TEST(TextStyleFile, ASaveWithoutAFillImageWritesNoImagePath)
{
    TextStyleRecord record;
    writeTextStyleRecord(TextStyleFields{}, record);
    TextStyleFile::prepareForSaving(record);
    // Default fields carry no fill image, so prepareForSaving removes the key rather than leaving
    // it empty.
    EXPECT_FALSE(record.contains(TextStyleKey::imagePath_t));
}

TEST(TextStyleFile, TakesOnlyRecordKeysFromEveryChildLaterOnesWinning)
{
    QTemporaryDir scratch;
    const QString folder = testsupport::makeTempFolder(scratch);
    // Keys are read from every child element whatever its name. The later fTSBlur replaces the
    // earlier one, while the unknown key and the selection index are dropped, and the keys keep
    // the order in which they first appear.
    const QString path = writeFile(folder, "s.xml",
                                   "<root><SpriteObject fTSBlur=\"3\" bogus=\"1\" textStyleSelectIndex=\"9\"/>"
                                   "<Other fTSBlur=\"7\" isGlow_t=\"1\"/></root>");
    const auto read = TextStyleFile::read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->keys(), (QStringList{"fTSBlur", "isGlow_t"}));
    EXPECT_EQ(read->value("fTSBlur"), "7");
}

TEST(TextStyleFile, AnythingButAWellFormedRegularFileReadsAsNothing)
{
    QTemporaryDir scratch;
    const QString folder = testsupport::makeTempFolder(scratch);
    const QString fifo = QDir(folder).filePath("fifo.xml");
    // Opening a FIFO for reading waits for a writer, so read has to turn it down without blocking.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Each entity repeats the one before it ten times, so the text attribute would expand to 8 ×
    // 10^4 copies of the first entity if entities were expanded.
    const QByteArray bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<root><SpriteObject strTextString=\"&e;&e;&e;&e;&e;&e;&e;&e;\"/></root>";
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing", QDir(folder).filePath("none.xml")},
        {"not XML", writeFile(folder, "junk.xml", "this is not <xml")},
        {"empty", writeFile(folder, "empty.xml", "")},
        {"entity bomb", writeFile(folder, "bomb.xml", bomb)},
        {"folder", folder},
        {"FIFO", fifo},
        {"device", QStringLiteral("/dev/zero")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TextStyleFile::read(c.path)) << c.what;
}

TEST(TextStyleFile, ImagePathsNameOnlyRegularFilesInsideTheTextureFolder)
{
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    // The texture folder holds a regular file, a symbolic link to a file outside it, a folder with
    // an image name and a file with an upper-case extension.
    const QString textures = QDir(root).filePath("textpattern.bundle");
    ASSERT_TRUE(QDir().mkpath(textures));
    const QString wood = writeFile(textures, "wood.jpg", "x");
    writeFile(root, "outside.jpg", "x");
    ASSERT_TRUE(QFile::link(QDir(root).filePath("outside.jpg"), QDir(textures).filePath("link.jpg")));
    ASSERT_TRUE(QDir(textures).mkdir("folder.jpg"));
    writeFile(textures, "upper.JPG", "x");

    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {"wood.jpg", QFileInfo(wood).canonicalFilePath()},
        {"/anywhere/else/wood.jpg", QFileInfo(wood).canonicalFilePath()},
        {"../../wood.jpg", QFileInfo(wood).canonicalFilePath()},
        {"../outside.jpg", "outside.jpg"},
        {"link.jpg", "link.jpg"},
        {"folder.jpg", "folder.jpg"},
        {"upper.JPG", "upper.JPG"},
        {"missing.jpg", "missing.jpg"},
        {"/etc/passwd", "passwd"},
        {"x.png", "x.png"},
        {"", ""},
    };
    // Only a regular file found directly in the texture folder by the value's file name resolves
    // to its canonical path. Every other value, including links, folders, an upper-case suffix,
    // missing files and the empty string, comes back as its bare file name.
    for (const auto& c : cases)
        EXPECT_EQ(TextStyleFile::resolveImagePath(c.value, textures), c.expected) << c.value;
}
