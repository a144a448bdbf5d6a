#pragma once

// The map view: an HTML map (a local file or an http address) in a browser, whose camera
// channels and their digital inputs and outputs, placed on the page as elements carrying a
// recorder address and a channel id, become live items. The view shows each item's state image
// and text, opens an item on a double-click (after the live-view right is checked), drags a
// channel or a link to another map out of the page, takes drops for its host, zooms and scrolls
// the page with its own scroll bars, wheel and keys. The main view (CMapOperation) resolves and
// opens the items and pushes state changes to the views that showed a map.
//
// The page is shown inside a frame page the view writes into the map-view temporary folder; the
// view's script runs in the browser's own world and talks to it through the browser's channel.
// Everything the page reports arrives later on the user-interface thread.
// Thread: the user-interface thread.

#include "Pelion/app/view/CMapOperation.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDragDropHandler;
class IViewerEventHandler;

namespace wq::webview {
class WebBrowser;
struct ScriptValue;
} // namespace wq::webview

class CMapView : public CView {
    DECLARE_DYNCREATE(CMapView)
    DECLARE_MESSAGE_MAP()

public:
    CMapView();
    ~CMapView() override;

    /** Where the frame pages go: the program's map-view temporary folder unless tests or
     *  pictures name their own (an empty function restores it). */
    static void SetTempFolderSource(std::function<std::u16string()> source);

    void SetDropListener(IDragDropHandler* listener) { m_dropListener = listener; }
    void SetPageListener(IViewerEventHandler* listener) { m_pageListener = listener; }
    /** A view that shows a map moves from the old operation's list to the new one's. */
    void SetMapOperation(CMapOperation* operation);
    /** Drops onto the view and drags out of the page; on after OnInitialUpdate. */
    void SetDragDropEnabled(bool enabled) { m_dragDropEnabled = enabled; }
    bool IsDragDropEnabled() const { return m_dragDropEnabled; }

    /** Shows the map at a local path or an http address (which the map's settings named, so the
     *  view's browser may open it; links elsewhere stay refused). */
    void Navigate3(const WCHAR* url);
    /** Stops loading and leaves the map operation's list until the next Navigate3. */
    void StopAndNotify();

    /** Re-chooses the image of every channel item of that channel. */
    void UpdateChannelIcons(const CString& recorderAddress, const CString& channelId, int state);
    /** Re-chooses the image of every item of that input ("channel-di") or output ("channel-do"). */
    void UpdateIoPointIcons(const CString& recorderAddress, const CString& channelId, const CString& type,
        const CString& point, bool enabled, bool active, bool alarm);

    /** 10 to 200 percent; stored also while no page is shown. */
    void SetZoom(int zoom);
    int GetZoom() const { return m_zoom; }
    void ZoomToFit();

    const CString& GetCurrentUrl() const { return m_currentUrl; }
    /** Measured when the map has loaded; 0 before. */
    int GetContentWidth() const { return m_contentWidth; }
    int GetContentHeight() const { return m_contentHeight; }
    /** How many times a map finished loading (tests and pictures wait on it). */
    int GetCompletedPages() const { return m_completedPages; }
    wq::webview::WebBrowser& Browser() { return *m_browser; }

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Document events: what the page reports of an element (null: no element).
    struct PageElement {
        int id = -1;
        CString type, recorder, channel, point, href;
    };
    void OnHtmlDBClick(const PageElement* element);
    void OnHtmlMouseOver(const PageElement* element);
    void OnHtmlDragStart(const PageElement* element);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();

private:
    class DropTarget;
    friend class DropTarget;

    bool Resolve(const PageElement& element, MapDeviceInfo& info) const;
    void Register();
    void Unregister();
    void DisconnectAll();
    void OnPageComplete();
    void OnScanned(const wq::webview::ScriptValue& result);
    void UpdateScrollBars(int clientWidth, int clientHeight, int scaledWidth, int scaledHeight);
    void ScrollBar(int bar, int value);
    void StartDrag(const std::u16string& text);
    void SwapDrag();
    void RunPageScript(const std::u16string& script);

    IDragDropHandler* m_dropListener = nullptr;
    IViewerEventHandler* m_pageListener = nullptr;
    std::unique_ptr<DropTarget> m_dropTarget;
    bool m_dragDropEnabled = false;
    CMapOperation* m_mapOperation = nullptr;
    bool m_registered = false;
    int m_zoom = 100;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
    CString m_currentUrl;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_horizontalPosition = 0;
    int m_verticalPosition = 0;
    bool m_horizontalShown = false;
    bool m_verticalShown = false;
    bool m_pageShown = false; //< a map has completed and its document can be reached
    int m_completedPages = 0;
    std::unique_ptr<wq::webview::WebBrowser> m_browser;
};
