/*
 * Tests for the effects browser: how its list scrolls and draws its scroller, how a cell shows its
 * selection mark, how thumbnails are written out as TIFF files for a drag, how the controller
 * filters and swaps its lists, and how the side panel places its tabs. The helpers at the top
 * build small item lists, wheel events and off-screen paintings. ListWindow puts a ten-item list
 * in a window of the same size, so events go through the window's dispatch just as they do on
 * screen. Each test builds its own fake services, and with them its own defaults and notification
 * centre.
 */
#include "effects/BrowserDragOut.h"
#include "effects/BrowserEffectImageView.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserEffectsScrollView.h"
#include "effects/BrowserView.h"
#include "effects/EffectsViewController.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage filled(const QColor& colour)
{
    // 12 x 9 is the size the drag-out tests expect back when they read a written TIFF file.
    QImage image(12, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

BrowserItems sample()
{
    // The first item has a null picture, so drag-out skips it. Two items share the last field
    // "K1", so filtering by "K1" leaves Original, A and C.
    return {{QImage(), "Original", "0", "Original"},
            {filled(Qt::red), "A", "0", "K1"},
            {filled(Qt::green), "B", "1", "K2"},
            {filled(Qt::blue), "C", "2", "K1"}};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array. The comparison then fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList names(const EffectsViewController& evc)
{
    // The browse names of the shown items, in display order, so a whole filtered list can be
    // checked with one comparison.
    QStringList list;
    for (const BrowserItem& item : evc.images())
        list << item.browse_name;
    return list;
}

// Ten cells: five rows, 620 points of document.
BrowserItems tenItems()
{
    // All ten share the kind "K" and a gray picture. Their names are the digits 0 to 9, which
    // later tests rename or re-kind.
    BrowserItems items;
    for (int i = 0; i < 10; ++i)
        items.push_back({filled(Qt::gray), QString::number(i), QString::number(i), "K"});
    return items;
}

// A precise event carries touchpad point deltas. A non-precise one carries wheel notches. The
// default location (60, 100) lies inside the 248 x 200 list.
platform::Event wheel(double deltaY, bool precise, platform::Point at = {60, 100})
{
    platform::Event e;
    e.type = platform::EventType::ScrollWheel;
    e.locationInWindow = at;
    e.scrollingDeltaY = deltaY;
    e.hasPreciseScrollingDeltas = precise;
    return e;
}

// The view's drawing on a dark ground, in Qt's y-down pixels.
QImage paint(platform::View& view)
{
    const platform::Size size = view.frame().size;
    // The ground is filled first so that unpainted pixels keep the known value (40, 40, 40) that
    // the tests compare against.
    QImage out(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(40, 40, 40));
    QPainter painter(&out);
    // The Graphics object is given the view's height, which it needs to draw into the y-down
    // image.
    platform::Graphics g(painter, size.height);
    view.paintTree(g);
    return out;
}

// The list shown in a window of its own size, so events reach it as they do on screen.
struct ListWindow {
    // All three frames are 248 x 200. With ten items the document is 620 points tall, so the
    // scroll offset runs from 0 to 420.
    platform::Window window{platform::Rect(0, 0, 248, 200)};
    platform::View content{platform::Rect(0, 0, 248, 200)};
    testsupport::FakeServices fakes;
    EffectsViewController evc{platform::Rect(0, 0, 248, 200), fakes};

    ListWindow()
    {
        // The list joins the window's view tree here, so dispatched events are hit-tested down to
        // it.
        window.setContentView(&content);
        content.addSubview(evc.view());
        evc.view()->setHidden(false);
        evc.setImages(tenItems());
    }
    // Members are destroyed in reverse order, so content goes before window. Clearing the content
    // view first keeps the window from holding a pointer to a destroyed view.
    ~ListWindow() { window.setContentView(nullptr); }

    // The visible rectangle's minY is the scroll offset, from 0 up to the document height less the
    // shown height.
    double top() const { return evc.scrollview()->documentVisibleRect().minY(); }
    void send(const platform::Event& e) { window.dispatch(e); }
    void press(double y)
    {
        // x = 247 is the last column of the window, inside the scroller strip that ends at 248.
        send(platform::Event::mouse(platform::EventType::LeftMouseDown, {247, y}));
        send(platform::Event::mouse(platform::EventType::LeftMouseUp, {247, y}));
    }
};

} // namespace

TEST(BrowserEffectsScrollViewTest, TheWheelAndTheTouchpadScrollWithinTheDocument)
{
    ListWindow list;
    ASSERT_EQ(list.evc.scrollview()->documentHeight(), 620);
    // 420 is the largest offset: the 620-point document less the 200 points shown.
    const double last = 620 - 200;
    const struct {
        double deltaY;
        bool precise;
        double expected;
    } steps[] = {
        {-30, true, 30},     // fingers up: the later cells come into view, point for point
        {12.5, true, 17.5},  // and back, to the fraction
        {3, false, 0},       // three notches toward the top stop at the top
        {-10000, true, last} // a fling stops at the bottom
    };
    // The steps run in order, and each one starts from the offset the previous step left.
    for (const auto& step : steps) {
        list.send(wheel(step.deltaY, step.precise));
        EXPECT_DOUBLE_EQ(list.top(), step.expected) << step.deltaY;
    }
    // The single-notch check starts from the top, so any movement it sees comes from that one
    // notch.
    list.evc.scrollview()->scrollToPoint(0);
    list.send(wheel(-1, false));
    EXPECT_GT(list.top(), 0) << "one notch moves the list";
    EXPECT_LT(list.top(), BrowserEffectItemView::kHeight) << "by less than a row";

    // Four items make two rows of 124 points, 248 in all. The furthest offset is then 248 - 200 =
    // 48, and the strong touchpad swipe must stop there.
    list.evc.setImages(sample());
    list.send(wheel(-1, false));
    list.send(wheel(-40, true));
    EXPECT_EQ(list.top(), 48) << "still clamped after the list shrank";
}

TEST(BrowserEffectsScrollViewTest, TheScrollerKeepsToItsStripAndPagesWhenTheTrackIsPressed)
{
    ListWindow list;
    BrowserEffectsScrollView* scroll = list.evc.scrollview();
    // The strip has to fit inside the gap to the right of the second column of thumbnails and run
    // the full height of the list.
    const platform::Rect strip = scroll->verticalScroller()->frame();
    EXPECT_GE(strip.minX(), 248 - BrowserEffectItemView::kColumnGap) << "clear of the right-hand thumbnails";
    EXPECT_EQ(strip.maxX(), 248);
    EXPECT_EQ(strip.height(), 200);

    // The knob starts at the top; the track below it pages down by the shown height less an overlap.
    list.press(5);
    // Window y counts up from the bottom here, so y = 5 falls on the track below a knob that sits
    // at the top.
    const double page = list.top();
    EXPECT_GT(page, 150);
    EXPECT_LE(page, 200);
    list.press(5);
    EXPECT_DOUBLE_EQ(list.top(), 2 * page);
    // After two pages the third would go past 420, so it stops at the end.
    list.press(5);
    EXPECT_EQ(list.top(), 420) << "clamped at the end";
    // y = 195 is near the top of the track, above a knob that now sits at the bottom.
    list.press(195);
    EXPECT_DOUBLE_EQ(list.top(), 420 - page) << "above the knob pages back";

    // A press on the knob drags instead of paging: 20 points of slot are 62 of document.
    scroll->scrollToPoint(0);
    // With the offset at 0 the knob is at the top, so y = 190 presses the knob. Each slot point is
    // worth 620 / 200 = 3.1 document points, so the 20-point drag gives 62.
    list.send(platform::Event::mouse(platform::EventType::LeftMouseDown, {247, 190}));
    list.send(platform::Event::mouse(platform::EventType::LeftMouseDragged, {247, 170}));
    list.send(platform::Event::mouse(platform::EventType::LeftMouseUp, {247, 170}));
    EXPECT_DOUBLE_EQ(list.top(), 62);
}

TEST(BrowserEffectsScrollViewTest, TheKnobSlotIsDrawnOnlyWhenTheListScrolls)
{
    ListWindow list;
    BrowserEffectsScrollView* scroll = list.evc.scrollview();
    // Below the knob, in the strip (y down here).
    const QColor slot = paint(*scroll).pixelColor(246, 190);
    // The expected red is a 0.35 gray at 60 percent over the ground of 40: 53.55 + 16, about 70.
    EXPECT_NEAR(slot.red(), 0.35 * 255 * 0.6 + 40 * 0.4, 3);
    // Red equal to blue means the slot is a neutral gray, not tinted.
    EXPECT_EQ(slot.red(), slot.blue());
    list.evc.setImages(sample());
    // Four items are 248 points tall, less than the 300-point frame, so the list cannot scroll.
    scroll->setFrameSize({248, 300});
    EXPECT_EQ(paint(*scroll).pixelColor(246, 190), QColor(40, 40, 40)) << "nothing to scroll, no slot";
}

TEST(BrowserEffectItemViewTest, TheSelectionMarkIsAYellowFrameInsetInTheCell)
{
    testsupport::FakeServices fakes;
    BrowserEffectItemView cell(platform::Rect(0, 0, BrowserEffectItemView::kWidth, BrowserEffectItemView::kHeight),
                               fakes);
    cell.setRepresentedObject({filled(Qt::black), "A", "1", "K"});
    // The mark is inset by 7 points on the left and right and 5 on the top and bottom.
    const platform::Rect frame(7, 5, BrowserEffectItemView::kWidth - 14, BrowserEffectItemView::kHeight - 10);
    EXPECT_EQ(cell.selectLayer()->frame(), frame);
    cell.setShowsName(false);
    EXPECT_EQ(cell.selectLayer()->frame(), frame) << "the mark keeps to the cell, whatever the tab";
    cell.setShowsName(true);

    const QImage unmarked = paint(cell);
    cell.setLayerShow();
    const QImage marked = paint(cell);
    // x = 9 lies inside the 7 to 11 band of the inset frame's left edge.
    const QColor border = marked.pixelColor(9, 62); // inside the 4-point left edge, halfway up
    // High red and green with low blue means yellow.
    EXPECT_GT(border.red(), 180);
    EXPECT_GT(border.green(), 180);
    EXPECT_LT(border.blue(), 60);
    // x = 3 lies in the 7-point margin outside the frame.
    EXPECT_EQ(marked.pixelColor(3, 62), unmarked.pixelColor(3, 62)) << "nothing outside the frame";
    EXPECT_GT(qGray(marked.pixel(60, 50)), qGray(unmarked.pixel(60, 50))) << "a pale veil inside";
    cell.setLayerHide();
    // Hiding the layer must bring back the exact drawing from before, with nothing left over.
    EXPECT_TRUE(paint(cell) == unmarked);
}

TEST(BrowserDragOutTest, WritesTiffFilesAndOffersOnlyThoseWritten)
{
    QTemporaryDir dir;
    // Indexes in any order come out in increasing order; the picture-less "Original" is skipped.
    const std::unique_ptr<QMimeData> mime = browserdragout::dragOutMime(sample(), {2, 0, 1}, dir.path());
    ASSERT_TRUE(mime);
    const QList<QUrl> urls = mime->urls();
    ASSERT_EQ(urls.size(), 2);
    // Both in one folder of this drag's own inside the folder given.
    const QFileInfo a(urls[0].toLocalFile());
    EXPECT_EQ(a.fileName(), "A.tiff");
    // Going up two levels from the file reaches the given folder, so each drag writes into a
    // subfolder of its own.
    EXPECT_EQ(QFileInfo(a.absolutePath()).absolutePath(), dir.path());
    EXPECT_EQ(urls[1].toLocalFile(), a.absolutePath() + "/B.tiff");
    for (const QUrl& url : urls) {
        QImageReader reader(url.toLocalFile());
        EXPECT_EQ(QByteArray(reader.format()), "tiff");
        // The format read back is TIFF and the size is 12 x 9, which shows the item's picture was
        // written and not something else.
        EXPECT_EQ(reader.read().size(), QSize(12, 9));
    }
    // Index 0 has no picture, and 7 and -1 are outside the four items, so nothing is written and
    // no mime data is returned.
    EXPECT_FALSE(browserdragout::dragOutMime(sample(), {0, 7, -1}, dir.path())) << "nothing to write";
}

TEST(BrowserDragOutTest, NamesStayInTheFolder)
{
    QTemporaryDir dir;
    // Both names would point out of the folder if they were used as path parts unchanged.
    const BrowserItems items{{filled(Qt::red), "../x", "0", "K"}, {filled(Qt::red), "..", "1", "K"}};
    const std::unique_ptr<QMimeData> mime = browserdragout::dragOutMime(items, {0, 1}, dir.path());
    ASSERT_TRUE(mime);
    ASSERT_EQ(mime->urls().size(), 2);
    for (const QUrl& url : mime->urls()) {
        const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
        // Each file's parent folder sits directly inside dir, so neither name climbed out.
        EXPECT_EQ(QFileInfo(folder).absolutePath(), dir.path()) << url.toString().toStdString();
        EXPECT_TRUE(QFile::exists(url.toLocalFile()));
    }

    const struct {
        QString name, safe;
    } cases[] = {{"a/b", "a_b"},
                 {QString("a") + QChar(0) + "b", "a_b"},
                 {"tab\there", "tab_here"},
                 {".", "_."},
                 {"..", "_.."},
                 {"Café 1", "Café 1"}};
    for (const auto& c : cases)
        EXPECT_EQ(browserdragout::safeFileName(c.name), c.safe) << c.name.toStdString();
}

TEST(BrowserDragOutTest, AFileInPlaceOfTheFolderRefusesTheDrag)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.path() + "/drag";
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The given path exists but is a regular file, so no folder can be made inside it.
    EXPECT_FALSE(browserdragout::dragOutMime(sample(), {1, 2}, notAFolder));

    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 300), fakes);
    // The built effects list must be shown with setEffects before indexes can refer to its items.
    evc.setBuiltLists(sample(), {}, {});
    evc.setEffects();
    evc.setDragFolder(notAFolder);
    EXPECT_FALSE(evc.writeItemsAtIndexes({1}));
    // The same index works once the drag folder is a real directory, so the failure above came
    // from the folder alone.
    evc.setDragFolder(dir.path());
    EXPECT_TRUE(evc.writeItemsAtIndexes({1}));
}

