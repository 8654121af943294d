#pragma once

#include "platform/ui/HostWidget.h"

class EffectImageView;

// Drops on the main window: files and colours land on the picture's image view, and only there; the
// carrier says whether it takes a drag now (not while the tools are held, in crop or compare mode).
class PictureDropTarget : public platform::HostWidget::DropTarget {
public:
    explicit PictureDropTarget(EffectImageView& imageview) : imageview_(imageview) {}

    bool wantsDrag(const QMimeData& data) override;
    bool canDropAt(platform::Point inWindow) override;
    bool performDrop(const QMimeData& data, platform::Point inWindow) override;

private:
    EffectImageView& imageview_;
};
