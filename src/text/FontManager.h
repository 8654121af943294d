#pragma once

#include <QFont>

// The font panel's side of a font change, as a text object asks for it.
class FontManager {
public:
    virtual ~FontManager() = default;
    virtual QFont selectedFont() const = 0;
    // The font the panel's current choice makes of `font`.
    virtual QFont convertFont(const QFont& font) const = 0;
};
