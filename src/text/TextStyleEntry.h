#pragma once

#include <QImage>
#include <QString>

// One gallery entry: the style's XML file, whether or not it still exists, and the picture read from
// the icon beside it.
struct TextStyleEntry {
    QString textstyle_path;
    QImage textstyle_icon;
};
