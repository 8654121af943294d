#pragma once

#include "render/SaveJob.h"

#include <QSize>
#include <QString>

class IMEffectController;

// The copy of the picture that is mailed or uploaded: "Untitled.jpg" in the program's scratch folder,
// rendered at the mail and upload size and written in the format last chosen for saving, whatever its
// name says. Each copy replaces the one before.
class ShareCopy {
public:
    struct Result {
        QString path;  // where the copy is, when it was written
        QString error; // a sentence for the user otherwise
        bool ok() const { return error.isEmpty(); }
    };

    static const QString FileName; // "Untitled.jpg"

    // Takes the picture as it is now, on the main thread: to be rendered at `size` when `customsize` is
    // set (exactly that size unless a border decides), otherwise at its own size.
    ShareCopy(IMEffectController& imec, bool customsize, QSize size, int nFormat, float nQuality);

    // Renders the picture taken and writes it; once. It reads nothing live, so it may run on a worker thread
    // while the user goes on editing; `imec` must outlive it.
    Result write();
    // Removes the copy: the upload that sent it has ended.
    static void remove();

private:
    IMEffectController& imec_;
    SaveJob::Request request_;
};
