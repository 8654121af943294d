/*
 * Every key a text-style record can hold, kept in one place so the record table, style files and
 * edit snapshots spell each key the same way. Each string is compared byte for byte with keys
 * already stored in files and snapshots, so changing a spelling stops those stored values from
 * being found. The record code turns each constant into a QString with fromLatin1.
 */
#pragma once

// The keys of a text-style record, as style files and edit snapshots store them.
namespace TextStyleKey {

inline constexpr char strTextString[] = "strTextString";
inline constexpr char strFontName[] = "strFontName";
inline constexpr char nFontSize[] = "nFontSize";
inline constexpr char nTextAlignModel[] = "nTextAlignModel";
// Colours under this and the other colour keys are stored as one decimal integer, R + 256 G +
// 65536 B with each component in 0..255.
inline constexpr char TextColor[] = "TextColor";
// This key has no row in the record table, so isTextStyleKey rejects it and writeTextStyleRecord
// never stores it.
inline constexpr char nTextOpacity[] = "nTextOpacity"; // carried by some style files; never applied
inline constexpr char isTextShadow[] = "isTextShadow";
inline constexpr char fTSOX[] = "fTSOX";
inline constexpr char fTSOY[] = "fTSOY";
inline constexpr char fTSBlur[] = "fTSBlur";
inline constexpr char TextShadowColor[] = "TextShadowColor";
inline constexpr char strTextTypeFace_t[] = "strTextTypeFace_t";
inline constexpr char disPlayMode_t[] = "disPlayMode_t";
// Stored as x, y, width and height joined by '/', for example "10/20/300/40".
inline constexpr char strBoundRect_t[] = "strBoundRect_t";
inline constexpr char isSelected_t[] = "isSelected_t";
inline constexpr char colorMode_t[] = "colorMode_t";
inline constexpr char tintColor_t[] = "tintColor_t";
inline constexpr char isTint_t[] = "isTint_t";
inline constexpr char isShadowOrGlow_t[] = "isShadowOrGlow_t";
inline constexpr char isGlow_t[] = "isGlow_t";
inline constexpr char glowColor_t[] = "glowColor_t";
inline constexpr char glowBlur_t[] = "glowBlur_t";
inline constexpr char glowWidth_t[] = "glowWidth_t";
inline constexpr char selectedIndex_t[] = "selectedIndex_t";
inline constexpr char textMode_t[] = "textMode_t";
inline constexpr char isPattern_t[] = "isPattern_t";
inline constexpr char isStrech_t[] = "isStrech_t";
inline constexpr char fatternSize_t[] = "fatternSize_t";
// The one key that readTextStyleRecord skips when it is missing, so a record without it leaves the
// object's current fill path as it is.
inline constexpr char imagePath_t[] = "imagePath_t";
inline constexpr char xScale_t[] = "xScale_t";
inline constexpr char yScale_t[] = "yScale_t";
inline constexpr char xRep_t[] = "xRep_t";
inline constexpr char yRep_t[] = "yRep_t";
inline constexpr char isStroke_t[] = "isStroke_t";
inline constexpr char isFill_t[] = "isFill_t";
inline constexpr char isLiner_t[] = "isLiner_t";
inline constexpr char strokeColor_t[] = "strokeColor_t";
inline constexpr char gradientColor1_t[] = "gradientColor1_t";
inline constexpr char gradientColor2_t[] = "gradientColor2_t";
inline constexpr char gradientColor3_t[] = "gradientColor3_t";
inline constexpr char strokeWidth_t[] = "strokeWidth_t";
inline constexpr char isHaveColor3_t[] = "isHaveColor3_t";
inline constexpr char gradientColor3Rep_t[] = "gradientColor3Rep_t";
inline constexpr char linerGradientAngle_t[] = "linerGradientAngle_t";
// Its row in the record table carries all four use flags, so each of the three readers applies it.
inline constexpr char textStyleSelectIndex[] = "textStyleSelectIndex";

} // namespace TextStyleKey
