#pragma once

#include "render/AdjustmentArguments.h"

// The three copies of the adjustment values and how they pass between each other: the defaults, the
// working values that every render reads and the panels write live, and the committed values that a
// panel's Cancel returns to.
struct AdjustmentState {
    // The defaults.
    AdjustmentArguments dicdefargument;
    // The working values ("new argument").
    AdjustmentArguments dicnewargument = dicdefargument;
    // The committed values ("new OK argument").
    AdjustmentArguments dicnewokargument = dicnewargument;

    // A panel's OK: committed := working.
    void commit() { dicnewokargument = dicnewargument; }
    // A panel's Cancel: working := committed.
    void cancel() { dicnewargument = dicnewokargument; }
    // The adjustment panel's reset: the six slider values return to their defaults while the vignette
    // and tilt-shift settings in force stay (they become the defaults' too); committed := working.
    void reset();
    // A new display size's vignette radius, written into the working and the committed copy.
    void setVignetteRadius(double radius);
};
