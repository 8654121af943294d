/*
 * Wraps each blocking dialog in a ModalScope held for the whole call, so the subclass's protected
 * virtual runs while timers wait, and its answer is returned unchanged.
 */
#include "platform/services/Presenters.h"

#include "platform/ui/ModalScope.h"

namespace platform {

int Presenters::runAlert(const AlertSpec& spec)
{
    ModalScope modal;
    return alert(spec);
}

QStringList Presenters::runOpenPanel(const OpenPanelSpec& spec)
{
    ModalScope modal;
    return openPanel(spec);
}

QString Presenters::runSavePanel(const SavePanelSpec& spec)
{
    ModalScope modal;
    return savePanel(spec);
}

QString Presenters::runFolderPanel(const FolderPanelSpec& spec)
{
    ModalScope modal;
    return folderPanel(spec);
}

void Presenters::runAbout(const AboutSpec& spec)
{
    ModalScope modal;
    about(spec);
}

} // namespace platform
