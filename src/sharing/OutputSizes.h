#pragma once

#include "platform/Geometry.h"

#include <QSize>

// One pair of output-size fields: the size it shows, the last size it accepted through the aspect
// lock, and its choice between the original size and a custom one.
struct OutputSizePair {
    platform::Size shown;
    platform::Size recorded;
    bool custom = false;
};

// The export sheet's sizes as values: the picture's own size and the disk and the mail-and-upload
// pairs. The size fields display these; nothing reads a size back from a field's text.
class OutputSizes {
public:
    platform::Size original;
    OutputSizePair disk;
    OutputSizePair mail;

    // A new original size after a load, a crop or a turn: both pairs record and show it.
    void reset(platform::Size size);
    // A user's edit of one field to `v`: the partner follows the original proportion and the pair
    // records the result (true), or both fields snap back to the original size and the record stays.
    bool edit(OutputSizePair& pair, bool editedWidth, int v);
    // The pair's choice: custom shows the recorded size when both its sides are non-zero, otherwise
    // the original size; original shows the original size.
    void choose(OutputSizePair& pair, bool custom);
    // Whether an export through the pair uses its custom size: the custom choice with both shown
    // sides non-zero.
    bool isCustom(const OutputSizePair& pair) const;
    // The size an export through the pair writes: its shown size when custom, otherwise the original.
    QSize outputSize(const OutputSizePair& pair) const;
};
