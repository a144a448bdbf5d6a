#include "Pelion/map/CMapView.h"
#include "Pelion/map/CellMapView.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/webview/tests/WebTestSupport.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <fstream>

using wq::webview::test::WaitFor;

namespace {

/** The main view as far as a map registers with it. */
class HostStub final : public CMapOperation {
public:
    std::vector<CMapView*> views;
    void AddMapView(CMapView* view) override { views.push_back(view); }
    void RemoveMapView(CMapView* view) override { std::erase(views, view); }
    bool QueryDeviceInfo(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, MapDeviceInfo* info) override
    {
        info->kind = 1;
        return true;
    }
    CString GetDragString(LPCTSTR, LPCTSTR, LPCTSTR) override { return u"<wq:channel/>"; }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString&, CString&, CString&) override { return false; }
    void DoubleClickElement(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) override { ++opened; }
    bool IsMapAutoFit(CString) override { return false; }
    int opened = 0;
};

/** The pattern as far as a cell reports its focus. */
struct FocusRecorder final : IPatternEventHandler {
    std::vector<int32_t> focused;
    int32_t GetDisplayNumber() override { return 1; }
    void OnViewerFocus(int32_t id) override { focused.push_back(id); }
    void SwapViewers(int32_t, int32_t) override {}
    void ToggleMaximize() override {}
    bool IsMaximized(int32_t) override { return false; }
};

class MapCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "floor.htm") << "<html><body><div id='note'>floor</div></body></html>";
        CMapView::SetTempFolderSource([this] { return wq::Utf8ToUtf16(dir / "frames"); });
        SetCellMapViewMaker(MakeCellMapView);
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
    /** Whether the keyboard focus lies in the window or one of its children. */
    bool HasFocus(CWnd* window)
    {
        const HWND focus = ::GetFocus();
        return window && focus && (focus == window->m_hWnd || ::IsChild(window->m_hWnd, focus));
    }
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

// The pattern's host and link setting reach a map view the cell makes later, and a host given
// while a map shows takes over its registration; without a host the page's items stay plain.
TEST_F(MapCellTest, MapHostAndLinksReachTheCellsMapView)
{
    HostStub host, other;
    cell.SetMapHost(&host);
    cell.SetLinksActive(false);
    cell.OpenMap(Floor());
    WaitForPage();
    EXPECT_FALSE(Map()->IsDragDropEnabled());
    EXPECT_EQ(host.views, std::vector<CMapView*>{Map()});

    cell.SetLinksActive(true);
    EXPECT_TRUE(Map()->IsDragDropEnabled());
    cell.SetMapHost(&other);
    EXPECT_TRUE(host.views.empty());
    EXPECT_EQ(other.views, std::vector<CMapView*>{Map()});

    // A cell without a host: a double-click or a drag on a channel item calls nobody.
    cell.SetMapHost(nullptr);
    EXPECT_TRUE(other.views.empty());
    const CMapView::PageElement channel{0, u"channel", u"10.0.0.5", u"1", u"", u""};
    Map()->OnHtmlDBClick(&channel);
    Map()->OnHtmlMouseOver(&channel);
    EXPECT_EQ(host.opened + other.opened, 0);
}

// The focused cell's keyboard focus goes to what it shows.
TEST_F(MapCellTest, FocusContentFocusesTheMapOrTheViewer)
{
    cell.OpenMap(Floor());
    WaitForPage();
    parent.SetFocus();
    ASSERT_FALSE(HasFocus(Map()));
    cell.FocusContent();
    EXPECT_TRUE(HasFocus(Map()));
    cell.Close();
    parent.SetFocus();
    cell.FocusContent();
    EXPECT_TRUE(HasFocus(cell.GetViewer()));
}

// A press focuses a viewer cell at once; a map cell is focused when the button comes up (the
// press may begin a drag out of the map).
TEST_F(MapCellTest, MapCellIsFocusedOnRelease)
{
    FocusRecorder pattern;
    cell.SetEventHandler(&pattern);
    cell.SetViewerId(3);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        QWidget* viewer = wq::mfc::WidgetOf(*cell.GetViewer());
        QTest::mousePress(viewer, button, {}, QPoint(40, 40));
        EXPECT_EQ(pattern.focused, std::vector<int32_t>{3});
        QTest::mouseRelease(viewer, button, {}, QPoint(40, 40));
        EXPECT_EQ(pattern.focused, std::vector<int32_t>{3});
        pattern.focused.clear();
    }

    cell.OpenMap(Floor());
    WaitForPage();
    QWidget* view = wq::mfc::WidgetOf(*Map());
    ASSERT_NE(view, nullptr);
    // The browser's own widget under the pointer gets the button, as a real click would.
    QWidget* page = view->childAt(40, 40);
    ASSERT_NE(page, nullptr);
    const QPoint at = page->mapFrom(view, QPoint(40, 40));
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        QTest::mousePress(page, button, {}, at);
        EXPECT_TRUE(pattern.focused.empty());
        QTest::mouseRelease(page, button, {}, at);
        EXPECT_EQ(pattern.focused, std::vector<int32_t>{3});
        pattern.focused.clear();
    }
    cell.SetEventHandler(nullptr);
}

} // namespace
