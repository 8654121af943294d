// The recording canvas is the controller tests' own: the carrier talks to the same interface.
#include "effects/EffectCarriedView.h"
#include "controller/FakeCanvas.h"
#include "effects/EffectImageView.h"
#include "platform/io/ImageIO.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Graphics.h"
#include "render/FillRule.h"
#include "support/HostilePictures.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The canvas as the carrier sees it, recording calls; its Open command runs the carrier's panel.
class Neighbours : public FakeCanvas {
public:
    explicit Neighbours(EffectCarriedView& carrier) : FakeCanvas(&carrier)
    {
        area = {600, 400};
        onLoadImage = [&carrier] { carrier.loadImage({}); };
    }
};

// A parent that records the keys and presses the carrier passes on.
class RecordingParent : public platform::View {
public:
    using View::View;
    QStringList events;
    void keyDown(const platform::Event& e) override { events << "key:" + e.characters; }
    void mouseDown(const platform::Event&) override { events << "mouseDown"; }
};

class Carrier : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The decode of a chosen or dropped file polls on the shared clock.
        platform::Clock::setShared(&clock);
        folder = testsupport::makeTempFolder(dir);
        carrier.setImageview(&imageview);
        carrier.setSuperView(&links);
        parent.addSubview(&carrier);
        carrier.awakeFromNib();
    }

    void TearDown() override { platform::Clock::setShared(nullptr); }

    // Waits for the decode of the file chosen or dropped and ticks until a poll has handed it over.
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (carrier.isDecoding() && waited.elapsed() < 60000) {
            QThread::msleep(2);
            clock.advance(0.1);
        }
        ASSERT_FALSE(carrier.isDecoding());
    }

    QString writePicture(const QString& name, const QImage& picture)
    {
        const QString path = folder + "/" + name;
        EXPECT_TRUE(platform::writePNG(picture, path).ok);
        return path;
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder + "/" + name;
        testsupport::writeFile(path, bytes);
        return path;
    }

    // Runs the open panel on `path` and waits for the file handed back.
    CarriedDocument openThroughPanel(const QString& path)
    {
        presenters.scriptOpenPanel({path});
        CarriedDocument read;
        bool handed = false;
        EXPECT_TRUE(carrier.loadImage([&](CarriedDocument document) {
            read = std::move(document);
            handed = true;
        }));
        settle();
        EXPECT_TRUE(handed);
        return read;
    }

    // Makes a read file the document and shows it, as the canvas does.
    void show(const CarriedDocument& read)
    {
        carrier.document().open(read);
        carrier.showLoadedPicture(read.image, read.pixelSize, false);
        carrier.document().setIsloadimage(true);
    }

    // A first picture opened through the panel, the recorded calls then forgotten.
    void openFirst()
    {
        const CarriedDocument read = openThroughPanel(writePicture("first.png", testsupport::cornerImage(300, 200)));
        ASSERT_TRUE(read.ok());
        show(read);
        links.calls.clear();
        links.threadFinished = true;
    }

    static DraggingInfo files(const QStringList& names)
    {
        DraggingInfo info;
        info.hasFilenames = true;
        info.filenames = names;
        return info;
    }

    platform::ManualClock clock;
    QTemporaryDir dir;
    QString folder;
    platform::FakePresenters presenters;
    RecordingParent parent{platform::Rect(0, 0, 1000, 650)};
    EffectCarriedView carrier{platform::Rect(8, 50, 600, 400), presenters};
    EffectImageView imageview;
    Neighbours links{carrier};
};

