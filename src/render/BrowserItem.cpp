/*
 * Key lookup and identity comparison for browser cells and for lists of them.
 */
#include "render/BrowserItem.h"

#include <algorithm>

QVariant BrowserItem::value(const QString& key) const
{
    if (key == browserkey::browse_image)
        return browse_image;
    if (key == browserkey::browse_name)
        return browse_name;
    if (key == browserkey::browse_index)
        return browse_index;
    if (key == browserkey::xmlkind)
        return xmlkind;
    return {};
}

bool BrowserItem::sameAs(const BrowserItem& other) const
{
    // cacheKey matches only for the same image data, so two cells whose equal pixels were decoded
    // separately compare unequal.
    return browse_name == other.browse_name && browse_index == other.browse_index && xmlkind == other.xmlkind &&
           browse_image.cacheKey() == other.browse_image.cacheKey();
}

bool sameItems(const BrowserItems& a, const BrowserItems& b)
{
    // The four-iterator form also returns false when the lists differ in length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BrowserItem& x, const BrowserItem& y) { return x.sameAs(y); });
}
