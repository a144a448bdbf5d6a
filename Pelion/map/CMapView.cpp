/*
 * Shows an HTML map in an embedded browser and keeps its device pictures, zoom and scroll bars up
 * to date. Navigate3 writes a local frame page for the map's address and opens it; once the page
 * reports completion, a script scans it and OnScanned sets the pictures and the zoom. Until a scan
 * has found a map, RunPageScript drops its scripts. Page events arrive as element descriptions,
 * which the map operation resolves to devices. The operation holds this view from Register to
 * Unregister, so the view must unregister before it ends.
 */
#include "Pelion/map/CMapView.h"

#include "Pelion/map/MapBridge.h"
#include "Pelion/map/MapRules.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/ScrollBars.h"
#include "platform/webview/WebBrowser.h"
#include "xutil/logging.h"
#include "xutil/wq_init_guard.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>

using pelion::map::ScriptString;
using wq::webview::ScriptValue;

namespace {

// These two are log4cpp's priority values for INFO and ERROR; a lower number is more severe.
constexpr int32_t kInfo = 600;
constexpr int32_t kError = 300;
constexpr uint32_t kInfoCode = 0x020B00B0;
constexpr uint32_t kErrorCode = 0x020B00FF;
constexpr UINT kTaskModal = 0x2000;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.pelion.map_view");
}

// Frame pages take turns among a fixed set of names, for every map view of the process.
uint64_t g_pagesWritten = 0;
// Shared by the map views of the process; while it is empty, Navigate3 asks TarselCommonUtility
// for the folder.
std::function<std::u16string()> g_folderSource;

std::u16string Str(const CString& text)
{
    return text.str();
}

std::u16string Number(int value)
{
    return wq::Utf8ToUtf16(std::to_string(value));
}

// Searching backwards from position 0 can match at the start alone, so a local path that contains
// such a scheme further on is not remote.
bool IsRemote(const std::u16string& url)
{
    return url.rfind(u"http://", 0) == 0 || url.rfind(u"https://", 0) == 0;
}

/** [has element, id, type, nvr-ip, channel-id, point, href?] as the script sends them. */
std::optional<CMapView::PageElement> ElementOf(const std::vector<std::u16string>& args)
{
    // A first value other than "1" means the event hit no element; the handlers then receive null.
    if (args.size() < 6 || args[0] != u"1")
        return std::nullopt;
    CMapView::PageElement element;
    element.id = std::atoi(wq::Utf16ToUtf8(args[1]).c_str());
    element.type = CString(args[2]);
    element.recorder = CString(args[3]);
    element.channel = CString(args[4]);
    element.point = CString(args[5]);
    if (args.size() > 6)
        element.href = CString(args[6]);
    return element;
}

} // namespace

/** Drags over the view go to the host's drop listener while drag and drop is on. */
class CMapView::DropTarget final : public COleDropTarget {
public:
    explicit DropTarget(CMapView& view) : m_view(view) {}

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        // The flag is read at each step, so switching drag and drop off during a drag also refuses
        // the next move and the drop.
        if (!m_view.m_dragDropEnabled)
            return DROPEFFECT_NONE;
        return m_view.m_dropListener ? m_view.m_dropListener->OnDragEnter(data, keys, point)
                                     : COleDropTarget::OnDragEnter(wnd, data, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        if (!m_view.m_dragDropEnabled)
            return DROPEFFECT_NONE;
        return m_view.m_dropListener ? m_view.m_dropListener->OnDragOver(data, keys, point)
                                     : COleDropTarget::OnDragOver(wnd, data, keys, point);
    }
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        if (!m_view.m_dragDropEnabled)
            return FALSE;
        return m_view.m_dropListener ? m_view.m_dropListener->OnDrop(data, effect, point)
                                     : COleDropTarget::OnDrop(wnd, data, effect, point);
    }

private:
    CMapView& m_view;
};

// Lets the framework create the view from its runtime class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CMapView, CView)

BEGIN_MESSAGE_MAP(CMapView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_FILE_NEW, &CMapView::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CMapView::OnFileOpen)
END_MESSAGE_MAP()

void CMapView::SetTempFolderSource(std::function<std::u16string()> source)
{
    g_folderSource = std::move(source);
}

