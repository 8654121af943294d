/*
 * Draws the panel background picture into the dirty rectangle, reading the file again at every
 * redraw.
 */
#include "canvas/PanelBackgroundView.h"

#include "modal/Utilities.h"
#include "platform/services/ProgramPaths.h"
#include "platform/ui/Graphics.h"

void PanelBackgroundView::draw(platform::Graphics& g, platform::Rect dirty)
{
    const QImage picture = LoadCGImageAtPath(platform::resourcesPath() + QStringLiteral("/2jiview.png"));
    g.drawImage(dirty, picture);
}