// Someone else may make, before us, the folder the drag once used under a fixed name, open to all, with
// a link in it named after a thumbnail: the user's own file must never be written through it.
TEST(BrowserDragOutTest, AFolderAndALinkPlantedInTheTemporaryFolderAreNeverUsed)
{
    // The fixed name includes the user id. Any copy left by an earlier run is removed first, so
    // the test starts from a known state.
    const QString planted = QDir::temp().filePath(QStringLiteral("tavrin-drag-%1").arg(::getuid()));
    QDir(planted).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(planted));
    // Mode 0777 lets any user add entries to the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    QTemporaryDir home;
    const QString own = home.path() + "/letter.txt";
    testsupport::writeFile(own, "the user's own words");
    // The link carries the exact name the drag would give item 1, "A.tiff".
    ASSERT_TRUE(QFile::link(own, planted + "/A.tiff"));

    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 300), fakes);
    evc.setBuiltLists(sample(), {}, {});
    evc.setEffects();
    const std::unique_ptr<QMimeData> mime = evc.writeItemsAtIndexes({1});
    ASSERT_TRUE(mime);
    const QString written = mime->urls().at(0).toLocalFile();
    // The user's file still holds its own words, so nothing was written through the link.
    EXPECT_EQ(fileBytes(own), "the user's own words");
    EXPECT_FALSE(written.startsWith(planted + "/"));
    EXPECT_EQ(QImageReader(written).read().size(), QSize(12, 9));

    // This run's folder: the user's alone, under a name nobody could guess beforehand.
    const QString folder = browserdragout::defaultFolder();
    EXPECT_TRUE(written.startsWith(folder + "/"));
    EXPECT_NE(folder, planted);
    struct stat info;
    // lstat does not follow links, so a link put where the folder should be would fail the
    // directory check.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The written file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(written).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QDir(planted).removeRecursively();
}

