/*
 * Exercises the text-style galleries against temporary program folders: listing styles from a
 * built-in and a user folder, reading their icons off the main thread, applying a style to the
 * selected text object when its box is pressed, and saving, adding and removing user copies. The
 * fixture points the resources and application-support paths into a temporary root. It writes two
 * styles for each of three kinds and builds a collection view holding one text node.
 * TextStyleGalleries is wired to that view through a Links struct whose callbacks count mirror
 * copies and changes. Tests press boxes with synthetic mouse events, then check files on disk,
 * object fields, beeps and log lines. Standalone tests cover click counting, free-name numbering
 * and the collection view's layout and scroll bar.
 */
#include "text/TextStyleGalleries.h"
#include "platform/services/Clock.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "render/TextStyleFile.h"
#include "render/TextStyleKeys.h"
#include "support/HostilePictures.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/TextStyleCollectionView.h"
#include "text/TextStyleImageView.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleScroller.h"
#include "text/TextStyleViewController.h"
#include "text/TextStyleWindow.h"
#include "text/TextViewBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kAll = QStringLiteral("TextStyleResourcesAll.bundle");

// Gives the whole file, or an empty array when it cannot be opened, so tests can snapshot built-in
// files before a save and compare them afterwards.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A style file pair whose record comes from a text object with a stroke of `strokeWidth` and a glow
// a fifth as wide.
void writeStyle(const QString& folder, const QString& base, float strokeWidth,
                std::optional<QString> image = std::nullopt)
{
    // The folder may not exist yet, and mkpath also makes any missing parents.
    QDir().mkpath(folder);
    SlideCarrierView object;
    object.awakeFromNib();
    object.setIsStroke_t(true);
    object.setStrokeWidth_t(strokeWidth);
    // With the fixture's widths, textstyle001 (stroke 3) gets a glow of 0.6 and textstyle002
    // (stroke 5) a glow of 1, which the fill and outline test relies on.
    object.setGlowWidth_t(strokeWidth / 5);
    object.setImagePath_t(image);
    TextStyleRecord record;
    // The record is filled from the object's style fields and prepared for saving before it is
    // written, so it holds what a real save of that object would hold.
    writeTextStyleRecord(object.styleFields(), record);
    TextStyleFile::prepareForSaving(record);
    // A failing ASSERT here returns only from this helper, but gtest still marks the calling test
    // as failed.
    ASSERT_TRUE(TextStyleFile::write(QDir(folder).filePath(base + ".xml"), record));
    // Every icon written here is a 72 by 72 picture, the size the icon checks expect.
    ASSERT_TRUE(testsupport::solidImage(72, 72, Qt::red).save(QDir(folder).filePath(base + ".png")));
}

// Program folders of its own: built-in styles and textures as resources, an empty user folder, a
// text container with one selected two-word object, and galleries listing them.
class TextStyleGalleriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root lives inside dir_, so everything written below is removed when the fixture is
        // destroyed.
        root_ = testsupport::makeTempFolder(dir_);
        // Both overrides are set before any TextStyleLibrary folder is asked for, so the folders
        // written below resolve under the temporary root.
        platform::setResourcesOverride(root_ + "/res");
        platform::setApplicationSupportOverride(root_ + "/support");
        QDir().mkpath(platform::logFolderPath());
        // Kinds 0, 1 and 2 belong to the in, out and all galleries, so each gallery starts with
        // exactly two built-in styles.
        for (int kind : {0, 1, 2}) {
            writeStyle(TextStyleLibrary::builtInFolder(kind), "textstyle001", 3);
            writeStyle(TextStyleLibrary::builtInFolder(kind), "textstyle002", 5);
        }
        // One texture, 01-gold.jpg, which tests use as an image path; a saved record keeps only
        // its file name.
        QDir().mkpath(TextStyleLibrary::textureFolder());
        testsupport::writeFile(TextStyleLibrary::textureFolder() + "/01-gold.jpg",
                               testsupport::encoded(testsupport::solidImage(8, 8, Qt::yellow), "JPEG"));

        acv_.awakeFromNib();
        // This adds the single node whose root view object() returns, so object() relies on SetUp
        // having run.
        acv_.addNewOneNodewithDic();
        // The object's text has two words, while a saved style records "A", which shows that
        // saving does not copy the object's text into the style.
        object()->setString_t("Hello there");
        // A known frame, so tests can check that applying or saving a style leaves the object
        // where it was.
        object()->setvRect(platform::Rect(40, 30, 260, 120));
        TextStyleGalleries::Links links;
        links.acv = &acv_;
        // Returns the first node whose root view is selected, or nullptr when none is; clearing
        // the object's selection is how a test reaches the nullptr case.
        links.getSelectTextNodeView = [this]() -> AssetCollectionViewNode* {
            for (const auto& node : acv_.nodes()) {
                if (node->rootView()->isselected())
                    return node.get();
            }
            return nullptr;
        };
        // These counters let tests check that a double click copies to the middle view and marks a
        // change exactly once.
        links.upTextNodeViewToMiddleTextView = [this] { ++mirrorCopies_; };
        links.markChanged = [this] { ++changes_; };
        // Returns chosen_ at call time, so a test can fill it after SetUp.
        links.chosenPictures = [this] { return chosen_; };
        galleries_ = std::make_unique<TextStyleGalleries>(notifications_, links);
        // After this call the galleries' views are placed under tmview_; the all gallery's
        // collection view becomes a direct subview of it.
        galleries_->upWhenAppLoadFinish(&tmview_);
    }

    void TearDown() override
    {
        // The galleries are destroyed while the overrides still point into the temporary root.
        galleries_.reset();
        platform::setResourcesOverride({});
        platform::setApplicationSupportOverride({});
    }

    // Uses front(), so at least one node must exist.
    SlideCarrierView* object() { return acv_.nodes().front()->rootView(); }
    TextStyleViewController& all() { return galleries_->textsvcall(); }
    // Both helpers build paths in the folders of kind 2, the all gallery.
    QString user(const QString& name) const { return TextStyleLibrary::userFolder(2) + "/" + name; }
    QString builtIn(const QString& name) const { return TextStyleLibrary::builtInFolder(2) + "/" + name; }
    void press(TextStyleViewController& gallery, int index, int clicks = 1)
    {
        // The click count is the event's click count: 1 is a single press, 2 or more a double
        // click, as the click-count test shows.
        gallery.box(index)->mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, {}, clicks));
    }
    // Entries are compared as absolute paths, so the comparisons do not depend on how the listing
    // spells a path.
    QStringList paths(const TextStyleViewController& gallery) const
    {
        QStringList list;
        for (const TextStyleEntry& entry : gallery.getTexticons())
            list << QFileInfo(entry.textstyle_path).absoluteFilePath();
        return list;
    }

    // Declared first, so it is destroyed last and the temporary folder outlives every member that
    // writes into it.
    QTemporaryDir dir_;
    QString root_;
    platform::NotificationCenter notifications_;
    AssetCollectionView acv_{platform::Rect(0, 0, 700, 500)};
    // The all gallery sits inside this strip at (375, 2) with a size of 220 by 102.
    platform::View tmview_{platform::Rect(0, 0, 740, 110)};
    std::unique_ptr<TextStyleGalleries> galleries_;
    // log_ and beeps_ record for the whole test, so tests clear the log or compare beep counts
    // against earlier values.
    testsupport::LogCapture log_;
    platform::BeepRecorder beeps_;
    int mirrorCopies_ = 0;
    int changes_ = 0;
    QStringList chosen_;
};

} // namespace

