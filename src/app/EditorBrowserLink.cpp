#include "app/EditorBrowserLink.h"

#include "controller/ExportWindowController.h"
#include "effects/EffectCarriedView.h"

#include <QBuffer>
#include <QImageReader>

void EditorBrowserLink::reloadImageFinish()
{
    ImecBrowserLink::reloadImageFinish();
    // The size of the file as loaded: the full-size render starts from its bytes.
    QByteArray bytes = carrier_.imagedata();
    QBuffer buffer(&bytes);
    const QSize size = QImageReader(&buffer).size();
    if (size.isValid())
        exporter_.upSizeForOutput(size);
}
