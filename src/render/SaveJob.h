#pragma once

#include "platform/io/ImageIO.h"
#include "render/RenderSnapshot.h"

#include <QString>

class TextureCache;

// The file formats a save offers (`nFormat`), in the format menu's order.
namespace imageformat {
inline constexpr int jpeg = 0;
inline constexpr int tiff = 1;
inline constexpr int png = 2;
} // namespace imageformat

// One save to disk as the save thread runs it: the full-size render from a snapshot taken on the
// main thread, brought to the output size, then written. It reads nothing live, so the user may go on
// editing while it runs; every failure (a size beyond the limits, a failed render, no memory, a failed
// write) ends in a result with a sentence for the user, never in an abort.
class SaveJob {
public:
    struct Request {
        // With `snapshot.customsize` the file has `snapshot.size` unless a border decides; without it
        // the picture's own size.
        RenderSnapshot snapshot;
        QString path;
        int nFormat = 0;
        float nQuality = 0.9f;
    };

    // `cache` gives the render its textures; it is safe on any thread.
    SaveJob(TextureCache& cache, Request request);

    // The body of the save thread.
    void run();
    // Valid once run has returned.
    const platform::ImageWriteResult& result() const { return result_; }

    // The extension a save panel requires for a format: "jpg", "tiff", "png".
    static QString requiredFileType(int nFormat);
    // Writes a picture in the chosen format with no metadata: no text keys, 72 dots per inch.
    static platform::ImageWriteResult saveImage3(const QImage& picture, const QString& path, int nFormat,
                                                 float nQuality);

private:
    platform::ImageWriteResult renderAndWrite();

    TextureCache& cache_;
    Request request_;
    platform::ImageWriteResult result_;
};
