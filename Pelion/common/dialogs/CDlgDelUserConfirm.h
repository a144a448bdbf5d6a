#pragma once

// Before an account or an account group is removed from a recorder: lists the alarm rules that
// mail it and, on OK, takes it out of their mail actions on the recorder (a rule left with no
// recipient in its only action is removed instead). The caller removes the account or group
// once this returns IDOK.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/ListCtrl.h"

#include <memory>
#include <vector>

namespace wq {
class CElementBase;
class CEleAlarmRule;
} // namespace wq

class CDlgDelUserConfirm : public pelion::CommonDialog<CWqdDialog> {
public:
    static constexpr int kGroupMode = 0;
    static constexpr int kAccountMode = 1;

    explicit CDlgDelUserConfirm(pelion::ControlsKernel& kernel, CWnd* parent = nullptr);
    ~CDlgDelUserConfirm() override;

    // Filled by the caller before DoModal: the rules (clones) that mail the account or group,
    // the mode, and the account or the group (not owned).
    std::vector<std::shared_ptr<wq::CEleAlarmRule>> m_rules;
    int m_mode = kAccountMode;
    wq::CElementBase* m_account = nullptr;
    wq::CElementBase* m_group = nullptr;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    CListCtrl& Rules() { return m_rulesList; }

private:
    pelion::ControlsKernel& m_kernel;
    CListCtrl m_rulesList;
};
