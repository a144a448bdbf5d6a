/*
 * Saves tour lists and display options through the database loaders, reads the tables back with
 * SQL, then loads them again. Looking at the rows between the two directions shows an error that
 * Save and Load share and a plain round trip would hide. A tour list travels in a PatternSet that
 * carries its user and application, while display options travel through two process-wide
 * singletons, which the options test puts back to defaults. An account must exist before a save if
 * its rows are to carry its id. The last test moves XML files into the same tables and checks
 * which files are deleted.
 */
#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/pattern/store/PatternImport.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"
#include "Pelion/pattern/store/TourlistDbLoader.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "TarselCommon/tests/VmsStore.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

using namespace wq::pattern;

class PatternDbTest : public testing::VmsStore {
protected:
    // GoogleTest runs this once, before the suite's first test; the import test needs the XML
    // library for its files.
    static void SetUpTestSuite() { InitializeXmlLibrary(); }

    // Dropping the last copy frees nothing because the deleter is empty, so no copy may be used
    // after the fixture's handler is gone.
    std::shared_ptr<VmsConfigHandler> Store()
    {
        // The loaders share the handler; the fixture keeps owning it.
        return std::shared_ptr<VmsConfigHandler>(m_handler.get(), [](VmsConfigHandler*) {});
    }

    // A failed ASSERT_EQ leaves only this helper, not the calling test, and it compiles only in a
    // function that returns void.
    void AddUser(const std::string& name, int id)
    {
        CMsgVmsUserAccount account;
        account.user_name = name;
        account.user_id = id;
        ASSERT_EQ(m_handler->addUserAccount(account), 1);
    }

    /** A tour list of one STANDARD-2 pattern: a camera in block 2 with a region, a map in
     *  block 3. */
    static PatternSet Sample(const std::u16string& user)
    {
        PatternSet set;
        set.user = user;
        set.application = u"0";
        PatternInfo pattern(u"STANDARD-2");
        // The accented letter lies outside ASCII, so the name also checks the conversion between
        // UTF-16 in memory and UTF-8 in the table.
        pattern.name = u"Hall \u00e9ast";
        pattern.speed = 2;
        pattern.duration = 9000;
        // AddViewers makes the entries indexed below; SetViewerCount fills viewerIds with 1 to 4.
        pattern.AddViewers(4);
        pattern.SetViewerCount(4);
        // Index 1 is block 2: the vector counts from 0, the stored viewer_index from 1.
        ViewerInfo& camera = pattern.viewers[1];
        camera.SetViewerType(ViewerInfo::kTypeStream);
        camera.SetConnection(u"10.1.1.1", 60003, MakeChannel(3, 0));
        camera.SetLive(false); // kept as live: the tables hold no playback state
        camera.SetFulfilled(true);
        ViewerRoi roi;
        // This is already a one-based block number, so it reaches target_viewer_index unchanged as
        // 4; the channel below lands in the lens column.
        roi.linkedViewer = 4;
        roi.channel = 2;
        roi.paramTop = 0.25f;
        camera.Rois().push_back(roi);
        pattern.viewers[2].SetViewerType(ViewerInfo::kTypeMap);
        pattern.viewers[2].SetMapUrl(u"map://b");
        set.patterns.push_back(pattern);
        return set;
    }
};

