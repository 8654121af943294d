/*
 * Loads the window background picture once when the view wakes, then tiles it over the bounds at
 * every redraw.
 */
#include "canvas/SubWindowView.h"

#include "canvas/ChromeTiling.h"
#include "modal/Utilities.h"
#include "platform/services/ProgramPaths.h"

void SubWindowView::awakeFromNib()
{
    ri_ = LoadCGImageAtPath(platform::resourcesPath() + QStringLiteral("/mainbgpro.png"));
}

void SubWindowView::draw(platform::Graphics& g, platform::Rect)
{
    chrome::drawTiled(g, ri_, bounds().size);
}
