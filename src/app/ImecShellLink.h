#pragma once

#include "app/ShellEffectControllerLink.h"
#include "controller/IMEffectController.h"
#include "text/TextStyleGalleries.h"

namespace platform {
class View;
}

// The effect controller as the shell reaches it; the text-style kind and the galleries' launch belong
// to its text-style half.
class ImecShellLink : public ShellEffectControllerLink {
public:
    ImecShellLink(IMEffectController& imec, TextStyleGalleries* textStyles) : imec_(imec), textStyles_(textStyles) {}

    // The text panel that shows the All gallery.
    void setTmview(platform::View* tmview) { tmview_ = tmview; }

    bool isChanges() const override { return imec_.isChanges(); }
    void setNtextstyletype(int type) override
    {
        if (textStyles_)
            textStyles_->setNtextstyletype(type);
    }
    void upWhenAppLoadFinish() override
    {
        if (textStyles_)
            textStyles_->upWhenAppLoadFinish(tmview_);
    }

private:
    IMEffectController& imec_;
    TextStyleGalleries* textStyles_;
    platform::View* tmview_ = nullptr;
};
