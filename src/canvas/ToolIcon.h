#pragma once

#include <QImage>
#include <QString>

// The icon "icons/<name>" among the resources: the sharper "@2x" picture at two pixels a point when
// the resources have one, else the plain one.
QImage toolIcon(const QString& name);