TEST_F(TextStyleGalleriesTest, TheListShowsAtOnceAndItsIconsFollowFromAWorker)
{
    // A manual clock is shared so that clock-driven steps move only when the loop below advances
    // it.
    platform::ManualClock clock;
    platform::Clock::setShared(&clock);
    const QString folder = root_ + "/styles";
    writeStyle(folder, "good", 1);
    // A 57-byte PNG that declares a chunk of a gigabyte.
    writeStyle(folder, "hostile", 1);
    testsupport::writeFile(folder + "/hostile.png", hostile::pngWithHugeChunk());
    TextStyleViewController gallery(platform::Rect(0, 0, 220, 102), notifications_);
    gallery.awakeFromNib();

    // With an empty second folder, only this folder is listed.
    gallery.loadTextStyleTemplate(folder, QString());
    ASSERT_EQ(gallery.count(), 2);
    // The listing is already complete while icon reading is still in progress, and no box has a
    // picture yet.
    EXPECT_TRUE(gallery.isReadingIcons());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(gallery.box(i)->getTsi()->image().isNull()) << "nothing decoded on the main thread";

    QElapsedTimer waited;
    waited.start();
    // Each pass sleeps 2 ms for the worker and advances the shared clock by 0.1; the loop gives up
    // after 10 seconds of real time.
    while (gallery.isReadingIcons() && waited.elapsed() < 10000) {
        QThread::msleep(2);
        clock.advance(0.1);
    }
    ASSERT_FALSE(gallery.isReadingIcons());
    // The readable icon reaches both its box and its list entry at full size.
    EXPECT_EQ(gallery.box(0)->getTsi()->image().size(), QSize(72, 72));
    EXPECT_EQ(gallery.getTexticons()[0].textstyle_icon.size(), QSize(72, 72));
    // The unreadable icon leaves its box empty once reading has finished.
    EXPECT_TRUE(gallery.box(1)->getTsi()->image().isNull());
    // The shared clock is cleared because it points at a local that is about to go away.
    platform::Clock::setShared(nullptr);
}

TEST_F(TextStyleGalleriesTest, AtLaunchEveryGalleryListsItsFolderAndTheAllKindIsCurrent)
{
    // Kind 2 is current at launch, and it is the all gallery.
    EXPECT_EQ(galleries_->ntextstyletype(), 2);
    EXPECT_EQ(&galleries_->getCurTsvc(), &all());
    for (TextStyleViewController* g : {&galleries_->textsvcin(), &galleries_->textsvcout(), &all()})
        EXPECT_EQ(g->count(), 2);
    EXPECT_EQ(all().getCollectionView()->superview(), &tmview_);
    // The all gallery lies in tmview_'s strip and scrolls sideways, holding one row of 72-point
    // boxes.
    EXPECT_EQ(all().getCollectionView()->frame(), platform::Rect(375, 2, 220, 102));
    EXPECT_TRUE(all().getCollectionView()->scrollsSideways());
    EXPECT_EQ(all().box(1)->frame().size, platform::Size(72, 72));
    // Each row takes 72 points plus a 2-point gap, so three whole rows are 3 * 74 - 2 = 220 high.
    EXPECT_DOUBLE_EQ(galleries_->textsvcin().getCollectionView()->frame().height(), 3 * 74 - 2) << "whole rows";
}