TEST(FillRule, Table)
{
    struct Case {
        QSize picture;
        platform::Size frame;
        QSize expected; // invalid when refused
    };
    const Case cases[] = {
        {{3000, 2000}, {600, 400}, {600, 400}},
        {{3000, 2000}, {601, 400}, {601, 400}}, // width matched, 400.67 truncated
        {{3000, 2000}, {600, 401}, {601, 401}}, // height matched
        {{300, 200}, {150, 100}, {150, 100}},   // a tie matches the width
        {{100, 300}, {200, 400}, {200, 600}},   // overflows, never letter-boxed
        {{0, 200}, {600, 400}, {}},
        {{300, 200}, {0, 400}, {}},
        {{300, 200}, {600, -1}, {}},
    };
    for (const Case& c : cases) {
        const QSizeF target = fillRuleSize(c.picture, c.frame);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(target.isValid()) << c.picture.width() << "x" << c.picture.height();
            if (!c.picture.isEmpty()) {
                EXPECT_TRUE(fillRuleImage(testsupport::cornerImage(300, 200), c.frame).isNull());
            }
            continue;
        }
        EXPECT_EQ(QSize(int(target.width()), int(target.height())), c.expected);
        EXPECT_EQ(fillRuleImage(testsupport::cornerImage(c.picture.width(), c.picture.height()), c.frame).size(),
                  c.expected);
    }
}

TEST_F(Carrier, OpeningAPictureHandsBackTheFileAndShowingItMakesTheDisplayCopy)
{
    QImage photo = testsupport::cornerImage(3000, 2000);
    QPainter(&photo).fillRect(0, 0, 300, 200, Qt::red);
    const QString path = writePicture("photo.png", photo);
    presenters.scriptOpenPanel({path});
    CarriedDocument read;
    ASSERT_TRUE(carrier.loadImage([&](CarriedDocument document) { read = std::move(document); }));
    // Decoded on a worker: nothing is handed back until a poll has seen it end, and another read waits.
    EXPECT_TRUE(carrier.isDecoding());
    EXPECT_FALSE(carrier.readImage(path, {}));
    EXPECT_FALSE(read.ok());
    settle();

    ASSERT_EQ(presenters.openPanels().size(), 1u);
    const platform::OpenPanelSpec& spec = presenters.openPanels().front();
    EXPECT_EQ(spec.allowedExtensions, QStringList({"jpg", "jpeg", "png", "tif", "tiff"}));
    EXPECT_EQ(spec.startFolder, QDir::homePath() + "/Documents");
    EXPECT_FALSE(spec.allowsMultipleSelection);

    // The read is handed back; the document changes only when the canvas shows it.
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.path, path);
    EXPECT_EQ(read.pixelSize, QSize(3000, 2000));
    EXPECT_EQ(read.image.size(), QSize(3000, 2000)) << "a PNG decodes whole";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.bytes, file.readAll());
    EXPECT_TRUE(links.calls.isEmpty());
    EXPECT_FALSE(carrier.isloadimage());
    EXPECT_TRUE(carrier.imagepath().isEmpty());

    // The canvas fits the carrier to the file's size before the display copy is made, and the vignette
    // follows it; a first show holds no tools.
    show(read);
    EXPECT_EQ(links.lastFitSize, (platform::Size{3000, 2000}));
    EXPECT_EQ(carrier.frame().size, (platform::Size{600, 400}));
    EXPECT_TRUE(links.threadFinished);
    EXPECT_EQ(links.vignetteNew, carrier.frame());
    EXPECT_EQ(links.vignetteRadius, 600);
    EXPECT_EQ(carrier.imagepath(), path);
    EXPECT_EQ(carrier.imagedata(), read.bytes);
    EXPECT_EQ(carrier.originimagesize(), (platform::Size{3000, 2000}));
    EXPECT_EQ(carrier.currentimage().size(), QSize(600, 400));
    EXPECT_EQ(carrier.firstloadimage(), carrier.currentimage());
    EXPECT_EQ(imageview.image().cacheKey(), carrier.currentimage().cacheKey());
    // The top-left corner of the file is the top-left corner of the copy.
    EXPECT_EQ(carrier.currentimage().pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_NE(carrier.currentimage().pixel(10, 390), qRgb(255, 0, 0));
    EXPECT_EQ(carrier.nRation(), 0);
    EXPECT_FALSE(carrier.iscroped());
}

