#include "Pelion/common/rules/ListRowRules.h"
#include "Pelion/common/rules/ListSortRules.h"

#include "platform/mfc/MfcTypes.h"

#include <gtest/gtest.h>

using pelion::ListRowRules;
using pelion::ListSortRules;
using pelion::SortState;

TEST(ListSortRules, ClicksToggleTheSortColumnAndStartOthersAscending)
{
    SortState state;
    ASSERT_TRUE(ListSortRules::ApplyClick(state, 1, 3));
    EXPECT_EQ(1, state.column);
    EXPECT_TRUE(state.ascending);
    ASSERT_TRUE(ListSortRules::ApplyClick(state, 1, 3));
    EXPECT_FALSE(state.ascending);
    ASSERT_TRUE(ListSortRules::ApplyClick(state, 0, 3));
    EXPECT_EQ(0, state.column);
    EXPECT_TRUE(state.ascending);
}

TEST(ListSortRules, AnEmptyListKeepsItsSortState)
{
    SortState state;
    EXPECT_FALSE(ListSortRules::ApplyClick(state, 2, 0));
    EXPECT_EQ(-1, state.column);
    // The next click on that column, with rows, is again ascending.
    ASSERT_TRUE(ListSortRules::ApplyClick(state, 2, 1));
    EXPECT_TRUE(state.ascending);
}

TEST(ListSortRules, AccountRowsCompareExactlyByTheirFirstTwoTexts)
{
    const CString alice[] = {u"alice", u"Operators"};
    const CString bob[] = {u"Bob", u"admins"};
    const CString aliceUpper[] = {u"ALICE", u"Operators"};
    struct Case {
        const CString* a;
        const CString* b;
        int column;
        bool ascending;
        int expected;
    };
    const Case cases[] = {
        {alice, bob, 0, true, 1},         // 'a' > 'B' by code point: exact, not by letter
        {alice, bob, 0, false, -1},
        {alice, bob, 1, true, -1},        // "Operators" before "admins": 'O' < 'a'
        {alice, aliceUpper, 0, true, 1},  // case counts
        {alice, bob, 2, true, 0},         // later columns compare equal
        {alice, nullptr, 0, true, 0},     // a row without its record
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ListSortRules::CompareAccountRows(c.a, c.b, c.column, c.ascending)) << c.column;
}

TEST(ListSortRules, FoundCamerasCompareWithoutCaseByTheirLayout)
{
    FoundCameraInfo channelA, channelB, cameraA, cameraB;
    channelA.serverName = u"nvr-a";
    channelB.serverName = u"NVR-B";
    channelA.channelId = u"1:0";
    channelB.channelId = u"2:0";
    channelA.channelModel = u"Axis:P1346";
    channelB.channelModel = u"axis:p1346";
    cameraA.macAddress = u"00:11";
    cameraB.macAddress = u"00:22";
    cameraA.ipAddress = u"10.0.0.2";
    cameraB.ipAddress = u"10.0.0.10";
    cameraA.model = u"M1";
    cameraB.model = u"m1";
    struct Case {
        const FoundCameraInfo* a;
        const FoundCameraInfo* b;
        int column;
        int expected;
    } cases[] = {
        {&channelA, &channelB, 1, -1}, // recorder name, case ignored
        {&channelA, &channelB, 8, -1}, // channel id
        {&channelA, &channelB, 9, 0},  // models differing only in case are equal
        {&channelA, &channelB, 4, 0},  // ports do not sort
        {&cameraA, &cameraB, 2, -1},   // camera MAC
        {&cameraA, &cameraB, 3, 1},    // camera IP, as text
        {&cameraA, &cameraB, 6, 0},    // model, case ignored
        {&cameraA, &cameraB, 1, 0},    // device setting does not sort
        {&cameraA, nullptr, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ListSortRules::CompareFoundCameras(c.a, c.b, c.column, true)) << c.column;
        EXPECT_EQ(-c.expected, ListSortRules::CompareFoundCameras(c.a, c.b, c.column, false)) << c.column;
    }
}

TEST(ListRowRules, ChecksToggleBetweenZeroAndOne)
{
    EXPECT_EQ(1, ListRowRules::ToggledCheck(0));
    EXPECT_EQ(0, ListRowRules::ToggledCheck(1));
    EXPECT_EQ(0, ListRowRules::ToggledCheck(2)); // an empty box of another state
    EXPECT_EQ(-1, ListRowRules::ToggledCheck(-1));
}

TEST(ListRowRules, KeysSkipDisabledRows)
{
    //                          0     1      2      3     4
    const std::vector<bool> on{true, false, false, true, false};
    struct Case {
        int previous, current;
        unsigned key;
        int expected;
    } cases[] = {
        {0, 1, VK_DOWN, 3},  // skips two disabled rows
        {3, 4, VK_DOWN, 3},  // past the end: back from the last row
        {3, 2, VK_UP, 0},
        {3, 3, VK_UP, 3},    // an enabled row stays
        {3, 0, VK_UP, 0},
        {3, 1, VK_HOME, 3},  // no direction: back to the previous row
        {0, 4, VK_NEXT, 3},
        {3, 2, VK_PRIOR, 0},
        {0, -1, VK_DOWN, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ListRowRules::SelectionAfterKey(on, c.previous, c.current, c.key))
            << c.previous << "->" << c.current;
    EXPECT_EQ(-1, ListRowRules::SelectionAfterKey({false, false}, -1, 1, VK_DOWN));
}

TEST(ListRowRules, AnEmptyEditKeepsTheOldTextAndNotifiesOnce)
{
    EXPECT_EQ(CString(u"cam 1"), ListRowRules::CommittedText(u"", u"cam 1"));
    EXPECT_EQ(CString(u"door"), ListRowRules::CommittedText(u"door", u"cam 1"));
    pelion::EditorNotifier notifier;
    EXPECT_TRUE(notifier.Take());  // Enter
    EXPECT_FALSE(notifier.Take()); // the dying editor's focus loss
}

TEST(ListRowRules, CellGeometry)
{
    bool full = false;
    // A 64-pixel row: the half box from left + 1 to left + 30, top + 16 to top + 46.
    EXPECT_EQ(CRect(11, 116, 40, 146), ListRowRules::CheckBoxRect(CRect(10, 100, 110, 164), &full));
    EXPECT_FALSE(full);
    EXPECT_EQ(CRect(1, 1, 16, 17), ListRowRules::CheckBoxRect(CRect(0, 0, 50, 18), &full));
    EXPECT_TRUE(full);
    // In a 64-pixel row the editor is 21 pixels high and centred.
    const CRect editor = ListRowRules::EditorRect(CRect(0, 0, 300, 64), 100, 80, 300);
    EXPECT_EQ(CRect(102, 22, 178, 43), editor);
    EXPECT_EQ(21, editor.Height());
    EXPECT_EQ(250, ListRowRules::EditorRect(CRect(0, 0, 300, 18), 200, 80, 250).right);
    EXPECT_EQ(CRect(2, 22, 48, 42), ListRowRules::ButtonRect(CRect(0, 0, 50, 64)));
    EXPECT_EQ(CRect(2, 2, 48, 16), ListRowRules::ButtonRect(CRect(0, 0, 50, 18)));
}
