// The snapshot window: the placement of the thumbnails, clicks and rubber bands selecting them
// and telling the notify window, the drag of a thumbnail in the spooler drag format, keys, and
// removing the selected ones.

#include "Pelion/event/snapshot/CSnapshotItem.h"
#include "Pelion/event/snapshot/CSnapshotItemContainer.h"
#include "Pelion/event/snapshot/CSnapshotWnd.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "xutil/tests/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using pelion::event::PlaceSnapshots;

// Places are indexed in the order of addition, so the highest index is the newest thumbnail. The
// expected numbers come from a 130-pixel thumbnail and a 10-pixel gap, which make a step of 140.
TEST(SnapshotLayout, TheNewestStandsTopLeftAndRowsFillLeftToRight)
{
    // Eight in a 300-pixel-wide area: two a row, rows 140 pixels apart, the last added first.
    const auto wide = PlaceSnapshots(8, CSize(130, 130), CSize(300, 400));
    EXPECT_EQ(wide.places[7], CPoint(10, 10));
    EXPECT_EQ(wide.places[6], CPoint(150, 10));
    EXPECT_EQ(wide.places[5], CPoint(10, 150));
    // Index 0 is the oldest and comes eighth, in the right column of the fourth row: x = 10 + 140
    // = 150, y = 10 + 3 * 140 = 430.
    EXPECT_EQ(wide.places[0], CPoint(150, 430));
    // The extent equals 150 + 130 = 280 across, with no right margin, and 430 + 130 + 10 = 570
    // down, with the bottom margin.
    EXPECT_EQ(wide.scroll, CSize(280, 570)) << "the lowest row scrolls wholly into view";

    // Narrower than a thumbnail with its margins: both wrap rules fire for every thumbnail.
    const auto narrow = PlaceSnapshots(3, CSize(130, 130), CSize(100, 1000));
    // Each thumbnail takes two row steps here: the first stands at 10 + 140 = 150, the next ones
    // 280 lower, at 430 and 710.
    EXPECT_EQ(narrow.places[2], CPoint(10, 150));
    EXPECT_EQ(narrow.places[1], CPoint(10, 430));
    EXPECT_EQ(narrow.places[0], CPoint(10, 710));

    // Two thumbnails end at 280 across and 140 down, inside 300 x 400, so the area's own size
    // comes back.
    const auto fits = PlaceSnapshots(2, CSize(130, 130), CSize(300, 400));
    EXPECT_EQ(fits.scroll, CSize(300, 400)) << "no scrolling when everything fits";
}

/** A find with a picture of `width` x `height` (a 24-bit top-down BMP) or none. */
std::unique_ptr<wq::CObjectSearchResult> Find(double begin, const char16_t* camera, int width = 0, int height = 0)
{
    auto r = std::make_unique<wq::CObjectSearchResult>();
    pelion::event::SetSecondsOf(*r, begin, begin);
    r->text1 = camera;
    r->text2 = u"1:0";
    r->text3 = u"Lobby NVR";
    r->text4 = u"192.0.2.10";
    // Without a width no data is attached, which is how a test asks for a find that has no
    // picture.
    if (width > 0) {
        // Rows are written without padding, so the width must make a row a multiple of four bytes.
        // 352 does: 352 * 3 = 1056, and with 288 rows the file is 304128 + 54 = 304182 bytes.
        const uint32_t pixels = uint32_t(width * height * 3), size = pixels + 54;
        std::vector<uint8_t> bmp(size, 0x80);
        auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bmp[at], &v, 4); };
        bmp[0] = 'B', bmp[1] = 'M';
        // The negative height at offset 22 is what marks the rows as stored from the top.
        put32(2, size), put32(6, 0), put32(10, 54), put32(14, 40), put32(18, uint32_t(width)),
            put32(22, uint32_t(-height));
        bmp[26] = 1, bmp[27] = 0, bmp[28] = 24, bmp[29] = 0;
        put32(30, 0), put32(34, pixels), put32(38, 0), put32(42, 0), put32(46, 0), put32(50, 0);
        r->data_size = int32_t(size);
        r->data = std::shared_ptr<uint8_t[]>(new uint8_t[size]);
        std::memcpy(r->data.get(), bmp.data(), size);
    }
    return r;
}

/** Records the snapshot messages it receives. */
class Listener : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WQ_SNAPSHOT_ITEM_CLICK)
            clicks.push_back(int(wParam));
        else if (message == WQ_SNAPSHOT_SELECTED_ITEM_CHANGED)
            ++bands;
        // Recorded messages still go on to the base class, so the listener otherwise behaves as a
        // plain window.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> clicks;
    int bands = 0;
};

// A 300-pixel width gives two columns (150 + 130 = 280) and 600 pixels hold three rows, so six
// thumbnails need no scrolling and their places can be compared directly.
class SnapshotWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
        ASSERT_TRUE(listener.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        ASSERT_TRUE(window.Create(&host, CRect(0, 0, 300, 600)));
        window.SetNotifyWindow(&listener);
    }
    void TearDown() override
    {
        // The drag loop is static and may hold a lambda that refers to a finished test's locals,
        // so it is cleared before the next test.
        COleDataSource::SetDragLoop(nullptr);
        window.DestroyWindow();
        listener.DestroyWindow();
        host.DestroyWindow();
    }
    CSnapshotItem& Item(size_t i) { return *window.Container().Items().at(i); }
    // The rectangle goes from screen to container coordinates, the ones PlaceSnapshots works in.
    CPoint Place(size_t i)
    {
        CRect r;
        Item(i).GetWindowRect(&r);
        window.Container().ScreenToClient(&r);
        return r.TopLeft();
    }
    std::vector<intptr_t> Selected()
    {
        std::vector<intptr_t> keys;
        window.GetSelectedKeys(keys);
        return keys;
    }

    CWnd host;
    Listener listener;
    CSnapshotWnd window;
};

