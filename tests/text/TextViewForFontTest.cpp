#include "text/TextViewForFont.h"
#include "platform/ui/FontManager.h"
#include "text/TextEntryDocument.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTest>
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

    QTest::keyClicks(entry.editor(), QStringLiteral("ab"));
    EXPECT_EQ(document.texts, QStringList({"Loadeda", "Loadedab"})) << "the whole text, after each edit";
    ASSERT_EQ(document.fonts.size(), 2) << "each key the editor handled";
    EXPECT_FALSE(document.fonts[0].has_value());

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
    platform::FontManager& manager = platform::FontManager::shared();
    manager.setSelectedFont(QFont(QStringLiteral("DejaVu Sans"), 33), false);
    manager.chooseFamily(QStringLiteral("DejaVu Serif"));
    document.fonts.clear();

    entry.changeFont(manager);
    ASSERT_EQ(document.fonts.size(), 1);
    ASSERT_TRUE(document.fonts[0].has_value());
    EXPECT_EQ(document.fonts[0]->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(document.fonts[0]->pointSize(), 33);
}
