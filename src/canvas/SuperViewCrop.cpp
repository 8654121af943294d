#include "canvas/SuperView.h"

#include "canvas/CanvasTool.h"
#include "platform/ui/Button.h"

// What crop mode needs of the canvas beyond its documented fields.

void SuperView::setToolsEnabledForCrop(bool enabled)
{
    for (const Tool& tool : tools()) {
        if (tool.button)
            tool.button->setEnabled(enabled && tool.available);
    }
    for (int state = 2; state <= 5; ++state) {
        if (platform::Button* button = panelButton(state))
            button->setEnabled(enabled && panels != nullptr);
    }
    setEditMenuActions(enabled);
}
