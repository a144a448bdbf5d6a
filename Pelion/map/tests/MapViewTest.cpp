#include "Pelion/map/CMapView.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/map/MapRules.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/webview/WebBrowser.h"
#include "platform/webview/tests/WebTestSupport.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using wq::webview::ScriptValue;
using wq::webview::test::WaitFor;

namespace {

std::u16string ViewU16(const std::string& text)
{
    return wq::Utf8ToUtf16(text);
}

/** A short archived text read back (the length in one byte). */
std::u16string Unarchived(const std::vector<uint8_t>& bytes)
{
    std::u16string text;
    for (size_t i = 6; i + 1 < bytes.size() && bytes[3] == 0xFF; i += 2)
        text += char16_t(bytes[i] | bytes[i + 1] << 8);
    for (size_t i = 4; i + 1 < bytes.size() && bytes[3] != 0xFF; i += 2)
        text += char16_t(bytes[i] | bytes[i + 1] << 8);
    return text;
}

/** The main view as the map sees it: one recorder 10.0.0.5 with channel 1 (recording) and its
 *  input DI1 (enabled, active, in alarm); every other recorder is unknown. */
class FakeMapOperation final : public CMapOperation {
public:
    std::vector<CMapView*> views;
    std::vector<std::vector<CString>> opened;
    bool autoFit = false;

    void AddMapView(CMapView* view) override { views.push_back(view); }
    void RemoveMapView(CMapView* view) override { std::erase(views, view); }
    bool QueryDeviceInfo(LPCTSTR type, LPCTSTR recorder, LPCTSTR channel, LPCTSTR point, MapDeviceInfo* info) override
    {
        const CString kind(type);
        if (kind != u"channel" && kind != u"channel-di" && kind != u"channel-do")
            return false;
        if (CString(recorder) != u"10.0.0.5") {
            info->displayText = CString(u"Unknown Orvalis: ") + recorder;
            return true;
        }
        if (kind == u"channel" && CString(channel) == u"1") {
            info->kind = 1;
            info->channelState = 1;
            info->displayText = u"Channel: Gate";
        } else if (kind == u"channel-di" && CString(point) == u"DI1") {
            info->kind = 2;
            info->enabled = info->active = info->alarm = true;
            info->displayText = u"DI: Door";
        }
        return true;
    }
    CString GetDragString(LPCTSTR, LPCTSTR recorder, LPCTSTR channel) override
    {
        return CString(u"<wq:channel vantor_ip='") + recorder + u"' channel_id='" + channel + u"'/>";
    }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString&, CString&, CString&) override { return false; }
    void DoubleClickElement(LPCTSTR type, LPCTSTR recorder, LPCTSTR channel, LPCTSTR point) override
    {
        opened.push_back({type, recorder, channel, point});
    }
    bool IsMapAutoFit(CString) override { return autoFit; }
};

class PageListener final : public IViewerEventHandler {
public:
    int clicks = 0;
    bool OnViewerClicked() override { return ++clicks, true; }
    bool QueryHost() override { return false; }
    void SetHighlight(int32_t) override {}
    void SetSelected(bool) override {}
    void Close() override {}
    void Refresh() override {}
};

class Boxes final : public wq::_MessageBox::WqdMessageBoxImp {
public:
    Boxes() : m_previous(wq::_MessageBox::pImp_) { wq::_MessageBox::Set(this); }
    ~Boxes() { wq::_MessageBox::Set(m_previous); }
    int Show(CWnd*, const WCHAR* text, const WCHAR*, unsigned int style) override
    {
        texts.push_back(text);
        styles.push_back(style);
        return IDOK;
    }
    int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDOK; }
    int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    std::vector<CString> texts;
    std::vector<unsigned> styles;

private:
    wq::_MessageBox::WqdMessageBoxImp* m_previous;
};

constexpr char kFloor[] = R"(<html><body style="margin:0">
<img id="cam1" type="channel" nvr-ip="10.0.0.5" channel-id="1" src="plain.png" src-n="n.png" src-r="r.png" src-a="a.png"
     style="position:absolute; left:1500px; top:1000px; width:40px; height:30px">
<img id="cam9" type="channel" nvr-ip="10.0.0.9" channel-id="9" src="plain9.png" src-n="n9.png">
<img id="door" type="channel-di" nvr-ip="10.0.0.5" channel-id="1" point="DI1" src="plain.png"
     src-di-active-alarm="alarm.png" src-di-inactive="in.png">
