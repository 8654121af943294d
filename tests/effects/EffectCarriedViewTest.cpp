// The recording canvas is the controller tests' own: the carrier talks to the same interface.
#include "effects/EffectCarriedView.h"
#include "controller/FakeCanvas.h"
#include "effects/EffectImageView.h"
#include "platform/Clock.h"
#include "platform/FakePresenters.h"
#include "platform/Graphics.h"
#include "platform/ImageIO.h"
#include "platform/ProgramPaths.h"
#include "platform/SystemLog.h"
#include "render/FillRule.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The canvas, the effect controller and the export side as the carrier sees them, recording calls.
class Neighbours : public FakeCanvas, public CarrierImecLink, public ExportLink {
public:
    explicit Neighbours(EffectCarriedView& carrier) : FakeCanvas(&carrier)
    {
        area = {600, 400};
        ewc = this;
        onLoadImage = [&carrier] { carrier.loadImage(); };
    }

    bool changes = false;
    std::function<void(SaveOutcome)> pendingSave;

    bool isChanges() const override { return changes; }
    void setIsChanges(bool changed) override { changes = changed; }
    void removeSelectState() override { calls << "removeSelectState"; }
    void clearAllData() override { calls << "clearAllData"; }
    void showAdjustments() override { calls << "showAdjustments"; }

