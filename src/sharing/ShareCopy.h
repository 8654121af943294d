#pragma once

#include "render/SaveJob.h"

#include <QSize>
#include <QString>

class IMEffectController;
class TextureCache;

// One copy of the picture that is mailed or uploaded: "Untitled" with its format's extension, in a
// folder of its own in the program's scratch folder, rendered at the mail and upload size and written
// in the format last chosen for saving. Each copy is its request's alone: no other mail or upload
// replaces or removes it.
class ShareCopy {
public:
    struct Result {
        QString path;  // where the copy is, when it was written
        QString error; // a sentence for the user otherwise
        bool ok() const { return error.isEmpty(); }
    };

    // "Untitled.jpg", "Untitled.tiff" or "Untitled.png": the name says what the bytes are.
    static QString fileName(int nFormat);

    // Takes the picture as it is now, on the main thread: to be rendered at `size` when `customsize` is
    // set (exactly that size unless a border decides), otherwise at its own size.
    ShareCopy(IMEffectController& imec, bool customsize, QSize size, int nFormat, float nQuality);

    // Renders the picture taken and writes it; once. It reads nothing live, so it may run on a worker thread
    // while the user goes on editing; the effect controller's textures must outlive it.
    Result write();
    // Removes the copy at `path` with its folder: the upload that sent it has ended.
    static void remove(const QString& path);

private:
    TextureCache& cache_;
    SaveJob::Request request_;
};
