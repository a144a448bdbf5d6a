#pragma once

// One digital output of a camera channel: its name, mode, state and pulse, and the buttons that
// switch it on, off or pulse it. The dialog shows what the recorder reports: a command changes
// nothing here until the recorder's update of the point arrives.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "Pelion/common/rules/DoControlRules.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

namespace wq {
class CElementBase;
class CEleDIO;
} // namespace wq

class CDlgDOControl : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** Keeps a clone of `point` (an output point). */
    CDlgDOControl(wq::CElementBase* point, pelion::ControlsKernel& kernel, CWnd* parent = nullptr);
    ~CDlgDOControl() override;

    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    afx_msg void OnOn();
    afx_msg void OnOff();
    afx_msg void OnPulse();
    /** wm_BK_MSG_ELEMENT_UPDATE: an output of the same channel and recorder replaces the point. */
    LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);

    const wq::CEleDIO* Point() const;

private:
    void ShowState();
    void Send(pelion::DoControlRules::Command command);

    std::unique_ptr<wq::CElementBase> m_point;
    pelion::ControlsKernel& m_kernel;
    bool m_registered = false;
};
