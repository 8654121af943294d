/*
 * Loads a resource icon, preferring the @2x file marked at two pixels per point, and converts
 * either one to premultiplied ARGB.
 */
#include "canvas/ToolIcon.h"

#include "platform/services/ProgramPaths.h"

QImage toolIcon(const QString& name)
{
    const QString base = platform::joinPath(platform::resourcesPath(), QStringLiteral("icons/") + name);
    QImage sharp(base + QStringLiteral("@2x.png"));
    // A missing @2x file gives a null image, which selects the plain file.
    if (!sharp.isNull()) {
        sharp.setDevicePixelRatio(2);
        return sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