// Connects the page's calls and the browser's reports to this object before the browser gets a
// window in OnCreate. The handlers capture `this`, so the browser must not outlive the view.
CMapView::CMapView() : m_browser(std::make_unique<wq::webview::WebBrowser>())
{
    // Turns a member function into a page call. The element lives in this lambda for the length of
    // the call, so a handler must not keep the pointer.
    auto element = [this](void (CMapView::*handler)(const PageElement*)) {
        return [this, handler](const std::vector<std::u16string>& args) {
            const std::optional<PageElement> found = ElementOf(args);
            (this->*handler)(found ? &*found : nullptr);
        };
    };
    m_browser->AddCall(u"complete", [this](const std::vector<std::u16string>&) { OnPageComplete(); });
    m_browser->AddCall(u"dblclick", element(&CMapView::OnHtmlDBClick));
    m_browser->AddCall(u"mouseover", element(&CMapView::OnHtmlMouseOver));
    m_browser->AddCall(u"dragstart", element(&CMapView::OnHtmlDragStart));
    m_browser->SetBridgeScript(pelion::map::BridgeScript());
    // A map that does not come is said in the log: each time the browser brings it back (its
    // renderer ended or hung), and when it gave up, which leaves the cell blank until the map
    // is opened again.
    m_browser->SetReloadHandler([this](wq::webview::WebBrowser::Reload why, int attempt) {
        // The address is read when the event happens, so the log names the map opened last.
        WQ_LOG(Log(), kError, kErrorCode, "map view loads [%s] again (%s, attempt %d of %d)",
               wq::Utf16ToUtf8(pelion::map::AddressForLog(Str(m_currentUrl))).c_str(),
               why == wq::webview::WebBrowser::Reload::RendererEnded ? "its renderer ended" : "its renderer hung",
               attempt, wq::webview::WebBrowser::kMaxReloads);
    });
    m_browser->SetLoadHandler([this](bool ok) {
        const std::string address = wq::Utf16ToUtf8(pelion::map::AddressForLog(Str(m_currentUrl)));
        if (ok)
            WQ_LOG(Log(), kInfo, kInfoCode, "map view loaded [%s]", address.c_str());
        else
            WQ_LOG(Log(), kError, kErrorCode, "map view could not load [%s]", address.c_str());
    });
    m_browser->SetRefusedHandler([](const std::u16string& url) {
        WQ_LOG(Log(), kInfo, kInfoCode, "map view refused to open [%s]",
               wq::Utf16ToUtf8(pelion::map::AddressForLog(url)).c_str());
    });
}

CMapView::~CMapView()
{
    // The browser ends first, while the members its handlers use still exist.
    m_browser.reset();
}

int CMapView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // The view draws its own scroll bars and handles the wheel and keys over the page.
    m_browser->SetScrollBarsShown(false);
    m_browser->SetInputToHost(true);
    // Comes after the settings above, so the browser has them from its first page on.
    m_browser->Create(m_hWnd);
    return 0;
}

void CMapView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The framework may call this more than once for a view; the drop target is made and
    // registered the first time only.
    if (!m_dropTarget) {
        m_dropTarget = std::make_unique<DropTarget>(*this);
        m_dropTarget->Register(this);
    }
    m_dragDropEnabled = true;
}

void CMapView::OnDestroy()
{
    // The order matters: the page is told to disconnect while the browser still runs, the
    // operation lets go of the pointer, and the drop target is revoked while the window handle is
    // valid.
    DisconnectAll();
    Unregister();
    if (m_dropTarget)
        m_dropTarget->Revoke();
    CView::OnDestroy();
}

void CMapView::SetMapOperation(CMapOperation* operation)
{
    if (operation == m_mapOperation)
        return;
    // A registered view moves its registration to the new operation. Unregister has to run before
    // the pointer changes, since it speaks to the old operation.
    const bool registered = m_registered;
    Unregister();
    m_mapOperation = operation;
    if (registered)
        Register();
}

void CMapView::Register()
{
    // Navigate3 calls this for each map, and the flag keeps the view from being registered twice.
    // Without an operation the flag stays false.
    if (m_mapOperation != nullptr && !m_registered) {
        m_mapOperation->RegisterMapView(this);
        m_registered = true;
    }
}

void CMapView::Unregister()
{
    if (m_mapOperation != nullptr && m_registered)
        m_mapOperation->UnregisterMapView(this);
    m_registered = false;
}

// The view can be used again afterwards: the next Navigate3 registers it anew.
void CMapView::StopAndNotify()
{
    m_browser->Stop();
    Unregister();
}