TEST_F(Carrier, ReloadingReadsTheKeptBytesNotTheReplacedFile)
{
    openFirst();
    writePicture("first.png", testsupport::cornerImage(50, 80));
    ASSERT_TRUE(carrier.loadImageFromPath(true));
    EXPECT_EQ(carrier.originimagesize(), (platform::Size{300, 200}));
    // Refitted to the kept picture, the views reset with the tools held, the vignette following.
    EXPECT_EQ(links.lastFitSize, (platform::Size{300, 200}));
    EXPECT_EQ(carrier.currentimage().size(), QSize(300, 200));
    EXPECT_TRUE(links.calls.contains("upViewsWhenLoadImage"));
    EXPECT_FALSE(links.threadFinished);
    EXPECT_EQ(links.vignetteNew, carrier.frame());
}

TEST_F(Carrier, ACancelledPanelReadsNothing)
{
    openFirst();
    const QString kept = carrier.imagepath();
    presenters.scriptOpenPanel({});
    bool handed = false;
    EXPECT_FALSE(carrier.loadImage([&](CarriedDocument) { handed = true; }));
    EXPECT_FALSE(carrier.isDecoding());
    settle();
    EXPECT_FALSE(handed);
    EXPECT_TRUE(presenters.alerts().empty());
    EXPECT_TRUE(links.calls.isEmpty());
    EXPECT_EQ(carrier.imagepath(), kept);
}

