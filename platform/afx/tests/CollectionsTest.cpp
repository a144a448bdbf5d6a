/*
 * Checks the map, array and list containers: iteration order, growth, removal and the exceptions
 * thrown for bad positions. The walks pass a POSITION by reference to a call that returns the
 * current element and moves on, and a null POSITION ends them.
 */
#include "platform/afx/Collections.h"

#include <gtest/gtest.h>

namespace {

TEST(CollectionsTest, StringMapIteratesInInsertionOrder)
{
    CMapStringToString map;
    map[u"zeta"] = u"1";
    map.SetAt(u"alpha", u"2");
    map[u"mid"] = u"3";
    map[u"zeta"] = u"4"; // replaced in place, keeps its place
    EXPECT_TRUE(map.RemoveKey(u"alpha"));
    // Removing a key that is already gone reports false and does not throw.
    EXPECT_FALSE(map.RemoveKey(u"alpha"));
    map[u"last"] = u"5";
    std::vector<std::u16string> order;
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        order.push_back((key + u"=" + value).str());
    }
    EXPECT_EQ(order, (std::vector<std::u16string>{u"zeta=4", u"mid=3", u"last=5"}));
    EXPECT_TRUE(map.Lookup(u"mid", value));
    EXPECT_EQ(value, u"3");
    EXPECT_FALSE(map.Lookup(u"MID", value)); // keys are case-sensitive
}

TEST(CollectionsTest, ArrayAndListBounds)
{
    CStringArray a;
    a.Add(u"x");
    // Growing from size 1 to reach index 3 fills indices 1 and 2 with empty strings.
    a.SetAtGrow(3, u"y");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[1], u"");
    a.InsertAt(0, u"w");
    // Takes out x and one empty string, which leaves w, an empty string and y.
    a.RemoveAt(1, 2);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_THROW(a.GetAt(3), std::out_of_range);
    // The whole range is checked: index 2 exists, but two elements from there would pass the size
    // of 3.
    EXPECT_THROW(a.RemoveAt(2, 2), std::out_of_range);

    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    const POSITION three = list.AddTail(3);
    list.RemoveAt(list.Find(2));
    int sum = 0;
    for (POSITION p = list.GetHeadPosition(); p;)
        sum += list.GetNext(p);
    EXPECT_EQ(sum, 4);
    // A POSITION stays valid when a different element is removed.
    EXPECT_EQ(list.GetAt(three), 3);
    EXPECT_THROW(CList<int>().GetHead(), std::out_of_range);
}

} // namespace
