#include "Pelion/map/CellMapView.h"

#include "Pelion/map/CMapView.h"

namespace {

/** A map view the cell owns: its window's end does not delete it, the owner does. */
class CellMap final : public CMapView, public ICellMapView {
public:
    ~CellMap() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }
    CWnd* Window() override { return this; }
    void Open(const std::u16string& url) override
    {
        StopAndNotify();
        Navigate3(url.c_str());
    }
    void Stop() override { StopAndNotify(); }
    void SetMapHost(CMapOperation* host) override { SetMapOperation(host); }
    void SetLinksActive(bool active) override { SetDragDropEnabled(active); }

protected:
    void PostNcDestroy() override {}
};

} // namespace

std::unique_ptr<ICellMapView> MakeCellMapView(CWnd* parent, const RECT& rect, IDragDropHandler* drops,
                                              IViewerEventHandler* page)
{
    auto view = std::make_unique<CellMap>();
    view->SetDropListener(drops);
    view->SetPageListener(page);
    // Hidden until the cell shows the map in its viewer's place.
    if (!view->Create(nullptr, u"", WS_CHILD, rect, parent, 3))
        return nullptr;
    view->OnInitialUpdate();
    return view;
}
