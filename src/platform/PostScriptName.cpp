/*
 * Finds the PostScript name of the face a QFont resolves to. QFontInfo's family, style, weight and
 * slant become a fontconfig pattern, which gets the same substitutions as any font query before
 * the best match is read. Patterns are held by unique_ptr, so every return destroys them. When
 * fontconfig gives no name, one is built from family and style.
 */
#include "platform/PostScriptName.h"

#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Asks fontconfig for the face Qt resolved: Qt matches through fontconfig too, so family, style, weight
// and slant find the same file.
QString fontconfigName(const QFontInfo& info)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(info.family().toUtf8().constData()));
    if (!info.styleName().isEmpty())
        FcPatternAddString(pattern.get(), FC_STYLE,
                           reinterpret_cast<const FcChar8*>(info.styleName().toUtf8().constData()));
    // Converts the OpenType-scale weight to fontconfig's own weight scale.
    FcPatternAddDouble(pattern.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(info.weight()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, info.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Config and default substitution both run before matching, as for any font query, with
    // nullptr meaning the current configuration.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* name = nullptr;
    // name points into match's storage, so it is turned into a QString before match is destroyed
    // on return.
    if (!match || FcPatternGetString(match.get(), FC_POSTSCRIPT_NAME, 0, &name) != FcResultMatch || !name)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

} // namespace

QString postScriptName(const QFont& font)
{
    const QFontInfo info(font);
    const QString name = fontconfigName(info);
    if (!name.isEmpty())
        return name;
    // For example, "DejaVu Sans" with style "Bold Oblique" gives "DejaVuSans-BoldOblique". With no
    // style name it gives "DejaVuSans-Regular".
    QString family = info.family();
    family.remove(QLatin1Char(' '));
    const QString style = info.styleName().isEmpty() ? QStringLiteral("Regular") : info.styleName();
    return family + QLatin1Char('-') + QString(style).remove(QLatin1Char(' '));
}

} // namespace platform
