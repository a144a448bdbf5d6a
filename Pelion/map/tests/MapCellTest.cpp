#include "Pelion/map/CMapView.h"
#include "Pelion/map/CellMapView.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/webview/tests/WebTestSupport.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <fstream>

using wq::webview::test::WaitFor;

namespace {

class MapCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "floor.htm") << "<html><body><div id='note'>floor</div></body></html>";
        CMapView::SetTempFolderSource([this] { return wq::Utf8ToUtf16(dir / "frames"); });
        SetCellMapViewMaker([](CWnd* parent, const RECT& rect, IDragDropHandler* drops, IViewerEventHandler* page) {
            return MakeCellMapView(parent, rect, drops, page, nullptr);
        });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(cell.CreateCell(CRect(0, 0, 320, 240), &parent, 1));
    }
    void TearDown() override
    {
        cell.DestroyWindow();
        parent.DestroyWindow();
        SetCellMapViewMaker(nullptr);
        CMapView::SetTempFolderSource({});
    }

    std::u16string Floor() { return wq::Utf8ToUtf16(dir / "floor.htm"); }
    CMapView* Map() { return dynamic_cast<CMapView*>(cell.GetMapWindow()); }
    /** Waits until the cell's map has finished loading a page. */
    void WaitForPage()
    {
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return Map()->GetCompletedPages() > 0; }));
    }
    bool Visible(CWnd* window) { return window && (window->GetStyle() & WS_VISIBLE); }
    CRect Rect(CWnd* window)
    {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect;
    }

    wq::testing::TempDir dir{"wq-mapcell"};
    CWnd parent;
    CViewerWndPanel cell;
};

// Dropping a map and loading a pattern's map cell both put the map in the viewer's place, over
// the viewer's area, and follow the cell's size.
TEST_F(MapCellTest, MapCellHostsAMapViewOfTheCellsSize)
{
    for (bool fromPattern : {false, true}) {
        SCOPED_TRACE(fromPattern ? "pattern" : "drop");
        CViewerWndPanel local;
        CViewerWndPanel& target = fromPattern ? local : cell;
        if (fromPattern) {
            ASSERT_TRUE(local.CreateCell(CRect(0, 0, 200, 100), &parent, 2));
            ViewerInfo saved(0);
            saved.SetViewerType(ViewerInfo::kTypeMap);
            saved.SetMapUrl(Floor());
            local.LoadViewer(saved, 1);
        } else {
            cell.OpenMap(Floor());
        }
        CMapView* map = dynamic_cast<CMapView*>(target.GetMapWindow());
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(WaitFor([&] { return map->GetCompletedPages() > 0; }));
        EXPECT_EQ(target.GetViewerInfo().GetViewerType(), ViewerInfo::kTypeMap);
        EXPECT_EQ(target.GetViewerInfo().GetMapUrl(), Floor());
        EXPECT_TRUE(Visible(map));
        EXPECT_FALSE(Visible(target.GetViewer()));
        EXPECT_EQ(Rect(map), Rect(target.GetViewer()));
        EXPECT_EQ(Rect(map).Width(), fromPattern ? 194 : 314);

        target.MoveWindow(0, 0, 300, 200);
        EXPECT_EQ(Rect(map).Width(), 294);
        EXPECT_EQ(Rect(map).Height(), 194);
        if (fromPattern)
            local.DestroyWindow();
    }
}

// Opening a stream or closing the cell puts the viewer back and stops the map; the next map
// reuses the same view.
TEST_F(MapCellTest, SwitchingBackToVideoHidesTheMap)
{
    cell.OpenMap(Floor());
    WaitForPage();
    CMapView* map = Map();

    cell.OpenStream(u"127.0.0.1", 1, wq::ChannelId{1, 0}, 1, false);
    EXPECT_FALSE(Visible(map));
    EXPECT_TRUE(Visible(cell.GetViewer()));
    EXPECT_NE(cell.GetViewerInfo().GetViewerType(), ViewerInfo::kTypeMap);

    cell.OpenMap(Floor());
    EXPECT_EQ(Map(), map);
    EXPECT_TRUE(Visible(map));
    cell.Close();
    EXPECT_FALSE(Visible(map));
    EXPECT_TRUE(Visible(cell.GetViewer()));
    EXPECT_EQ(cell.GetViewerInfo().GetViewerType(), 0);
}

// A program that registered no map view still keeps the map's address in the cell.
TEST_F(MapCellTest, WithoutAMakerTheCellKeepsTheAddress)
{
    SetCellMapViewMaker(nullptr);
    cell.OpenMap(Floor());
    EXPECT_EQ(cell.GetMapWindow(), nullptr);
    EXPECT_EQ(cell.GetViewerInfo().GetViewerType(), ViewerInfo::kTypeMap);
    EXPECT_EQ(cell.GetViewerInfo().GetMapUrl(), Floor());
    EXPECT_TRUE(Visible(cell.GetViewer()));
}

} // namespace
