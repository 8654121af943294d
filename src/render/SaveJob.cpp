#include "render/SaveJob.h"

#include "modal/Utilities.h"
#include "platform/io/ImageIORewrite.h"
#include "render/FullSizeRender.h"

#include <new>

namespace {

constexpr int kDotsPerMeter72Dpi = 2835;

platform::ImageFileType fileType(int nFormat)
{
    switch (nFormat) {
    case imageformat::jpeg:
        return platform::ImageFileType::JPEG;
    case imageformat::tiff:
        return platform::ImageFileType::TIFF;
    default:
        return platform::ImageFileType::PNG;
    }
}

bool isOpaque(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    if (picture.format() != QImage::Format_ARGB32_Premultiplied && picture.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

platform::ImageWriteResult failure(const QString& error)
{
    platform::ImageWriteResult r;
    r.error = error;
    return r;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString atSize(const RenderSnapshot& snapshot)
{
    return snapshot.customsize ? QStringLiteral("at %1 pixels").arg(sizeText(snapshot.size))
                               : QStringLiteral("at its own size");
}

} // namespace

SaveJob::SaveJob(TextureCache& cache, Request request) : cache_(cache), request_(std::move(request)) {}

void SaveJob::run()
{
    // The thread's edge: nothing that goes wrong in here may end the program.
    try {
        result_ = renderAndWrite();
    } catch (const std::bad_alloc&) {
        result_ = failure(
            QStringLiteral("There is not enough memory to save the picture %1.").arg(atSize(request_.snapshot)));
    }
    request_.snapshot = RenderSnapshot();
}

platform::ImageWriteResult SaveJob::renderAndWrite()
{
    const bool custom = request_.snapshot.customsize;
    const QSize size = request_.snapshot.size;
    if (custom && !platform::imageSizeAllowed(size)) {
        return failure(QStringLiteral("The picture cannot be saved at %1 pixels: each side must be from 1 to "
                                      "%2 pixels.")
                           .arg(sizeText(size))
                           .arg(platform::kMaxImageSide));
    }
    // An unchanged JPEG saved as a JPEG never needs the whole picture at once.
    if (fileType(request_.nFormat) == platform::ImageFileType::JPEG && rendersFileAsItIs(request_.snapshot)) {
        if (std::optional<platform::ImageWriteResult> rewritten =
                platform::rewriteJpegFile(request_.snapshot.filebytes, request_.path, request_.nQuality))
            return *rewritten;
    }
    const bool bordered = request_.snapshot.inputs.nborderselectedindex >= 0;
    QImage picture = renderFullSize(request_.snapshot, cache_);
    // The source bytes and the crop are not needed any more; at full size they are worth freeing.
    request_.snapshot.filebytes.clear();
    request_.snapshot.cropimage = QImage();
    if (picture.isNull()) {
        return failure(QStringLiteral("The picture could not be made %1: there is not enough memory, or the "
                                      "picture's file can no longer be read.")
                           .arg(atSize(request_.snapshot)));
    }
    // A border decides the size itself; without one the file has exactly the size asked for.
    if (custom && !bordered && picture.size() != size) {
        picture = CreateScaledCGImage(picture, float(size.width()), float(size.height()));
        if (picture.isNull())
            return failure(
                QStringLiteral("There is not enough memory to save the picture at %1 pixels.").arg(sizeText(size)));
    }
    return saveImage3(picture, request_.path, request_.nFormat, request_.nQuality);
}

QString SaveJob::requiredFileType(int nFormat)
{
    switch (fileType(nFormat)) {
    case platform::ImageFileType::JPEG:
        return QStringLiteral("jpg");
    case platform::ImageFileType::TIFF:
        return QStringLiteral("tiff");
    case platform::ImageFileType::PNG:
        break;
    }
    return QStringLiteral("png");
}

platform::ImageWriteResult SaveJob::saveImage3(const QImage& picture, const QString& path, int nFormat, float nQuality)
{
    if (picture.isNull())
        return platform::writeImageFile(picture, path, fileType(nFormat), nQuality);
    // A view of the same pixels without the text keys a decoded file brings along; no copy is made.
    QImage bare(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
    bare.setDotsPerMeterX(kDotsPerMeter72Dpi);
    bare.setDotsPerMeterY(kDotsPerMeter72Dpi);
    const platform::ImageFileType type = fileType(nFormat);
    // An opaque picture written with an alpha channel is slower to write and larger on disk.
    if (type != platform::ImageFileType::JPEG && isOpaque(picture))
        bare.reinterpretAsFormat(QImage::Format_RGB32);
    return platform::writeImageFile(bare, path, type, nQuality);
}