void CMapView::RunPageScript(const std::u16string& script)
{
    if (m_pageShown)
        m_browser->RunScript(script);
}

void CMapView::DisconnectAll()
{
    RunPageScript(u"wqMap.disconnect()");
}

// Opens a map in steps: note the address, release the old page, find a folder, write the frame
// page and point the browser to it. Failing to get the folder or open the file ends the call
// early, after the address and the registration have already changed. A null address counts as
// empty.
void CMapView::Navigate3(const WCHAR* url)
{
    m_currentUrl = CString(url != nullptr ? url : u"");
    WQ_LOG(Log(), kInfo, kInfoCode, "CMapView::Navigate3, strurl : [%s]",
           wq::Utf16ToUtf8(pelion::map::AddressForLog(m_currentUrl.str())).c_str());
    // The script has to reach the old page, so it runs before the browser is sent elsewhere.
    DisconnectAll();
    Register();

    std::u16string folder;
    try {
        folder = g_folderSource ? g_folderSource() : wq::TarselCommonUtility::GetMapViewTempFolder(wq::GetProductName());
    } catch (const std::exception&) {
        WQ_LOG(Log(), kError, kErrorCode, "create temp directory for map view failed");
        return;
    }
    // An empty folder name means that no storage is ready, which the operator can put right and is
    // therefore told; an exception from the lookup is only logged.
    if (folder.empty()) {
        WQ_LOG(Log(), kError, kErrorCode, "no any storage is ready for map view");
        wq::_MessageBox::Show(this,
            CString(wq::CMultiLanguage2::Trans(u"@#Please make sure your storage is available!@@1-15-090827")).GetString(),
            CString(wq::CMultiLanguage2::Trans(u"")).GetString(), MB_ICONEXCLAMATION | MB_TOPMOST);
        return;
    }
    std::error_code error;
    const std::filesystem::path dir(wq::Utf16ToUtf8(folder));
    if (!std::filesystem::is_directory(dir, error)) {
        if (!std::filesystem::create_directories(dir, error)) {
            WQ_LOG(Log(), kError, kErrorCode, "create temp directory for map view failed");
            return;
        }
        WQ_LOG(Log(), kInfo, kInfoCode, "create temp directory for map view successfully");
    }

    const std::u16string page = pelion::map::FramePagePath(folder, g_pagesWritten++);
    // The names are reused, so O_TRUNC clears a longer page left from an earlier turn. Mode 0600
    // lets just the owner read a newly created file, and O_CLOEXEC keeps the descriptor out of
    // started programs.
    const int fd = ::open(wq::Utf16ToUtf8(page).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        WQ_LOG(Log(), kError, kErrorCode, "get invalid handle when call CreateFile()");
        return;
    }
    const std::string text = pelion::map::FramePageText(wq::webview::NormalisedUrl(Str(m_currentUrl)),
        ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        WQ_LOG(Log(), kError, kErrorCode, "Call Writefile() failed");
    if (::close(fd) != 0)
        WQ_LOG(Log(), kError, kErrorCode, "CloseHandle() failed");

    // The map's own address may be remote (its settings named it); nothing else remote opens.
    std::vector<std::u16string> allowed;
    if (IsRemote(Str(m_currentUrl)))
        allowed.push_back(Str(m_currentUrl));
    // Set before navigating, so that it already holds when the frame page asks for the map. It
    // replaces the previous map's list, and for a local map it is empty.
    m_browser->SetAllowedRemote(std::move(allowed));
    // The browser gets the frame page, not the map itself. The work goes on in OnPageComplete when
    // the page calls "complete".
    m_browser->Navigate(page);
}

void CMapView::OnPageComplete()
{
    // The answer comes through the callback, so nothing that needs the sizes may follow this call
    // here.
    m_browser->RunScript(u"wqMap.scan()", [this](const ScriptValue& result) { OnScanned(result); });
}

// Takes the scan apart by position: 0 tells whether a map was found, 1 and 2 are the scroll
// extents, 3 to 6 the parts of the content size, and 7 the list of elements. The pictures are set
// before the zoom.
void CMapView::OnScanned(const ScriptValue& result)
{
    if (result.At(0).Int() != 1)
        return; //< no map document in the first frame: nothing to measure or show
    m_pageShown = true;
    m_scrollWidth = result.At(1).Int();
    m_scrollHeight = result.At(2).Int();

    std::u16string images;
    for (const ScriptValue& item : result.At(7).items) {
        PageElement element;
        element.id = item.At(0).Int();
        element.type = CString(item.At(1).Text());
        element.recorder = CString(item.At(2).Text());
        element.channel = CString(item.At(3).Text());
        element.point = CString(item.At(4).Text());
        MapDeviceInfo info;
        // An element the operation does not know keeps the picture the page gave it.
        if (!Resolve(element, info))
            continue;
        // A channel's picture depends on its state alone; other elements use the point's flags,
        // with kind 2 passed as an input.
        const char16_t* attribute = pelion::map::IsType(Str(element.type), u"channel")
                                        ? pelion::map::ChannelImageAttribute(info.channelState)
                                        : pelion::map::IoImageAttribute(info.kind == 2, info.enabled, info.active, info.alarm);
        // The pairs gather as [3,a],[7,b] and get their outer brackets below, so one script call
        // sets the pictures together.
        images += (images.empty() ? u"[" : u",[") + Number(element.id) + u"," + ScriptString(attribute) + u"]";
    }
    if (!images.empty())
        m_browser->RunScript(u"wqMap.setImages([" + images + u"])");

    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The width of a scroll bar is added to both directions: with a 17-pixel bar, a part of 800
    // and a part of 10 make 827.
    m_contentWidth = result.At(3).Int() + bar + result.At(5).Int();
    m_contentHeight = result.At(4).Int() + bar + result.At(6).Int();

    // A map marked for automatic fitting starts at the zoom that fits the window, any other at the
    // default, whatever the previous map's zoom was.
    if (m_mapOperation != nullptr && m_mapOperation->IsMapAutoFit(m_currentUrl)) {
        ZoomToFit();
    } else {
        m_zoom = pelion::map::kDefaultZoom;
        SetZoom(pelion::map::kDefaultZoom);
    }
    // Counted last, when pictures and zoom have been requested; a page without a map document does
    // not count.
    ++m_completedPages;
}

// The result is cleared first, so no values of an earlier element remain in it. Without an
// operation nothing resolves.
bool CMapView::Resolve(const PageElement& element, MapDeviceInfo& info) const
{
    info = MapDeviceInfo{};
    return m_mapOperation != nullptr &&
           m_mapOperation->QueryDeviceInfo(element.type.GetString(), element.recorder.GetString(),
               element.channel.GetString(), element.point.GetString(), &info);
}

// A state change before the first map is shown is dropped; OnScanned queries the states itself
// when the page is ready.
void CMapView::UpdateChannelIcons(const CString& recorderAddress, const CString& channelId, int state)
{
    RunPageScript(u"wqMap.updateChannel(" + ScriptString(Str(recorderAddress)) + u"," + ScriptString(Str(channelId)) + u"," +
                  ScriptString(pelion::map::ChannelImageAttribute(state)) + u")");
}

void CMapView::UpdateIoPointIcons(const CString& recorderAddress, const CString& channelId, const CString& type,
    const CString& point, bool enabled, bool active, bool alarm)
{
    // The type alone tells an input from an output here, as the caller passes no device
    // information.
    const bool input = pelion::map::IsType(Str(type), u"channel-di");
    RunPageScript(u"wqMap.updatePoint(" + ScriptString(Str(recorderAddress)) + u"," + ScriptString(Str(channelId)) + u"," +
                  ScriptString(Str(type)) + u"," + ScriptString(Str(point)) + u"," +
                  ScriptString(pelion::map::IoImageAttribute(input, enabled, active, alarm)) + u")");
}

// A double click beside the elements, or on one the operation does not know, is reported to the
// page listener as a click on the viewer.
void CMapView::OnHtmlDBClick(const PageElement* element)
{
    MapDeviceInfo info;
    if (element == nullptr || !Resolve(*element, info)) {
        if (m_pageListener != nullptr)
            m_pageListener->OnViewerClicked();
        return;
    }
    // Checked for each resolved element, an I/O point included, against the channel the element
    // names.
    if (!wq::CAuthManager::GetInstance().IsFunctionAuth_Channel(element->recorder.GetString(),
            element->channel.GetString(), u"CAMERA_VIEW_LIVE")) {
        wq::_MessageBox::Show(this, CString(wq::CMultiLanguage2::Trans(u"@#No permission!@@1-15-090423")).GetString(),
            CString(wq::CMultiLanguage2::Trans(u"")).GetString(), MB_ICONEXCLAMATION | kTaskModal | MB_TOPMOST);
        return;
    }
    // Only an item resolved by an operation gets here; a cell without a map host has none.
    if (m_mapOperation != nullptr)
        m_mapOperation->DoubleClickElement(element->type.GetString(), element->recorder.GetString(),
            element->channel.GetString(), element->point.GetString());
}

void CMapView::OnHtmlMouseOver(const PageElement* element)
{
    // Queried anew at each hover, so the text shows the device's present state and not the one
    // from loading.
    MapDeviceInfo info;
    if (element != nullptr && Resolve(*element, info))
        m_browser->RunScript(u"wqMap.setText(" + Number(element->id) + u"," + ScriptString(Str(info.displayText)) + u")");
}

// Three outcomes: a resolved element of kind 1 drags its device text, an unresolved one with a
// link drags the link, and anything else, a resolved element of another kind included, starts the
// host's own drag.
void CMapView::OnHtmlDragStart(const PageElement* element)
{
    if (!m_dragDropEnabled)
        return;
    if (element == nullptr) {
        SwapDrag();
        return;
    }
    MapDeviceInfo info;
    const bool resolved = Resolve(*element, info);
    if (resolved && info.kind == 1 && m_mapOperation != nullptr) {
        StartDrag(Str(m_mapOperation->GetDragString(element->type.GetString(), element->recorder.GetString(),
            element->channel.GetString())));
    } else if (resolved || element->href.IsEmpty()) {
        SwapDrag();
    } else {
        // The link is resolved against the current map's address, so a relative link needs
        // m_currentUrl to be the page it stands on.
        StartDrag(pelion::map::MapLinkDragText(pelion::map::MapLinkTarget(Str(element->href), Str(m_currentUrl))));
    }
}

void CMapView::SwapDrag()
{
    // The host starts this drag itself; without a listener the gesture has no effect.
    if (m_dropListener != nullptr)
        m_dropListener->StartDrag();
}

void CMapView::StartDrag(const std::u16string& text)
{
    COleDataSource source;
    // Registering the same format name gives the same number again, which is how a drop target
    // recognises the data.
    source.CacheData(RegisterClipboardFormatW(viewer_dnd::kTransferFormat), wq::mfc::ArchiveString(text));
    // The call returns when the drag has ended, so the local data source lives long enough.
    source.DoDragDrop(DROPEFFECT_MOVE, this);
}

// The clamped value is kept even before a map is shown, but OnScanned then replaces it. With a
// map, the page is scaled first and the scroll bars follow from the scaled content size.
void CMapView::SetZoom(int zoom)
{
    m_zoom = pelion::map::ClampZoom(zoom);
    if (!m_pageShown)
        return;
    m_browser->RunScript(u"wqMap.setZoom(" + Number(m_zoom) + u")");
    CRect client;
    GetClientRect(&client);
    UpdateScrollBars(client.Width(), client.Height(), pelion::map::Scaled(m_contentWidth, m_zoom),
        pelion::map::Scaled(m_contentHeight, m_zoom));
}

// Works from the unscaled content size, so repeated calls do not build on the zoom in force.
// SetZoom still clamps the result.
void CMapView::ZoomToFit()
{
    CRect client;
    GetClientRect(&client);
    SetZoom(pelion::map::FitZoom(client.Width(), client.Height(), m_contentWidth, m_contentHeight));
}

void CMapView::UpdateScrollBars(int clientWidth, int clientHeight, int scaledWidth, int scaledHeight)
{
    // One routine serves both bars; position and visibility are references to the members of the
    // direction in hand.
    auto apply = [this](int bar, const pelion::map::BarPlan& plan, int& position, bool& shown) {
        shown = plan.shown;
        if (!plan.shown) {
            ::ShowScrollBar(m_hWnd, bar, FALSE);
            position = 0; //< the page itself is not scrolled back
            return;
        }
        ::ShowScrollBar(m_hWnd, bar, TRUE);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of letting the system
        // hide it; showing and hiding stay with the plan.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        info.nMax = plan.range;
        info.nPage = static_cast<UINT>(plan.page);
        info.nPos = plan.position;
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    };
    apply(SB_HORZ, pelion::map::PlanBar(clientWidth, scaledWidth, m_horizontalPosition), m_horizontalPosition,
        m_horizontalShown);
    apply(SB_VERT, pelion::map::PlanBar(clientHeight, scaledHeight, m_verticalPosition), m_verticalPosition,
        m_verticalShown);
}

void CMapView::ScrollBar(int bar, int value)
{
    ::SetScrollPos(m_hWnd, bar, value, TRUE);
    if (!m_pageShown)
        return;
    // The page scrolls in both directions at once, so the other one is read from its bar: moving
    // the vertical bar to 40 with the horizontal at 15 runs scrollTo(15,40).
    const int x = bar == SB_HORZ ? value : ::GetScrollPos(m_hWnd, SB_HORZ);
    const int y = bar == SB_VERT ? value : ::GetScrollPos(m_hWnd, SB_VERT);
    m_browser->RunScript(u"wqMap.scrollTo(" + Number(x) + u"," + Number(y) + u")");
    (bar == SB_HORZ ? m_horizontalPosition : m_verticalPosition) = value;
}

void CMapView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    m_browser->FitToHost();
    // A fitted map gets a new zoom for the new size; another map keeps its zoom and only its bars
    // are planned again.
    if (m_mapOperation != nullptr && m_mapOperation->IsMapAutoFit(m_currentUrl))
        ZoomToFit();
    else
        UpdateScrollBars(cx, cy, pelion::map::Scaled(m_contentWidth, m_zoom), pelion::map::Scaled(m_contentHeight, m_zoom));
}