<a id="next" href="second.htm">next</a>
<a id="away" href="http://127.0.0.1:9/away.htm">away</a>
<div id="note">note</div>
</body></html>)";

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "floor.htm") << kFloor;
        CMapView::SetTempFolderSource([this] { return ViewU16(dir / "frames"); });
        ASSERT_TRUE(parent.CreateEx(0, u"MapHost", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        view = new CMapView;
        ASSERT_TRUE(view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), &parent, 1));
        view->OnInitialUpdate();
        view->SetMapOperation(&operation);
        view->SetPageListener(&listener);
    }
    void TearDown() override
    {
        parent.DestroyWindow(); //< the view goes with its window
        CMapView::SetTempFolderSource({});
    }

    void Open()
    {
        const int before = view->GetCompletedPages();
        view->Navigate3(ViewU16(dir / "floor.htm").c_str());
        ASSERT_TRUE(WaitFor([&] { return view->GetCompletedPages() > before; }));
    }
    /** A script's value in the map's frame, once the page has answered. */
    ScriptValue Eval(const std::u16string& script)
    {
        bool answered = false;
        ScriptValue value;
        view->Browser().RunScript(u"(function (d) { return " + script + u"; })(window.frames[0].document)",
            [&](const ScriptValue& v) { value = v, answered = true; });
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        return value;
    }
    std::u16string Attr(const char16_t* id, const char16_t* name)
    {
        return Eval(u"d.getElementById('" + std::u16string(id) + u"').getAttribute('" + name + u"')").Text();
    }
    /** Sends a mouse event to an element of the map, as the operator's mouse would. */
    void Fire(const char16_t* id, const char16_t* event)
    {
        Eval(u"d.getElementById('" + std::u16string(id) + u"').dispatchEvent(new MouseEvent('" + event +
             u"', {bubbles: true, cancelable: true})) && 1");
    }

    wq::testing::TempDir dir{"wq-mapview"};
    CWnd parent;
    CMapView* view = nullptr;
    FakeMapOperation operation;
    PageListener listener;
};

// A map with camera placements opens: each item shows the image of its state, the view is
// registered once, and later state changes reach the items.
TEST_F(MapViewTest, MapOpensWithItsPlacementsLive)
{
    Open();
    EXPECT_EQ(operation.views, std::vector<CMapView*>{view});
    EXPECT_EQ(Attr(u"cam1", u"src"), u"r.png");   // recording
    EXPECT_EQ(Attr(u"cam9", u"src"), u"n9.png");  // an unknown recorder still resolves, as normal
    EXPECT_EQ(Attr(u"door", u"src"), u"alarm.png");
    EXPECT_EQ(Eval(u"d.getElementById('cam1').style.cursor").Text(), u"pointer");
    EXPECT_EQ(view->GetZoom(), 100);
    EXPECT_GE(view->GetContentWidth(), 1540);  //< the camera's right edge and the bar's width
    EXPECT_GE(view->GetContentHeight(), 1030);

    const auto frames = std::filesystem::directory_iterator(dir / "frames");
    ASSERT_EQ(std::distance(begin(frames), end(frames)), 1);

    view->UpdateChannelIcons(u"10.0.0.5", u"1", 3);
    view->UpdateIoPointIcons(u"10.0.0.5", u"1", u"channel-di", u"di1", true, false, false);
    EXPECT_EQ(Attr(u"cam1", u"src"), u"a.png");
    EXPECT_EQ(Attr(u"door", u"src"), u"in.png");
    EXPECT_EQ(Attr(u"cam9", u"src"), u"n9.png");

    // Navigating again keeps the one registration; stopping ends it.
    Open();
    EXPECT_EQ(operation.views.size(), 1u);
    view->StopAndNotify();
    EXPECT_TRUE(operation.views.empty());
}

// Double-clicking a placement reaches the main view's handler when the operator may watch the
// channel; without the right a message says so; off any item the page listener hears it.
TEST_F(MapViewTest, DoubleClickOpensThePlacementThroughTheMainView)
{
    wq::CAuthManager::GetInstance().AddUserAuth(u"10.0.0.5", u"1", u"CAMERA_VIEW_LIVE", 1);
    Boxes boxes;
    Open();

    Fire(u"cam1", u"dblclick");
    ASSERT_TRUE(WaitFor([&] { return !operation.opened.empty(); }));
    EXPECT_EQ(operation.opened[0], (std::vector<CString>{u"channel", u"10.0.0.5", u"1", u""}));

    Fire(u"cam9", u"dblclick");
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }));
    EXPECT_EQ(boxes.styles[0], 0x30u | 0x2000u | 0x40000u);

    Fire(u"note", u"dblclick");
    ASSERT_TRUE(WaitFor([&] { return listener.clicks == 1; }));
    EXPECT_EQ(operation.opened.size(), 1u);

    Fire(u"cam1", u"mouseover");
    ASSERT_TRUE(WaitFor([&] { return Attr(u"cam1", u"alt") == u"Channel: Gate"; }));
}