TEST_F(TextStyleGalleriesTest, ListingTakesExactPngNamesSortedWithUserCopiesInTheirBuiltInsPlace)
{
    // b plays the built-in folder and u the user folder.
    const QString b = root_ + "/b", u = root_ + "/u";
    const QByteArray icon = testsupport::encoded(testsupport::solidImage(72, 72, Qt::red), "PNG");
    writeStyle(b, "beta", 1);
    writeStyle(b, "alpha", 1);
    writeStyle(b, "gamma", 1);
    // notes.txt, upper.PNG and lonely.png are not styles: only a lower-case .png with a matching
    // .xml is listed.
    testsupport::writeFile(b + "/notes.txt", "x");
    testsupport::writeFile(b + "/upper.PNG", icon);
    testsupport::writeFile(b + "/lonely.png", icon);
    writeStyle(u, "beta", 2);
    writeStyle(u, "aardvark", 2);
    // A user icon whose style file does not read hides no built-in and is no style of its own.
    testsupport::writeFile(u + "/gamma.png", icon);
    testsupport::writeFile(u + "/gamma.xml", "<root><SpriteObject");
    writeStyle(u, "pipe", 2);
    QFile::remove(u + "/pipe.png");
    // mkfifo puts a named pipe where the icon should be; opening it for reading could wait for a
    // writer, so the null icon below shows readIcon returns without reading it.
    ASSERT_EQ(mkfifo(QFile::encodeName(u + "/pipe.png").constData(), 0600), 0);
    QStringList names;
    std::vector<bool> icons;
    for (const TextStyleEntry& entry : TextStyleLibrary::list(b, u)) {
        names << QDir(root_).relativeFilePath(entry.textstyle_path);
        EXPECT_TRUE(entry.textstyle_icon.isNull()) << "listed, not read";
        // Listing leaves every icon unread; each is read separately here to check which can be
        // decoded.
        icons.push_back(!TextStyleLibrary::readIcon(TextStyleFile::iconPath(entry.textstyle_path)).isNull());
    }
    // Built-ins come first, sorted: alpha, then the user beta in the place of the built-in beta,
    // then gamma, which stays built-in because the user gamma.xml does not read. User-only styles
    // follow in sorted order: aardvark, then pipe.
    EXPECT_EQ(names, QStringList({"b/alpha.xml", "u/beta.xml", "b/gamma.xml", "u/aardvark.xml", "u/pipe.xml"}))
        << "an icon without a style file is left out";
    EXPECT_EQ(icons, std::vector<bool>({true, true, true, true, false})) << "a pipe is listed, never read";
    // A missing folder yields an empty list.
    EXPECT_TRUE(TextStyleLibrary::list(root_ + "/missing", QString()).empty());
}

TEST_F(TextStyleGalleriesTest, SavingOverABuiltInWritesAUserCopyThatAppliesBackOntoTheObject)
{
    // Snapshots of the built-in files, so the test can show that saving leaves them byte for byte
    // as they were.
    const QByteArray builtInXml = bytesOf(builtIn("textstyle001.xml"));
    const QByteArray builtInPng = bytesOf(builtIn("textstyle001.png"));
    object()->setStrokeWidth_t(11);
    object()->setImagePath_t(TextStyleLibrary::textureFolder() + "/01-gold.jpg");
    const platform::Rect frame = object()->frame();
    const QFont font = object()->font_t();
    // A single press applies the style, so the stroke of 11 is replaced by the built-in's 3 and
    // the image is cleared.
    press(all(), 0); // applies the built-in: stroke 3, no image
    EXPECT_EQ(object()->strokeWidth_t(), 3);
    // The object is set back to stroke 11 with the gold texture, so the saved copy differs from
    // the built-in.
    object()->setStrokeWidth_t(11);
    object()->setImagePath_t(TextStyleLibrary::textureFolder() + "/01-gold.jpg");

    // Saving while box 0 is selected writes a user copy with the built-in's name and puts it in
    // entry 0 together with a fresh 72 by 72 icon.
    galleries_->saveTextStyle();
    EXPECT_EQ(bytesOf(builtIn("textstyle001.xml")), builtInXml);
    EXPECT_EQ(bytesOf(builtIn("textstyle001.png")), builtInPng);
    ASSERT_EQ(all().count(), 2);
    EXPECT_EQ(all().getTexticons()[0].textstyle_path, user("textstyle001.xml"));
    EXPECT_EQ(all().getTexticons()[0].textstyle_icon.size(), QSize(72, 72));
    const auto saved = TextStyleFile::read(user("textstyle001.xml"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(TextStyleKey::strTextString), "A");
    // The image is stored by file name only, not by full path.
    EXPECT_EQ(saved->value(TextStyleKey::imagePath_t), "01-gold.jpg");
    EXPECT_EQ(QImage(user("textstyle001.png")).size(), QSize(72, 72));
    // Saving reads from the object but leaves its text, frame and font untouched.
    EXPECT_EQ(object()->textstring(), "Hello there");
    EXPECT_EQ(object()->frame(), frame);
    EXPECT_EQ(object()->font_t(), font);
    EXPECT_EQ(beeps_.count(), 0);

    object()->setStrokeWidth_t(1);
    object()->setImagePath_t(std::nullopt);
    // The counters are snapshotted because the earlier single press may already have changed them.
    const int copies = mirrorCopies_, changes = changes_;
    // A double click applies the saved copy: stroke 11 comes back, and the stored name 01-gold.jpg
    // resolves to the texture's canonical path.
    press(all(), 0, 2);
    EXPECT_EQ(object()->strokeWidth_t(), 11);
    EXPECT_EQ(object()->imagePath_t(),
              QFileInfo(TextStyleLibrary::textureFolder() + "/01-gold.jpg").canonicalFilePath());
    EXPECT_EQ(object()->textstring(), "Hello there");
    EXPECT_EQ(object()->frame(), frame);
    // Applying counts one mirror copy and one change, and only the pressed box is selected with
    // its layer shown.
    EXPECT_EQ(mirrorCopies_, copies + 1);
    EXPECT_EQ(changes_, changes + 1);
    EXPECT_TRUE(all().box(0)->isselect() && all().box(0)->isLayerShown());
    EXPECT_FALSE(all().box(1)->isselect());

    // The saved copy stays in the built-in's place after a restart, and saving again writes the copy.
    all().gatherContents();
    EXPECT_EQ(all().getTexticons()[0].textstyle_path, user("textstyle001.xml"));
}

TEST_F(TextStyleGalleriesTest, AStyleThatCannotBeReadChangesNothingAndIsLogged)
{
    struct Case {
        const char* name;
        QByteArray xml; // empty: no file
        int lines;
    };
    // Each style is written valid first, then spoilt: removed, truncated, or replaced with nested
    // entities, each ten times the one before.
    const Case cases[] = {
        {"missing", {}, 2},
        {"broken", "<root><SpriteObject isStroke_t=\"1\"", 1},
        {"bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
         "<root><SpriteObject strTextTypeFace_t=\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"/></root>",
         1},
    };
    // Listed while they read; spoilt afterwards.
    for (const Case& c : cases)
        writeStyle(TextStyleLibrary::userFolder(2), c.name, 1);
    all().gatherContents();
    // Two built-ins plus the three user styles, which sort after textstyle00x at indices 2 to 4;
    // the loop still matches each case by name.
    ASSERT_EQ(all().count(), 5);
    for (const Case& c : cases) {
        const QString xml = TextStyleLibrary::userFolder(2) + "/" + c.name + ".xml";
        QFile::remove(xml);
        if (!c.xml.isEmpty())
            testsupport::writeFile(xml, c.xml);
    }
    object()->setStrokeWidth_t(9);
    for (int i = 2; i < 5; ++i) {
        log_.clear();
        press(all(), i);
        // The name is taken from the listed path, so the check does not depend on sort order.
        const QString name = QFileInfo(all().getTexticons()[size_t(i)].textstyle_path).baseName();
        const Case& c =
            *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return name == k.name; });
        // A missing file logs the message twice and an unreadable one once; the log is cleared
        // before each press so counts are per style.
        EXPECT_EQ(log_.lines(), QStringList(c.lines, "The error for the theme configuration files")) << c.name;
        // A failed read leaves the object's stroke at 9, though the pressed box still shows as
        // selected.
        EXPECT_EQ(object()->strokeWidth_t(), 9) << c.name;
        EXPECT_TRUE(all().box(i)->isselect()) << c.name;
    }
    // No failed apply marks a change.
    EXPECT_EQ(changes_, 0);
}

