#include "platform/ProgramPaths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ProgramPaths, FoldersAreNamedAfterTheExecutable)
{
    EXPECT_EQ(executableName(), "test_platform");
    setApplicationSupportOverride("/tmp/support");
    EXPECT_EQ(programFolderPath(), "/tmp/support/test_platform");
    EXPECT_EQ(logFolderPath(), "/tmp/support/test_platform/log");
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
    EXPECT_EQ(joinPath("/a/", "/b.jpg"), "/a/b.jpg");
    EXPECT_EQ(joinPath("/a", "b.jpg"), "/a/b.jpg");
    EXPECT_EQ(joinPath("/", "b"), "/b");
    EXPECT_EQ(joinPath("", "b"), "b");
}
