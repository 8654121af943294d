/*
 * Holds each category list as a function-local static that is built on its first call and returned
 * by reference, so repeated calls hand out the same list in menu order.
 */
#include "render/EffectKinds.h"

namespace effectkinds {

const QStringList& effectKinds()
{
    static const QStringList kinds{"Basic",      "Sketch", "Vintage",       "Colour",  "Black & White",
                                   "Toy Camera", "HDR",    "Cross Process", "Artistic"};
    return kinds;
}

const QStringList& lightKinds()
{
    static const QStringList kinds{"Light Leak", "Bokeh", "Sun Flare", "Dust", "Film Burn", "Texture"};
    return kinds;
}

const QStringList& borderKinds()
{
    static const QStringList kinds{"Simple", "Film", "Instant", "Wood", "Paper", "Stamp"};
    return kinds;
}

} // namespace effectkinds