TEST(EffectsViewControllerTest, ShowsBuiltListsAndFiltersByCategory)
{
    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 300), fakes);
    // The second list is the lights list: Original plus one item of kind "Glow". The third, the
    // borders list, is empty.
    evc.setBuiltLists(sample(), {sample()[0], {filled(Qt::white), "L", "35", "Glow"}}, {});
    // Nothing is displayed yet, so loading a tab shows nothing.
    evc.loadLightview();
    EXPECT_EQ(evc.count(), 0);
    evc.setEffects();
    EXPECT_EQ(names(evc), QStringList({"Original", "A", "B", "C"}));
    // Filtering keeps Original in the list as well as the items of kind K1.
    evc.upBrowseViewForEffect("K1");
    EXPECT_EQ(names(evc), QStringList({"Original", "A", "C"}));
    // A kind that no item has still leaves Original.
    evc.upBrowseViewForEffect("None");
    EXPECT_EQ(names(evc), QStringList({"Original"}));
    evc.upBrowseViewForEffect("All");
    EXPECT_EQ(names(evc).size(), 4);
    // Switching to lights shows its full list, with no effect filter carried over.
    evc.loadLightview();
    EXPECT_EQ(names(evc), QStringList({"Original", "L"}));
    evc.upBrowseViewForBorder("Film");
    EXPECT_EQ(evc.count(), 0) << "an empty built list gives an empty display";

    evc.clearAllData();
    EXPECT_EQ(evc.count(), 0);
    // Clearing empties both the shown list and the kept effect images.
    EXPECT_TRUE(evc.effectimages().empty());
}

