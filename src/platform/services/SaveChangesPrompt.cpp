/*
 * Builds the save-changes alert with Save, Don't Save and Cancel buttons and runs it through the
 * given presenters, returning the presenters' answer unchanged.
 */
#include "platform/services/SaveChangesPrompt.h"

#include "platform/services/Presenters.h"

namespace platform {

AlertSpec saveChangesAlert()
{
    AlertSpec spec;
    spec.message = QStringLiteral("Would you like to save the changes made to the image?");
    spec.defaultButton = QStringLiteral("Save");
    spec.alternateButton = QStringLiteral("Don't Save");
    spec.otherButton = QStringLiteral("Cancel");
    spec.informativeText = QStringLiteral("Your changes will be lost if you don't save them.");
    return spec;
}

int runSaveChangesPrompt(Presenters& presenters)
{
    return presenters.runAlert(saveChangesAlert());
}

} // namespace platform
