#include "canvas/SuperView.h"

#include "canvas/CanvasTool.h"
#include "platform/Button.h"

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

void SuperView::mouseMoved(const platform::Event& event)
{
    if (activeTool_ && activeTool_->mouseMoved(event))
        return;
    View::mouseMoved(event);
}
