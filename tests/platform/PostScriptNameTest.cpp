#include "platform/PostScriptName.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

struct NameRecord {
    quint16 platformId;
    quint16 nameId;
    QByteArray bytes;
};

void put16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

// A naming table holding `records`, their strings stored one after the other.
QByteArray nameTable(const std::vector<NameRecord>& records)
{
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(records.size()));
    put16(table, quint16(6 + 12 * records.size()));
    QByteArray storage;
    for (const NameRecord& r : records) {
        put16(table, r.platformId);
        put16(table, 1);
        put16(table, 0);
        put16(table, r.nameId);
        put16(table, quint16(r.bytes.size()));
        put16(table, quint16(storage.size()));
        storage += r.bytes;
    }
    return table + storage;
}

QByteArray utf16(const char* text)
{
    QByteArray out;
    for (const char* c = text; *c; ++c)
        put16(out, quint16(*c));
    return out;
}

} // namespace

TEST(PostScriptName, ReadsNameSixFromTheNamingTable)
{
    const struct {
        const char* what;
        QByteArray table;
        const char* expected;
    } cases[] = {
        {"Windows record", nameTable({{3, 1, utf16("Family")}, {3, 6, utf16("Family-Bold")}}), "Family-Bold"},
        {"Macintosh record", nameTable({{1, 6, QByteArray("Mac-Name")}}), "Mac-Name"},
        {"Unicode record wins over an earlier Macintosh one",
         nameTable({{1, 6, QByteArray("Mac-Name")}, {0, 6, utf16("Uni-Name")}}), "Uni-Name"},
        {"no name 6", nameTable({{3, 4, utf16("Full Name")}}), ""},
        {"empty table", QByteArray(), ""},
        {"header only", QByteArray(6, '\0'), ""},
        {"records cut off", nameTable({{3, 6, utf16("Cut")}}).left(10), ""},
        {"string past the end", nameTable({{3, 6, utf16("Longer")}}).chopped(4), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::postScriptNameFromTable(c.table), QString::fromLatin1(c.expected)) << c.what;
}

TEST(PostScriptName, NamesAnInstalledFontByItsPostScriptName)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    QFont font(QStringLiteral("DejaVu Sans"), 20);
    EXPECT_EQ(platform::postScriptName(font), QStringLiteral("DejaVuSans"));
    font.setBold(true);
    EXPECT_EQ(platform::postScriptName(font), QStringLiteral("DejaVuSans-Bold"));
}