TEST_F(TextStyleGalleriesTest, APressWithoutASelectedObjectLeavesNoIconSelected)
{
    // With the object deselected, getSelectTextNodeView returns nullptr, so nothing is applied.
    object()->setIsselected(false);
    object()->setStrokeWidth_t(9);
    press(all(), 1);
    // The selected index stays at -1 and no layer is shown, although a box was pressed.
    EXPECT_EQ(galleries_->getSelectTextStyleIndnex(), -1);
    EXPECT_FALSE(all().box(1)->isLayerShown());
    EXPECT_EQ(object()->strokeWidth_t(), 9);
    // With nothing selected, Save and Remove have nothing to act on.
    galleries_->saveTextStyle();
    galleries_->removeTextStyle();
    // Save and Remove never even create the user folder, and the list keeps its two built-ins.
    EXPECT_FALSE(QFileInfo::exists(TextStyleLibrary::userFolder(2)));
    EXPECT_EQ(all().count(), 2);
}

TEST_F(TextStyleGalleriesTest, ClicksCountAsSingleOrDoubleAndOnlyThoseArePosted)
{
    // Pairs of click count and expected ndoubleclick: 0 stays 0, 1 is a single, and 2 or 3 both
    // count as a double.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [clicks, expected] : cases) {
        TextViewBox box(platform::Rect(0, 0, 72, 72), notifications_);
        int posted = 0;
        // A fresh box and observer are used for each case; a notification is posted only for a
        // single or double click.
        notifications_.addObserver(&box, TextViewBox::SelectNotification, &box,
                                   [&](const platform::Notification&) { ++posted; });
        box.mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, {}, clicks));
        EXPECT_EQ(box.ndoubleclick(), expected) << clicks;
        EXPECT_EQ(posted, expected ? 1 : 0) << clicks;
        // The observer is removed before the box goes out of scope at the end of the iteration.
        notifications_.removeObserver(&box);
    }
}

