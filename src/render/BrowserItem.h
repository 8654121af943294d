#pragma once

#include "render/BrowserItemKeys.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <vector>

// One cell of the effect browser: its thumbnail, the name by which the selection finds the catalogue
// entry, its index in the catalogue and its category. Plain data, so the preview thread builds lists
// of them without touching a view.
struct BrowserItem {
    QImage browse_image;
    QString browse_name;
    QString browse_index;
    QString xmlkind;

    // The record by its key; an invalid variant for an unknown key.
    QVariant value(const QString& key) const;
    bool hasImageAndName() const { return !browse_image.isNull() && !browse_name.isEmpty(); }

    // The same cell: equal texts and the very same picture object (pixels are not compared).
    bool sameAs(const BrowserItem& other) const;
};

using BrowserItems = std::vector<BrowserItem>;

bool sameItems(const BrowserItems& a, const BrowserItems& b);
