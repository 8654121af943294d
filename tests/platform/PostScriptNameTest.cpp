/*
 * Checks that postScriptName gives the PostScript name of the face Qt picks for a QFont, with bold
 * choosing the -Bold face. For a family that is not installed it must still give a non-empty name
 * without spaces.
 */
#include "platform/PostScriptName.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(PostScriptName, NamesAnInstalledFontByItsPostScriptName)
{
    // The expected names are those of the DejaVu faces, so the test skips without them.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const struct {
        const char* family;
        bool bold;
        const char* expected;
    } cases[] = {
        {"DejaVu Sans", false, "DejaVuSans"},
        {"DejaVu Sans", true, "DejaVuSans-Bold"},
        {"DejaVu Sans Mono", false, "DejaVuSansMono"},
        {"DejaVu Serif", true, "DejaVuSerif-Bold"},
    };
    for (const auto& c : cases) {
        QFont font(QString::fromLatin1(c.family), 20);
        font.setBold(c.bold);
        EXPECT_EQ(platform::postScriptName(font), QString::fromLatin1(c.expected)) << c.family << " bold " << c.bold;
    }
}

TEST(PostScriptName, AFamilyNobodyHasFallsBackToAFontThatExists)
{
    // Qt substitutes a face it has; the name is that face's, never empty.
    const QString name = platform::postScriptName(QFont(QStringLiteral("No Such Family Anywhere"), 12));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.contains(QLatin1Char(' ')));
}

} // namespace
