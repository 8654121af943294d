#pragma once

#include "app/ShellEffectControllerLink.h"
#include "controller/IMEffectController.h"

// The effect controller as the shell reaches it. The text style type and the launch update belong to
// the controller's text half, which is not part of the program yet: until it is, they change nothing.
class ImecShellLink : public ShellEffectControllerLink {
public:
    explicit ImecShellLink(IMEffectController& imec) : imec_(imec) {}

    bool isChanges() const override { return imec_.isChanges(); }
    void setNtextstyletype(int) override {}
    void upWhenAppLoadFinish() override {}

private:
    IMEffectController& imec_;
};
