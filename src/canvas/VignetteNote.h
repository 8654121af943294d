#pragma once

// The vignette radius in both copies and its slider's range, as a mode that shows the picture at
// another size notes them on entry, to put them back when it is left without a change.
struct VignetteNote {
    double working = 0;
    double committed = 0;
    double minValue = 0;
    double maxValue = 0;
    double value = 0;
};
