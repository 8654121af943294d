/*
 * Tests the picture browser. The tests cover expanding chosen files and folders into items and
 * loading thumbnails on a worker, with a placeholder for entries that cannot be read. They also
 * cover setting the selection from code without a callback, mapping zoom to icon size and slider
 * position, and keeping only pictures when a folder is listed. `picture` writes a small JPEG and
 * returns its path, and `paths` lists the item paths in order.
 */
#include "text/ImageSelected.h"
#include "support/TestSupport.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString picture(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    // A failed save marks the test as failed, but the path is still returned so the caller can go
    // on.
    EXPECT_TRUE(testsupport::quarterImage(64, 48).save(path, "JPEG"));
    return path;
}

std::vector<QString> paths(const ImageSelected& browser)
{
    std::vector<QString> out;
    for (int i = 0; i < browser.numberOfItems(); ++i)
        out.push_back(browser.itemAtIndex(i)._path);
    return out;
}

} // namespace

TEST(ImageSelected, AFileAndAFolderGiveOneItemPerVisibleEntryInOrderOneLevelDeep)
{
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    const QString single = picture(root, "single.jpg");
    const QString folder = QDir(root).filePath("folder");
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("b-inner")));
    picture(QDir(folder).filePath("b-inner"), "deep.jpg");
    const QString a = picture(folder, "a.jpg");
    const QString c = picture(folder, "c.jpg");
    // Hidden entries are no pictures the user chose: a dot-file, a dot-folder, a hidden pipe.
    picture(folder, ".a-thumbnail.jpg");
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(".cache")));
    // mkfifo returns 0 on success; the pipe is a hidden entry that must be skipped without being
    // opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(QDir(folder).filePath(".pipe.jpg")).constData(), 0600), 0);

    ImageSelected browser;
    browser.setTextMode(false);
    browser.addImagesWithPaths({single, folder});
    EXPECT_EQ(paths(browser), (std::vector<QString>{single, a, QDir(folder).filePath("b-inner"), c}));
    EXPECT_TRUE(browser.imagesText().empty()) << "the texture list is another mode's";

    // Text mode keeps a separate list, so it shows no items, and switching back brings back the
    // same four.
    browser.setTextMode(true);
    EXPECT_EQ(browser.numberOfItems(), 0);
    browser.setTextMode(false);
    EXPECT_EQ(browser.numberOfItems(), 4);
    // With `false`, removing clears the image list.
    browser.removeAllImages(false);
    EXPECT_EQ(browser.numberOfItems(), 0);
}

TEST(ImageSelected, ThumbnailsArriveFromTheWorkerAndNonPicturesShowThePlaceholder)
{
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    const QString fifo = QDir(root).filePath("pipe.jpg");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QFile junk(QDir(root).filePath("junk.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    const QString good = picture(root, "good.jpg");

    ImageSelected browser;
    // The entries are a FIFO, a file that is not a picture, a real JPEG and a path that does not
    // exist, in that order.
    browser.addImagesWithPaths({fifo, junk.fileName(), good, root + "/missing.jpg"});
    // Waits up to 10 s for the worker to finish every thumbnail.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !browser.thumbnailsPending(); }, 10000));
    EXPECT_TRUE(browser.showsPlaceholder(0)) << "a FIFO is never opened";
    EXPECT_TRUE(browser.showsPlaceholder(1));
    // Only the real JPEG gets a thumbnail; every other entry shows the placeholder.
    EXPECT_FALSE(browser.showsPlaceholder(2));
    EXPECT_TRUE(browser.showsPlaceholder(3));
}

TEST(ImageSelected, SelectionFromCodeIsSilentAndZoomSetsTheIconSide)
{
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    ImageSelected browser;
    browser.addImagesWithPaths({picture(root, "1.jpg"), picture(root, "2.jpg"), picture(root, "3.jpg")});
    int told = 0;
    browser.setOnSelectionChanged([&] { ++told; });
    // Index 7 is out of range and is dropped, and the rest come back sorted; a selection set from
    // code does not call the callback.
    browser.setSelectionIndexes({2, 0, 7});
    EXPECT_EQ(browser.selectionIndexes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(told, 0);

    const struct {
        double zoom;
        int side;
    } cases[] = {{0.2, 48}, {1.0, 192}, {0.6, 120}, {0.0, 48}, {5.0, 192}};
    for (const auto& c : cases) {
        browser.changeZoomValue(c.zoom);
        EXPECT_EQ(browser.native()->iconSize(), QSize(c.side, c.side)) << c.zoom;
        EXPECT_DOUBLE_EQ(browser.slider().doubleValue(), browser.zoomValue()) << "the slider follows";
    }

    // The user's drag of the slider zooms; its ends are the zoom's.
    platform::DoubleSlider& slider = browser.slider();
    EXPECT_DOUBLE_EQ(slider.minValue(), 0.2);
    EXPECT_DOUBLE_EQ(slider.maxValue(), 1.0);
    // Setting the native position stands for the user's drag; positionFor turns a zoom value into
    // that integer position.
    slider.native()->setValue(platform::DoubleSlider::positionFor(0.6, slider.minValue(), slider.maxValue()));
    EXPECT_DOUBLE_EQ(browser.zoomValue(), 0.6);
    EXPECT_EQ(browser.native()->iconSize(), QSize(120, 120));
    // Position 0 is the slider's low end, which is zoom 0.2 and a 48-pixel side.
    slider.native()->setValue(0);
    EXPECT_EQ(browser.native()->iconSize(), QSize(48, 48));
    EXPECT_EQ(told, 0) << "zooming selects nothing";
}

TEST(ImageSelected, AChosenFolderListsOnlyItsPictures)
{
    QTemporaryDir scratch;
    const QString root = testsupport::makeTempFolder(scratch);
    testsupport::writeFile(QDir(root).filePath("notes.txt"), "not a fill");
    testsupport::writeFile(QDir(root).filePath("settings.conf"), "nor this");
    // The extension is matched regardless of case; the text and settings files are not listed.
    const QString good = picture(root, "good.PNG");
    ImageSelected browser;
    browser.addImagesWithPaths({root});
    ASSERT_EQ(browser.numberOfItems(), 1);
    EXPECT_EQ(browser.itemAtIndex(0)._path, good);
}