TEST_F(SnapshotWndTest, ThumbnailsShowTheirFindsAndAClickSelectsOneAndDragsItsClip)
{
    // The time texts below are written in local time; without a fixed zone they would differ
    // between machines.
    wq::test::ScopedTimeZone zone("UTC");
    // The find is destroyed at the end of this statement, so whatever the thumbnail shows later
    // must come from the window's own copy.
    window.AddResult(11, Find(1700000000.25, u"Door", 352, 288).get());
    window.AddResult(12, Find(60.0, u"Hall").get()); //< no picture, no time
    window.AddResult(13, nullptr);
    ASSERT_EQ(window.Container().Items().size(), 2u);
    EXPECT_EQ(Place(1), CPoint(10, 10)) << "the newest first";
    EXPECT_EQ(Place(0), CPoint(150, 10));
    EXPECT_TRUE(Item(0).HasPicture());
    EXPECT_FALSE(Item(1).HasPicture());
    EXPECT_EQ(Item(0).GetTimeText(), u"2023/11/14 22:13:20.250");
    // 60 seconds would read 00:01:00 if it were taken as a time; the text stays at the epoch
    // instead.
    EXPECT_EQ(Item(1).GetTimeText(), u"1970/01/01 00:00:00.000");
    EXPECT_EQ(Item(0).GetTipText(), u"2023/11/14 22:13:20.250\nLobby NVR:Door") << "the time over the recorder and camera";

    std::vector<uint8_t> dragged;
    DROPEFFECT allowed = 0;
    // Stands in for the modal drag loop. It runs inside the SendMessage below, so its references
    // to the locals stay valid.
    COleDataSource::SetDragLoop([&](const COleDataSource& data, DROPEFFECT effects) {
        allowed = effects;
        const auto found = data.Data().find(RegisterClipboardFormatW(u"PELION_SPOOLER_DRAG_CLIP"));
        if (found != data.Data().end())
            dragged = found->second;
        return DROPEFFECT_COPY;
    });
    // Selected beforehand, so that the click on the other thumbnail has something to deselect.
    Item(1).SetSelected(true);
    // The button press alone selects, notifies and drags; no move or release is sent.
    Item(0).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(Selected(), (std::vector<intptr_t>{11})) << "the clicked one alone";
    EXPECT_EQ(listener.clicks, (std::vector<int>{0})) << "its place in the order of addition";
    EXPECT_EQ(allowed, DROPEFFECT_COPY);
    const auto text = viewer_dnd::ReadArchivedString(dragged);
    ASSERT_TRUE(text.has_value());
    // The clip's time drops the .250 fraction and uses dashes, unlike the text on the thumbnail.
    EXPECT_NE(text->find(u"\r\n\t<wq:video_search_clip vantor_ip='192.0.2.10' channel_id='1:0' "
                         u"trigger_time='2023-11-14 22:13:20'/>\r\n</wq:msgbody>"),
              std::u16string::npos);

    // A thumbnail holding the same result object is not added twice; another copy is.
    const std::shared_ptr<wq::CObjectSearchResult> same = Item(0).GetResult();
    // The key is new, yet the count stays at two: the result's pointer decides, not the key.
    window.Container().AddItem(14, same);
    EXPECT_EQ(window.Container().Items().size(), 2u);
}

TEST_F(SnapshotWndTest, RubberBandsKeysAndRemovingTheSelected)
{
    for (int i = 0; i < 6; ++i)
        window.AddResult(100 + i, Find(1700000000.0 + i, u"Cam").get());
    // Places: 105 (10,10), 104 (150,10), 103 (10,150), 102 (150,150), 101 (10,290), 100 (150,290).
    CSnapshotItemContainer& area = window.Container();
    // The left column ends at x = 140, so a band starting at 145 misses it and meets 104 and 102
    // on its way to (200,200).
    area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(145, 5));
    area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 200));
    area.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    // The keys come in the order of addition, not from the top of the window down.
    EXPECT_EQ(Selected(), (std::vector<intptr_t>{102, 104})) << "the band touches the right column's two";
    EXPECT_EQ(listener.bands, 1);

    // A band that touches nothing deselects all and is still reported.
    area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(142, 142));
    // From 142 to 148 the band lies wholly in the gap between 140 and 150, both across and down.
    area.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(148, 148));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(listener.bands, 2);

    window.RemoveSelected();
    EXPECT_EQ(area.Items().size(), 6u) << "nothing selected: only laid out again";
    // 999 belongs to no thumbnail and is passed over.
    window.SelectKeys({100, 103, 999});
    EXPECT_EQ(Selected(), (std::vector<intptr_t>{100, 103}));
    window.RemoveSelected();
    ASSERT_EQ(area.Items().size(), 4u);
    EXPECT_EQ(Place(3), CPoint(10, 10)) << "105 still first";
    // 101, 102, 104 and 105 remain and are renumbered 0 to 3, so index 0 is now 101, the last of
    // the four.
    EXPECT_EQ(Place(0), CPoint(150, 150)) << "101 moved up into the gap";
}

} // namespace
