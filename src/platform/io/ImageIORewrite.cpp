#include "platform/io/ImageIORewrite.h"

#include "platform/io/ImageIODecode.h"
#include "platform/io/ImageIOHeader.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace platform {
namespace {

constexpr int kDotsPerInch = 72;
constexpr std::size_t kOutputChunk = 1 << 16;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// setjmp in the function that started the work. Warnings (damaged but decodable data) are let pass, as
// Qt's reader lets them pass.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

// The error manager both the decompressor and the compressor use: fatal errors jump, warnings pass.
jpeg_error_mgr* jumpingErrors(ErrorJump& error)
{
    jpeg_error_mgr* manager = jpeg_std_error(&error.manager);
    manager->error_exit = jumpOut;
    manager->emit_message = quiet;
    return manager;
}

// The compressor's output, handed to the device a chunk at a time. A failed write is remembered; the
// device (a CheckedFileDevice) also remembers it and the file is not kept.
struct DeviceDestination {
    jpeg_destination_mgr manager;
    QIODevice* device;
    JOCTET* chunk;
    bool failed;
};

void startChunk(j_compress_ptr info)
{
    auto* to = reinterpret_cast<DeviceDestination*>(info->dest);
    to->manager.next_output_byte = to->chunk;
    to->manager.free_in_buffer = kOutputChunk;
}

boolean chunkFull(j_compress_ptr info)
{
    auto* to = reinterpret_cast<DeviceDestination*>(info->dest);
    if (to->device->write(reinterpret_cast<const char*>(to->chunk), qint64(kOutputChunk)) != qint64(kOutputChunk))
        to->failed = true;
    startChunk(info);
    return TRUE;
}

void lastChunk(j_compress_ptr info)
{
    auto* to = reinterpret_cast<DeviceDestination*>(info->dest);
    const auto left = qint64(kOutputChunk - to->manager.free_in_buffer);
    if (left > 0 && to->device->write(reinterpret_cast<const char*>(to->chunk), left) != left)
        to->failed = true;
}

enum class Outcome { Written, DecodeFailed, WriteFailed };

// The whole rewrite. Only plain data lives in here, because a fatal error leaves by longjmp.
Outcome stream(const QByteArray& jpeg, QIODevice* device, int quality, JOCTET* chunk)
{
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    // One jump for both: whichever fails, both are let go.
    ErrorJump error{};
    in.err = jumpingErrors(error);
    out.err = &error.manager;
    JOCTET* volatile profile = nullptr;
    unsigned int profileLength = 0;
    DeviceDestination destination{{}, device, chunk, false};
    volatile bool compressing = false;

    if (setjmp(error.jump)) {
        std::free(profile);
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return compressing ? Outcome::WriteFailed : Outcome::DecodeFailed;
    }
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&in, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&in, TRUE);
    JOCTET* read = nullptr;
    if (jpeg_read_icc_profile(&in, &read, &profileLength))
        profile = read;
    in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&in);
    // Freed with the decompressor, however it ends.
    JSAMPARRAY row = (*in.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&in), JPOOL_IMAGE,
                                             in.output_width * JDIMENSION(in.output_components), 1);

    jpeg_create_compress(&out);
    destination.manager.init_destination = startChunk;
    destination.manager.empty_output_buffer = chunkFull;
    destination.manager.term_destination = lastChunk;
    out.dest = &destination.manager;
    out.image_width = in.output_width;
    out.image_height = in.output_height;
    out.input_components = 3;
    out.in_color_space = JCS_RGB;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, quality, TRUE);
    out.density_unit = 1;
    out.X_density = kDotsPerInch;
    out.Y_density = kDotsPerInch;
    compressing = true;
    jpeg_start_compress(&out, TRUE);
    if (profile)
        jpeg_write_icc_profile(&out, profile, profileLength);
    compressing = false;
    while (in.output_scanline < in.output_height) {
        jpeg_read_scanlines(&in, row, 1);
        compressing = true;
        jpeg_write_scanlines(&out, row, 1);
        compressing = false;
        if (destination.failed) {
            compressing = true;
            std::longjmp(error.jump, 1);
        }
    }
    compressing = true;
    jpeg_finish_compress(&out);
    compressing = false;
    jpeg_finish_decompress(&in);
    std::free(profile);
    jpeg_destroy_compress(&out);
    jpeg_destroy_decompress(&in);
    return destination.failed ? Outcome::WriteFailed : Outcome::Written;
}

// Whether the picture comes out of the decoder as it is stored and in colour: a turned or mirrored
// picture, a grey or a CMYK one, takes the ordinary way.
bool streamable(const QByteArray& jpeg)
{
    const ImageHeader header = readImageHeader(jpeg);
    if (header.format != ImageFormat::JPEG || imagedecode::headerFailure(jpeg, QString(), ImageReadLimits()))
        return false;
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead() || reader.transformation() != QImageIOHandler::TransformationNone)
        return false;
    jpeg_decompress_struct in{};
    ErrorJump error{};
    in.err = jumpingErrors(error);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&in);
        return false;
    }
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&in, TRUE);
    const bool colour = in.num_components == 3 && (in.jpeg_color_space == JCS_YCbCr || in.jpeg_color_space == JCS_RGB);
    jpeg_destroy_decompress(&in);
    return colour;
}

} // namespace

std::optional<ImageWriteResult> rewriteJpegFile(const QByteArray& jpeg, const QString& path, double quality)
{
    if (!streamable(jpeg))
        return std::nullopt;
    std::vector<JOCTET> chunk(kOutputChunk);
    const double q = std::isnan(quality) ? 1.0 : std::clamp(quality, 0.0, 1.0);
    bool decodeFailed = false;
    ImageWriteResult written = writeFileThrough(path, [&](QIODevice* device) {
        ImageWriteResult r;
        const Outcome outcome = stream(jpeg, device, int(std::lround(q * 100.0)), chunk.data());
        decodeFailed = outcome == Outcome::DecodeFailed;
        r.ok = outcome == Outcome::Written;
        if (!r.ok)
            r.error = QStringLiteral("The picture could not be encoded.");
        return r;
    });
    if (decodeFailed)
        return std::nullopt;
    return written;
}

} // namespace platform