// A name is taken by a user .xml or a built-in .png, and names are numbered with three zero-padded
// digits.
TEST(TextStyleLibrary, NewStylesTakeTheFirstNumberFreeInBothFolders)
{
    struct Case {
        std::vector<int> user, builtIn;
        const char* expected;
    };
    // For example, a user 4 with built-ins 1 to 3 gives 5, and built-ins 1, 2, 3 and 5 give 4,
    // filling the gap.
    const Case cases[] = {
        {{}, {}, "textstyle001"},
        {{1, 2}, {}, "textstyle003"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, "textstyle010"},
        {{}, {1, 2, 3, 5}, "textstyle004"},
        {{4}, {1, 2, 3}, "textstyle005"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString root = testsupport::makeTempFolder(dir);
        QDir().mkpath(root + "/u");
        QDir().mkpath(root + "/b");
        for (int n : c.user)
            testsupport::writeFile(root + QStringLiteral("/u/textstyle%1.xml").arg(n, 3, 10, QLatin1Char('0')), "x");
        for (int n : c.builtIn)
            testsupport::writeFile(root + QStringLiteral("/b/textstyle%1.png").arg(n, 3, 10, QLatin1Char('0')), "x");
        EXPECT_EQ(TextStyleLibrary::nextFreeName(root + "/u", root + "/b"), c.expected);
    }
    QTemporaryDir dir;
    const QString root = testsupport::makeTempFolder(dir);
    // With 1 to 99 taken and no second folder, the next name is textstyle100.
    for (int n = 1; n <= 99; ++n)
        testsupport::writeFile(root + QStringLiteral("/textstyle%1.png").arg(n, 3, 10, QLatin1Char('0')), "x");
    EXPECT_EQ(TextStyleLibrary::nextFreeName(root, QString()), "textstyle100");
}

TEST_F(TextStyleGalleriesTest, AddCopiesTheFirstStyleUnderAFreeNameAndListsItLast)
{
    // The pressed box 1 shows that adding copies the first style, not the selected one.
    press(all(), 1);
    galleries_->addTextStyle();
    ASSERT_EQ(all().count(), 3);
    // textstyle001 and 002 are taken by the built-ins, so the copy becomes textstyle003, a
    // byte-for-byte copy of the first built-in's files, appended last.
    EXPECT_EQ(all().getTexticons()[2].textstyle_path, user("textstyle003.xml"));
    EXPECT_EQ(bytesOf(user("textstyle003.xml")), bytesOf(builtIn("textstyle001.xml")));
    EXPECT_EQ(bytesOf(user("textstyle003.png")), bytesOf(builtIn("textstyle001.png")));
    // Adding clears the selection.
    EXPECT_EQ(galleries_->getSelectTextStyleIndnex(), -1);
    // Three boxes need 3 * 74 - 2 = 220 points, exactly the gallery's width, so no scroll bar is
    // shown.
    EXPECT_TRUE(all().getCollectionView()->scroller()->isHidden()) << "three icons fit";

    // A fourth lies past the gallery's end: the gallery scrolls to it and shows its scroll bar.
    galleries_->addTextStyle();
    ASSERT_EQ(all().count(), 4);
    const TextStyleCollectionView& view = *all().getCollectionView();
    // Four boxes need 294 points, so the gallery scrolls just far enough for box 3's right edge to
    // meet its width, an offset of 74.
    EXPECT_GT(view.scrollOffset(), 0);
    EXPECT_DOUBLE_EQ(all().box(3)->frame().maxX(), view.bounds().width());
    EXPECT_FALSE(view.scroller()->isHidden());
    // It is listed again at the next launch, after the built-ins.
    all().gatherContents();
    // After relisting, the added user-only styles follow the two built-ins in name order.
    EXPECT_EQ(paths(all()).mid(2, 2), QStringList({QFileInfo(user("textstyle003.xml")).absoluteFilePath(),
                                                   QFileInfo(user("textstyle004.xml")).absoluteFilePath()}));
}

TEST_F(TextStyleGalleriesTest, AddAndSaveThatCannotWriteBeepLogAndLeaveTheListAlone)
{
    // A file where the user folder belongs: nothing can be made inside it, not even by root.
    QDir().mkpath(platform::programFolderPath());
    // A plain file takes the user folder's path, so neither add nor save can write into it.
    testsupport::writeFile(TextStyleLibrary::userFolder(2), "not a folder");
    const QStringList before = paths(all());
    galleries_->addTextStyle();
    press(all(), 1);
    galleries_->saveTextStyle();
    // Add and save each beep once and log "Could not write document out..." once, and the list is
    // left as it was.
    EXPECT_EQ(beeps_.count(), 2);
    EXPECT_EQ(log_.lines().count("Could not write document out..."), 2);
    EXPECT_EQ(paths(all()), before);

    // A first style whose files are gone is not copied, and nothing half-copied stays behind.
    QFile::remove(TextStyleLibrary::userFolder(2));
    // With the first style's icon removed, add has nothing whole to copy: it beeps and leaves no
    // file in the user folder.
    QFile::remove(TextStyleLibrary::builtInFolder(2) + "/textstyle001.png");
    galleries_->addTextStyle();
    EXPECT_EQ(beeps_.count(), 3);
    EXPECT_EQ(paths(all()), before);
    EXPECT_TRUE(QDir(TextStyleLibrary::userFolder(2)).isEmpty());
}

TEST_F(TextStyleGalleriesTest, RemoveDeletesAUserStyleAndRefusesABuiltIn)
{
    // The stroke is set both before and after the press, since the press applies the built-in's
    // stroke 5.
    object()->setStrokeWidth_t(8);
    press(all(), 1);
    object()->setStrokeWidth_t(8);
    // The user copy of textstyle002 takes entry 1, and the add that follows makes textstyle003.
    galleries_->saveTextStyle(); // the user's copy of the second built-in
    galleries_->addTextStyle();  // textstyle003, a user style
    ASSERT_EQ(all().count(), 3);

    press(all(), 2);
    // Removing a user-only style deletes both its .xml and .png and drops it from the list.
    galleries_->removeTextStyle();
    EXPECT_FALSE(QFileInfo::exists(user("textstyle003.xml")));
    EXPECT_FALSE(QFileInfo::exists(user("textstyle003.png")));
    ASSERT_EQ(all().count(), 2);

    // Removing the saved copy brings the built-in back in its place.
    press(all(), 1);
    // Removing the saved copy lists the built-in textstyle002 in entry 1 again.
    galleries_->removeTextStyle();
    EXPECT_EQ(paths(all()).value(1), QFileInfo(builtIn("textstyle002.xml")).absoluteFilePath());

    press(all(), 0);
    // Removing a built-in beeps once and keeps its files.
    galleries_->removeTextStyle();
    EXPECT_EQ(beeps_.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(builtIn("textstyle001.xml")));
    EXPECT_EQ(all().count(), 2);

    // A user style whose XML went away after it was listed goes with its icon.
    galleries_->addTextStyle();
    QFile::remove(user("textstyle003.xml"));
    press(all(), 2);
    // Remove still deletes the leftover icon, and no beep is added.
    galleries_->removeTextStyle();
    EXPECT_FALSE(QFileInfo::exists(user("textstyle003.png")));
    EXPECT_EQ(all().count(), 2);
    EXPECT_EQ(beeps_.count(), 1);
}

TEST_F(TextStyleGalleriesTest, FillAndOutlineStylesApplyOnlyTheirPart)
{
    // The second style of each kind has a glow 1 wide, which only the outline and whole readers take.
    galleries_->btnTextStyleIn();
    EXPECT_EQ(galleries_->ntextstyletype(), 0);
    object()->setGlowWidth_t(4);
    // Box 1 is textstyle002, with a glow of 1; the fill reader does not take the glow, so it stays
    // 4.
    press(galleries_->textsvcin(), 1);
    EXPECT_FLOAT_EQ(object()->glowWidth_t(), 4);

    galleries_->typeSwitch()->setSelectedSegment(1);
    // The action is called directly with the switch as sender, after its segment is set to 1, the
    // outline kind.
    galleries_->btnChangeTextStyleType(galleries_->typeSwitch());
    EXPECT_EQ(galleries_->ntextstyletype(), 1);
    // Only the current kind's gallery is visible.
    EXPECT_TRUE(galleries_->textsvcin().getCollectionView()->isHidden());
    EXPECT_FALSE(galleries_->textsvcout().getCollectionView()->isHidden());
    press(galleries_->textsvcout(), 1);
    // The outline reader takes the glow of 1 but leaves the text alone.
    EXPECT_FLOAT_EQ(object()->glowWidth_t(), 1);
    EXPECT_EQ(object()->textstring(), "Hello there");
}

TEST_F(TextStyleGalleriesTest, ThePanelOpensCentredAboveTheInButtonAndClosingOnlyHidesIt)
{
    platform::Window main(platform::Rect(100, 50, 1000, 650));
    platform::View content(platform::Rect(0, 0, 1000, 650));
    main.setContentView(&content);
    // tmview_ sits 46 points up in a window whose origin is (100, 50), so button positions convert
    // into screen space through both.
    tmview_.setFrameOrigin({0, 46});
    content.addSubview(&tmview_);
    TextStyleGalleries::Links links;
    links.canvas = &content;
    // These galleries are separate from the fixture's, linked only to the canvas, and own the
    // panel checked below.
    TextStyleGalleries galleries(notifications_, links);
    galleries.upWhenAppLoadFinish(&tmview_);
    TextStyleWindow& panel = galleries.textWindow();
    platform::HostWidget::attach(panel)->setWindowFlags(Qt::Tool);

    galleries.btnTextStyleIn();
    const platform::Rect button = tmview_.convertRectTo(galleries.btntextin()->frame(), nullptr);
    EXPECT_TRUE(panel.isVisible());
    // The window system may nudge a window by its decoration.
    EXPECT_NEAR(panel.frame().origin.x, button.midX() + 100 - panel.frame().size.width / 2, 3);
    EXPECT_NEAR(panel.frame().origin.y, button.maxY() + 50 + 80, 3);
    EXPECT_FALSE(galleries.textsvcin().getCollectionView()->isHidden());
    EXPECT_TRUE(galleries.textsvcout().getCollectionView()->isHidden());

    // Closing only hides the panel, and the same panel shows again on the next In press.
    panel.performClose();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.windowShouldClose());
    galleries.btnTextStyleIn();
    EXPECT_TRUE(panel.isVisible());
    panel.orderOut();
    // tmview_ outlives this test's local views, so it is detached and the content view cleared
    // before they are destroyed.
    tmview_.removeFromSuperview();
    main.setContentView(nullptr);
}

