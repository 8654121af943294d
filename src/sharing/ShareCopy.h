#pragma once

#include <QSize>
#include <QString>

class IMEffectController;

// The copy of the picture that is mailed or uploaded: "Untitled.jpg" in the program's scratch folder,
// rendered on the calling thread at the mail and upload size and written in the format last chosen
// for saving, whatever its name says. Each copy replaces the one before.
class ShareCopy {
public:
    struct Result {
        QString path;  // where the copy is, when it was written
        QString error; // a sentence for the user otherwise
        bool ok() const { return error.isEmpty(); }
    };

    static const QString FileName; // "Untitled.jpg"

    // Renders the picture at `size` when `customsize` is set (exactly that size unless a border decides),
    // otherwise at its own size, and writes it.
    static Result write(IMEffectController& imec, bool customsize, QSize size, int nFormat, float nQuality);
    // Removes the copy: the upload that sent it has ended.
    static void remove();
};
