/*
 * Keeps the disk and mail pairs against the picture's original size. A rejected edit changes only
 * what is shown, so the recorded size survives for a later custom choice.
 */
#include "sharing/OutputSizes.h"

#include "sharing/ExportWindowControllerAspectLock.h"

#include <cmath>

namespace {
QSize truncated(platform::Size size)
{
    // Sides are truncated toward zero, so a side of 0.4 counts as 0. isCustom then falls back to
    // the original size.
    return {int(std::trunc(size.width)), int(std::trunc(size.height))};
}
} // namespace

void OutputSizes::reset(platform::Size size)
{
    original = size;
    for (OutputSizePair* pair : {&disk, &mail})
        pair->shown = pair->recorded = size;
}

bool OutputSizes::edit(OutputSizePair& pair, bool editedWidth, int v)
{
    const double originalEdited = editedWidth ? original.width : original.height;
    const double originalPartner = editedWidth ? original.height : original.width;
    const std::optional<int> partner = exportsize::lockedPartner(originalEdited, originalPartner, v);
    if (!partner) {
        pair.shown = original;
        return false;
    }
    pair.recorded =
        editedWidth ? platform::Size{double(v), double(*partner)} : platform::Size{double(*partner), double(v)};
    pair.shown = pair.recorded;
    return true;
}

void OutputSizes::choose(OutputSizePair& pair, bool custom)
{
    pair.custom = custom;
    // A recorded side is zero only when the original had one, for example 0 × 600. Choosing custom
    // then shows the original instead.
    const bool haveRecorded = pair.recorded.width != 0 && pair.recorded.height != 0;
    pair.shown = custom && haveRecorded ? pair.recorded : original;
}

bool OutputSizes::isCustom(const OutputSizePair& pair) const
{
    const QSize shown = truncated(pair.shown);
    return pair.custom && shown.width() != 0 && shown.height() != 0;
}

QSize OutputSizes::outputSize(const OutputSizePair& pair) const
{
    return truncated(isCustom(pair) ? pair.shown : original);
}
