#pragma once

// Restarts the service of, reboots or shuts down several recorders at once: one grid row per
// connected recorder on which the signed-in account may control the system, one action per row,
// a combo box that sets every row, and a warning before anything is sent.

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdComboBox.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <vector>

namespace wq {
class CVantorUnit;
}

class CDlgRPCManager : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** Rights are asked of the signed-in account's rights manager. */
    explicit CDlgRPCManager(pelion::ControlsKernel& kernel, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnSelChangeAll();

    CWqdPropertyGrid& Grid() { return m_grid; }
    CComboBox& AllActions() { return m_all; }
    /** The rows' values in row order. */
    std::vector<int> RowValues() const;
    const std::vector<wq::CVantorUnit*>& Units() const { return m_units; }

private:
    CXTPPropertyGridItem* Category() const;

    pelion::ControlsKernel& m_kernel;
    CWqdPropertyGrid m_grid;
    CWqdComboBox m_all;
    std::vector<wq::CVantorUnit*> m_units;
};
