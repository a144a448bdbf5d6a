#pragma once

// Before a camera channel is removed: shows the volumes its channel and sub-channels record on,
// the alarm rules and the maps that use it, and on OK detaches it from the volumes and removes
// the rules on the recorder, then waits (checking every 100 ms) until the recorder reports them
// gone. The recorder's disconnection, or Cancel, ends the wait with IDCANCEL.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/ListCtrl.h"

#include <array>
#include <memory>
#include <vector>

namespace wq {
class CElementBase;
class CEleAlarmRule;
class CVantorUnit;
} // namespace wq

class CDlgDelChannelConfirm : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kWaitTimer = 1;
    static constexpr UINT kWaitTimerMs = 100;

    explicit CDlgDelChannelConfirm(pelion::ControlsKernel& kernel, CWnd* parent = nullptr);
    ~CDlgDelChannelConfirm() override;

    // Filled by the caller before DoModal: the channel and its sub-channels (may be empty), the
    // volume each records on (empty when none), the rules (clones) and the maps that use it.
    std::array<std::shared_ptr<wq::CElementBase>, 3> m_channels;
    std::array<std::shared_ptr<wq::CElementBase>, 3> m_volumes;
    std::vector<std::shared_ptr<wq::CEleAlarmRule>> m_rules;
    std::vector<CString> m_mapNames;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);

    /** True once nothing of what OK removes is left on the recorder. */
    bool UsesGone() const;
    CListCtrl& Rules() { return m_rulesList; }
    CListCtrl& Maps() { return m_mapsList; }

private:
    wq::CVantorUnit* Unit() const;

    pelion::ControlsKernel& m_kernel;
    CListCtrl m_rulesList;
    CListCtrl m_mapsList;
    CString m_recorder;
    bool m_registered = false;
};