TEST(TextStyleCollectionView, ALowGalleryIsOneRowTheWheelScrollsAndAHighOneFillsRows)
{
    platform::NotificationCenter centre;
    // 102 high holds only one row, so this gallery scrolls sideways; the 314 by 190 grid fills
    // rows instead.
    TextStyleCollectionView row(platform::Rect(0, 0, 220, 102));
    TextStyleCollectionView grid(platform::Rect(0, 0, 314, 190));
    for (TextStyleCollectionView* view : {&row, &grid}) {
        std::vector<std::unique_ptr<TextViewBox>> boxes;
        for (int i = 0; i < 6; ++i)
            boxes.push_back(std::make_unique<TextViewBox>(platform::Rect(0, 0, 72, 72), centre));
        view->setItems(std::move(boxes));
    }
    // The 72-point boxes sit 74 apart and are centred vertically: (102 - 72) / 2 = 15.
    EXPECT_EQ(row.items()[1]->frame(), platform::Rect(74, 15, 72, 72));
    EXPECT_DOUBLE_EQ(row.items()[2]->frame().maxX(), 220); // three fit exactly
    platform::Event wheel;
    wheel.type = platform::EventType::ScrollWheel;
    // A large wheel step is clamped at the end: 6 * 74 - 2 - 220 = 222.
    wheel.scrollingDeltaY = -100; // far past the end
    row.scrollWheel(wheel);
    EXPECT_DOUBLE_EQ(row.scrollOffset(), 6 * 74 - 2 - 220);
    // At the end, the last box's right edge meets the gallery's width.
    EXPECT_DOUBLE_EQ(row.items()[5]->frame().maxX(), 220);

    EXPECT_FALSE(grid.scrollsSideways());
    // Four boxes fit a 314-point row (4 * 74 - 2 = 294) and five do not (368), so box 4 begins the
    // second row at y = 190 - 72 - 74 = 44.
    EXPECT_EQ(grid.items()[4]->frame().origin, platform::Point(0, 190 - 72 - 74)); // four to a row
    // Two rows need 146 of the 190 points, so no bar is shown.
    EXPECT_TRUE(grid.scroller()->isHidden()) << "two rows fit";
}