TEST(EffectsViewControllerTest, ANewListStartsAtItsTopAndAnEqualOneKeepsItsPlace)
{
    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 200), fakes);
    BrowserItems items = tenItems();
    items.front().browse_name = "Original";
    // Items 1, 3, 5, 7 and 9 become kind "Odd". Item 0, now Original, keeps "K".
    for (int i = 1; i < 10; i += 2)
        items[std::size_t(i)].xmlkind = "Odd";
    evc.setBuiltLists(items, {}, {});
    evc.setEffects();
    BrowserEffectsScrollView* scroll = evc.scrollview();
    scroll->scrollToPoint(400);
    ASSERT_GT(scroll->documentVisibleRect().minY(), 0);
    // "All" gives back the same list that is already shown, so the scroll offset is kept.
    evc.upBrowseViewForEffect("All");
    EXPECT_GT(scroll->documentVisibleRect().minY(), 0) << "the same list stays where it was";

    // A category: its list shows from the top, "Original" included.
    evc.upBrowseViewForEffect("Odd");
    EXPECT_EQ(names(evc), QStringList({"Original", "1", "3", "5", "7", "9"}));
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0);
    scroll->scrollToPoint(400);
    // Going back to "All" is a change from the "Odd" list, so the list starts at the top again.
    evc.upBrowseViewForEffect("All");
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0);
}

