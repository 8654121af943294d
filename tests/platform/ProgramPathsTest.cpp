/*
 * Tests the program's path helpers. Folders are named after the executable, here test_platform.
 * Overrides replace the application-support and resources roots until they are reset with an empty
 * string. joinPath joins with one separator, and a missing HOME never leads to a folder at the
 * root.
 */
#include "platform/services/ProgramPaths.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(ProgramPaths, FoldersAreNamedAfterTheExecutable)
{
    EXPECT_EQ(executableName(), "test_platform");
    setApplicationSupportOverride("/tmp/support");
    EXPECT_EQ(programFolderPath(), "/tmp/support/test_platform");
    EXPECT_EQ(logFolderPath(), "/tmp/support/test_platform/log");
    // An empty string clears the override, so the rest of the run sees the real folder.
    setApplicationSupportOverride(QString());
    EXPECT_FALSE(applicationSupportPath().isEmpty());
}

TEST(ProgramPaths, ResourcesSitBesideTheExecutable)
{
    EXPECT_TRUE(resourcesPath().endsWith("/resources")) << resourcesPath().toStdString();
    setResourcesOverride("/elsewhere");
    EXPECT_EQ(resourcesPath(), "/elsewhere");
    setResourcesOverride(QString());
}

TEST(ProgramPaths, JoinUsesOneSeparator)
{
    // A doubled slash is merged, a missing one is added, and an empty base gives the name alone.
    EXPECT_EQ(joinPath("/a/", "/b.jpg"), "/a/b.jpg");
    EXPECT_EQ(joinPath("/a", "b.jpg"), "/a/b.jpg");
    EXPECT_EQ(joinPath("/", "b"), "/b");
    EXPECT_EQ(joinPath("", "b"), "b");
}

// With HOME unset Qt names a folder at the root of the file system; the program's folder is then in
// the home folder of the user's account instead.
TEST(ProgramPaths, WithoutHomeNothingIsPutAtTheRoot)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString support = applicationSupportPath();
    // HOME is always put back; XDG_DATA_HOME only if it had a value.
    qputenv("HOME", home);
    if (!data.isEmpty())
        qputenv("XDG_DATA_HOME", data);
    // cleanPath merges doubled slashes, so "//.local" is caught as well.
    EXPECT_FALSE(QDir::cleanPath(support).startsWith("/.local")) << support.toStdString();
    EXPECT_NE(QDir::cleanPath(support), "/");
    EXPECT_TRUE(QDir::isAbsolutePath(support));
}
