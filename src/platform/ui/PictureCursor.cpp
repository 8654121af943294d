#include "platform/ui/PictureCursor.h"

#include "platform/services/ProgramPaths.h"

#include <QGuiApplication>
#include <QImage>

namespace platform {

Cursor centredPictureCursor(const QString& name)
{
    const QString base = joinPath(resourcesPath(), QStringLiteral("cursors/") + name);
    const bool sharp = qGuiApp && qGuiApp->devicePixelRatio() > 1.5;
    QImage picture(base + (sharp ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    if (sharp)
        picture.setDevicePixelRatio(2);
    // The hot spot counts points from the top-left corner, whatever the picture's pixel ratio.
    return Cursor::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), {5, 5}, name);
}

} // namespace platform