// Channels and links are dragged out in the suite's drag format; with drag and drop off
// (the settings dialog) nothing is dragged.
TEST_F(MapViewTest, DragsCarryTheChannelOrTheLinkedMap)
{
    std::vector<std::u16string> dragged;
    COleDataSource::SetDragLoop([&](const COleDataSource& data, DROPEFFECT allowed) {
        EXPECT_EQ(allowed, DROPEFFECT_MOVE);
        const auto found = data.Data().find(RegisterClipboardFormatW(viewer_dnd::kTransferFormat));
        if (found != data.Data().end())
            dragged.push_back(Unarchived(found->second));
        return DROPEFFECT_NONE;
    });
    Open();
    Fire(u"cam1", u"dragstart");
    Fire(u"next", u"dragstart");
    ASSERT_TRUE(WaitFor([&] { return dragged.size() == 2; }));
    EXPECT_EQ(dragged[0], u"<wq:channel vantor_ip='10.0.0.5' channel_id='1'/>");
    EXPECT_NE(dragged[1].find(u"<wq:map url='" + ViewU16(dir.path()) + u"/second.htm'/>"), std::u16string::npos);

    view->SetDragDropEnabled(false);
    Fire(u"cam1", u"dragstart");
    Fire(u"note", u"dblclick"); //< a later call, to know the drag call was handled
    ASSERT_TRUE(WaitFor([&] { return listener.clicks == 1; }));
    EXPECT_EQ(dragged.size(), 2u);
    COleDataSource::SetDragLoop({});
}

// A link out of the map to a remote page does not open; the map stays.
TEST_F(MapViewTest, RemoteNavigationIsRefused)
{
    std::vector<std::u16string> refused;
    view->Browser().SetRefusedHandler([&](const std::u16string& url) { refused.push_back(url); });
    Open();
    Eval(u"d.getElementById('away').click() || 1");
    ASSERT_TRUE(WaitFor([&] { return !refused.empty(); }));
    EXPECT_EQ(refused[0], u"http://127.0.0.1:9/away.htm");
    EXPECT_EQ(Eval(u"d.location.protocol").Text(), u"file:");
    EXPECT_EQ(Attr(u"cam1", u"src"), u"r.png");
}

// An address holding an account is logged without it.
TEST_F(MapViewTest, TheLogShowsAddressesWithoutTheirAccount)
{
    std::ostringstream lines;
    log4cpp::Category& category = log4cpp::Category::getInstance("wq.vms.pelion.map_view");
    auto* appender = new log4cpp::OstreamAppender("map-view-test", &lines);
    category.addAppender(appender); // the category owns it
    const log4cpp::Priority::Value before = category.getPriority();
    category.setPriority(log4cpp::Priority::DEBUG);
    view->Navigate3(u"http://operator:s3cret@127.0.0.1:9/floor.htm");
    category.removeAppender(appender);
    category.setPriority(before);
    const std::string logged = lines.str();
    EXPECT_NE(logged.find("http://127.0.0.1:9/floor.htm"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("s3cret"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("operator"), std::string::npos) << logged;
}

// The zoom keeps within 10 and 200 also before any map is shown; the first map then starts at
// the default zoom.
TEST_F(MapViewTest, ZoomBeforeAndAfterAPage)
{
    for (const auto& [asked, kept] : {std::pair{5, 10}, {0, 10}, {-10, 10}, {250, 200}}) {
        view->SetZoom(asked);
        EXPECT_EQ(view->GetZoom(), kept) << asked;
    }
    view->SetZoom(20);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(view->GetZoom(), 10);
    Open();
    EXPECT_EQ(view->GetZoom(), 100);

    operation.autoFit = true; //< now the map fits the 640 x 480 view
    Open();
    EXPECT_LT(view->GetZoom(), 100);
    EXPECT_GE(view->GetZoom(), 10);
}

/** The widest run of red pixels in a row of the view's picture. */
int RedWidth(CWnd& view)
{
    const QImage shot = wq::mfc::GrabWindow(view.m_hWnd);
    int widest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            run = c.red() > 200 && c.green() < 80 && c.blue() < 80 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return widest;
}

// The zoom sizes the map itself, not only the frame it is shown in: a block 200 pixels wide is
// drawn half as wide at 50 % and twice as wide at 200 % (the wheel with Ctrl held as well).
TEST_F(MapViewTest, TheZoomScalesTheMapInItsFrame)
{
    std::ofstream(dir / "block.htm") << R"(<html><body style="margin:0; background:#ffffff">
<div id="block" style="position:absolute; left:20px; top:20px; width:200px; height:60px; background:#ff0000"></div>
</body></html>)";
    const int before = view->GetCompletedPages();
    view->Navigate3(ViewU16(dir / "block.htm").c_str());
    ASSERT_TRUE(WaitFor([&] { return view->GetCompletedPages() > before; }));
    const auto drawnAbout = [&](int width) {
        return WaitFor([&] { return std::abs(RedWidth(*view) - width) <= 4; });
    };
    EXPECT_TRUE(drawnAbout(200)) << RedWidth(*view);
    view->SetZoom(50);
    EXPECT_TRUE(drawnAbout(100)) << RedWidth(*view);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(5 * 120)), 0);
    EXPECT_EQ(view->GetZoom(), 100);
    EXPECT_TRUE(drawnAbout(200)) << RedWidth(*view);
    view->SetZoom(200);
    EXPECT_TRUE(drawnAbout(400)) << RedWidth(*view);
    // The map is still measured at its own size.
    EXPECT_GE(view->GetContentWidth(), 220);
    EXPECT_LT(view->GetContentWidth(), 300);
}

} // namespace
