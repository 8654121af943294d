/*
 * Tests NotificationCenter's filtering and removal of observers, and UserDefaults values written
 * to a file and read back. An observer given a null object gets every post of its name; one given
 * an object gets only that sender's posts. Removal by token drops one observer, and removal by
 * owner drops the rest registered under it.
 */
#include "platform/services/NotificationCenter.h"
#include "platform/services/UserDefaults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(NotificationCenter, ObjectFilterAndRemoval)
{
    NotificationCenter center;
    int any = 0, mine = 0;
    int sender = 0, other = 0;
    int owner = 0;
    center.addObserver(&owner, "N", nullptr, [&](const Notification&) { ++any; });
    const auto token = center.addObserver(&owner, "N", &sender, [&](const Notification& n) {
        EXPECT_EQ(n.object, &sender);
        ++mine;
    });
    // The first post reaches both observers and the second reaches only the unfiltered one. Name
    // "M" reaches neither, so any is 2 and mine is 1.
    center.postNotification("N", &sender);
    center.postNotification("N", &other);
    center.postNotification("M", &sender);
    EXPECT_EQ(any, 2);
    EXPECT_EQ(mine, 1);
    center.removeObserver(token);
    center.postNotification("N", &sender);
    EXPECT_EQ(mine, 1);
    // After the token removal only the first observer is left, and this drops it, so any stays at
    // 3.
    center.removeObserver(&owner);
    center.postNotification("N", &sender);
    EXPECT_EQ(any, 3);
}

TEST(NotificationCenter, AnObserverRemovedDuringAPostIsNotCalled)
{
    NotificationCenter center;
    int second = 0;
    // The lambda captures t2 by reference, so it sees the token assigned on the next line.
    NotificationCenter::Token t2 = 0;
    // The first observer removes the second during the same post; the second must then not run,
    // even though it was registered when the post began.
    center.addObserver(nullptr, "N", nullptr, [&](const Notification&) { center.removeObserver(t2); });
    t2 = center.addObserver(nullptr, "N", nullptr, [&](const Notification&) { ++second; });
    center.postNotification("N");
    EXPECT_EQ(second, 0);
}

TEST(UserDefaults, ValuesRoundTripThroughTheFile)
{
    QTemporaryDir dir;
    // standard() is a shared instance, so the test points it at a temporary file and resets it
    // with an empty path at the end.
    auto& defaults = UserDefaults::standard();
    defaults.useFile(dir.filePath("defaults.ini"));
    defaults.setInteger(120, "BrowseImageWidth");
    defaults.setDouble(0.9, "Quality");
    defaults.setBool(true, "Flag");
    defaults.synchronize();
    // Opening the same file again after synchronize means the values below are read back from
    // disk.
    defaults.useFile(dir.filePath("defaults.ini"));
    EXPECT_EQ(defaults.integerForKey("BrowseImageWidth"), 120);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("Quality"), 0.9);
    EXPECT_TRUE(defaults.boolForKey("Flag"));
    // A key never set reads as 0, and hasKey tells that apart from a stored 0.
    EXPECT_EQ(defaults.integerForKey("Missing"), 0);
    EXPECT_FALSE(defaults.hasKey("Missing"));
    defaults.useFile(QString());
}