TEST_F(Carrier, AnUnreadableFileKeepsTheDocumentAndTellsTheUser)
{
    openFirst();
    const QImage shown = carrier.currentimage();
    const QByteArray kept = carrier.imagedata();
    const QString keptPath = carrier.imagepath();
    QByteArray truncated;
    ASSERT_TRUE(
        platform::encodeImage(testsupport::cornerImage(40, 40), platform::ImageFileType::JPEG, 0.9, &truncated));
    truncated.chop(truncated.size() / 2);
    const QString loop = folder + "/loop.jpg";
    ASSERT_TRUE(QFile::link(folder + "/loop2.jpg", loop));
    ASSERT_TRUE(QFile::link(loop, folder + "/loop2.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.jpg").constData(), 0644), 0);
    QDir().mkpath(folder + "/folder.jpg");
    const QString locked = writeBytes("locked.png", testsupport::encoded(testsupport::cornerImage(8, 8), "PNG"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // The alert keeps its title; its sentence says what the reader found.
    struct Case {
        QString path;
        QString says;
    };
    std::vector<Case> cases = {
        {writeBytes("garbage.jpg", "not a picture at all"),
         "\u201cgarbage.jpg\u201d is not a JPEG, PNG or TIFF picture."},
        {writeBytes("cut.jpg", truncated), "\u201ccut.jpg\u201d is incomplete"},
        {writeBytes("empty.png", {}), "\u201cempty.png\u201d is empty."},
        {writePicture("wide.png", testsupport::solidImage(20001, 2, Qt::gray)),
         "\u201cwide.png\u201d is too large (20001 \u00d7 2 pixels"},
        {writeBytes("huge.png", testsupport::pngClaiming(100000, 100000)),
         "\u201chuge.png\u201d is too large (100000 \u00d7 100000 pixels"},
        {writeBytes("area.png", testsupport::pngClaiming(20000, 20001)),
         "\u201carea.png\u201d is too large (20000 \u00d7 20001 pixels"},
        {folder + "/missing.png", "\u201cmissing.png\u201d does not exist."},
        {loop, "\u201cloop.jpg\u201d does not exist."},
        {folder + "/pipe.jpg", "\u201cpipe.jpg\u201d is not a file."},
        {folder + "/folder.jpg", "\u201cfolder.jpg\u201d is not a file."},
        {folder, "is not a file."},
    };
    // The superuser reads every file; the refusal is seen only by the others.
    if (!QFileInfo(locked).isReadable())
        cases.push_back({locked, "\u201clocked.png\u201d cannot be read: you do not have permission to read it."});
    // A picture cut anywhere, from inside its signature to just before its last byte.
    const QByteArray whole = testsupport::encoded(testsupport::colourImage(64, 48), "JPEG");
    for (int i = 1; i <= 10; ++i) {
        const QString name = QStringLiteral("cut%1.jpg").arg(i);
        const qsizetype length = i == 10 ? whole.size() - 1 : whole.size() * (i * i) / 100;
        cases.push_back({writeBytes(name, whole.left(std::max<qsizetype>(1, length))), "\u201c" + name + "\u201d"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer timer;
        timer.start();
        links.calls.clear();
        const std::size_t alerts = presenters.alerts().size();
        presenters.scriptAlert(platform::AlertDefault);
        EXPECT_FALSE(openThroughPanel(c.path).ok());
        ASSERT_EQ(presenters.alerts().size(), alerts + 1);
        EXPECT_EQ(presenters.alerts().back().message, "The picture could not be opened.");
        const QString says = presenters.alerts().back().informativeText;
        EXPECT_TRUE(says.contains(c.says)) << says.toStdString();
        const bool cut = c.path.contains("/cut");
        if (cut) {
            EXPECT_TRUE(says.contains("is incomplete") || says.contains("is not a JPEG, PNG or TIFF picture."))
                << says.toStdString();
        }
        EXPECT_TRUE(links.calls.isEmpty());
        EXPECT_EQ(carrier.imagepath(), keptPath);
        EXPECT_EQ(carrier.imagedata(), kept);
        EXPECT_EQ(carrier.currentimage().cacheKey(), shown.cacheKey());

        // A drop of the same file is refused for the same reason, told the same way, once a worker
        // has looked at the file.
        presenters.scriptAlert(platform::AlertDefault);
        EXPECT_TRUE(imageview.performDragOperation(files({c.path})));
        settle();
        // A cut picture whose header is whole may be taken: the canvas has it read, and the decode
        // finds the cut and says so.
        if (!links.calls.isEmpty()) {
            EXPECT_TRUE(cut);
            EXPECT_EQ(links.calls, QStringList({"loadDroppedImage:" + QFileInfo(c.path).fileName()}));
            CarriedDocument dropped;
            ASSERT_TRUE(carrier.readImage(c.path, [&](CarriedDocument document) { dropped = std::move(document); }));
            settle();
            EXPECT_FALSE(dropped.ok());
        }
        EXPECT_FALSE(carrier.isDecoding());
        ASSERT_EQ(presenters.alerts().size(), alerts + 2);
        const QString dropSays = presenters.alerts().back().informativeText;
        if (cut) // a whole header lets the drop through to the read, which finds the cut
            EXPECT_TRUE(dropSays.contains("is incomplete") || dropSays == says) << dropSays.toStdString();
        else
            EXPECT_EQ(dropSays, says);
        EXPECT_EQ(carrier.imagepath(), keptPath);
        EXPECT_LT(timer.elapsed(), 10000) << "no hang";
    }
}

TEST_F(Carrier, ALargePhotographOpens)
{
    // 50 megapixels, beyond Qt's default reading limit.
    QImage large(8200, 6100, QImage::Format_RGB32);
    large.fill(QColor(30, 90, 160));
    QByteArray jpeg;
    ASSERT_TRUE(platform::encodeImage(large, platform::ImageFileType::JPEG, 0.5, &jpeg));
    large = QImage();
    const CarriedDocument read = openThroughPanel(writeBytes("large.jpg", jpeg));
    // A JPEG decodes no larger than the largest display copy the carrier's parent (1000 x 650) could
    // ask for: the photograph is never held whole.
    EXPECT_EQ(read.pixelSize, QSize(8200, 6100));
    EXPECT_GE(read.image.width(), 1000);
    EXPECT_LE(read.image.width(), 1025);
    show(read);
    EXPECT_EQ(carrier.originimagesize(), (platform::Size{8200, 6100}));
    EXPECT_FALSE(carrier.currentimage().isNull());
    EXPECT_LE(carrier.currentimage().width(), 600);
}

TEST_F(Carrier, EscapeOrCancelStopsALongDecodeWithoutAnAlert)
{
    openFirst();
    const QString kept = carrier.imagepath();
    // Seconds to decode here: the cancel reaches it long before its end.
    const QString large = writeBytes("large.png", testsupport::encoded(testsupport::colourImage(4000, 3000), "PNG"));
    const std::size_t alerts = presenters.alerts().size();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "cancelDecode");
        CarriedDocument read;
        bool handed = false;
        ASSERT_TRUE(carrier.readImage(large, [&](CarriedDocument document) {
            read = std::move(document);
            handed = true;
        }));
        if (byKey) {
            platform::Event key;
            key.type = platform::EventType::KeyDown;
            key.characters = QString(QChar(27));
            imageview.keyDown(key);
        } else {
            carrier.cancelDecode();
        }
        settle();
        EXPECT_TRUE(handed);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.cancelled);
        EXPECT_EQ(read.error, "The file \u201clarge.png\u201d was not opened: its reading was cancelled.");
        EXPECT_EQ(presenters.alerts().size(), alerts) << "the user asked for it";
        EXPECT_EQ(carrier.imagepath(), kept);
        EXPECT_TRUE(parent.events.isEmpty()) << "Escape went to the decode, not on";
    }
    // Without a decode, cancelling does nothing and Escape passes on.
    carrier.cancelDecode();
    platform::Event key;
    key.type = platform::EventType::KeyDown;
    key.characters = QString(QChar(27));
    imageview.keyDown(key);
    EXPECT_EQ(parent.events, QStringList({"key:" + QString(QChar(27))}));
    show(openThroughPanel(large));
    EXPECT_EQ(carrier.originimagesize(), (platform::Size{4000, 3000}));
}

