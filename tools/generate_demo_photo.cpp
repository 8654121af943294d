// Paints the demonstration photograph: a lake among mountains in the late afternoon, with clouds,
// haze, reflections, a wooded shore, two boats and film grain. Every pixel comes from this program
// and a fixed seed, so the picture is the same on every run.
//   generate_demo_photo [output.jpg]   (default docs/demo-photo.jpg)
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1067;
constexpr int kHorizon = 640; // the water line
constexpr double kSunX = 1060;
constexpr double kSunY = 392;

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

uint32_t hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double lattice(int x, int y, uint32_t seed)
{
    return (hash(x, y, seed) & 0xffffff) / double(0xffffff);
}

// Smooth value noise in 0..1.
double noise(double x, double y, uint32_t seed)
{
    const int ix = int(std::floor(x));
    const int iy = int(std::floor(y));
    const double fx = smooth(x - ix);
    const double fy = smooth(y - iy);
    const double a = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * fx;
    const double b = lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * fx;
    return a + (b - a) * fy;
}

double fbm(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise(x, y, seed + uint32_t(i) * 101u);
        norm += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / norm;
}

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t)
{
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

QRgb rgb(Colour c)
{
    return qRgb(int(clamp01(c.r) * 255 + 0.5), int(clamp01(c.g) * 255 + 0.5), int(clamp01(c.b) * 255 + 0.5));
}

Colour fromRgb(QRgb p)
{
    return {qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
}

// Sky with the sun's glow and lit, shaded clouds.
Colour sky(int x, int y)
{
    const double t = double(y) / kHorizon;
    Colour c = mix({0.16, 0.32, 0.60}, {0.55, 0.70, 0.86}, std::pow(t, 1.3));
    c = mix(c, {0.98, 0.86, 0.66}, std::pow(t, 6) * 0.8);
    const double d = std::hypot(x - kSunX, (y - kSunY) * 1.4);
    c = mix(c, {1.0, 0.93, 0.75}, 0.75 * std::exp(-d / 190.0));
    if (d < 26)
        c = mix(c, {1.0, 0.99, 0.94}, clamp01((26 - d) / 2.5));

    // Clouds: stretched noise, thinner towards the horizon.
    const double nx = x / 420.0, ny = y / 110.0;
    const double density = fbm(nx, ny, 6, 7) - 0.48 + 0.12 * (1 - t);
    if (density > 0) {
        const double cover = clamp01(density * 3.2) * (1 - std::pow(t, 3) * 0.7);
        // Light from below-right (the low sun): the cloud's underside is darker unless near the sun.
        const double lit = fbm(nx + 0.03, ny - 0.12, 5, 7) - fbm(nx, ny, 5, 7);
        const double glow = std::exp(-d / 420.0);
        Colour cloud = mix({0.62, 0.64, 0.72}, {1.0, 0.97, 0.92}, 0.55 + lit * 6 + glow * 0.3);
        cloud = mix(cloud, {1.0, 0.85, 0.62}, glow * 0.45);
        c = mix(c, cloud, cover * 0.92);
    }
    return c;
}

// One mountain range: its ridge height at x and its colours.
struct Range {
    double base;   // y of the foot (image rows grow downward)
    double height; // tallest peak above the foot
    double scale;  // horizontal size of the features
    uint32_t seed;
    Colour near;
    double haze;
    bool snow;
};

double ridge(const Range& r, double x)
{
    const double n = fbm(x / r.scale, 0.5, 6, r.seed);
    const double peaks = 1 - std::abs(2 * fbm(x / (r.scale * 1.7), 3.5, 3, r.seed + 9) - 1);
    return r.base - r.height * (0.35 * n + 0.65 * std::pow(peaks, 1.5));
}

void paintRanges(QImage& img)
{
    const Colour hazeColour{0.72, 0.78, 0.86};
    const Range ranges[] = {
        {kHorizon - 40, 330, 520, 21, {0.46, 0.52, 0.64}, 0.55, true},
        {kHorizon - 10, 220, 380, 33, {0.28, 0.34, 0.40}, 0.35, false},
        {kHorizon + 2, 120, 260, 45, {0.13, 0.20, 0.16}, 0.12, false},
    };
    for (const Range& r : ranges) {
        for (int x = 0; x < kWidth; ++x) {
            const double top = ridge(r, x);
            for (int y = std::max(0, int(top)); y < kHorizon; ++y) {
                const double depth = (y - top) / std::max(1.0, r.base - top);
                // Rock texture, light from the right, and the haze thickening towards the foot.
                const double rock = fbm(x / 35.0, y / 22.0, 4, r.seed + 3);
                const double slope = ridge(r, x + 3) - ridge(r, x - 3);
                Colour c = r.near;
                c = mix(c, {c.r * 0.6, c.g * 0.6, c.b * 0.7}, clamp01(0.5 + slope * 0.02) * 0.6);
                c = mix(c, {c.r * 1.25, c.g * 1.2, c.b * 1.1}, rock - 0.3);
                // Snow above a ragged snow line, thinner on the steep, shaded flanks.
                const double snowline = 360 + 70 * fbm(x / 70.0, y / 40.0, 4, 77);
                if (r.snow && y < snowline)
                    c = mix(c, {0.93, 0.94, 0.98}, clamp01((snowline - y) / 25.0) * (0.95 - clamp01(slope * 0.03)));
                // Forest on the near hills.
                if (r.haze < 0.2)
                    c = mix(c, {c.r * 0.55, c.g * 0.7, c.b * 0.6}, fbm(x / 5.0, y / 4.0, 3, 61) - 0.2);
                c = mix(c, hazeColour, r.haze + depth * 0.35);
                const double alpha = clamp01(y - top + 1); // anti-aliased ridge line
                img.setPixel(x, y, rgb(mix(fromRgb(img.pixel(x, y)), c, alpha)));
            }
        }
    }
}

// The lake: the scene above mirrored, rippled, darkened and tinted, with the sun's glitter path.
void paintLake(QImage& img)
{
    for (int y = kHorizon; y < kHeight; ++y) {
        const double depth = double(y - kHorizon) / (kHeight - kHorizon);
        for (int x = 0; x < kWidth; ++x) {
            const double ripple = (fbm(x / 90.0, y / 3.0, 3, 91) - 0.5) * (4 + depth * 26);
            const int sx = std::clamp(int(x + ripple), 0, kWidth - 1);
            const int sy = std::clamp(2 * kHorizon - y - int(ripple * 0.3) - 1, 0, kHorizon - 1);
            Colour c = fromRgb(img.pixel(sx, sy));
            c = mix(c, {0.10, 0.20, 0.26}, 0.25 + depth * 0.45);
            const double wave = fbm(x / 40.0, y / 2.2, 3, 93);
            c = mix(c, {c.r * 1.2, c.g * 1.2, c.b * 1.2}, (wave - 0.5) * 0.8);
            const double glitter = std::exp(-std::abs(x - kSunX) / (28 + depth * 140)) * (1 - depth * 0.6);
            if (wave > 0.62)
                c = mix(c, {1.0, 0.92, 0.72}, glitter * (wave - 0.62) * 5);
            img.setPixel(x, y, rgb(c));
        }
    }
}

// A conifer of many small drooping branches, narrowing to the tip, lit from the right.
void paintConifer(QPainter& p, double x, double foot, double height, const QColor& colour, uint32_t seed)
{
    p.setPen(QPen(colour.darker(170), height * 0.03));
    p.drawLine(QPointF(x, foot), QPointF(x, foot - height * 0.3));
    int i = 0;
    for (double t = 0.12; t < 1.0; t += 0.006, ++i) {
        const double y = foot - height * t;
        // Branches grow in whorls, with gaps and ragged ends.
        const double whorl = 0.45 + 0.55 * noise(t * 14, 0.5, seed);
        const double reach = height * 0.26 * (1 - t) * whorl * (0.6 + 0.4 * lattice(i, 7, seed));
        for (int side = -1; side <= 1; side += 2) {
            const double shade = side > 0 ? 1.05 : 0.7; // backlit by the low sun
            const int jitter = int(lattice(i, side + 3, seed) * 30) - 15;
            p.setPen(QPen(QColor::fromRgb(std::clamp(int(colour.red() * shade) + jitter / 3, 0, 255),
                                          std::clamp(int(colour.green() * shade) + jitter, 0, 255),
                                          std::clamp(int(colour.blue() * shade) + jitter / 2, 0, 255)),
                          1.2 + height * 0.008));
            p.drawLine(QPointF(x, y), QPointF(x + side * reach, y + reach * 0.45));
        }
    }
}

// Blades of grass over the bank, denser and longer towards the camera.
void paintGrass(QPainter& p, const QPainterPath& bank)
{
    p.save();
    p.setClipPath(bank);
    for (int i = 0; i < 26000; ++i) {
        const double x = lattice(i, 1, 17) * 920;
        const double y = 780 + lattice(i, 2, 17) * (kHeight - 780);
        const double depth = (y - 780) / (kHeight - 780);
        const double length = 3 + depth * 16 * (0.5 + lattice(i, 3, 17));
        const double tone = 0.6 + 0.7 * lattice(i, 4, 17) * (1.2 - depth * 0.5);
        p.setPen(QPen(QColor::fromRgbF(std::min(1.0, 0.26 * tone), std::min(1.0, 0.36 * tone), 0.14 * tone),
                      0.8 + depth * 1.4));
        p.drawLine(QPointF(x, y), QPointF(x + (lattice(i, 5, 17) - 0.5) * length * 0.6, y - length));
    }
    p.restore();
}

// The near shore: a grassy bank in the lower left with a stand of conifers, and their reflections.
void paintShore(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bank;
    bank.moveTo(0, 820);
    for (int x = 0; x <= 900; x += 6) {
        const double lift = 60 * std::exp(-x / 260.0) + 18 * fbm(x / 60.0, 2.0, 3, 55);
        bank.lineTo(x, 860 - lift + std::max(0, x - 480) * 0.55);
    }
    bank.lineTo(900, kHeight);
    bank.lineTo(0, kHeight);
    bank.closeSubpath();
    QLinearGradient grass(0, 800, 0, kHeight);
    grass.setColorAt(0, QColor(74, 92, 40));
    grass.setColorAt(0.5, QColor(48, 62, 28));
    grass.setColorAt(1, QColor(26, 32, 18));
    p.fillPath(bank, grass);
    paintGrass(p, bank);

    // A stand of conifers along the top of the bank.
    uint32_t n = 5;
    for (int i = 0; i < 14; ++i) {
        const double x = 20 + i * 36 + (hash(i, 1, n) % 20);
        const double h = 170 + (hash(i, 2, n) % 150);
        const double foot = 838 + (hash(i, 3, n) % 30) - i * 2;
        const QColor colour = QColor::fromRgb(22 + int(hash(i, 4, n) % 14), 44 + int(hash(i, 5, n) % 18), 30);
        paintConifer(p, x, foot, h, colour, n + uint32_t(i));
    }
    p.end();
}

void paintBoat(QImage& img, double x, double y, double size, const QColor& hull)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath boat;
    boat.moveTo(x - size, y - size * 0.18);
    boat.quadTo(x - size * 0.6, y + size * 0.16, x, y + size * 0.18);
    boat.quadTo(x + size * 0.7, y + size * 0.14, x + size * 1.05, y - size * 0.24);
    boat.closeSubpath();
    // The reflection first, stretched and faint, then the hull, its gunwale and a rower.
    const double waterline = y + size * 0.18;
    QTransform mirror;
    mirror.translate(0, waterline);
    mirror.scale(1, -1.3);
    mirror.translate(0, -waterline);
    p.setOpacity(0.35);
    p.fillPath(mirror.map(boat), hull.darker(220));
    p.setOpacity(1);
    p.fillPath(boat, hull);
    p.setPen(QPen(hull.lighter(160), size * 0.05));
    p.drawLine(QPointF(x - size * 0.95, y - size * 0.17), QPointF(x + size, y - size * 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 36, 34));
    p.drawEllipse(QPointF(x + size * 0.05, y - size * 0.42), size * 0.09, size * 0.11);
    p.drawRoundedRect(QRectF(x - size * 0.06, y - size * 0.34, size * 0.22, size * 0.18), 3, 3);
    p.setPen(QPen(QColor(60, 48, 40), size * 0.03));
    p.drawLine(QPointF(x - size * 0.5, y + size * 0.05), QPointF(x + size * 0.6, y - size * 0.3));
}

// Fine detail that no lens renders perfectly flat (foliage, grass, rock), then a slight softening
// so that nothing keeps the hard edges of a drawing.
void texture(QImage& img)
{
    const QImage sharp = img.copy();
    for (int y = 1; y < kHeight - 1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 1; x < kWidth - 1; ++x) {
            Colour sum{0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const double w = (dx == 0 && dy == 0) ? 0.36 : (dx == 0 || dy == 0) ? 0.11 : 0.05;
                    const Colour c = fromRgb(sharp.pixel(x + dx, y + dy));
                    sum = {sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w};
                }
            }
            // Stronger in the foreground, where the detail is near enough to see.
            const double near = y > kHorizon ? 0.5 + 0.5 * double(y - kHorizon) / (kHeight - kHorizon) : 0.3;
            const double detail = 1 + (fbm(x / 2.5, y / 2.5, 2, 131) - 0.5) * 0.22 * near;
            row[x] = rgb({sum.r * detail, sum.g * detail, sum.b * detail});
        }
    }
}

