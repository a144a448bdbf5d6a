#include "Pelion/settings/pages/CMapHtmlHost.h"

#include "Pelion/map/CMapView.h"
#include "TarselKernel/elements/CEleMap.h"

namespace {
constexpr UINT kMapHtmlViewId = 1;
} // namespace

BEGIN_MESSAGE_MAP(CMapHtmlHost, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMapHtmlHost::CMapHtmlHost(wq::TarselBackground*) {}

CMapHtmlHost::~CMapHtmlHost() = default;

BOOL CMapHtmlHost::CreateHost(CWnd* parent)
{
    CRect area(0, 0, 100, 100);
    if (!CreateEx(0, nullptr, u"", WS_CHILD | WS_CLIPCHILDREN, area, parent, 0))
        return FALSE;
    auto* view = new CMapView;
    if (!view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, area, this, kMapHtmlViewId)) {
        delete view;
        return FALSE;
    }
    m_view = view;
    m_view->OnInitialUpdate();
    // The settings show the map; channels are dropped onto maps in the map pane.
    m_view->SetDragDropEnabled(false);
    return TRUE;
}

void CMapHtmlHost::ShowMap(const wq::CEleMap* map)
{
    if (m_view != nullptr && map != nullptr && !map->file.IsEmpty())
        m_view->Navigate3(map->file.GetString());
}

void CMapHtmlHost::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->MoveWindow(0, 0, cx, cy);
}