TEST_F(Carrier, DropsReachTheCanvasOnlyWhenTheyCanLoad)
{
    const QString second = writePicture("second.png", testsupport::cornerImage(120, 60));
    const QString third = writePicture("third.png", testsupport::cornerImage(10, 10));
    const QString unreadable = writeBytes("broken.png", "\x89PNG broken");
    DraggingInfo colour;
    colour.hasColor = true;
    struct Case {
        const char* name;
        DraggingInfo info;
        bool answer;
        QStringList canvasHears;
        bool threadFinished = true;
        bool cropping = false;
        bool comparing = false;
        bool canvasAnswer = true;
    };
    const Case cases[] = {
        {"tools off", files({second}), false, {}, false},
        {"crop mode", files({second}), false, {}, true, true},
        {"compare mode", files({second}), false, {}, true, false, true},
        {"a colour", colour, true, {}},
        {"no file names", DraggingInfo{}, true, {}},
        {"an empty list", files({}), true, {}},
        {"three files load the first", files({second, third, unreadable}), true, {"loadDroppedImage:second.png"}},
        // The file is looked at on a worker: the drop is taken before the canvas or the file can say no.
        {"the canvas refuses", files({second}), true, {"loadDroppedImage:second.png"}, true, false, false, false},
        {"unreadable", files({unreadable}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFirst();
        links.threadFinished = c.threadFinished;
        links.cropping = c.cropping;
        links.comparing = c.comparing;
        links.dropAnswer = c.canvasAnswer;
        const std::size_t alerts = presenters.alerts().size();
        const bool tellsUser = c.info.filenames == QStringList{unreadable};
        if (tellsUser)
            presenters.scriptAlert(platform::AlertDefault);

        EXPECT_EQ(imageview.performDragOperation(c.info), c.answer);
        settle();
        EXPECT_EQ(links.calls, c.canvasHears);
        EXPECT_EQ(presenters.alerts().size(), alerts + (tellsUser ? 1 : 0));
        EXPECT_TRUE(presenters.allScriptsUsed());
    }
}

TEST_F(Carrier, ADroppedFileIsCheckedOnAWorkerWhileTheWindowAnswers)
{
    openFirst();
    // A 57-byte PNG that declares a chunk of a gigabyte.
    const QString hostileFile = writeBytes("chunk.png", hostile::pngWithHugeChunk());
    const std::size_t alerts = presenters.alerts().size();
    presenters.scriptAlert(platform::AlertDefault);
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });

    ASSERT_TRUE(imageview.performDragOperation(files({hostileFile})));
    EXPECT_EQ(presenters.alerts().size(), alerts) << "the drop did not wait for the check";
    EXPECT_TRUE(carrier.isDecoding());
    EXPECT_FALSE(carrier.takesDrops()) << "one file at a time";
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered) << "the event loop turns while the file is checked";

    settle();
    ASSERT_EQ(presenters.alerts().size(), alerts + 1);
    EXPECT_TRUE(presenters.alerts().back().informativeText.contains("\u201cchunk.png\u201d is damaged"))
        << presenters.alerts().back().informativeText.toStdString();
    EXPECT_TRUE(links.calls.isEmpty());
    EXPECT_TRUE(carrier.takesDrops());
}

