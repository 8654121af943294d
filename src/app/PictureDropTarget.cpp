/*
 * Accepts drags on the main window only when they carry a colour or files, the image view's
 * carrier takes drops, and the point lies inside the visible image view.
 */
#include "app/PictureDropTarget.h"

#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"

bool PictureDropTarget::wantsDrag(const QMimeData& data)
{
    const DraggingInfo info = DraggingInfo::fromMimeData(data);
    if (!info.hasColor && !info.hasFilenames)
        return false;
    const EffectCarriedView* carrier = imageview_.scview();
    return carrier && carrier->takesDrops();
}

bool PictureDropTarget::canDropAt(platform::Point inWindow)
{
    if (!imageview_.window() || imageview_.isHiddenOrHasHiddenAncestor())
        return false;
    // Passing nullptr converts the view's bounds into window coordinates.
    return platform::pointInRect(inWindow, imageview_.convertRectTo(imageview_.bounds(), nullptr));
}

bool PictureDropTarget::performDrop(const QMimeData& data, platform::Point inWindow)
{
    // The location is checked again at drop time before the data goes to the image view.
    return canDropAt(inWindow) && imageview_.performDragOperation(DraggingInfo::fromMimeData(data));
}
