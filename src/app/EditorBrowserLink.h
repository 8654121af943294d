#pragma once

#include "canvas/ImecBrowserLink.h"

class EffectCarriedView;
class ExportWindowController;

// The browser as the canvas drives it, through the effect controller. Once a new picture is shown it
// also hands the export controller the picture's output size, which the crop feature does when it is
// part of the program: without a size, every save would fail.
class EditorBrowserLink : public ImecBrowserLink {
public:
    EditorBrowserLink(IMEffectController& imec, const EffectCarriedView& carrier, ExportWindowController& exporter)
        : ImecBrowserLink(imec), carrier_(carrier), exporter_(exporter)
    {}

    void reloadImageFinish() override;

private:
    const EffectCarriedView& carrier_;
    ExportWindowController& exporter_;
};