    void saveToDisk(std::function<void(SaveOutcome)> onEnded) override
    {
        calls << "saveToDisk";
        pendingSave = std::move(onEnded);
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
        carrier.setImec(&links);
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

    // A first picture opened through the panel, the recorded calls then forgotten.
    void openFirst()
    {
        presenters.scriptOpenPanel({writePicture("first.png", testsupport::cornerImage(300, 200))});
        carrier.loadImage();
        settle();
        ASSERT_TRUE(carrier.isloadimage());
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

TEST_F(Carrier, OpeningAPictureMakesTheDisplayCopyAndKeepsTheFile)
{
    QImage photo = testsupport::cornerImage(3000, 2000);
    QPainter(&photo).fillRect(0, 0, 300, 200, Qt::red);
    const QString path = writePicture("photo.png", photo);
    presenters.scriptOpenPanel({path});
    carrier.loadImage();
    // Decoded on a worker: nothing changes until a poll has seen it end.
    EXPECT_EQ(links.calls, QStringList({"hideBtnAll"}));
    EXPECT_FALSE(carrier.isloadimage());
    settle();

    ASSERT_EQ(presenters.openPanels().size(), 1u);
    const platform::OpenPanelSpec& spec = presenters.openPanels().front();
    EXPECT_EQ(spec.allowedExtensions, QStringList({"jpg", "jpeg", "png", "tif", "tiff"}));
    EXPECT_EQ(spec.startFolder, QDir::homePath() + "/Documents");
    EXPECT_FALSE(spec.allowsMultipleSelection);

    EXPECT_EQ(links.calls, QStringList({"hideBtnAll", "removeAllText", "updateViewFromLoadImage", "upTiltShiftData",
                                        "upVignetteData", "showIBProgress", "clearAllData", "removeSelectState",
                                        "showAdjustments", "availableIBWhenLoadImage"}));
    EXPECT_TRUE(carrier.isloadimage());
    EXPECT_EQ(carrier.imagepath(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(carrier.imagedata(), file.readAll());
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
    EXPECT_EQ(links.calls, QStringList({"updateViewFromLoadImage", "upTiltShiftData", "upViewsWhenLoadImage",
                                        "hideBtnAll", "upVignetteData"}));
}

TEST_F(Carrier, CancellingThePanelGivesTheToolsBack)
{
    presenters.scriptOpenPanel({});
    carrier.loadImage();
    EXPECT_EQ(links.calls, QStringList({"showBtnLoad"}));

    openFirst();
    presenters.scriptOpenPanel({});
    carrier.loadImage();
    EXPECT_EQ(links.calls, QStringList({"showBtnAll"}));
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
        presenters.scriptOpenPanel({c.path});
        carrier.loadImage();
        settle();
        ASSERT_EQ(presenters.alerts().size(), alerts + 1);
        EXPECT_EQ(presenters.alerts().back().message, "The picture could not be opened.");
        const QString says = presenters.alerts().back().informativeText;
        EXPECT_TRUE(says.contains(c.says)) << says.toStdString();
        const bool cut = c.path.contains("/cut");
        if (cut) {
            EXPECT_TRUE(says.contains("is incomplete") || says.contains("is not a JPEG, PNG or TIFF picture."))
                << says.toStdString();
        }
        EXPECT_EQ(links.calls, QStringList({"hideBtnAll", "showBtnAll"}));
        EXPECT_EQ(carrier.imagepath(), keptPath);
        EXPECT_EQ(carrier.imagedata(), kept);
        EXPECT_EQ(carrier.currentimage().cacheKey(), shown.cacheKey());

        // A drop of the same file is refused for the same reason, told the same way.
        presenters.scriptAlert(platform::AlertDefault);
        // A cut picture whose header is whole may be taken: its decode finds the cut and says so.
        if (imageview.performDragOperation(files({c.path}))) {
            EXPECT_TRUE(cut);
            settle();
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
    presenters.scriptOpenPanel({writeBytes("large.jpg", jpeg)});
    carrier.loadImage();
    settle();
    EXPECT_EQ(carrier.originimagesize(), (platform::Size{8200, 6100}));
    EXPECT_FALSE(carrier.currentimage().isNull());
    EXPECT_LE(carrier.currentimage().width(), 600);
}

TEST_F(Carrier, DropTable)
{
    const QString second = writePicture("second.png", testsupport::cornerImage(120, 60));
    const QString third = writePicture("third.png", testsupport::cornerImage(10, 10));
    const QString unreadable = writeBytes("broken.png", "\x89PNG broken");
    DraggingInfo colour;
    colour.hasColor = true;
    enum Save { NoPrompt, Cancel, DontSave, SaveOk, SaveFailed, SaveCancelled };
    struct Case {
        const char* name;
        DraggingInfo info;
        Save save;
        bool answer;
        bool loads;
        bool threadFinished = true;
        bool cropping = false;
        bool comparing = false;
    };
    const Case cases[] = {
        {"tools off", files({second}), NoPrompt, false, false, false},
        {"crop mode", files({second}), NoPrompt, false, false, true, true},
        {"compare mode", files({second}), NoPrompt, false, false, true, false, true},
        {"a colour", colour, NoPrompt, true, false},
        {"no file names", DraggingInfo{}, NoPrompt, true, false},
        {"an empty list", files({}), NoPrompt, true, false},
        {"three files load the first", files({second, third, unreadable}), NoPrompt, true, true},
        {"Cancel", files({second}), Cancel, false, false},
        {"Don't Save", files({second}), DontSave, true, true},
        {"Save, written", files({second}), SaveOk, true, true},
        {"Save, write failed", files({second}), SaveFailed, true, false},
        {"Save, panel cancelled", files({second}), SaveCancelled, true, false},
        {"unreadable", files({unreadable}), NoPrompt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFirst();
        const QString before = carrier.imagepath();
        links.threadFinished = c.threadFinished;
        links.cropping = c.cropping;
        links.comparing = c.comparing;
        links.changes = c.save != NoPrompt;
        const std::size_t alerts = presenters.alerts().size();
        if (c.save == Cancel)
            presenters.scriptAlert(platform::AlertOther);
        else if (c.save == DontSave)
            presenters.scriptAlert(platform::AlertAlternate);
        else if (c.save != NoPrompt)
            presenters.scriptAlert(platform::AlertDefault);
        else if (c.info.filenames == QStringList{unreadable})
            presenters.scriptAlert(platform::AlertDefault);

        EXPECT_EQ(imageview.performDragOperation(c.info), c.answer);
        settle();
        if (c.save != NoPrompt) {
            ASSERT_EQ(presenters.alerts().size(), alerts + 1);
            const platform::AlertSpec& prompt = presenters.alerts().back();
            EXPECT_EQ(prompt.message, "Would you like to save the changes made to the image?");
            EXPECT_EQ(prompt.defaultButton, "Save");
            EXPECT_EQ(prompt.alternateButton, "Don't Save");
            EXPECT_EQ(prompt.otherButton, "Cancel");
            EXPECT_EQ(prompt.informativeText, "Your changes will be lost if you don't save them.");
        }
        if (c.save >= SaveOk) {
            // Nothing changes while the save runs.
            EXPECT_EQ(carrier.imagepath(), before);
            ASSERT_TRUE(links.pendingSave);
            links.pendingSave(c.save == SaveOk       ? SaveOutcome::Saved
                              : c.save == SaveFailed ? SaveOutcome::Failed
                                                     : SaveOutcome::Cancelled);
            links.pendingSave = nullptr;
            settle();
        }
        EXPECT_EQ(carrier.imagepath(), c.loads ? second : before);
        if (c.loads) {
            EXPECT_EQ(carrier.originimagesize(), (platform::Size{120, 60}));
            EXPECT_TRUE(links.calls.contains("removeAllText"));
            EXPECT_TRUE(links.calls.contains("upViewsWhenLoadImage"));
            EXPECT_FALSE(links.changes);
        }
        EXPECT_TRUE(presenters.allScriptsUsed());
    }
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
    EXPECT_EQ(links.calls, QStringList({"loadImage", "showBtnAll"}));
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