void CMapView::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    // An empty target means that the scroll code asks for no movement, and the page is left alone.
    if (const auto target = pelion::map::ScrollTarget(code, ::GetScrollPos(m_hWnd, SB_VERT), int(position), m_scrollHeight))
        ScrollBar(SB_VERT, *target);
}

void CMapView::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    if (const auto target = pelion::map::ScrollTarget(code, ::GetScrollPos(m_hWnd, SB_HORZ), int(position), m_scrollWidth))
        ScrollBar(SB_HORZ, *target);
}

BOOL CMapView::OnMouseWheel(UINT flags, short delta, CPoint)
{
    // With Ctrl a notch is worth 10 zoom steps, so two notches at 100 ask for 120, which SetZoom
    // clamps. Without Ctrl a notch moves the vertical position by one: from 50 to 49.
    const int notches = pelion::map::WheelNotches(delta);
    if ((flags & MK_CONTROL) != 0)
        SetZoom(m_zoom + 10 * notches);
    else if (m_verticalShown)
        ScrollBar(SB_VERT, ::GetScrollPos(m_hWnd, SB_VERT) - notches);
    // Reports the wheel as handled even when nothing moved, so the message is not passed on to the
    // parent.
    return TRUE;
}

void CMapView::OnKeyDown(UINT key, UINT, UINT)
{
    // A negative state means that the key is down. With Ctrl held no key scrolls, and minus and
    // plus change the zoom by 1, finer than the wheel's 10.
    if (::GetKeyState(VK_CONTROL) < 0) {
        if (key == VK_OEM_MINUS)
            SetZoom(m_zoom - 1);
        else if (key == VK_OEM_PLUS)
            SetZoom(m_zoom + 1);
        return;
    }
    // The key is offered to both directions, and the boolean tells KeyScrollTarget which one is
    // asked about. A hidden bar is passed over.
    if (m_verticalShown)
        if (const auto target = pelion::map::KeyScrollTarget(key, true, ::GetScrollPos(m_hWnd, SB_VERT), m_contentHeight))
            ScrollBar(SB_VERT, *target);
    if (m_horizontalShown)
        if (const auto target = pelion::map::KeyScrollTarget(key, false, ::GetScrollPos(m_hWnd, SB_HORZ), m_contentWidth))
            ScrollBar(SB_HORZ, *target);
}

BOOL CMapView::OnEraseBkgnd(CDC*)
{
    // The browser is fitted to the view, so painting a background beneath it would only flicker.
    return TRUE;
}

// The standard File New command is used for fitting the map to the window; no document is created.
void CMapView::OnFileNew()
{
    ZoomToFit();
}

void CMapView::OnFileOpen()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, u"HTML Files|*.htm;*.html|*.*||", this);
    // The chosen file takes the same way as a map opened by the host, and cancelling leaves the
    // present map in place.
    if (dialog.DoModal() == IDOK)
        Navigate3(dialog.GetPathName().GetString());
}

BOOL CMapView::PreTranslateMessage(MSG* msg)
{
    // A click into the map does not make it the frame's active view.
    return CWnd::PreTranslateMessage(msg);
}