TEST_F(Carrier, StoresKeepTheirPictureAndTheSameOneTwiceIsNoNewCopy)
{
    const QImage a = testsupport::cornerImage(8, 6);
    carrier.updateEffectImage(a);
    carrier.updateEffectImage(a);
    EXPECT_EQ(carrier.effectimage().cacheKey(), a.cacheKey());
    const QImage b = testsupport::cornerImage(8, 6);
    carrier.updateFrameImage(b);
    EXPECT_EQ(carrier.frameimage().cacheKey(), b.cacheKey());
    EXPECT_EQ(imageview.image().cacheKey(), b.cacheKey());

    // Writing into the caller's picture does not reach the stored one.
    QImage c = testsupport::cornerImage(8, 6);
    carrier.updateLightImage(c);
    c.fill(Qt::black);
    EXPECT_EQ(carrier.lightimage(), testsupport::cornerImage(8, 6));
}

TEST_F(Carrier, BackspaceIsSwallowedAndOtherKeysPassOn)
{
    openFirst();
    platform::Event key;
    key.type = platform::EventType::KeyDown;
    key.characters = QString(QChar(127));
    imageview.keyDown(key);
    key.characters = "a";
    imageview.keyDown(key);
    EXPECT_EQ(parent.events, QStringList({"key:a"}));
    EXPECT_FALSE(carrier.currentimage().isNull());
    EXPECT_TRUE(imageview.hasImage());
}

TEST_F(Carrier, ADoubleClickOpensThePanelOnce)
{
    openFirst();
    presenters.scriptOpenPanel({});
    const testsupport::LogCapture log;
    imageview.mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, {20, 20}, 2));
    EXPECT_EQ(log.lines(), QStringList({"image:mouseDown"}));
    EXPECT_EQ(links.calls, QStringList({"loadImage"}));
    EXPECT_EQ(parent.events, QStringList({"mouseDown"}));
    EXPECT_TRUE(presenters.allScriptsUsed());
}

TEST_F(Carrier, ThePlaceholderIsCentredUntilAPictureLoads)
{
    QImage placeholder(10, 6, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(QColor(255, 0, 0));
    ASSERT_TRUE(platform::writePNG(placeholder, folder + "/dragimage.png").ok);
    platform::setResourcesOverride(folder);
    carrier.setFrame(platform::Rect(0, 0, 100, 50));

    QImage canvas(100, 50, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        platform::Graphics g(painter, 50);
        carrier.draw(g, carrier.bounds());
    }
    platform::setResourcesOverride(QString());
    // At x 45..54 and, y up, 22..27: rows 22..27 from the top as well, the picture being centred.
    EXPECT_EQ(canvas.pixel(45, 22), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(54, 27), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(canvas.pixel(44, 22)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(55, 27)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(45, 21)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(45, 28)), 0);
}

TEST(DraggingInfo, FromMimeDataKeepsLocalFilesInOrder)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/pictures/a b.jpg"), QUrl("https://example.org/c.png"),
                  QUrl::fromLocalFile("/pictures/d.png")});
    DraggingInfo info = DraggingInfo::fromMimeData(data);
    EXPECT_FALSE(info.hasColor);
    EXPECT_TRUE(info.hasFilenames);
    EXPECT_EQ(info.filenames, QStringList({"/pictures/a b.jpg", "/pictures/d.png"}));

    QMimeData swatch;
    swatch.setColorData(QColor(Qt::red));
    info = DraggingInfo::fromMimeData(swatch);
    EXPECT_TRUE(info.hasColor);
    EXPECT_FALSE(info.hasFilenames);
}

} // namespace
