/*
 * Tests how TextStyleFields are written into a string-keyed TextStyleRecord and read back through
 * the Fill, Outline and Whole readers. written() produces the record that writeTextStyleRecord
 * makes from a fresh object. poisoned() gives every one of those keys a different value.
 * changedKeys() reads the poisoned record into fresh fields, writes them again and compares the
 * result with the initial record, which shows exactly which keys a reader applied. Other tests fix
 * the colour packing, which keys survive a write, how malformed values are clamped, and
 * independence from the process locale.
 */
#include "render/TextStyleRecord.h"
#include "render/TextStyleKeys.h"

#include <gtest/gtest.h>

#include <QSet>
#include <clocale>
#include <cmath>

namespace {

// A new object's fields as its record sees them before it is fitted into a frame.
TextStyleFields initialFields()
{
    TextStyleFields f;
    f.textstring = QStringLiteral("Input Your Text");
    f.fontname = QStringLiteral("Arial Black");
    f.nfontsize = 36;
    f.boundRect_t = platform::Rect(0, 0, 220, 80);
    return f;
}

TextStyleRecord written(const TextStyleFields& f)
{
    TextStyleRecord r;
    writeTextStyleRecord(f, r);
    return r;
}

// Every key with a value unlike the initial one (and within the ranges the readers keep).
TextStyleRecord poisoned()
{
    // Built from the initial record, so it holds exactly the keys the writer emits and every
    // reader has something to take.
    const TextStyleRecord initial = written(initialFields());
    TextStyleRecord r;
    for (const QString& key : initial.keys()) {
        const QString v = initial.value(key);
        // Flags swap 0 and 1, text keys get a word, the bound rect gets four slash-separated
        // numbers, decimal values get 0.25 and every other value gets one fixed integer, so each
        // value differs from its initial one.
        if (v == "0" || v == "1")
            r.set(key, v == "0" ? "1" : "0");
        else if (key.startsWith("str") && key != TextStyleKey::strBoundRect_t)
            r.set(key, "poison");
        else if (key == TextStyleKey::strBoundRect_t)
            r.set(key, "1/2/3/4");
        else if (v.contains('.'))
            r.set(key, "0.25");
        else
            r.set(key, "1193046");
    }
    // The writer leaves these two keys out (see WritesTheInitialStyle), so they are added here. A
    // reader that takes imagePath_t then makes the key appear in the rewritten record.
    r.set(TextStyleKey::imagePath_t, "/poison.png");
    r.set(TextStyleKey::nTextOpacity, "55");
    return r;
}

QSet<QString> changedKeys(TextStyleReader reader)
{
    const TextStyleRecord before = written(initialFields());
    TextStyleFields f = initialFields();
    readTextStyleRecord(poisoned(), reader, f);
    const TextStyleRecord after = written(f);
    QSet<QString> changed;
    for (const QString& key : after.keys()) {
        // A key missing from the initial record counts as changed, which is how imagePath_t shows
        // up. Keys that exist only in the initial record are never examined.
        if (!before.contains(key) || before.value(key) != after.value(key))
            changed.insert(key);
    }
    return changed;
}

QSet<QString> keySet(std::initializer_list<const char*> keys)
{
    QSet<QString> s;
    for (const char* k : keys)
        s.insert(QString::fromLatin1(k));
    return s;
}

} // namespace

