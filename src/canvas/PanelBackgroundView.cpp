#include "canvas/PanelBackgroundView.h"

#include "modal/Utilities.h"
#include "platform/Graphics.h"
#include "platform/ProgramPaths.h"

void PanelBackgroundView::draw(platform::Graphics& g, platform::Rect dirty)
{
    const QImage picture = LoadCGImageAtPath(platform::resourcesPath() + QStringLiteral("/2jiview.png"));
    g.drawImage(dirty, picture);
}
