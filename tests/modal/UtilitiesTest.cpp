/*
 * Tests the picture helpers: whether a path exists, loading files through two loaders along with
 * the warning they log, converting between picture kinds, scaling to float sizes, making bitmap
 * contexts, grey and ARGB copies, saving PNG files and use from several threads at once. Files are
 * written into the fixture's temporary folder, which lasts for one test. Most tests walk a table
 * of cases and name the failing one through SCOPED_TRACE or a streamed message. Failures are
 * checked twice: by a null result and by the exact text sent to the log or to standard error.
 */
#include "modal/Utilities.h"

#include "platform/io/BitmapContext.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using testsupport::LogCapture;

// A JPEG whose frame header claims 65000 x 65000 pixels.
QByteArray absurdJpeg()
{
    // An 8 x 8 JPEG is encoded first so that its frame header can be found and patched.
    QByteArray jpeg = testsupport::encoded(testsupport::cornerImage(8, 8), "JPEG");
    // The search is for the baseline start-of-frame marker; its first byte is at sof.
    const int sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    // In a start-of-frame segment, bytes 5 and 6 after the marker hold the height and bytes 7 and
    // 8 the width. Setting all four bytes to 0xfd makes each dimension 0xfdfd, which is 65021.
    for (int i = 5; i < 9; ++i)
        jpeg[sof + i] = char(0xfd);
    return jpeg;
}

QString warningFor(const QString& path)
{
    // This is the exact line the loaders are expected to log for a file they cannot decode, with
    // the full path filled in. The test compares it whole, so any change to the wording has to be
    // made here as well.
    return QStringLiteral("Warning: CGImageSourceCreateImageAtIndex failed on file %1 (ptr size=8)").arg(path);
}

