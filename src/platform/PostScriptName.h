#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The PostScript name of the font the system resolves `font` to ("DejaVuSans-Bold"), as fontconfig
// reads it from the font file; when it has none, the family without spaces, "-" and the style.
QString postScriptName(const QFont& font);

} // namespace platform
