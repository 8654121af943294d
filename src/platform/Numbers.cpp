/*
 * Reads and writes numbers without the process locale. Reading first drops leading whitespace and
 * a lone '+'. Integers then go through from_chars, which stops at the first non-digit, and
 * floating values go through strtod_l under a C locale made once. The narrower readers clamp the
 * results of the wider ones. Writers use to_chars and fall back to QString::number when it fails.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {
namespace {

// The text after leading whitespace and an optional '+' (which from_chars refuses).
std::string numericText(const QString& text)
{
    std::string s = text.toStdString();
    size_t i = 0;
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    // A '+' is skipped only before something other than '-': "+5" becomes "5", but "+-5" and a
    // lone "+" keep it, so they read as 0.
    if (i < s.size() && s[i] == '+' && i + 1 < s.size() && s[i + 1] != '-')
        ++i;
    return s.substr(i);
}

} // namespace

qint64 longLongValue(const QString& text)
{
    const std::string s = numericText(text);
    // Read as a floating prefix first would turn "1e3" into 1000; integers stop at the first non-digit.
    long long value = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // With too many digits, from_chars reports out of range, and the sign picks the end:
    // "-99999999999999999999" gives the qint64 minimum.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = !s.empty() && s[0] == '-';
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    // No digits at all ("", "-", "abc") gives 0.
    if (ec != std::errc())
        return 0;
    (void)ptr;
    return value;
}

int intValue(const QString& text)
{
    const qint64 v = longLongValue(text);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double doubleValue(const QString& text)
{
    // strtod under a private C locale: the process locale may use a decimal comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string s = numericText(text);
    return strtod_l(s.c_str(), nullptr, cLocale);
}

float floatValue(const QString& text)
{
    const double v = doubleValue(text);
    if (std::isnan(v))
        return std::numeric_limits<float>::quiet_NaN();
    // Doubles beyond float range become infinities instead of going through an out-of-range
    // conversion.
    if (v > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (v < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

bool flagValue(const QString& text)
{
    // Keeps only the low byte of the saturated integer: "256" gives 0 (NO), "257" gives 1, and
    // "99999999999" saturates to INT_MAX, whose low byte is nonzero, so YES.
    return static_cast<signed char>(intValue(text)) != 0;
}

QString formatDouble(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The largest double has 309 digits before the point, so this buffer holds it with dozens of
    // decimals. When the decimals push past the buffer, to_chars reports an error and
    // QString::number does the work.
    char buffer[400];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buffer, static_cast<int>(ptr - buffer));
}

QString formatInt(qint64 value)
{
    return QString::number(value);
}

QString formatShortest(double value)
{
    char buffer[64];
    // Shortest form that reads back as the same value. On the rare overflow, fixed six-decimal
    // text is used instead.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return formatDouble(value);
    return QString::fromLatin1(buffer, static_cast<int>(ptr - buffer));
}

} // namespace platform