TEST(EffectsViewControllerTest, AnEqualListKeepsItsCells)
{
    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 300), fakes);
    const BrowserItems items = sample();
    evc.setImages(items);
    BrowserEffectItemView* first = evc.itemAtIndex(1);
    // A new cell may take a freed cell's address; the cell's life token tells them apart.
    const std::weak_ptr<void> firstAlive = first->lifeToken();
    // An equal item list must reuse the cells and not rebuild them.
    evc.setImages(items);
    EXPECT_FALSE(firstAlive.expired());
    EXPECT_EQ(evc.itemAtIndex(1), first);
    EXPECT_EQ(evc.indexOfItem(first), 1);

    // The same pixels in another picture object make another list, of new cells.
    BrowserItems copy = items;
    // QImage::copy gives a new cache key with the same pixels, so the list no longer compares
    // equal.
    copy[1].browse_image = items[1].browse_image.copy();
    evc.setImages(copy);
    EXPECT_EQ(evc.count(), 4);
    EXPECT_TRUE(firstAlive.expired());
    // The new cell shows the copied picture, identified by its cache key.
    EXPECT_EQ(evc.itemAtIndex(1)->representedObject().browse_image.cacheKey(), copy[1].browse_image.cacheKey());
}

TEST(EffectsViewControllerTest, LaysCellsOutTwoToARowFromTheTop)
{
    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 200), fakes);
    evc.setImages(sample());
    // Four items make two rows, so the document is 2h tall, 248 points when h is 124.
    const double h = BrowserEffectItemView::kHeight;
    EXPECT_EQ(evc.scrollview()->documentHeight(), 2 * h);
    // y counts upward, so the first row sits at y = h and the second row at y = 0.
    EXPECT_EQ(evc.itemAtIndex(0)->frame().origin, platform::Point(0, h));
    EXPECT_EQ(evc.itemAtIndex(1)->frame().origin, platform::Point(BrowserEffectItemView::kWidth, h));
    EXPECT_EQ(evc.itemAtIndex(2)->frame().origin, platform::Point(0, 0));

    BrowserEffectsScrollView* scroll = evc.scrollview();
    scroll->scrollToPoint(1000);
    // With h = 124, the furthest offset is 248 - 200 = 48.
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 2 * h - 200) << "clamped to the document";
    scroll->scrollToPoint(-5);
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0);
    // The rectangle from 10 to 60 is already inside the shown range 0 to 200, so nothing moves.
    scroll->scrollRectToVisible(platform::Rect(0, 10, 248, 50));
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0) << "already shown";
    // Showing the range h to 2h needs the shown area to reach 248, and that is the furthest
    // offset.
    scroll->scrollRectToVisible(platform::Rect(0, h, 248, h));
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 2 * h - 200);
}