TEST(TextStyleRecord, WritesTheInitialStyle)
{
    const TextStyleRecord r = written(initialFields());
    // Only a sample of the 43 written keys is listed. Decimals are written with six places, and
    // the bound rect is written as origin and size joined by slashes.
    const std::pair<const char*, const char*> expected[] = {
        {"strTextString", "Input Your Text"},
        {"strFontName", "Arial Black"},
        {"nFontSize", "36"},
        {"nTextAlignModel", "0"},
        {"TextColor", "0"},
        {"isTextShadow", "1"},
        {"fTSOX", "2.000000"},
        {"fTSOY", "-1.000000"},
        {"fTSBlur", "6.000000"},
        {"strokeWidth_t", "2.200000"},
        {"fatternSize_t", "50.000000"},
        {"xRep_t", "0.500000"},
        {"selectedIndex_t", "-1"},
        {"textStyleSelectIndex", "0"},
        {"strTextTypeFace_t", ""},
        {"strokeColor_t", "16777215"},
        {"glowColor_t", "65280"},
        {"tintColor_t", "16711680"},
        {"gradientColor1_t", "255"},
        {"TextShadowColor", "0"},
        {"strBoundRect_t", "0.000000/0.000000/220.000000/80.000000"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(r.value(key), value) << key;
    EXPECT_EQ(r.size(), 43);
    EXPECT_FALSE(r.contains(TextStyleKey::imagePath_t));
    EXPECT_FALSE(r.contains(TextStyleKey::nTextOpacity));
    // The same object always writes its keys in the same order.
    EXPECT_EQ(r.keys(), written(initialFields()).keys());
    EXPECT_EQ(r.keys().first(), "strTextString");
}

TEST(TextStyleRecord, PacksColoursAndReadsThemBackOpaque)
{
    // Channels are truncated, not rounded: 0.999 * 255 = 254.7 gives 254. Red sits in the low
    // byte.
    EXPECT_EQ(PackedRGBFromColor(TextArtColor::rgb(0.999, 0, 0)), 254u);
    // Each channel is 0.5 * 255 = 127.5, truncated to 127, giving 127 + 127*256 + 127*65536 =
    // 8355711. Alpha never enters the packed value.
    EXPECT_EQ(PackedRGBFromColor(TextArtColor::white(0.5)), 8355711u);
    EXPECT_EQ(PackedRGBFromColor(TextArtColor::rgb(1, 1, 1, 0.2)), 16777215u);
    // Out-of-range and non-numbers keep the low 8 bits, or 0, without undefined conversions.
    EXPECT_EQ(PackedRGBFromColor(TextArtColor::rgb(2, -1, NAN)), quint32(510 & 0xff) + 256u * quint32(-255 & 0xff));
    EXPECT_EQ(PackedRGBFromColor(TextArtColor::rgb(1e300, INFINITY, 0)), 0u);

    TextStyleRecord r;
    r.set(TextStyleKey::TextColor, "8355711");
    TextStyleFields f = initialFields();
    f.style.noGradientColor_t = TextArtColor::rgb(0.2, 0.2, 0.2, 0.3);
    readTextStyleRecord(r, TextStyleReader::Whole, f);
    // 8355711 unpacks to 127/255 per channel, and alpha is set to 1, replacing the 0.3 it had
    // before.
    EXPECT_EQ(f.style.noGradientColor_t, TextArtColor::rgb(127 / 255.0, 127 / 255.0, 127 / 255.0, 1));
}

TEST(TextStyleRecord, EachReaderAppliesExactlyItsKeys)
{
    const QSet<QString> fill = keySet(
        {"strTextString", "TextColor", "disPlayMode_t", "colorMode_t", "selectedIndex_t", "textMode_t", "isPattern_t",
         "isStrech_t", "fatternSize_t", "imagePath_t", "isFill_t", "isLiner_t", "gradientColor1_t", "gradientColor2_t",
         "gradientColor3_t", "isHaveColor3_t", "gradientColor3Rep_t", "linerGradientAngle_t", "textStyleSelectIndex"});
    const QSet<QString> outline =
        keySet({"isTextShadow", "fTSOX", "fTSOY", "fTSBlur", "TextShadowColor", "tintColor_t", "isTint_t",
                "isShadowOrGlow_t", "isGlow_t", "glowColor_t", "glowBlur_t", "glowWidth_t", "selectedIndex_t",
                "textMode_t", "isStroke_t", "strokeColor_t", "textStyleSelectIndex"});
    QSet<QString> whole;
    for (const QString& k : written(initialFields()).keys())
        whole.insert(k);
    // Whole applies every written key except the four font and layout ones, plus imagePath_t: 43 +
    // 1 - 4 = 40. selectedIndex_t, textMode_t and textStyleSelectIndex belong to both Fill and
    // Outline.
    whole.insert("imagePath_t");
    for (const char* k : {"strFontName", "nFontSize", "nTextAlignModel", "strTextTypeFace_t"})
        whole.remove(k);

    // These counts catch a duplicated or mistyped name, which would silently shrink the set.
    ASSERT_EQ(fill.size(), 19);
    ASSERT_EQ(outline.size(), 17);
    ASSERT_EQ(whole.size(), 40);
    EXPECT_EQ(changedKeys(TextStyleReader::Fill), fill);
    EXPECT_EQ(changedKeys(TextStyleReader::Outline), outline);
    EXPECT_EQ(changedKeys(TextStyleReader::Whole), whole);
}

TEST(TextStyleRecord, WritingKeepsKeysItDoesNotWrite)
{
    TextStyleRecord r;
    r.set(TextStyleKey::nTextOpacity, "80");
    r.set(TextStyleKey::fTSBlur, "1.000000");
    // The write overwrites fTSBlur because it is one of its keys, and it leaves nTextOpacity in
    // place, so the size is 43 + 1.
    writeTextStyleRecord(initialFields(), r);
    EXPECT_EQ(r.value(TextStyleKey::nTextOpacity), "80");
    EXPECT_EQ(r.value(TextStyleKey::fTSBlur), "6.000000");
    EXPECT_EQ(r.size(), 44);
}

TEST(TextStyleRecord, MalformedValuesReadSafely)
{
    TextStyleRecord r;
    r.set(TextStyleKey::fTSBlur, "1e9");
    r.set(TextStyleKey::glowBlur_t, "nan");
    r.set(TextStyleKey::fTSOX, "-inf");
    r.set(TextStyleKey::fTSOY, "abc");
    r.set(TextStyleKey::glowWidth_t, "99");
    r.set(TextStyleKey::strokeWidth_t, "-3");
    r.set(TextStyleKey::fatternSize_t, "0");
    r.set(TextStyleKey::gradientColor3Rep_t, "7");
    r.set(TextStyleKey::linerGradientAngle_t, "100000");
    r.set(TextStyleKey::TextShadowColor, "-1");
    r.set(TextStyleKey::strBoundRect_t, "5/6");
    r.set(TextStyleKey::xScale_t, "nan");
    r.set(TextStyleKey::isTextShadow, "256");
    TextStyleFields f = initialFields();
    readTextStyleRecord(r, TextStyleReader::Whole, f);
    const TextArtStyle& s = f.style;
    // Each out-of-range value is clamped: blur 1e9 becomes 50, glow width 99 becomes 5, stroke -3
    // becomes 0, pattern size 0 becomes 10, repeat 7 becomes 1 and angle 100000 becomes 360. NaN
    // and text that is not a number read as 0.
    EXPECT_EQ(s.blur_t, 50);
    EXPECT_EQ(s.glowBlur_t, 0);
    EXPECT_TRUE(std::isfinite(s.xOffset_t));
    EXPECT_LE(std::fabs(s.xOffset_t), 50);
    EXPECT_EQ(s.yOffset_t, 0);
    EXPECT_EQ(s.glowWidth_t, 5);
    EXPECT_EQ(s.strokeWidth_t, 0);
    EXPECT_EQ(s.patternSize_t, 10); // the inspector's smallest tile
    EXPECT_EQ(s.gradientColor3Rep_t, 1);
    EXPECT_EQ(s.linerGradientAngle_t, 360);
    // -1 reads back as white, opaque like every colour that is read.
    EXPECT_EQ(s.shadowColor_t, TextArtColor::rgb(1, 1, 1));
    // A rect with only two parts keeps the origin and has a zero size.
    EXPECT_EQ(f.boundRect_t, platform::Rect(5, 6, 0, 0));
    EXPECT_EQ(f.xScale_t, 0);
    EXPECT_FALSE(s.isShadow_t);
    // A missing key reads as its zero value.
    EXPECT_EQ(s.strokeColor_t, TextArtColor::rgb(0, 0, 0));
    EXPECT_FALSE(s.isStroke_t);
    EXPECT_EQ(f.textstring, "");
}

TEST(TextStyleRecord, NumbersIgnoreTheProcessLocale)
{
    // This locale uses a comma as the decimal separator, so any locale-dependent formatting or
    // parsing would show up here.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    const TextStyleRecord r = written(initialFields());
    TextStyleFields f = initialFields();
    readTextStyleRecord(r, TextStyleReader::Whole, f);
    // The locale is reset before the expectations run, so a failing check never leaves the rest of
    // the process in the comma locale.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(r.value(TextStyleKey::strokeWidth_t), "2.200000");
    EXPECT_FLOAT_EQ(f.style.strokeWidth_t, 2.2f);
}
