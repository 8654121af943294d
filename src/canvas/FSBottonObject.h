#pragma once

#include "canvas/FSBotton.h"

#include <memory>

// Owner of the button made from the "FSBotton" interface.
class FSBottonObject {
public:
    // Makes the button at `frame` and connects `fsbtn` to it; a second load replaces the first button.
    void loadFromNib(const platform::Rect& frame);

    FSBotton* fsbtn() const { return fsbtn_.get(); }

private:
    std::unique_ptr<FSBotton> fsbtn_;
};
