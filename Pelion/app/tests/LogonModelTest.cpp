// The log-on dialog's rows, heartbeat table, countdown and discovery pass, without a window.

#include "Pelion/app/logon/LogonModel.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using pelion::LogonModel;

TEST(LogonModelTest, DiscoveryTimeoutIsClampedToFiveToSixtySeconds)
{
    const std::vector<std::pair<const WCHAR*, const WCHAR*>> cases{
        {u"75", u"60"}, {u"3", u"5"}, {u"", u"5"}, {u"x", u"5"}, {u"-9", u"5"}, {u"5", u"5"}, {u"60", u"60"}, {u"12", u"12"}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(LogonModel::ClampDiscoveryTimeout(typed), CString(kept));
}

TEST(LogonModelTest, TheCountdownShowsFiveToOneThenSignsIn)
{
    std::vector<int> shown;
    for (int elapsed = 0; elapsed <= 5; ++elapsed)
        shown.push_back(LogonModel::CountdownRemaining(elapsed));
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // The clock is taken modulo a minute, as the dialog always did.
    EXPECT_EQ(LogonModel::CountdownRemaining(62), 3);
}

TEST(LogonModelTest, RowsBecomeTheControllersRecorderListWithTheirHeartbeats)
{
    LogonModel model;
    model.AddRow(u"10.0.0.1", u"", true, 30);
    model.AddRow(u"10.0.0.2", u"", false, 60);
    model.AddRow(u"typed.example", u"", true, LogonModel::kDefaultHeartbeatSeconds);
    // An edited address keeps no heartbeat record: it signs in with 180.
    model.rows[1].address = u"10.0.0.9";
    std::vector<std::tuple<CString, int, bool, int, int>> added;
    model.ForEachRecorder([&](const CString& a, int port, bool on, int tree, int hb) { added.emplace_back(a, port, on, tree, hb); });
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], std::make_tuple(CString(u"10.0.0.1"), 60003, true, 10, 30));
    EXPECT_EQ(added[1], std::make_tuple(CString(u"10.0.0.9"), 60003, false, 11, 180));
    EXPECT_EQ(added[2], std::make_tuple(CString(u"typed.example"), 60003, true, 12, 180));
}

TEST(LogonModelTest, RemovingAndMovingRows)
{
    LogonModel model;
    for (const WCHAR* address : {u"a", u"b", u"c"})
        model.AddRow(address, u"", true, 30);
    EXPECT_EQ(model.MoveRow(0, -1), -1);
    EXPECT_EQ(model.MoveRow(2, +1), -1);
    EXPECT_EQ(model.MoveRow(0, +1), 1);
    EXPECT_EQ(model.rows[0].address, CString(u"b"));
    EXPECT_EQ(model.HeartbeatFor(u"a"), 30);
    EXPECT_EQ(model.RemoveRow(2), 0); // the last row: row 0 is selected next
    EXPECT_EQ(model.HeartbeatFor(u"c"), 180);
    EXPECT_EQ(model.RemoveRow(0), 0);
    EXPECT_EQ(model.RemoveRow(0), -1);
    EXPECT_TRUE(model.rows.empty());
}

TEST(LogonModelTest, ADiscoveryPassQueriesOnlyNewRecordersOfTheProductLine)
{
    LogonModel model;
    model.AddRow(u"192.168.1.20", u"", true, 30);
    const std::vector<pelion::DiscoveredDevice> devices{
        {"192.168.1.10", "Orvalis Vantor", "3.1"},
        {"192.168.1.11", "Other NVR", "1.0"},
        {"192.168.1.20", "Orvalis Vantor", "3.2"}, // already a row: only its product text
    };
    std::vector<CString> asked;
    model.DiscoveryPass(devices, [&](const CString& address, const CString& product) {
        asked.push_back(address);
        EXPECT_EQ(product, CString(u"Orvalis Vantor 3.1"));
    });
    ASSERT_EQ(asked, std::vector<CString>{CString(u"192.168.1.10")});
    EXPECT_EQ(model.rows[0].product, CString(u"Orvalis Vantor 3.2"));

    EXPECT_TRUE(model.AddDiscovered(u"192.168.1.10", u"Orvalis Vantor 3.1"));
    EXPECT_FALSE(model.AddDiscovered(u"192.168.1.10", u"Orvalis Vantor 3.1"));
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_FALSE(model.rows[1].checked);
    EXPECT_EQ(model.HeartbeatFor(u"192.168.1.10"), 180);
    // An address already listed in another letter case is the same recorder.
    EXPECT_EQ(model.FindRow(u"TYPED"), -1);
    model.AddRow(u"nvr.example", u"", true, 30);
    EXPECT_EQ(model.FindRow(u"NVR.Example"), 2);
}

TEST(LogonModelTest, AllIsTickedOnlyWithRowsEveryOneTicked)
{
    LogonModel model;
    EXPECT_FALSE(model.AllChecked()) << "no rows";
    model.AddRow(u"a", u"", true, 30);
    model.AddRow(u"b", u"", true, 30);
    EXPECT_TRUE(model.AllChecked());
    model.rows[1].checked = false;
    EXPECT_FALSE(model.AllChecked());
    EXPECT_TRUE(model.AnyChecked());
}

} // namespace
