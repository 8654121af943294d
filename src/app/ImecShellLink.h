#pragma once

#include "app/ShellEffectControllerLink.h"
#include "controller/IMEffectController.h"

// The effect controller as the shell reaches it.
class ImecShellLink : public ShellEffectControllerLink {
public:
    explicit ImecShellLink(IMEffectController& imec) : imec_(imec) {}

    bool isChanges() const override { return imec_.isChanges(); }
    void setNtextstyletype(int type) override { imec_.setNtextstyletype(type); }
    void upWhenAppLoadFinish() override { imec_.upWhenAppLoadFinish(); }

private:
    IMEffectController& imec_;
};
