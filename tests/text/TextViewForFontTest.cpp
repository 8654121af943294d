/*
 * Drives a text entry the way a user and the program would, and checks what it tells its document.
 * A recording document keeps each reported text and font. A test attaches it with setdoc, acts on
 * the entry's editor with simulated keys or direct inserts, then compares the lists. The cases
 * cover text set from code being reported to nobody, typing being reported, a font panel change
 * passed on converted, and text cut at the length limit with a tooltip saying so.
 */
#include "text/TextViewForFont.h"
#include "platform/ui/FontManager.h"
#include "text/TextEntryDocument.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Records what the entry reports.
class Document : public TextEntryDocument {
public:
    QStringList texts;
    QList<std::optional<QFont>> fonts;
    void textDidChangeCustom(TextViewForFont& entry) override { texts << entry.string(); }
    void fontChange(const std::optional<QFont>& font) override { fonts << font; }
};

} // namespace

TEST(TextViewForFont, ReportsTheUsersEditsButNotTextSetFromCode)
{
    TextViewForFont entry;
    entry.setString(QStringLiteral("before the document"));
    Document document;
    entry.setdoc(&document);

    entry.setString(QStringLiteral("Loaded"));
    EXPECT_TRUE(document.texts.isEmpty()) << "text set from code reaches nobody";
    EXPECT_TRUE(document.fonts.isEmpty());

    // Each of the two keys gives one text report and one font report.
    QTest::keyClicks(entry.editor(), QStringLiteral("ab"));
    EXPECT_EQ(document.texts, QStringList({"Loadeda", "Loadedab"})) << "the whole text, after each edit";
    ASSERT_EQ(document.fonts.size(), 2) << "each key the editor handled";
    EXPECT_FALSE(document.fonts[0].has_value());

    // Detaching stops the reports, but the editor still takes the key: "c" lands in the text while
    // the list stays at two.
    entry.setdoc(nullptr);
    QTest::keyClicks(entry.editor(), QStringLiteral("c"));
    EXPECT_EQ(document.texts.size(), 2);
    EXPECT_EQ(entry.string(), QStringLiteral("Loadedabc"));
}

TEST(TextViewForFont, PassesTheFontPanelsChangeConverted)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")))
        GTEST_SKIP() << "DejaVu Serif is not installed";
    TextViewForFont entry;
    Document document;
    entry.setdoc(&document);
    // The manager is shared by the whole process, so the font selected here stays selected after
    // this test.
    platform::FontManager& manager = platform::FontManager::shared();
    manager.setSelectedFont(QFont(QStringLiteral("DejaVu Sans"), 33), false);
    manager.chooseFamily(QStringLiteral("DejaVu Serif"));
    document.fonts.clear();

    entry.changeFont(manager);
    ASSERT_EQ(document.fonts.size(), 1);
    ASSERT_TRUE(document.fonts[0].has_value());
    EXPECT_EQ(document.fonts[0]->family(), QStringLiteral("DejaVu Serif"));
    // The family comes from chooseFamily and the size 33 from the font selected before it.
    EXPECT_EQ(document.fonts[0]->pointSize(), 33);
}

// Past its limit a text would hold the window for seconds at every redraw: what goes past it is left
// out where it was typed or pasted, the text before and after it is kept, and the entry says so.
TEST(TextViewForFont, KeepsATextWithinItsLengthAndSaysSo)
{
    const int limit = TextViewForFont::kMaxTextLength;
    const struct {
        const char* what;
        QString before;   // the entry's text
        int cursor;       // where the edit goes
        QString inserted; // typed or pasted there
        QString expected;
    } cases[] = {
        {"a paste past the limit", "ab", 2, QString(limit, 'x'), "ab" + QString(limit - 2, 'x')},
        {"a paste in the middle", "ab", 1, QString(limit, 'x'), "a" + QString(limit - 2, 'x') + "b"},
        {"a key at the limit", QString(limit, 'y'), limit, "z", QString(limit, 'y')},
        {"a paste that fits", "ab", 2, QString(limit - 2, 'x'), "ab" + QString(limit - 2, 'x')},
    };
    for (const auto& c : cases) {
        TextViewForFont entry;
        entry.setString(c.before);
        Document document;
        entry.setdoc(&document);
        QToolTip::hideText();
        QTextCursor cursor = entry.editor()->textCursor();
        cursor.setPosition(c.cursor);
        entry.editor()->setTextCursor(cursor);
        // One insert is one edit, so exactly one text report is expected, even for a paste as long
        // as the whole limit.
        entry.editor()->insertPlainText(c.inserted);
        EXPECT_EQ(entry.string(), c.expected) << c.what;
        ASSERT_EQ(document.texts.size(), 1) << c.what;
        EXPECT_EQ(document.texts.back(), c.expected) << c.what;
        // For "a key at the limit", limit + 1 is over the limit, so the tooltip must show. For "a
        // paste that fits", 2 + (limit - 2) equals the limit, so it must not.
        const bool cut = c.before.size() + c.inserted.size() > limit;
        EXPECT_EQ(QToolTip::text().contains(QStringLiteral("at most 3,000 characters")), cut) << c.what;
    }
}
