#pragma once

// The main window's read-only view of the settings of the element selected in the trees: its
// catalogue makes every page with the editable flag cleared, so changes are made only in the
// page container dialog. Its preview hosts have rank 0 and give way to the dialog's.
//
// Thread: the user-interface thread only.

#include "platform/mfc/FormView.h"
#include "platform/mfc/Gdi.h"

#include <functional>
#include <memory>

class CConfigViewerHost;
class CSettingPageCatalog;
class CWqdTabControl;

namespace pelion::settings {
class SettingsKernel;
} // namespace pelion::settings

namespace wq {
class CElementBase;
class TarselBackground;
} // namespace wq

class CProPageContainerFormView : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    /** `controller` null: the process's. The pages are the program's catalogue over that
     *  controller, unless `catalogue` is given (tests). */
    explicit CProPageContainerFormView(wq::TarselBackground* controller = nullptr,
                                       std::shared_ptr<CSettingPageCatalog> catalogue = nullptr);
    ~CProPageContainerFormView() override;

    BOOL Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr) override;
    void ShowElement(wq::CElementBase* element, wq::CElementBase* second);
    void StopViewers();
    void ShowInformation();
    void OnInitialUpdate() override;

    CSettingPageCatalog* Catalogue() const { return m_catalogue.get(); }
    /** The element whose pages are shown (a copy; null: none). */
    wq::CElementBase* Element() const { return m_element.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSettingsUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);

private:
    wq::TarselBackground* Controller();

    std::unique_ptr<CWqdTabControl> m_tabs;
    CFont m_font;
    std::unique_ptr<pelion::settings::SettingsKernel> m_settingsKernel; //< the catalogue's, when the view made it
    std::shared_ptr<CSettingPageCatalog> m_catalogue;
    std::shared_ptr<wq::CElementBase> m_element; //< copy of the element shown; null: none
    std::shared_ptr<wq::CElementBase> m_second;
    std::shared_ptr<CConfigViewerHost> m_hosts[3];
    wq::TarselBackground* m_controller;
};
