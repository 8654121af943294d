#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace platform {

// The PostScript name of the font the system resolves `font` to ("DejaVuSans-Bold"), read from its
// naming table; when the table has none, the family without spaces, "-" and the style.
QString postScriptName(const QFont& font);

// Name 6 of an OpenType "name" table, or empty when the table holds none or is damaged.
QString postScriptNameFromTable(const QByteArray& nameTable);

} // namespace platform