// Film grain and a gentle vignette, as a camera would leave them.
void finish(QImage& img)
{
    uint32_t state = 2463534242u;
    for (int y = 0; y < kHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double grain = (int(state & 0xff) + int((state >> 8) & 0xff) - 255) / 255.0 * 0.03;
            const double dx = (x - kWidth / 2.0) / kWidth, dy = (y - kHeight / 2.0) / kHeight;
            const double vignette = 1 - 0.55 * (dx * dx + dy * dy);
            Colour c = fromRgb(row[x]);
            c = {c.r * vignette + grain, c.g * vignette + grain, c.b * vignette + grain};
            row[x] = rgb(c);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // for the JPEG writer's plugin
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/demo-photo.jpg");

    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHorizon; ++y) {
        for (int x = 0; x < kWidth; ++x)
            img.setPixel(x, y, rgb(sky(x, y)));
    }
    paintRanges(img);
    paintLake(img);
    paintShore(img);
    paintBoat(img, 1010, 760, 46, QColor(150, 58, 40));
    paintBoat(img, 1340, 700, 22, QColor(225, 222, 210));
    texture(img);
    finish(img);

    QImageWriter writer(out, "jpg");
    writer.setQuality(92);
    if (!writer.write(img)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out), qPrintable(writer.errorString()));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(out));
    return 0;
}