TEST(EffectsViewControllerTest, LightsAndBordersStretchTheThumbnailOverTheName)
{
    testsupport::FakeServices fakes;
    EffectsViewController evc(platform::Rect(0, 0, 248, 300), fakes);
    evc.setImages(sample());
    BrowserEffectItemView* cell = evc.itemAtIndex(1);
    const platform::Rect ir = cell->ir();
    const platform::Rect it = cell->it();
    EXPECT_EQ(cell->thumbnailFrame(), ir);
    // Type 1 hides the name. The thumbnail keeps its usual horizontal extent, begins 10 points
    // past it's minY and ends 10 points short of its usual maxY.
    evc.setEffectItemViewSizeWithEffecctType(1);
    EXPECT_FALSE(cell->showsName());
    EXPECT_EQ(cell->thumbnailFrame(),
              platform::Rect(ir.minX(), it.minY() + 10, ir.width(), ir.maxY() - it.minY() - 20));
    // Going back to type 0 shows the name again.
    evc.setEffectItemViewSizeWithEffecctType(0);
    EXPECT_TRUE(cell->showsName());
}

// The list lies at (100, 100) in a window; a drag that begins on a cell and leaves the list by more
// than the desktop's drag distance writes the thumbnail into a folder of its own and offers it; a
// press with no such move only posts the cell.
TEST(BrowserEffectItemViewTest, ADragOutOfTheListOffersTheFileAndAClickOnlySelects)
{
    testsupport::FakeServices fakes;
    platform::Window window(platform::Rect(0, 0, 800, 600));
    platform::View content(platform::Rect(0, 0, 800, 600));
    window.setContentView(&content);
    // The list is placed at (100, 100) with a size of 248 x 300, so in the window it spans x 100
    // to 348 and y 100 to 400.
    EffectsViewController evc(platform::Rect(100, 100, 248, 300), fakes);
    content.addSubview(evc.view());
    evc.setBuiltLists(sample(), {}, {});
    evc.setEffects();
    evc.view()->setHidden(false);
    QTemporaryDir dir;
    // A temporary drag folder keeps the written files out of the default folder.
    evc.setDragFolder(dir.path());
    std::vector<QList<QUrl>> dragged;
    // The runner takes the place of a real drag and only records the offered URLs.
    evc.setDragRunner([&](std::unique_ptr<QMimeData> files, const QImage&) { dragged.push_back(files->urls()); });
    std::vector<const void*> posted;
    platform::NotificationCenter& centre = fakes.services.notifications();
    // Each post records the object it names. Here that should be the pressed cell.
    const auto token = centre.addObserver(this, BrowserEffectItemView::UPDTESELECTITEMVIEW, nullptr,
                                          [&](const platform::Notification& n) { posted.push_back(n.object); });
    BrowserEffectItemView* cell = evc.itemAtIndex(1);
    // The point (60, 60) inside the cell, converted to window coordinates.
    const platform::Point onCell = cell->convertPointTo({60, 60}, nullptr);
    const double distance = QApplication::startDragDistance();
    const double listLeft = 100;
    auto send = [&](platform::EventType type, platform::Point at) {
        window.dispatch(platform::Event::mouse(type, at));
    };

    // A click, and a drag that stays in the list or ends just outside it: the cell is posted, nothing drags.
    send(platform::EventType::LeftMouseDown, onCell);
    send(platform::EventType::LeftMouseUp, onCell);
    send(platform::EventType::LeftMouseDown, onCell);
    send(platform::EventType::LeftMouseDragged, {onCell.x + 40, onCell.y});
    // Half the drag distance to the left of the list's edge is not far enough to start a drag.
    send(platform::EventType::LeftMouseDragged, {listLeft - distance / 2, onCell.y});
    send(platform::EventType::LeftMouseUp, {listLeft - distance / 2, onCell.y});
    // Each press posts the cell once, and a drag that never starts adds nothing more.
    EXPECT_EQ(posted, std::vector<const void*>({cell, cell}));
    EXPECT_TRUE(dragged.empty());

    // Out by more than the distance: one drag, of the pressed cell's thumbnail only.
    send(platform::EventType::LeftMouseDown, onCell);
    // Five points past the drag distance outside the left edge starts the drag, with no mouse-up
    // needed.
    send(platform::EventType::LeftMouseDragged, {listLeft - distance - 5, onCell.y});
    send(platform::EventType::LeftMouseDragged, {listLeft - distance - 30, onCell.y});
    send(platform::EventType::LeftMouseUp, {listLeft - distance - 30, onCell.y});
    ASSERT_EQ(dragged.size(), 1u);
    ASSERT_EQ(dragged[0].size(), 1);
    const QFileInfo file(dragged[0][0].toLocalFile());
    EXPECT_EQ(file.fileName(), "A.tiff");
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), dir.path()) << "a folder of the drag's own";
    EXPECT_EQ(QImageReader(file.filePath()).read().size(), QSize(12, 9));
    // The press that started the drag also posted the cell, bringing the count to three.
    EXPECT_EQ(posted.size(), 3u);

    // A second drag of the same cell does not replace the first one's file, which a drop may still read.
    send(platform::EventType::LeftMouseDown, onCell);
    // Going past the top edge (400) by more than the drag distance starts a second drag in the
    // same way.
    send(platform::EventType::LeftMouseDragged, {onCell.x, 100 + 300 + distance + 5});
    ASSERT_EQ(dragged.size(), 2u);
    // The second drag writes a new file, and the first file is still there.
    EXPECT_NE(dragged[1][0], dragged[0][0]);
    EXPECT_TRUE(QFile::exists(file.filePath()));
    // The observer's callback captures locals of this test, so it is removed before they go out of
    // scope.
    centre.removeObserver(token);
}