TEST(TextStyleCollectionView, TheScrollBarPagesDragsAndLeavesTheIconsClear)
{
    platform::NotificationCenter centre;
    // Each call replaces every item in the view with count fresh 72-point boxes.
    const auto fill = [&centre](TextStyleCollectionView& view, int count) {
        std::vector<std::unique_ptr<TextViewBox>> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(std::make_unique<TextViewBox>(platform::Rect(0, 0, 72, 72), centre));
        view.setItems(std::move(boxes));
    };
    const auto at = [](platform::EventType type, double x, double y) { return platform::Event::mouse(type, {x, y}); };
    using platform::EventType;

    TextStyleCollectionView row(platform::Rect(0, 0, 220, 102));
    fill(row, 6);
    TextStyleScroller& bar = *row.scroller();
    ASSERT_FALSE(bar.isHidden());
    EXPECT_LE(bar.frame().maxY(), row.items()[0]->frame().minY()) << "along the bottom, below the icons";
    // Range is the content width past the view: 6 * 74 - 2 - 220 = 222.
    const double range = 6 * 74 - 2 - 220;
    // The knob takes the track's 216 points scaled by the visible share, 216 * 220 / 442, about
    // 107.5.
    EXPECT_NEAR(bar.knob().width(), 216 * 220 / (220 + range), 1e-9) << "as long as the share in view";
    // A press on the slot past the knob shows the next three icons, one before it goes back.
    bar.mouseDown(at(EventType::LeftMouseDown, 200, 5));
    // A press past the knob jumps to the end of the 222-point range, leaving the knob's right edge
    // at 218.
    EXPECT_DOUBLE_EQ(row.scrollOffset(), range);
    EXPECT_NEAR(bar.knob().maxX(), 218, 1e-9);
    // A press before the knob returns to the start.
    bar.mouseDown(at(EventType::LeftMouseDown, 20, 5));
    EXPECT_DOUBLE_EQ(row.scrollOffset(), 0);
    // The knob follows the pointer.
    bar.mouseDown(at(EventType::LeftMouseDown, 50, 5));
    bar.mouseDragged(at(EventType::LeftMouseDragged, 100, 5));
    // Knob movement is scaled by content over view: 50 points of drag give 50 * 442 / 220, about
    // 100.5.
    EXPECT_NEAR(row.scrollOffset(), 50 * (220 + range) / 220, 1e-9);
    bar.mouseUp(at(EventType::LeftMouseUp, 100, 5));
    row.scrollToItem(0);
    EXPECT_DOUBLE_EQ(row.scrollOffset(), 0);
    // scrollToItem moves only until the box is whole: box 4's right edge meets 220, an offset of 4
    // * 74 + 72 - 220 = 148.
    row.scrollToItem(4);
    EXPECT_DOUBLE_EQ(row.items()[4]->frame().maxX(), 220) << "as little as needed";

    // The panel's gallery shows three whole rows; the fourth makes it scroll, with the bar at the right.
    TextStyleCollectionView grid(platform::Rect(0, 0, 324, 220));
    // Four boxes fit a 324-point row, so twelve make three rows of exactly 220 points, and the
    // last row sits at y = 0 with no bar.
    fill(grid, 12);
    EXPECT_TRUE(grid.scroller()->isHidden());
    EXPECT_DOUBLE_EQ(grid.items()[11]->frame().minY(), 0);
    // A thirteenth box starts a fourth row, so the bar appears right of the fourth column.
    fill(grid, 13);
    ASSERT_FALSE(grid.scroller()->isHidden());
    EXPECT_GE(grid.scroller()->frame().minX(), grid.items()[3]->frame().maxX()) << "right of the last column";
    grid.scrollToItem(12);
    // Scrolling to box 12 brings its row down to the bottom edge.
    EXPECT_DOUBLE_EQ(grid.items()[12]->frame().minY(), 0);
}

