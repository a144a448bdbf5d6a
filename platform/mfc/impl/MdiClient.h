#pragma once

// Inside the window layer: the client window of a multi-document frame ("MDICLIENT", the
// frame's pane AFX_IDW_PANE_FIRST). It holds the child frames in the order they were made,
// knows the active one and whether the children are maximised (a maximised child fills the
// client; the others keep the places they had), and answers the WM_MDI* messages. Thread: the
// GUI thread.

#include "platform/mfc/Wnd.h"

#include <algorithm>
#include <map>
#include <vector>

class CMDIFrameWnd;

namespace wq::mfc::detail {

class MdiClient final : public CWnd {
public:
    explicit MdiClient(CMDIFrameWnd* frame) : m_frame(frame) {}

    /** The client of a multi-document frame's client window handle, or null. */
    static MdiClient* Of(HWND client);

    /** A child frame was made in the client: it joins the list, maximised when asked or when
     *  the children are. */
    void Add(HWND child, bool maximize);
    /** A child frame is being destroyed: it leaves the list and the next one becomes active. */
    void Remove(HWND child);
    const std::vector<HWND>& Children() const { return m_children; }
    HWND Active() const { return m_active; }
    bool Maximized() const { return m_maximized; }
    /** The place a maximised child goes back to when the children are restored, or null. */
    const CRect* RestoredPlace(HWND child) const
    {
        const auto it = m_restored.find(child);
        return it == m_restored.end() ? nullptr : &it->second;
    }
    bool Holds(HWND child) const { return std::find(m_children.begin(), m_children.end(), child) != m_children.end(); }
    /** Tells the frame that the children, the active one or a title changed. */
    void Changed();
    /** A place for a new child: a step below and right of the last one. */
    void PlaceNew(HWND child);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override { delete this; }

private:
    void Activate(HWND child);
    void Maximize(bool on);
    void Cascade();
    void Tile(bool horizontal);
    void Layout();
    void Remember(HWND child);

    CMDIFrameWnd* m_frame;
    std::vector<HWND> m_children; //< creation order
    std::map<HWND, CRect> m_restored; //< the places of the children while they are maximised
    HWND m_active = nullptr;
    bool m_maximized = false;
    bool m_closing = false;
    int m_nextPlace = 0;
};

} // namespace wq::mfc::detail