TEST(BrowserViewTest, TabsWaitForAPictureAndThumbnailsTakeTheCellSize)
{
    testsupport::FakeServices fakes;
    BrowserView view(platform::Rect(0, 0, 248, 560), fakes);
    // All three tabs start disabled until a picture is there.
    for (platform::Button* tab : {view.btneffects(), view.btnlights(), view.btnborders()})
        EXPECT_FALSE(tab->isEnabled());
    view.availableEffectBtn();
    EXPECT_TRUE(view.btnlights()->isEnabled());
    // Invalidation disables the tabs again and hides the list.
    view.invalidationEffectBtn();
    EXPECT_FALSE(view.btnlights()->isEnabled());
    EXPECT_TRUE(view.getEvc()->view()->isHidden());

    // A value of 1 is stored first, so the check below shows that the new thumbnail view overwrote
    // it.
    fakes.services.defaults().setInteger(1, BrowserEffectImageView::BrowseImageWidth);
    BrowserEffectImageView thumbnail(platform::Rect(0, 0, 100.9, 80.2), fakes.services.defaults());
    // The fractional size is stored truncated: 100.9 gives 100 and 80.2 gives 80.
    EXPECT_EQ(fakes.services.defaults().integerForKey(BrowserEffectImageView::BrowseImageWidth), 100);
    EXPECT_EQ(fakes.services.defaults().integerForKey(BrowserEffectImageView::BrowseImageHeight), 80);
}