// A style file is anyone's: its numbers are held to what the inspector can set, and its picture is
// looked for only in the texture folder and the folders the user chose, never beside the program.
TEST_F(TextStyleGalleriesTest, HostileStyleValuesAreHeldAndNamePicturesOnlyInTheirFolders)
{
    const QString probeFolder = root_ + "/cwd";
    QDir().mkpath(probeFolder);
    // A red picture in the working folder shows whether a relative or climbing image name is
    // looked up from there.
    ASSERT_TRUE(testsupport::solidImage(16, 16, Qt::red).save(probeFolder + "/cwdprobe.png"));
    const QString chosen = root_ + "/chosen";
    QDir().mkpath(chosen);
    ASSERT_TRUE(testsupport::solidImage(16, 16, Qt::green).save(chosen + "/mine.png"));
    // chosen_ feeds the chosenPictures link, making this folder one of the places a style picture
    // is looked for.
    chosen_ = {chosen};
    const QString oldCwd = QDir::currentPath();
    // The working folder is changed so that a bare image name would find the red probe if it were
    // resolved from there.
    ASSERT_TRUE(QDir::setCurrent(probeFolder));

    namespace K = TextStyleKey;
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> values;
    } cases[] = {
        {"stroke", {{K::strokeWidth_t, "1e30"}}},
        {"offsets", {{K::fTSOX, "1e38"}, {K::fTSOY, "-1e38"}, {K::isTextShadow, "1"}}},
        {"blurs", {{K::fTSBlur, "1e30"}, {K::glowBlur_t, "inf"}, {K::glowWidth_t, "1e30"}, {K::isGlow_t, "1"}}},
        {"scales", {{K::xScale_t, "1e30"}, {K::yScale_t, "-1e30"}}},
        {"gradient", {{K::linerGradientAngle_t, "nan"}, {K::gradientColor3Rep_t, "-5"}, {K::colorMode_t, "2"}}},
        {"tiles", {{K::fatternSize_t, "0"}, {K::isPattern_t, "1"}, {K::disPlayMode_t, "1"}}},
        {"bounds", {{K::strBoundRect_t, "-1e30/1e30/1e30/1e30"}}},
        {"cwdprobe", {{K::imagePath_t, "cwdprobe.png"}, {K::disPlayMode_t, "1"}}},
        {"climbing", {{K::imagePath_t, "../cwd/cwdprobe.png"}, {K::disPlayMode_t, "1"}}},
        {"absolute", {{K::imagePath_t, "/etc/passwd"}, {K::disPlayMode_t, "1"}}},
        {"mine", {{K::imagePath_t, "/elsewhere/mine.png"}, {K::disPlayMode_t, "1"}, {K::isStroke_t, "0"}}},
    };
    const QString folder = TextStyleLibrary::userFolder(2);
    for (const auto& c : cases) {
        SlideCarrierView sample;
        sample.awakeFromNib();
        TextStyleRecord record;
        // Each record starts from a fresh object's fields, and only the listed keys are then
        // overwritten with out-of-range text.
        writeTextStyleRecord(sample.styleFields(), record);
        for (const auto& [key, value] : c.values)
            record.set(QString::fromLatin1(key), QString::fromLatin1(value));
        QDir().mkpath(folder);
        ASSERT_TRUE(TextStyleFile::write(folder + "/" + c.name + ".xml", record));
        ASSERT_TRUE(testsupport::solidImage(72, 72, Qt::red).save(folder + "/" + c.name + ".png"));
    }
    // Relisting picks up the new user styles after the built-ins, and the loop skips the built-ins
    // by their textstyle prefix.
    all().gatherContents();
    const platform::Rect frame = object()->frame();
    for (int i = 0; i < all().count(); ++i) {
        const QString name = QFileInfo(all().getTexticons()[size_t(i)].textstyle_path).baseName();
        if (name.startsWith("textstyle"))
            continue;
        SCOPED_TRACE(name.toStdString());
        // The frame is restored before each press, so every case is checked from the same start.
        object()->setvRect(frame);
        press(all(), i);
        SlideCarrierView& o = *object();
        EXPECT_EQ(o.frame(), frame);
        // Each value must land in the inspector's range: stroke 0 to 20, offsets within 50, blurs
        // 0 to 50, glow 0 to 5, scales 0.05 to 4, angle within 360, repeat 0 to 1, pattern size 10
        // to 400.
        EXPECT_TRUE(o.strokeWidth_t() >= 0 && o.strokeWidth_t() <= 20);
        EXPECT_TRUE(std::fabs(o.xOffset_t()) <= 50 && std::fabs(o.yOffset_t()) <= 50);
        EXPECT_TRUE(o.blur_t() >= 0 && o.blur_t() <= 50 && o.glowBlur_t() >= 0 && o.glowBlur_t() <= 50);
        EXPECT_TRUE(o.glowWidth_t() >= 0 && o.glowWidth_t() <= 5);
        EXPECT_TRUE(o.xScale_t() >= 0.05f && o.xScale_t() <= 4 && o.yScale_t() >= 0.05f && o.yScale_t() <= 4);
        EXPECT_TRUE(o.linerGradientAngle_t() >= -360 && o.linerGradientAngle_t() <= 360);
        EXPECT_TRUE(o.gradientColor3Rep_t() >= 0 && o.gradientColor3Rep_t() <= 1);
        EXPECT_TRUE(o.patternSize_t() >= 10 && o.patternSize_t() <= 400);
        // Drawn as text, not as a block of shadow or stroke, and with no picture from the working folder.
        const QImage drawn = o.createImage(1, 1).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull());
        int covered = 0, red = 0, green = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor p = drawn.pixelColor(x, y);
                // Each bool adds 0 or 1, so covered counts pixels more than half opaque.
                covered += p.alpha() > 128;
                red += p.alpha() > 128 && p.red() > 200 && p.green() < 60 && p.blue() < 60;
                green += p.alpha() > 128 && p.green() > 200 && p.red() < 60 && p.blue() < 60;
            }
        }
        // Fewer than 60% of pixels may be opaque, and no pixel may be the probe's red.
        EXPECT_LT(covered, drawn.width() * drawn.height() * 6 / 10);
        EXPECT_EQ(red, 0);
        // The user's own folder is one of a style picture's places.
        if (name == "mine") {
            // The mine case names a folder that does not exist, yet the picture resolves to the
            // chosen folder's file of the same name and is drawn green.
            EXPECT_EQ(o.imagePath_t(), QFileInfo(chosen + "/mine.png").canonicalFilePath());
            EXPECT_GT(green, 0);
        }
    }
    // The working folder is set back to what it was before this test changed it.
    ASSERT_TRUE(QDir::setCurrent(oldCwd));
}
