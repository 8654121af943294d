/*
 * Parses a leading integer from a size field, skipping whitespace, reading an optional sign and
 * saturating instead of overflowing. It also computes the partner side that keeps the original
 * aspect ratio.
 */
#include "sharing/ExportWindowControllerAspectLock.h"

#include <climits>
#include <cmath>

namespace exportsize {

int intValue(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Stops at the first overflow: "99999999999" gives INT_MAX, and with a leading minus it
        // gives INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

std::optional<int> lockedPartner(double originalEdited, double originalPartner, int v)
{
    // The negated tests also reject NaN originals.
    if (v < kMinSide || v > kMaxSide || !(originalEdited > 0) || !(originalPartner >= 0))
        return std::nullopt;
    // An original of 4000x3000 with 800 typed for the width gives trunc(3000 x 800 / 4000) = 600.
    const double partner = std::trunc(originalPartner * v / originalEdited);
    if (partner > kMaxSide)
        return std::nullopt;
    return int(partner);
}

} // namespace exportsize