TEST(BrowserViewTest, TheColumnLeavesTheScrollBarItsStripAndTheTabsClearTheList)
{
    testsupport::FakeServices fakes;
    BrowserView view(platform::Rect(0, 0, 248, 560), fakes);
    // The column is the panel width less the gap kept for the scroll bar.
    const double column = 248 - BrowserEffectItemView::kColumnGap;
    BrowserEffectsScrollView* list = view.getEvc()->scrollview();
    for (platform::Button* tab : {view.btneffects(), view.btnlights(), view.btnborders()}) {
        EXPECT_GE(tab->frame().minX(), 0);
        EXPECT_LE(tab->frame().maxX(), column);
        // y counts upward, so every tab lies above the list and below the panel's top edge at 560.
        EXPECT_GT(tab->frame().minY(), list->frame().maxY());
        EXPECT_LE(tab->frame().maxY(), 560);
    }
    EXPECT_EQ(view.btneffects()->frame().maxX(), view.btnlights()->frame().minX()) << "one row, no seams";
    EXPECT_LE(view.kindButtonFrame().maxX(), column);

    view.getEvc()->setImages(sample());
    BrowserEffectItemView* right = view.getEvc()->itemAtIndex(1);
    // Both tab types must keep the right-hand thumbnail, taken in list coordinates, inside the
    // column and 120 points wide.
    for (int tab : {0, 1}) {
        view.getEvc()->setEffectItemViewSizeWithEffecctType(tab);
        const platform::Rect thumbnail = right->convertRectTo(right->thumbnailFrame(), list);
        EXPECT_LE(thumbnail.maxX(), column) << "tab " << tab << ": clear of the scroll bar";
        EXPECT_EQ(thumbnail.width(), 120) << tab;
    }
    // Laying out the thumbnails stores their size in the defaults: 120 x 94.
    EXPECT_EQ(fakes.services.defaults().integerForKey(BrowserEffectImageView::BrowseImageWidth), 120);
    EXPECT_EQ(fakes.services.defaults().integerForKey(BrowserEffectImageView::BrowseImageHeight), 94);
}
