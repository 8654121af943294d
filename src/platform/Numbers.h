#pragma once

#include <QString>

// Locale-free number reading and writing. Files and the image library always see C-locale numbers,
// whatever decimal separator the user's locale has.
namespace platform {

// Leading whitespace, an optional sign, the longest numeric prefix; the rest is ignored and no number
// gives 0. Integers saturate to the int32 range ("3.7" -> 3, " -2x" -> -2, "1e3" -> 1).
int intValue(const QString& text);
qint64 longLongValue(const QString& text);
double doubleValue(const QString& text);
float floatValue(const QString& text);

// A YES/NO flag stored as a number: the integer taken to one byte, so "256" is NO.
bool flagValue(const QString& text);

// "%f" in the C locale (six decimals), and "%d".
QString formatDouble(double value, int decimals = 6);
QString formatInt(qint64 value);

// The shortest C-locale text that reads back as the same value ("0.5", "1e+20").
QString formatShortest(double value);

} // namespace platform
