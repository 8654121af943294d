#include "canvas/CropCursor.h"

#include "platform/ProgramPaths.h"

#include <QGuiApplication>
#include <QImage>

platform::Cursor cropCursor(const QString& tag)
{
    if (tag == QLatin1String("openHand"))
        return platform::Cursor::openHand();
    if (tag == QLatin1String("closedHand"))
        return platform::Cursor::closedHand();
    if (tag.isEmpty() || tag == QLatin1String("arrow"))
        return platform::Cursor::arrow();
    const QString base = platform::joinPath(platform::resourcesPath(), QStringLiteral("cursors/") + tag);
    const bool sharp = qGuiApp && qGuiApp->devicePixelRatio() > 1.5;
    QImage picture(base + (sharp ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    if (sharp)
        picture.setDevicePixelRatio(2);
    // The hot spot counts points from the top-left corner, whatever the picture's pixel ratio.
    return platform::Cursor::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), {5, 5}, tag);
}
