#pragma once

#include "platform/ui/View.h"

// The background of an option panel: "/2jiview.png" from the resources stretched over the view. The
// picture is read at every redraw; a missing one leaves the panel blank.
class PanelBackgroundView : public platform::View {
public:
    using View::View;

    void draw(platform::Graphics& g, platform::Rect dirty) override;
};
