// A program's profile in the user hive: texts and numbers read back, defaults for what is
// missing, entries removed; the recent-file list in order, without repeats, cut at its size and
// kept across programs.

#include "platform/mfc/AppProfile.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Gives every test a user hive in a temporary folder of its own, so no test sees another's
// entries. The tests write through one profile or list object and read through a second one, which
// shows that the values come from the hive and not from the object's memory. TearDown sets the
// root again while the folder still exists, since m_dir deletes it only when the fixture is
// destructed.
class AppProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::registry::SetUserRoot(m_dir.filePath("user").toStdString());
    }
    void TearDown() override { platform::registry::SetUserRoot(""); }
    QTemporaryDir m_dir;
};

TEST_F(AppProfileTest, TextsAndNumbersComeBackAndMissingOnesGiveTheirDefaults)
{
    CAppProfile profile(u"Local AppWizard-Generated Applications", u"Fenwick");
    EXPECT_EQ(profile.SectionKey(u"Settings"), "Software\\Local AppWizard-Generated Applications\\Fenwick\\Settings");
    EXPECT_EQ(profile.GetProfileString(u"Settings", u"Theme", u"none"), CString(u"none"));
    EXPECT_EQ(profile.GetProfileInt(u"Settings", u"Count", 7), 7u);
    ASSERT_TRUE(profile.WriteProfileString(u"Settings", u"Theme", u"Vista.cjstyles"));
    ASSERT_TRUE(profile.WriteProfileInt(u"Settings", u"Count", 4));
    EXPECT_EQ(profile.GetProfileInt(u"Settings", u"Theme", 9), 9u); // a text is no number

    CAppProfile again(u"Local AppWizard-Generated Applications", u"Fenwick");
    // Section and entry names are found whatever their case.
    EXPECT_EQ(again.GetProfileString(u"settings", u"THEME"), CString(u"Vista.cjstyles"));
    EXPECT_EQ(again.GetProfileInt(u"Settings", u"Count", 7), 4u);
    // A null text removes the entry, so the later read falls back to its default.
    EXPECT_TRUE(again.WriteProfileString(u"Settings", u"Theme", nullptr));
    EXPECT_TRUE(again.WriteProfileString(u"Settings", u"Theme", nullptr)); // already gone
    EXPECT_EQ(profile.GetProfileString(u"Settings", u"Theme"), CString());
    // another program's profile is its own
    EXPECT_EQ(CAppProfile(u"Local AppWizard-Generated Applications", u"Other").GetProfileInt(u"Settings", u"Count", 1), 1u);
}

TEST_F(AppProfileTest, RecentFilesNewestFirstOnceEachAndKept)
{
    CAppProfile profile(u"Local AppWizard-Generated Applications", u"Fenwick");
    CRecentFileList recent(0xE110, u"Recent File List", u"File%d", 4);
    EXPECT_EQ(recent.GetSize(), 4);
    // After three paths the list is c, b, a. The repeated a moves to the front, d makes it d, a,
    // c, b, and e pushes out b, the oldest. The empty path adds nothing.
    for (const char16_t* path : {u"/a.ava", u"/b.ava", u"/c.ava", u"/a.ava", u"/d.ava", u"/e.ava", u""})
        recent.Add(path);
    ASSERT_EQ(recent.GetCount(), 4);
    const char16_t* expected[] = {u"/e.ava", u"/d.ava", u"/a.ava", u"/c.ava"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recent[i], CString(expected[i])) << i;
    // One past the last entry reads as an empty text.
    EXPECT_EQ(recent[4], CString());
    recent.WriteList(profile);
    // Entry names count from 1, so File2 holds index 1.
    EXPECT_EQ(profile.GetProfileString(u"Recent File List", u"File2"), CString(u"/d.ava"));

    CRecentFileList read(0xE110, u"Recent File List", u"File%d", 4);
    read.ReadList(profile);
    ASSERT_EQ(read.GetCount(), 4);
    EXPECT_EQ(read[3], CString(u"/c.ava"));
    read.Remove(0);
    // An index outside the list removes nothing: three entries remain.
    read.Remove(9);
    read.WriteList(profile);
    // The shorter list must also clear the fourth entry, or the next ReadList would bring /c.ava
    // back twice.
    EXPECT_EQ(profile.GetProfileString(u"Recent File List", u"File4"), CString()); // removed from the hive
    CRecentFileList last(0xE110, u"Recent File List", u"File%d", 4);
    last.ReadList(profile);
    EXPECT_EQ(last.GetCount(), 3);
    EXPECT_EQ(last[0], CString(u"/d.ava"));
}

} // namespace
