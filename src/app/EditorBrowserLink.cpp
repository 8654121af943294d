#include "app/EditorBrowserLink.h"

#include "controller/ExportWindowController.h"
#include "effects/EffectCarriedView.h"
#include "platform/ImageIO.h"

void EditorBrowserLink::reloadImageFinish()
{
    ImecBrowserLink::reloadImageFinish();
    // The upright size of the file as loaded: the full-size render starts from its bytes.
    const QSize size = platform::readImageDataSize(carrier_.imagedata());
    if (size.isValid())
        exporter_.upSizeForOutput(size);
}
