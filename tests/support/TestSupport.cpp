#include "TestSupport.h"

#include <QDir>

namespace testsupport {

QString makeTempFolder(QTemporaryDir& dir)
{
    return dir.path();
}

QImage cornerImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = 64 + (w + h > 2 ? (128 * (x + y)) / (w + h - 2) : 0);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(w - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, h - 1, qRgb(0, 0, 255));
    image.setPixel(w - 1, h - 1, qRgb(255, 255, 255));
    return image;
}

QImage colourImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y,
                qRgb(qBound(0, 40 + 5 * x, 255), qBound(0, 30 + 6 * y, 255), qBound(0, 220 - 3 * x - 2 * y, 255)));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(w - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, h - 1, qRgb(0, 0, 255));
    image.setPixel(w - 1, h - 1, qRgb(255, 255, 255));
    return image;
}

QString scratchRoot()
{
    return QDir::tempPath();
}

} // namespace testsupport
