#include "platform/PostScriptName.h"

#include <QFontInfo>
#include <QRawFont>

namespace platform {

namespace {

constexpr quint16 PostScriptNameId = 6;
constexpr quint16 UnicodePlatform = 0;
constexpr quint16 MacintoshPlatform = 1;
constexpr quint16 WindowsPlatform = 3;

quint16 read16(const QByteArray& bytes, qsizetype at)
{
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

QString utf16BigEndian(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(read16(bytes, i)));
    return text;
}

} // namespace

QString postScriptNameFromTable(const QByteArray& table)
{
    constexpr qsizetype HeaderSize = 6;
    constexpr qsizetype RecordSize = 12;
    if (table.size() < HeaderSize)
        return {};
    const qsizetype count = read16(table, 2);
    const qsizetype storage = read16(table, 4);
    // The Windows and Unicode records are UTF-16; the Macintosh ones single bytes. Either serves.
    QString fallback;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype record = HeaderSize + i * RecordSize;
        if (record + RecordSize > table.size())
            break;
        const quint16 platformId = read16(table, record);
        const quint16 nameId = read16(table, record + 6);
        const qsizetype length = read16(table, record + 8);
        const qsizetype offset = storage + read16(table, record + 10);
        if (nameId != PostScriptNameId || offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(offset, length);
        if (platformId == WindowsPlatform || platformId == UnicodePlatform)
            return utf16BigEndian(bytes);
        if (platformId == MacintoshPlatform && fallback.isEmpty())
            fallback = QString::fromLatin1(bytes);
    }
    return fallback;
}

QString postScriptName(const QFont& font)
{
    const QString name = postScriptNameFromTable(QRawFont::fromFont(font).fontTable("name"));
    if (!name.isEmpty())
        return name;
    const QFontInfo info(font);
    QString family = info.family();
    family.remove(QLatin1Char(' '));
    const QString style = info.styleName().isEmpty() ? QStringLiteral("Regular") : info.styleName();
    return family + QLatin1Char('-') + QString(style).remove(QLatin1Char(' '));
}

} // namespace platform