TEST_F(PatternDbTest, ATourListGoesIntoTheRowsAndComesBack)
{
    AddUser("alice", 7);
    PatternSet set = Sample(u"alice");
    // The owner comes from set.user, not from the argument: "unused" names no account, yet the row
    // below carries alice's id 7.
    ASSERT_TRUE(TourlistDbLoader(&set, Store()).Save(u"unused"));
    EXPECT_EQ(Count("Tbl_TourList"), 1);
    EXPECT_EQ(Count("Tbl_Pattern"), 1);
    // Each of the four blocks gets a row, even the two without content; the camera and the map add
    // one row each in tables of their own.
    EXPECT_EQ(Count("Tbl_ViewerDisplayOption"), 4);
    EXPECT_EQ(Count("Tbl_VideoStream"), 1);
    EXPECT_EQ(Count("Tbl_Map"), 1);
    EXPECT_EQ(Count("Tbl_Roi"), 1);
    EXPECT_EQ(Text("SELECT user_id || '|' || application || '|' || tour_list_idx FROM Tbl_TourList"), "7|0|1");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // "a" of "ast" would become part of \xa9.
    EXPECT_EQ(Text("SELECT pattern_name FROM Tbl_Pattern"), "Hall \xc3\xa9" "ast"); // UTF-8
    EXPECT_EQ(Text("SELECT viewer_index || '|' || dns || '|' || port || '|' || channel FROM Tbl_VideoStream"),
              "2|10.1.1.1|60003|3:0");
    EXPECT_EQ(Text("SELECT source_viewer_index || '|' || target_viewer_index || '|' || lens FROM Tbl_Roi"), "2|4|2");

    PatternSet read;
    read.user = u"alice";
    read.application = u"0";
    read.patterns.push_back(PatternInfo(u"STANDARD-1")); // replaced, not kept
    ASSERT_TRUE(TourlistDbLoader(&read, Store()).Load(u"unused"));
    ASSERT_EQ(read.patterns.size(), 1u);
    const PatternInfo& p = read.patterns[0];
    EXPECT_EQ(p.layout, u"STANDARD-2");
    EXPECT_EQ(p.name, u"Hall \u00e9ast");
    EXPECT_EQ(p.speed, 2);
    EXPECT_EQ(p.duration, 9000);
    // The size must be asserted before the indexing below, since a shorter vector would be read
    // past its end.
    ASSERT_EQ(p.viewers.size(), 4u);
    EXPECT_EQ(p.viewers[1].GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_TRUE(p.viewers[1].IsLive());
    EXPECT_EQ(p.viewers[1].Connection().port, 60003);
    EXPECT_EQ(p.viewers[1].Connection().channel, MakeChannel(3, 0));
    EXPECT_TRUE(p.viewers[1].IsFulfilled());
    ASSERT_EQ(p.viewers[1].Rois().size(), 1u);
    EXPECT_EQ(p.viewers[1].Rois()[0].linkedViewer, 4);
    EXPECT_FLOAT_EQ(p.viewers[1].Rois()[0].paramTop, 0.25f);
    EXPECT_EQ(p.viewers[2].GetMapUrl(), u"map://b");
}

TEST_F(PatternDbTest, EachSaveNumbersAfreshAndAFailedSaveIsReportedAndChangesNothing)
{
    PatternSet set = Sample(u"nobody"); // not an account: stored under user 0
    ASSERT_TRUE(TourlistDbLoader(&set, Store()).Save(u""));
    const std::string first = Text("SELECT tour_list_id FROM Tbl_TourList WHERE user_id = 0");
    // Saving the same set again replaces the user's list: the row gets a higher id and the count
    // stays at 1.
    ASSERT_TRUE(TourlistDbLoader(&set, Store()).Save(u""));
    const std::string second = Text("SELECT tour_list_id FROM Tbl_TourList WHERE user_id = 0");
    EXPECT_GT(std::stoi(second), std::stoi(first));
    EXPECT_EQ(Count("Tbl_TourList"), 1);
    // Even the lowest pattern id has to lie above the id of the list saved with it.
    EXPECT_GT(std::stoi(Text("SELECT MIN(pattern_id) FROM Tbl_Pattern")), std::stoi(second));

    // Two patterns of one list with one name cannot both be stored: the whole save fails.
    PatternSet duplicate = set;
    duplicate.patterns.push_back(duplicate.patterns[0]);
    EXPECT_FALSE(TourlistDbLoader(&duplicate, Store()).Save(u""));
    // The id of the last good save is still there, so the failed save neither left rows of its own
    // nor removed the list it was to replace.
    EXPECT_EQ(Text("SELECT tour_list_id FROM Tbl_TourList WHERE user_id = 0"), second);
    EXPECT_EQ(Count("Tbl_Pattern"), 1);
}

TEST_F(PatternDbTest, DisplayOptionsBecomeTwentyRowsPerUser)
{
    AddUser("bob", 3);
    // Starts from the current values, so only the three fields set below differ from them.
    DisplayOptionValues values = ViewerDisplayOption::instance().values();
    // Three different components, so a swap of red, green and blue on the way to the columns would
    // show.
    values.channelNameColour = MakeRgb(255, 0, 128);
    values.timeFormat = u"%H:%M:%S";
    values.timeLineShown = true;
    ViewerDisplayOption::instance().setValues(values);
    TimeBarDisplayOption::Instance().ResetToDefaults();
    TimeBarDisplayOption::Instance().visible[TimeBarDisplayOption::kMotion] = false;
    ASSERT_TRUE(PatternSettingsDbLoader(Store()).Save(u"bob"));
    EXPECT_EQ(Count("Tbl_PatternDisplayOption"), 20);
    EXPECT_EQ(Text("SELECT r || ',' || g || ',' || b FROM Tbl_PatternDisplayOption WHERE option_name = 'channel_name'"),
              "255,0,128");
    // The columns are joined without a separator: "1000" is visible 1 followed by r, g and b of 0.
    EXPECT_EQ(Text("SELECT visible || r || g || b FROM Tbl_PatternDisplayOption WHERE option_name = 'time_line'"),
              "1000");
    EXPECT_EQ(Text("SELECT visible FROM Tbl_PatternDisplayOption WHERE option_name = 'selected_border'"), "1");
    EXPECT_EQ(Text("SELECT format FROM Tbl_PatternDisplayOption WHERE option_name = 'timestamp'"), "%H:%M:%S");
    EXPECT_EQ(Text("SELECT visible FROM Tbl_PatternDisplayOption WHERE option_name = 'motion'"), "0");

    // Only the low byte of a stored component counts; a user without rows changes nothing.
    m_db.ExecuteUpdate("UPDATE Tbl_PatternDisplayOption SET r = 300 WHERE option_name = 'channel_name'");
    // Clears the viewer options first, so the values expected below can only have come from bob's
    // rows.
    ViewerDisplayOption::instance().setValues(DisplayOptionValues{});
    ASSERT_TRUE(PatternSettingsDbLoader(Store()).Load(u"bob"));
    // 300 is 256 + 44, so its low byte gives a red of 44.
    EXPECT_EQ(ViewerDisplayOption::instance().values().channelNameColour, MakeRgb(44, 0, 128));
    EXPECT_EQ(ViewerDisplayOption::instance().values().timeFormat, u"%H:%M:%S");
    EXPECT_TRUE(ViewerDisplayOption::instance().values().timeLineShown);
    EXPECT_FALSE(TimeBarDisplayOption::Instance().visible[TimeBarDisplayOption::kMotion]);
    const DisplayOptionValues before = ViewerDisplayOption::instance().values();
    // carol has neither an account nor rows, and Load still reports success.
    ASSERT_TRUE(PatternSettingsDbLoader(Store()).Load(u"carol"));
    EXPECT_EQ(ViewerDisplayOption::instance().values().channelNameColour, before.channelNameColour);
    ViewerDisplayOption::instance().setValues(DisplayOptionValues{});
    TimeBarDisplayOption::Instance().ResetToDefaults();

    // Without a stored bound the function returns false and leaves the caller's 16 alone, so a
    // caller can pass its default in; once 9 is stored it returns true and overwrites the value.
    int32_t bound = 16;
    EXPECT_FALSE(LoadViewerSpeedBound(bound, Store()));
    EXPECT_EQ(bound, 16);
    CMsgVmsDarthSidious bounds;
    bounds.viewer_speed_bound = 9;
    ASSERT_EQ(m_handler->addDarthSidious(bounds), 1);
    EXPECT_TRUE(LoadViewerSpeedBound(bound, Store()));
    EXPECT_EQ(bound, 9);
}

TEST_F(PatternDbTest, OlderFilesAreDeletedOnlyAfterTheDatabaseTookThem)
{
    // The slash is needed because file names are appended as plain text.
    const std::string folder = m_dir.string() + "/";
    PatternSet old = Sample(u"");
    old.profile = u"0";
    ASSERT_TRUE(TourlistXmlLoader(&old).Save(FromUtf8(folder + "tourlist.xml")));
    std::u16string settings;
    PatternSettingsXmlLoader().ToXml(settings);
    ASSERT_TRUE(WriteTextFile(folder + "pattern.xml", ToUtf8(settings)));

    // A refused tour list (two patterns of one name) keeps its file.
    PatternSet broken = old;
    broken.patterns.push_back(broken.patterns[0]);
    // The XML form accepts two patterns of one name, so the refusal comes only when the import
    // reaches the database. This save also overwrites the good file written above.
    ASSERT_TRUE(TourlistXmlLoader(&broken).Save(FromUtf8(folder + "tourlist.xml")));
    PatternSet target;
    target.profile = target.application = u"0";
    // The two files are handled independently: the tour list is refused and kept, while the
    // settings go into the database and their file is deleted.
    PatternImportResult result = ImportOlderPatternFiles(folder, target, Store());
    EXPECT_FALSE(result.tourListImported);
    EXPECT_TRUE(std::filesystem::exists(folder + "tourlist.xml"));
    EXPECT_TRUE(result.settingsImported);
    EXPECT_FALSE(std::filesystem::exists(folder + "pattern.xml"));
    EXPECT_EQ(Count("Tbl_PatternDisplayOption"), 20);

    // Puts the good list in place of the refused one, so the next import can succeed and delete
    // the file.
    ASSERT_TRUE(TourlistXmlLoader(&old).Save(FromUtf8(folder + "tourlist.xml")));
    result = ImportOlderPatternFiles(folder, target, Store());
    EXPECT_TRUE(result.tourListImported);
    EXPECT_FALSE(std::filesystem::exists(folder + "tourlist.xml"));
    // The import fills the caller's set as well as the tables, each with the one pattern of the
    // file.
    ASSERT_EQ(target.patterns.size(), 1u);
    EXPECT_EQ(Count("Tbl_Pattern"), 1);
    result = ImportOlderPatternFiles(folder, target, Store()); // a second start imports nothing
    EXPECT_FALSE(result.tourListImported);
    EXPECT_FALSE(result.settingsImported);
}

} // namespace
} // namespace wq
