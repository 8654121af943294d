#pragma once

#include <QImage>
#include <QString>

// The icon `name` from the resources' icons folder, the sharper "name@2x.png" at two pixels a point
// when there is one; null when neither exists.
QImage toolIcon(const QString& name);