// What `call` writes on the standard error stream.
template <typename F> std::string stderrOf(F&& call)
{
    // CaptureStderr redirects the stream until GetCapturedStderr returns the captured text.
    // Callers compare that text as a whole, so a message must match exactly, with no extra line
    // end.
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

class UtilitiesTest : public ::testing::Test {
protected:
    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed, so no
    // test sees another test's files.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(UtilitiesTest, PathExists)
{
    testsupport::writeFile(path("file"), "x");
    QDir().mkpath(path("folder"));
    // The link's target is never created, so the link exists only as a name.
    QFile::link(path("nowhere"), path("dangling"));
    struct Case {
        QString path;
        bool exists;
    };
    // A null path and an empty path both count as missing. A dangling link counts as missing too,
    // which shows that the check follows links.
    const Case cases[] = {
        {QString(), false},   {QStringLiteral(""), false}, {path("folder"), true},
        {path("file"), true}, {path("missing"), false},    {path("dangling"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path.toStdString();
}

// One table over the Part's loading edge cases: what comes back and what the system log receives.
TEST_F(UtilitiesTest, LoadingFiles)
{
    QDir().mkpath(path("folder"));
    testsupport::writeFile(path("empty.png"), {});
    testsupport::writeFile(path("words.jpg"), "not a picture at all");
    const QByteArray png = testsupport::encoded(testsupport::cornerImage(40, 30), "PNG");
    testsupport::writeFile(path("truncated.png"), png.left(png.size() / 2));
    const QByteArray jpeg = testsupport::encoded(testsupport::cornerImage(40, 30), "JPEG");
    testsupport::writeFile(path("truncated.jpg"), jpeg.left(jpeg.size() * 2 / 3));
    testsupport::writeFile(path("absurd.jpg"), absurdJpeg());
    testsupport::writeFile(path("good.png"), png);
    testsupport::writeFile(path("icon@2x.png"), png);

    // CG selects LoadCGImageAtPath and NS selects LoadNSImageAtPath. Content that only the CG
    // loader is tested with (words, truncated files) has a row only for CG.
    enum Loader { CG, NS };
    struct Case {
        Loader loader;
        QString name;
        bool loads;
        bool logs;
    };
    // Missing files and folders fail without any log line. Empty, garbled, truncated and oversized
    // files fail and log exactly one warning that names the path. Good files load with nothing
    // logged.
    const Case cases[] = {
        {CG, "missing.png", false, false}, {NS, "missing.png", false, false},  {CG, "folder", false, false},
        {NS, "folder", false, false},      {CG, "empty.png", false, true},     {NS, "empty.png", false, true},
        {CG, "words.jpg", false, true},    {CG, "truncated.png", false, true}, {CG, "truncated.jpg", false, true},
        {CG, "absurd.jpg", false, true},   {NS, "absurd.jpg", false, true},    {CG, "good.png", true, false},
        {NS, "good.png", true, false},     {CG, "icon@2x.png", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.loader == CG ? "LoadCGImageAtPath " : "LoadNSImageAtPath ") + c.name.toStdString());
        // LogCapture gathers only the lines logged while it lives, so each case sees only its own
        // warning.
        LogCapture log;
        const QString file = path(c.name);
        const QImage image = c.loader == CG ? LoadCGImageAtPath(file) : LoadNSImageAtPath(file);
        EXPECT_EQ(!image.isNull(), c.loads);
        EXPECT_EQ(log.lines(), c.logs ? QStringList{warningFor(file)} : QStringList{});
        if (c.loads) {
            // The "@2x" name must not change the pixel ratio: it stays 1 and the size stays 40 x
            // 30.
            EXPECT_EQ(image.size(), QSize(40, 30));
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(image.devicePixelRatio(), 1.0);
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        }
    }
    LogCapture log;
    // Null and empty paths are rejected before anything is opened, so nothing is logged for them.
    EXPECT_TRUE(LoadNSImageAtPath(QString()).isNull());
    EXPECT_TRUE(LoadNSImageAtPath(QStringLiteral("")).isNull());
    EXPECT_TRUE(LoadCGImageAtPath(QString()).isNull());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(UtilitiesTest, SixteenBitPngLoads)
{
    QImage deep(3, 2, QImage::Format_RGBA64);
    // Full green at 16 bits per channel has to come out as 255 in 8-bit premultiplied form.
    deep.fill(QColor::fromRgba64(0x0000, 0xffff, 0x0000, 0xffff));
    ASSERT_TRUE(deep.save(path("deep.png")));
    const QImage image = LoadCGImageAtPath(path("deep.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 255, 0));
}

TEST_F(UtilitiesTest, ConversionsBetweenPictureKinds)
{
    QImage straight(2, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(255, 0, 0, 128));
    straight.setPixel(1, 0, qRgba(0, 0, 255, 255));
    straight.setDevicePixelRatio(2.0);
    // Both conversions are held to the same rules: a null input gives a null output, and straight
    // alpha becomes premultiplied. The ratio is reset to 1, so the red pixel at alpha 128 comes
    // out with red 128.
    for (const auto convert : {&CGImageFromNSImage, &NSImageFromCGImage}) {
        EXPECT_TRUE(convert(QImage()).isNull());
        const QImage out = convert(straight);
        EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(out.size(), QSize(2, 1));
        EXPECT_EQ(out.devicePixelRatio(), 1.0); // point size = pixel size
        EXPECT_EQ(out.pixel(0, 0), qPremultiply(qRgba(255, 0, 0, 128)));
        EXPECT_EQ(out.pixel(1, 0), qRgb(0, 0, 255));
    }
}

TEST_F(UtilitiesTest, ScaledSizes)
{
    struct Case {
        QSize source;
        float w, h;
        QSize expected;
    };
    // Float sizes are truncated toward zero rather than rounded: 100.7 x 50.2 gives 100 x 50, and
    // 1.9 x 1.999 gives 1 x 1. The two axes scale independently, up or down.
    const Case cases[] = {
        {{200, 100}, 100.7f, 50.2f, {100, 50}}, {{4, 4}, 8.0f, 2.0f, {8, 2}},     {{3, 5}, 1.0f, 1.0f, {1, 1}},
        {{6000, 40}, 1000.0f, 7.0f, {1000, 7}}, {{10, 10}, 1.9f, 1.999f, {1, 1}},
    };
    for (const auto& c : cases) {
        const QImage out = CreateScaledCGImage(
            testsupport::solidImage(c.source.width(), c.source.height(), qRgb(10, 200, 30)), c.w, c.h);
        ASSERT_EQ(out.size(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
        // A solid picture stays solid, edges included.
        EXPECT_EQ(out.pixel(0, 0), qRgb(10, 200, 30));
        EXPECT_EQ(out.pixel(out.width() - 1, out.height() - 1), qRgb(10, 200, 30));
    }
}

TEST_F(UtilitiesTest, ScalingFailuresAndNullSource)
{
    struct Case {
        float w, h;
        const char* message;
    };
    // A width or height that truncates to zero (0, 0.5, NaN) reports that no context was made. A
    // negative size, or one too large to allocate, reports that no memory was allocated. Either
    // way the result is null.
    const Case cases[] = {
        {0.0f, 10.0f, "Context not created!"},   {10.0f, 0.5f, "Context not created!"},
        {-5.0f, 10.0f, "Memory not allocated!"}, {1e12f, 1e12f, "Memory not allocated!"},
        {NAN, 3.0f, "Context not created!"},
    };
    for (const auto& c : cases) {
        QImage out;
        EXPECT_EQ(stderrOf([&] { out = CreateScaledCGImage(testsupport::solidImage(4, 4, qRgb(1, 2, 3)), c.w, c.h); }),
                  c.message)
            << c.w << "x" << c.h;
        EXPECT_TRUE(out.isNull());
    }
    // Drawing a null picture draws nothing: a transparent picture of the size.
    const QImage empty = CreateScaledCGImage(QImage(), 3.0f, 2.0f);
    ASSERT_EQ(empty.size(), QSize(3, 2));
    EXPECT_EQ(empty.pixel(1, 1), 0u);
}

TEST_F(UtilitiesTest, ScalingKeepsTheTopOnTop)
{
    QImage picture(1, 2, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));

    // Same size: the very same pixels.
    EXPECT_EQ(CreateScaledCGImage(picture, 1.0f, 2.0f), picture);

    // Enlarging by four keeps red in the top row and blue in the bottom row, so scaling does not
    // flip the picture.
    const QImage tall = CreateScaledCGImage(picture, 1.0f, 8.0f);
    EXPECT_EQ(tall.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(tall.pixel(0, 7), qRgb(0, 0, 255));

    // 2.9 rows drawn into 2, y up: the overflow is cut at the top, so the bottom row stays pure blue
    // and the top row already mixes in blue.
    const QImage cut = CreateScaledCGImage(picture, 1.0f, 2.9f);
    ASSERT_EQ(cut.size(), QSize(1, 2));
    EXPECT_EQ(cut.pixel(0, 1), qRgb(0, 0, 255));
    // Both channels above 40 in the top row show that it is a mix of red and blue rather than pure
    // red.
    EXPECT_GT(qBlue(cut.pixel(0, 0)), 40);
    EXPECT_GT(qRed(cut.pixel(0, 0)), 40);
}

TEST_F(UtilitiesTest, LargeReductionsAverage)
{
    // One-pixel black and white checks: sampling would give pure black or white, averaging grey.
    QImage checks(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < checks.height(); ++y)
        for (int x = 0; x < checks.width(); ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // The sizes include fractional ones and a strongly uneven one (400 wide down to 3, 300 high
    // down to 200). With averaging, every output pixel stays within 24 grey levels of the middle.
    for (const auto size : {QSizeF(10, 10), QSizeF(37.5, 12.25), QSizeF(3, 200)}) {
        const QImage out = CreateScaledCGImage(checks, float(size.width()), float(size.height()));
        ASSERT_FALSE(out.isNull());
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_NEAR(qGray(out.pixel(x, y)), 128, 24)
                    << size.width() << "x" << size.height() << " at " << x << "," << y;
    }
    // And the picture's corners stay where they were.
    const QImage corners = CreateScaledCGImage(testsupport::cornerImage(2, 2), 600.0f, 400.0f);
    const QImage small = CreateScaledCGImage(corners, 2.0f, 2.0f);
    EXPECT_GT(qRed(small.pixel(0, 0)), 180);
    EXPECT_GT(qGreen(small.pixel(1, 0)), 180);
    EXPECT_GT(qBlue(small.pixel(0, 1)), 180);
    EXPECT_GT(qGray(small.pixel(1, 1)), 180);
}

TEST_F(UtilitiesTest, BitmapContexts)
{
    struct Case {
        int w, h;
        const char* message; // nullptr: made
    };
    // A null message means the context must be made and nothing written to standard error. The
    // sizes follow the same split as scaling: zero gives "Context not created!", while negative
    // sizes and sizes whose byte count cannot be allocated (INT_MAX squared, INT_MIN) give "Memory
    // not allocated!".
    const Case cases[] = {
        {3, 2, nullptr},
        {1, 1, nullptr},
        {0, 5, "Context not created!"},
        {5, 0, "Context not created!"},
        {0, 0, "Context not created!"},
        {-1, 5, "Memory not allocated!"},
        {5, -1, "Memory not allocated!"},
        {INT_MAX, INT_MAX, "Memory not allocated!"},
        {INT_MIN, 2, "Memory not allocated!"},
    };
    for (const auto& c : cases) {
        platform::BitmapContext* context = nullptr;
        EXPECT_EQ(stderrOf([&] { context = CreateRGBABitmapContext(c.w, c.h); }), c.message ? c.message : "")
            << c.w << "x" << c.h;
        EXPECT_EQ(context != nullptr, c.message == nullptr);
        if (context) {
            EXPECT_EQ(context->width(), c.w);
            EXPECT_EQ(context->height(), c.h);
            // Rows have no padding, 4 bytes per pixel, and the new buffer has to start as all
            // zeros.
            EXPECT_EQ(context->bytesPerRow(), 4 * c.w);
            const std::vector<uchar> zeros(size_t(4 * c.w * c.h), 0);
            EXPECT_EQ(std::memcmp(context->data(), zeros.data(), zeros.size()), 0);
        }
        // Release is called after every case, including those with no context, so it has to accept
        // null; the last call checks that directly.
        ReleaseBitmapContext(context);
    }
    ReleaseBitmapContext(nullptr);
}

TEST_F(UtilitiesTest, GreyCopy)
{
    EXPECT_TRUE(CreateGrayCGImage(QImage()).isNull());
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(2, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(128, 128, 128));
    // Grey is taken from premultiplied bytes, so a transparent pixel reads as black: 0.
    picture.setPixel(1, 1, 0);                                       // transparent: black beneath
    // Premultiplying white at alpha 128 gives 128 in each channel, so the expected grey is 128
    // within 1.
    picture.setPixel(2, 1, qPremultiply(qRgba(255, 255, 255, 128))); // half white over black
    const QImage grey = CreateGrayCGImage(picture);
    ASSERT_EQ(grey.size(), QSize(3, 2));
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_FALSE(grey.hasAlphaChannel());
    const uchar* top = grey.constScanLine(0);
    const uchar* bottom = grey.constScanLine(1);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 0);
    EXPECT_GT(top[2], 60); // red: a middle grey
    EXPECT_LT(top[2], 160);
    EXPECT_EQ(bottom[0], 128);
    EXPECT_EQ(bottom[1], 0);
    EXPECT_NEAR(bottom[2], 128, 1);
}

TEST_F(UtilitiesTest, ArgbCopy)
{
    EXPECT_TRUE(CreateARGBCopy(QImage()).isNull());

    const QImage opaque = testsupport::cornerImage(5, 3);
    const QImage copy = CreateARGBCopy(opaque);
    ASSERT_EQ(copy.size(), QSize(5, 3));
    EXPECT_EQ(copy.format(), QImage::Format_ARGB32_Premultiplied);
    // 5 pixels times 4 bytes is 20, which shows the copy's rows have no padding.
    EXPECT_EQ(copy.bytesPerLine(), 20);
    // A copy that merely shared the source's buffer would fail here even though its pixels compare
    // equal.
    EXPECT_NE(copy.constBits(), opaque.constBits()); // pixels of its own
    EXPECT_EQ(copy, opaque);
    for (int y = 0; y < 3; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(qAlpha(row[x]), 255);
    }
    // Little-endian memory: blue, green, red, alpha (the library's "BGRA").
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The top-left pixel of cornerImage is opaque red, so in memory the bytes run blue 0,
        // green 0, red 255, alpha 255.
        const uchar* bytes = copy.constBits();
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[1], 0);
        EXPECT_EQ(bytes[2], 255);
        EXPECT_EQ(bytes[3], 255);
    }

    // Straight alpha and odd formats come in premultiplied; half-transparent pixels keep their bytes.
    QImage straight(1, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(200, 100, 50, 128));
    // Straight alpha is premultiplied on the way in. A 24-bit RGB source comes out opaque with the
    // same colour.
    EXPECT_EQ(CreateARGBCopy(straight).pixel(0, 0), qPremultiply(qRgba(200, 100, 50, 128)));
    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(QColor(1, 2, 3));
    EXPECT_EQ(CreateARGBCopy(rgb).pixel(1, 1), qRgb(1, 2, 3));
}

TEST_F(UtilitiesTest, SavingPng)
{
    const QImage picture = testsupport::cornerImage(4, 3);
    // Saving and loading again must give back the same picture exactly.
    ASSERT_TRUE(saveImagepng(picture, path("out.png")));
    EXPECT_EQ(LoadCGImageAtPath(path("out.png")), picture);

    testsupport::writeFile(path("plain-file"), "regular");
    testsupport::writeFile(path("keep.png"), "old bytes");
    // Saving fails when a parent in the path is a regular file or does not exist.
    EXPECT_FALSE(saveImagepng(picture, path("plain-file/out.png")));
    EXPECT_FALSE(saveImagepng(picture, path("no/such/folder/out.png")));
    // A null picture fails before the target is touched, so the file that is already there keeps
    // its old bytes.
    EXPECT_FALSE(saveImagepng(QImage(), path("keep.png")));
    QFile keep(path("keep.png"));
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("old bytes"));
}

// The preview and save threads call the helpers at the same time.
TEST_F(UtilitiesTest, WorkerThreads)
{
    ASSERT_TRUE(saveImagepng(testsupport::cornerImage(64, 48), path("in.png")));
    std::vector<std::thread> threads;
    // Each thread counts only into its own slot, so no counter is shared between threads.
    std::vector<int> good(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop variable changes before the threads run.
        // Everything else is captured by reference and only read, apart from each thread's own
        // slot in good.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const QImage in = LoadCGImageAtPath(path("in.png"));
                const QImage scaled = CreateScaledCGImage(in, 32.0f, 24.0f);
                const QImage grey = CreateGrayCGImage(scaled);
                if (scaled.size() == QSize(32, 24) && grey.size() == QSize(32, 24) && qRed(scaled.pixel(0, 0)) > 100)
                    ++good[size_t(t)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // All 4 threads must finish all 10 rounds with a correct scale and grey copy: 40 successes in
    // total.
    EXPECT_EQ(good, std::vector<int>(4, 10));
}
