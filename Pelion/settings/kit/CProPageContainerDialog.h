#pragma once

// The modal container that edits one element with OK, Cancel and Apply: the device, system and
// view trees open it for the selected element, the schedule buttons for a schedule. It works on
// clones, so nothing reaches the kernel's element until the catalogue stores and sends it. Its
// three preview hosts have rank 1 and take a camera's stream from the main window's form view
// while the dialog is open.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

class CScrollFrom;
class CSettingPageCatalog;
class CWqdTabControl;

namespace pelion::settings {
class SettingsKernel;
} // namespace pelion::settings

namespace wq {
class CElementBase;
class TarselBackground;
} // namespace wq

class CProPageContainerDialog : public CWqdDialog, public pelion::settings::PageHostWindow {
    DECLARE_MESSAGE_MAP()

public:
    /** Clones the elements (either may be null). `controller` null: the process's. The pages are
     *  the program's catalogue over that controller, unless `catalogue` is given (tests). */
    CProPageContainerDialog(wq::CElementBase* element, wq::CElementBase* second, CWnd* parent = nullptr,
                            wq::TarselBackground* controller = nullptr,
                            std::shared_ptr<CSettingPageCatalog> catalogue = nullptr);
    ~CProPageContainerDialog() override;

    /** The schedule templates of one power action (0 restart the service, 1 reboot, 2 shut
     *  down), handed to the catalogue with the element. Called before DoModal. */
    void SetElementList(const std::vector<wq::CElementBase*>& elements, int action);
    CString GetSavedElementName() const;
    int PowerAction() const { return m_powerAction; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;
    void OnOK() override;
    void FocusFirstTabStop() override;

    CSettingPageCatalog& Catalogue() const { return *m_catalogue; }
    wq::CElementBase* Element() const { return m_element.get(); }
    CConfigViewerHost* Host(int index) const { return index >= 0 && index < 3 ? m_hosts[index].get() : nullptr; }
    /** Apply: validate, store, clear; the dialog stays. True when stored. */
    bool Apply();
    /** What timer 1 does: Apply enabled while a page is modified, Copy To while it is not; on the
     *  video and image tabs of a camera that may be copied, Default Setting shows, and Copy To
     *  when the recorder has another channel of the same model. */
    void UpdateButtons();
    /** Whether the edited channel has a twin to copy its settings to: it is a main channel in
     *  use, its recorder's channel node is shown, and another channel there has its model. */
    bool HasChannelOfSameModel();
    /** What timer 2 does: a dialog moved to another screen than the main window's goes back to
     *  that screen, centred on its parent. */
    void KeepOnMainScreen();

protected:
    afx_msg void OnApply();
    afx_msg void OnCopyTo();
    afx_msg void OnDefaultSetting();
    /** Reload: the pages changed meanwhile show the recorder's settings, their edits given up. */
    afx_msg void OnReloadChanged();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);

private:
    bool ValidateAndStore();
    void ShowCameraButtons();
    /** The sections the current tab copies or resets (video or image); 0 on any other tab or
     *  element. */
    unsigned long CopySections() const;
    bool OnCameraTab() const;
    wq::TarselBackground* Controller();

    CScrollFrom* m_scroll = nullptr; //< a view: it deletes itself when its window goes
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::unique_ptr<pelion::settings::SettingsKernel> m_settingsKernel; //< the catalogue's, when the dialog made it
    std::shared_ptr<CSettingPageCatalog> m_catalogue;
    std::shared_ptr<wq::CElementBase> m_element;
    std::shared_ptr<wq::CElementBase> m_second;
    pelion::settings::ElementList m_related;
    std::shared_ptr<CConfigViewerHost> m_hosts[3];
    BOOL m_copyAllowed = FALSE;
    int m_powerAction = -1;
    CString m_recorderAddress;
    wq::TarselBackground* m_controller;
    HICON m_smallIcon = nullptr; //< icon resource 128, the dialog's small icon; destroyed with it
};
