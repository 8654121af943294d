#pragma once

#include "platform/services/Workspace.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Small fixtures shared by the test programs.
namespace testsupport {

// A folder of its own under the test run's temporary folder, removed with the object.
QString makeTempFolder(QTemporaryDir& dir);

// A w x h opaque picture (Format_ARGB32_Premultiplied) whose four corners have distinct colours
// (top-left red, top-right green, bottom-left blue, bottom-right white) over a grey gradient.
QImage cornerImage(int w, int h);

// A w x h picture (Format_ARGB32_Premultiplied) of one colour.
QImage solidImage(int w, int h, const QColor& colour);

// A w x h opaque colour gradient (red rising to the right, green downwards, blue falling) with the same
// distinct corners as cornerImage: for effects whose result depends on colour, not only on grey.
QImage colourImage(int w, int h);

// A w x h opaque picture of four solid quarters, red top-left, green top-right, blue bottom-left and
// white bottom-right: corners that survive JPEG when the quarters are 16 pixels or more a side.
QImage quarterImage(int w, int h);

// A JPEG file's bytes with an EXIF block saying `orientation` (1 to 8: how the stored picture is to be
// turned and mirrored to stand upright), as cameras write it right after the start marker.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation);

// Small valid pictures whose headers claim width x height: a PNG (checksum mended) and a JPEG (at most
// 65535 a side).
QByteArray pngClaiming(quint32 width, quint32 height);
QByteArray jpegClaiming(int width, int height);

// `image` as a file of `format` ("PNG", "JPEG", ...) would hold it, at the format's default quality
// unless `quality` says otherwise; the encoding must succeed.
QByteArray encoded(const QImage& image, const char* format, int quality = -1);

// Writes `bytes` as the whole file at `path`; the file must open and take every byte.
void writeFile(const QString& path, const QByteArray& bytes);

// A desktop that opens nothing, for the tests that must not start a browser or a file manager.
class NoWorkspace : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

// Collects the system-log lines written while it lives, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    void clear();

private:
    mutable QMutex lock_;
    QStringList lines_;
};

// Where the test run keeps its scratch files (below the temporary XDG_DATA_HOME the test main sets).
QString scratchRoot();

} // namespace testsupport
