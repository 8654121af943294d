#pragma once

#include "app/ShellEffectControllerLink.h"
#include "controller/IMEffectController.h"
#include "text/TextStyleGalleries.h"

namespace platform {
class View;
}

// The effect controller as the shell reaches it, its text-style galleries included.
class ImecShellLink : public ShellEffectControllerLink {
public:
    ImecShellLink(IMEffectController& imec, TextStyleGalleries* textStyles) : imec_(imec), textStyles_(textStyles) {}

    // The text panel that shows the whole-style gallery.
    void setTmview(platform::View* tmview) { tmview_ = tmview; }

    bool isChanges() const override { return imec_.isChanges(); }
    void setNtextstyletype(int type) override { imec_.setNtextstyletype(type); }
    void upWhenAppLoadFinish() override
    {
        imec_.upWhenAppLoadFinish();
        if (textStyles_)
            textStyles_->upWhenAppLoadFinish(tmview_);
    }

private:
    IMEffectController& imec_;
    TextStyleGalleries* textStyles_;
    platform::View* tmview_ = nullptr;
};
