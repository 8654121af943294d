/*
 * Converts between a text object's style fields and an ordered list of string key/value pairs,
 * through a single table of entries. Each entry pairs a key with a writer, a reader, and flag bits
 * that say which of the three readers (whole, fill, outline) apply it. writeTextStyleRecord walks
 * the table in order, so a fresh record lists its keys in table order. readTextStyleRecord walks
 * the same table but calls only the entries whose flags match the chosen reader. Colours travel as
 * packed decimal integers, rectangles as four numbers joined by '/', and flags as 1 or 0; numbers
 * read back are made finite, and many are clamped.
 */
#include "render/TextStyleRecord.h"

#include "platform/Numbers.h"
#include "render/TextStyleKeys.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

// A linear search keeps the order in which keys were first set: an existing key is overwritten in
// place, and a new key goes to the end, so a key never appears twice.
void TextStyleRecord::set(const QString& key, const QString& value)
{
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

bool TextStyleRecord::contains(const QString& key) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

// A missing key and a key stored with an empty value both give an empty string; contains tells the
// two apart, as readTextStyleRecord does for imagePath_t.
QString TextStyleRecord::value(const QString& key) const
{
    for (const auto& [k, v] : entries_) {
        if (k == key)
            return v;
    }
    return {};
}

QStringList TextStyleRecord::keys() const
{
    QStringList list;
    for (const auto& e : entries_)
        list.append(e.first);
    return list;
}

namespace {

quint32 packedComponent(double c)
{
    const double t = std::trunc(c * 255.0);
    if (!std::isfinite(t) || std::fabs(t) > 9.0e15)
        return 0;
    return quint32(qint64(t) & 0xff);
}

QString flagText(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

QString floatText(float v)
{
    return platform::formatDouble(v);
}

QString colourText(const TextArtColor& c)
{
    return platform::formatInt(PackedRGBFromColor(c));
}

QString rectText(const platform::Rect& r)
{
    return QStringList{platform::formatDouble(r.origin.x), platform::formatDouble(r.origin.y),
                       platform::formatDouble(r.size.width), platform::formatDouble(r.size.height)}
        .join(QLatin1Char('/'));
}

// A hostile record must not make the renderer allocate or blur without bound.
double finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// A NaN or infinity becomes 0 before the clamp, so with the range 10..400 it ends as 10 and not as
// 0.
float held(const QString& text, float low, float high)
{
    return float(std::clamp(finite(platform::doubleValue(text)), double(low), double(high)));
}

// No clamp here: a scale keeps any finite value, negative values included.
float plainFloat(const QString& text)
{
    return float(finite(platform::floatValue(text)));
}

// R comes from the low byte, G from the next byte and B from the third; the top byte is ignored.
// For example, 65280 (0xFF00) gives the colour (0, 1, 0).
TextArtColor colourValue(const QString& text)
{
    // Unsigned, so a negative number still gives components of 0..255.
    const quint32 v = quint32(platform::intValue(text));
    return TextArtColor::rgb((v & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0);
}

// A missing part reads as 0, and a negative width or height becomes 0. For example, "5/6" gives an
// origin of (5, 6) and an empty size.
platform::Rect rectValue(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    auto part = [&](int i) { return i < parts.size() ? finite(platform::doubleValue(parts[i])) : 0.0; };
    return platform::Rect(part(0), part(1), std::max(0.0, part(2)), std::max(0.0, part(3)));
}

enum Use : unsigned { W = 1, A = 2, I = 4, O = 8 };

struct Entry {
    const char* key;
    unsigned use;
    // When write returns an empty optional, writeTextStyleRecord leaves that key out of the
    // record.
    std::function<std::optional<QString>(const TextStyleFields&)> write;
    std::function<void(const QString&, TextStyleFields&)> read;
};

// In the order records are written.
const std::vector<Entry>& entries()
{
    using F = TextStyleFields;
    using S = const QString&;
    namespace K = TextStyleKey;
    // Built once, on the first call, as a function-local static, then shared by every caller. The
    // order of rows here is the order in which keys are appended to a new record. The rows flagged
    // only W (font name, font size, alignment, typeface) are written but never read back. The
    // ranges given to held are the limits on what the renderer is asked to draw.
    static const std::vector<Entry> table = {
        {K::strTextString, W | A | I, [](const F& f) { return f.textstring; }, [](S s, F& f) { f.textstring = s; }},
        {K::strFontName, W, [](const F& f) { return f.fontname; }, {}},
        {K::nFontSize, W, [](const F& f) { return platform::formatInt(f.nfontsize); }, {}},
        {K::nTextAlignModel, W, [](const F& f) { return platform::formatInt(f.align_t); }, {}},
        {K::TextColor, W | A | I, [](const F& f) { return colourText(f.style.noGradientColor_t); },
         [](S s, F& f) { f.style.noGradientColor_t = colourValue(s); }},
        {K::isTextShadow, W | A | O, [](const F& f) { return flagText(f.style.isShadow_t); },
         [](S s, F& f) { f.style.isShadow_t = platform::flagValue(s); }},
        {K::fTSOX, W | A | O, [](const F& f) { return floatText(f.style.xOffset_t); },
         [](S s, F& f) { f.style.xOffset_t = held(s, -50, 50); }},
        {K::fTSOY, W | A | O, [](const F& f) { return floatText(f.style.yOffset_t); },
         [](S s, F& f) { f.style.yOffset_t = held(s, -50, 50); }},
        {K::fTSBlur, W | A | O, [](const F& f) { return floatText(f.style.blur_t); },
         [](S s, F& f) { f.style.blur_t = held(s, 0, 50); }},
        {K::TextShadowColor, W | A | O, [](const F& f) { return colourText(f.style.shadowColor_t); },
         [](S s, F& f) { f.style.shadowColor_t = colourValue(s); }},
        {K::strTextTypeFace_t, W, [](const F& f) { return f.strtexttypeface_t; }, {}},
        {K::disPlayMode_t, W | A | I, [](const F& f) { return platform::formatInt(f.style.disPlayMode_t); },
         [](S s, F& f) { f.style.disPlayMode_t = platform::intValue(s); }},
        {K::strBoundRect_t, W | A, [](const F& f) { return rectText(f.boundRect_t); },
         [](S s, F& f) { f.boundRect_t = rectValue(s); }},
        {K::isSelected_t, W | A, [](const F& f) { return flagText(f.isSelected_t); },
         [](S s, F& f) { f.isSelected_t = platform::flagValue(s); }},
        {K::colorMode_t, W | A | I, [](const F& f) { return platform::formatInt(f.style.colorMode_t); },
         [](S s, F& f) { f.style.colorMode_t = platform::intValue(s); }},
        {K::tintColor_t, W | A | O, [](const F& f) { return colourText(f.style.tintColor_t); },
         [](S s, F& f) { f.style.tintColor_t = colourValue(s); }},
        {K::isTint_t, W | A | O, [](const F& f) { return flagText(f.style.isTint_t); },
         [](S s, F& f) { f.style.isTint_t = platform::flagValue(s); }},
        {K::isShadowOrGlow_t, W | A | O, [](const F& f) { return flagText(f.style.isShadowOrGlow_t); },
         [](S s, F& f) { f.style.isShadowOrGlow_t = platform::flagValue(s); }},
        {K::isGlow_t, W | A | O, [](const F& f) { return flagText(f.style.isGlow_t); },
         [](S s, F& f) { f.style.isGlow_t = platform::flagValue(s); }},
        {K::glowColor_t, W | A | O, [](const F& f) { return colourText(f.style.glowColor_t); },
         [](S s, F& f) { f.style.glowColor_t = colourValue(s); }},
        {K::glowBlur_t, W | A | O, [](const F& f) { return floatText(f.style.glowBlur_t); },
         [](S s, F& f) { f.style.glowBlur_t = held(s, 0, 50); }},
        {K::glowWidth_t, W | A | O, [](const F& f) { return floatText(f.style.glowWidth_t); },
         [](S s, F& f) { f.style.glowWidth_t = held(s, 0, 5); }},
        {K::selectedIndex_t, W | A | I | O, [](const F& f) { return platform::formatInt(f.selectedIndex_t); },
         [](S s, F& f) { f.selectedIndex_t = platform::intValue(s); }},
        {K::textMode_t, W | A | I | O, [](const F& f) { return flagText(f.style.textMode_t); },
         [](S s, F& f) { f.style.textMode_t = platform::flagValue(s); }},
        {K::isPattern_t, W | A | I, [](const F& f) { return flagText(f.style.isPattern_t); },
         [](S s, F& f) { f.style.isPattern_t = platform::flagValue(s); }},
        {K::isStrech_t, W | A | I, [](const F& f) { return flagText(f.style.isStrech_t); },
         [](S s, F& f) { f.style.isStrech_t = platform::flagValue(s); }},
        {K::fatternSize_t, W | A | I, [](const F& f) { return floatText(f.style.patternSize_t); },
         [](S s, F& f) { f.style.patternSize_t = held(s, 10, 400); }},
        {K::imagePath_t, W | A | I, [](const F& f) { return f.style.imagePath_t; },
         [](S s, F& f) { f.style.imagePath_t = s; }},
        {K::xScale_t, W | A, [](const F& f) { return floatText(f.xScale_t); },
         [](S s, F& f) { f.xScale_t = plainFloat(s); }},
        {K::yScale_t, W | A, [](const F& f) { return floatText(f.yScale_t); },
         [](S s, F& f) { f.yScale_t = plainFloat(s); }},
        {K::xRep_t, W | A, [](const F& f) { return floatText(f.style.xRep_t); },
         [](S s, F& f) { f.style.xRep_t = held(s, 0, 1); }},
        {K::yRep_t, W | A, [](const F& f) { return floatText(f.style.yRep_t); },
         [](S s, F& f) { f.style.yRep_t = held(s, 0, 1); }},
        {K::isStroke_t, W | A | O, [](const F& f) { return flagText(f.style.isStroke_t); },
         [](S s, F& f) { f.style.isStroke_t = platform::flagValue(s); }},
        {K::isFill_t, W | A | I, [](const F& f) { return flagText(f.style.isFill_t); },
         [](S s, F& f) { f.style.isFill_t = platform::flagValue(s); }},
        {K::isLiner_t, W | A | I, [](const F& f) { return flagText(f.style.isLiner_t); },
         [](S s, F& f) { f.style.isLiner_t = platform::flagValue(s); }},
        {K::strokeColor_t, W | A | O, [](const F& f) { return colourText(f.style.strokeColor_t); },
         [](S s, F& f) { f.style.strokeColor_t = colourValue(s); }},
        {K::gradientColor1_t, W | A | I, [](const F& f) { return colourText(f.style.gradientColor1_t); },
         [](S s, F& f) { f.style.gradientColor1_t = colourValue(s); }},
        {K::gradientColor2_t, W | A | I, [](const F& f) { return colourText(f.style.gradientColor2_t); },
         [](S s, F& f) { f.style.gradientColor2_t = colourValue(s); }},
        {K::gradientColor3_t, W | A | I, [](const F& f) { return colourText(f.style.gradientColor3_t); },
         [](S s, F& f) { f.style.gradientColor3_t = colourValue(s); }},
        {K::strokeWidth_t, W | A, [](const F& f) { return floatText(f.style.strokeWidth_t); },
         [](S s, F& f) { f.style.strokeWidth_t = held(s, 0, 20); }},
        {K::isHaveColor3_t, W | A | I, [](const F& f) { return flagText(f.style.isHaveColor3_t); },
         [](S s, F& f) { f.style.isHaveColor3_t = platform::flagValue(s); }},
        {K::gradientColor3Rep_t, W | A | I, [](const F& f) { return floatText(f.style.gradientColor3Rep_t); },
         [](S s, F& f) { f.style.gradientColor3Rep_t = held(s, 0, 1); }},
        {K::linerGradientAngle_t, W | A | I, [](const F& f) { return floatText(f.style.linerGradientAngle_t); },
         [](S s, F& f) { f.style.linerGradientAngle_t = held(s, -360, 360); }},
        {K::textStyleSelectIndex, W | A | I | O,
         [](const F& f) { return platform::formatInt(f.ntextStyleSelectIndex_t); },
         [](S s, F& f) { f.ntextStyleSelectIndex_t = platform::intValue(s); }},
    };
    return table;
}

// Maps a reader to the single flag bit that selects its entries. The result 0 matches no entry,
// and it is returned only for a value outside the enum.
unsigned useOf(TextStyleReader reader)
{
    switch (reader) {
    case TextStyleReader::Whole:
        return A;
    case TextStyleReader::Fill:
        return I;
    case TextStyleReader::Outline:
        return O;
    }
    return 0;
}

} // namespace

// For example, (1, 0.5, 0) packs to 255 + 256 × 127 = 32767. The largest possible sum is 16777215,
// so the result always fits.
quint32 PackedRGBFromColor(const TextArtColor& color)
{
    return packedComponent(color.red()) + 256 * packedComponent(color.green()) + 65536 * packedComponent(color.blue());
}

// A linear scan of the table, so any key without a row, nTextOpacity among them, gives false.
bool isTextStyleKey(const QString& key)
{
    for (const Entry& e : entries()) {
        if (key == QLatin1String(e.key))
            return true;
    }
    return false;
}

// Keys already in the record keep their places and new keys are appended in table order, so
// writing into an empty record gives exactly the table order.
void writeTextStyleRecord(const TextStyleFields& fields, TextStyleRecord& record)
{
    for (const Entry& e : entries()) {
        if (const std::optional<QString> text = e.write(fields))
            record.set(QString::fromLatin1(e.key), *text);
    }
}

// A key selected by the reader but missing from the record still goes through its parser as an
// empty string, and the field is overwritten with what that parser makes of empty text.
void readTextStyleRecord(const TextStyleRecord& record, TextStyleReader reader, TextStyleFields& fields)
{
    const unsigned use = useOf(reader);
    for (const Entry& e : entries()) {
        if (!(e.use & use))
            continue;
        const QString key = QString::fromLatin1(e.key);
        // An absent fill path leaves the object's current path as it is instead of clearing it.
        if (key == QLatin1String(TextStyleKey::imagePath_t) && !record.contains(key))
            continue;
        e.read(record.value(key), fields);
    }
}
