#include "Pelion/common/dialogs/CDlgDOControl.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/DoControlRules.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::res;
using pelion::DoControlRules;

namespace {

CString Setting(const wq::CEleDIO* point, const WCHAR* key)
{
    return point != nullptr ? point->GetSetting(key) : CString();
}

CString UnitAddress(const wq::CElementBase* element)
{
    const wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(element);
    return unit != nullptr ? unit->GetIp() : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgDOControl, CWqdDialog)
    ON_BN_CLICKED(IDC_DO_ON, &CDlgDOControl::OnOn)
    ON_BN_CLICKED(IDC_DO_OFF, &CDlgDOControl::OnOff)
    ON_BN_CLICKED(IDC_DO_PULSE_BUTTON, &CDlgDOControl::OnPulse)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_ELEMENT_UPDATE, &CDlgDOControl::OnElementUpdate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgDOControl::CDlgDOControl(wq::CElementBase* point, pelion::ControlsKernel& kernel, CWnd* parent)
    : CommonDialog(IDD_DO_CONTROL, parent), m_point(point != nullptr ? point->Clone() : nullptr), m_kernel(kernel)
{
}

CDlgDOControl::~CDlgDOControl() = default;

const wq::CEleDIO* CDlgDOControl::Point() const { return dynamic_cast<const wq::CEleDIO*>(m_point.get()); }

BOOL CDlgDOControl::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    m_registered = m_kernel.RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_ELEMENT_UPDATE);
    ShowState();
    return TRUE;
}

void CDlgDOControl::OnDestroy()
{
    if (m_registered)
        m_kernel.RemoveReg(GetSafeHwnd(), wq::wm_BK_MSG_ELEMENT_UPDATE);
    m_registered = false;
    CWqdDialog::OnDestroy();
}

void CDlgDOControl::ShowState()
{
    const wq::CEleDIO* point = Point();
    SetDlgItemText(IDC_DO_NAME, Setting(point, u"name"));
    SetDlgItemText(IDC_DO_MODE, Setting(point, u"mode"));
    SetDlgItemText(IDC_DO_STATUS, DoControlRules::StatusText(Setting(point, u"state")));
    SetDlgItemText(IDC_DO_PULSE, Setting(point, u"pulse"));
    const auto offered = DoControlRules::Offered(Setting(point, u"mode"), point == nullptr || point->m_flag);
    GetDlgItem(IDC_DO_ON)->EnableWindow(offered.on);
    GetDlgItem(IDC_DO_OFF)->EnableWindow(offered.off);
    GetDlgItem(IDC_DO_PULSE_BUTTON)->EnableWindow(offered.pulse);
}

void CDlgDOControl::Send(DoControlRules::Command which)
{
    const wq::CEleDIO* point = Point();
    wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(point);
    if (point == nullptr || unit == nullptr)
        return;
    m_kernel.ControlVantorCameraChannelDOControl(*unit, point->GetChannelId(), point->GetPoint(),
                                                 Setting(point, u"mode"), DoControlRules::StateSent(which),
                                                 DoControlRules::PulseSent(which, Setting(point, u"pulse")));
}

void CDlgDOControl::OnOn() { Send(DoControlRules::Command::On); }
void CDlgDOControl::OnOff() { Send(DoControlRules::Command::Off); }
void CDlgDOControl::OnPulse() { Send(DoControlRules::Command::Pulse); }

LRESULT CDlgDOControl::OnElementUpdate(WPARAM, LPARAM lParam)
{
    const auto* updated = wq::NoticeObject<wq::CEleDIO>(lParam);
    const wq::CEleDIO* point = Point();
    if (updated == nullptr || point == nullptr || updated->GetDIOType() != wq::CEleDIO::DIO_OUTPUT)
        return 0;
    // The recorder is known by its address here (the identity the units are looked up by).
    if (UnitAddress(updated).CompareNoCase(UnitAddress(point)) != 0 || updated->GetChannelId() != point->GetChannelId())
        return 0;
    m_point = updated->Clone();
    ShowState();
    return 0;
}
