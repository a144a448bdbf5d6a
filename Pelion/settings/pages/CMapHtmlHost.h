#pragma once

// The HTML tab of a map in the settings: a map view filling the tab that shows the map's
// address. The view deletes itself with its window, so the catalogue holds this host instead.
//
// Thread: the user-interface thread only.

#include "platform/mfc/Wnd.h"

class CMapView;

namespace wq {
class CEleMap;
class TarselBackground;
} // namespace wq

class CMapHtmlHost : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CMapHtmlHost(wq::TarselBackground* controller = nullptr);
    ~CMapHtmlHost() override;

    /** The host as a hidden child of `parent`, with its view. */
    BOOL CreateHost(CWnd* parent);
    /** Opens the map's address in the view (nothing for a map without one). */
    void ShowMap(const wq::CEleMap* map);
    CMapView* View() const { return m_view; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    CMapView* m_view = nullptr; //< deletes itself with its window, a child of this one
};
