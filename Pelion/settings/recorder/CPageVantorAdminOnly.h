#pragma once

// The administrator's options of the workstation, which make the main program a locked-down
// operator station: the close key asked for on closing or entering configuration mode, which
// window operations and system shortcuts stay available (with two presets), automatic sign-in and
// start with the system, shortcuts to the system's settings dialogs and, on an embedded
// installation, the write filter of the system disk. The options live in the general map of the
// program settings; the close key and the sign-in password only as the settings store keeps them
// (the close key as its digest).

#include "Pelion/settings/kit/CBasicPage.h"
#include "platform/afx/Collections.h"

#include <functional>
#include <memory>
#include <optional>

class CNoBeepTaskDialog;

namespace pelion {
class CloseKey;
} // namespace pelion

class CPageVantorAdminOnly : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    /** Asks for a new close key (the change dialog); nothing when the user cancels. */
    using CloseKeyAsk = std::function<std::optional<pelion::CloseKey>(CWnd& page, const pelion::CloseKey& current)>;
    /** Runs a configured notice (the deadlock warning); the button that closed it. */
    using NoticeRun = std::function<INT_PTR(CNoBeepTaskDialog& notice)>;

    explicit CPageVantorAdminOnly(wq::TarselBackground* controller = nullptr);
    ~CPageVantorAdminOnly() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    void EnableControls(BOOL editable) override;

    /** Shows the options of the general map and clears the modified flag. */
    void LoadSettings(CMapStringToString& general);
    /** Writes every option; the signed-in account's name and password when sign-in is ticked. */
    void SaveSettings(CMapStringToString& general);

    /** The close key as it will be stored (its digest text; empty: none). */
    const CString& StoredCloseKey() const { return m_closeKey; }
    /** Replaces the change dialog (tests). */
    void SetCloseKeyAsk(CloseKeyAsk ask) { m_ask = std::move(ask); }
    /** Replaces running the notice (tests). */
    void SetNoticeRun(NoticeRun run) { m_runNotice = std::move(run); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnCustomConfigChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    struct Impl;
    void ApplyPresetEnabling();
    void OnPresetChosen();
    void OnKioskOptionClicked();
    /** Why minimize was turned off: the task dialog with the deadlock explained below. */
    void ShowDeadlockNotice();
    void OnChangeCloseKey();
    void OnApplet(int kind, bool notice);
    void OnLockSystem(bool lock);
    void UpdateCloseKeyButton();
    void UpdateWriteFilterButtons();
    /** Embedded installations only: whether a change of the system's settings may go on. */
    bool WriteFilterAllows();

    CString m_closeKey;
    CloseKeyAsk m_ask;
    NoticeRun m_runNotice;
    bool m_registered = false;
    std::unique_ptr<Impl> m_impl;
};
