#pragma once

// What the shell asks of the effect controller. The effect controller's own issue implements it (or
// the builder adapts it); until then the shell runs without one, with no unsaved changes.
class ShellEffectControllerLink {
public:
    virtual ~ShellEffectControllerLink() = default;
    virtual bool isChanges() const = 0;
    virtual void setNtextstyletype(int type) = 0;
    virtual void upWhenAppLoadFinish() = 0;
};
