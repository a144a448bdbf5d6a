#include "Pelion/settings/camera/CPageHalden2Motion.h"

#include "Pelion/settings/camera/MotionPageRules.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls2.h"

#include <algorithm>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

/** A slider, the edit that shows its number, the profile's range key and the built-in range. */
struct Halden2Value {
    int slider;
    int edit;
    const WCHAR* profileKey;
    int low, high;
    int editLimit;
};

const Halden2Value kHalden2Values[3] = {
    {IDC_HALDEN2_MVT, IDC_HALDEN2_MVT_TEXT, u"mvt", 0, 5000, 4},
    {IDC_HALDEN2_SAD, IDC_HALDEN2_SAD_TEXT, u"sad", 0, 200, 3},
    {IDC_HALDEN2_SENSITIVITY, IDC_HALDEN2_SENSITIVITY_TEXT, u"Sensitivity", 1, 100, 3},
};

CString& Halden2Field(wq::CEleChannelHalden2_motion_group& group, int i)
{
    return i == 0 ? group.mvt : i == 1 ? group.sad : group.Sensitivity;
}

const CString& Halden2Field(const wq::CEleChannelHalden2_motion_group& group, int i)
{
    return i == 0 ? group.mvt : i == 1 ? group.sad : group.Sensitivity;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageHalden2Motion, CPageWindowMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageHalden2Motion::CPageHalden2Motion(wq::TarselBackground* controller)
    : CPageWindowMotion(IDD_HALDEN2_MOTION, 0x10, controller)
{
}

BOOL CPageHalden2Motion::OnInitDialog()
{
    CPageWindowMotion::OnInitDialog();
    for (const Halden2Value& value : kHalden2Values) {
        if (CWnd* edit = GetDlgItem(value.edit))
            edit->SendMessage(EM_LIMITTEXT, WPARAM(value.editLimit));
        SetSliderRange(value.slider, value.low, value.high);
    }
    return TRUE;
}

void CPageHalden2Motion::LoadProfile()
{
    // Nothing of the camera shown before: this camera's ranges and space, or the built-in ranges
    // and no space (its window is then not shown, and never written).
    const std::shared_ptr<wq::CCameraProfileTag> tag = rules::ProfileSection(Channel(), u"wq:motion");
    for (const Halden2Value& value : kHalden2Values) {
        const auto range = rules::ProfileRange(rules::ProfileValue(tag, value.profileKey));
        const int low = range ? range->first : value.low;
        const int high = range ? range->second : value.high;
        SetSliderRange(value.slider, low, high);
        if (CWnd* slider = GetDlgItem(value.slider))
            slider->SendMessage(TBM_SETTICFREQ, WPARAM(std::max(1, (high - low) / 10)));
    }
    m_space = rules::Halden2SpaceOf(rules::ProfileValue(tag, u"Left"), rules::ProfileValue(tag, u"Top"));
}

void CPageHalden2Motion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden2*>(&channel);
    m_hasGroup = false;
    m_groupId.Empty();
    std::vector<wq::MotionWindow> windows;
    SetChecked(IDC_HALDEN2_MOTION, halden != nullptr && halden->motionSetting.enabled.CompareNoCase(u"Y") == 0);
    if (halden != nullptr)
        for (const wq::CEleChannelHalden2_motion_group& group : halden->motionSetting.groups) {
            if (!rules::Halden2EditsGroup(group.id))
                continue;
            m_hasGroup = true;
            m_groupId = group.id;
            SetChecked(IDC_HALDEN2_ENABLE, group.enabled.CompareNoCase(u"Y") == 0);
            for (int i = 0; i < 3; ++i) {
                SetDlgItemText(kHalden2Values[i].edit, Halden2Field(group, i));
                SetSliderPosition(kHalden2Values[i].slider, CameraNumber(Halden2Field(group, i)));
            }
            if (m_space)
                if (const auto window = rules::Halden2Window(group, *m_space, rules::kSlotPageFrame))
                    windows.push_back(*window);
            break;
        }
    if (!m_hasGroup)
        SetChecked(IDC_HALDEN2_ENABLE, false);
    ShowWindows(std::move(windows));
    UpdateWindowEnable();
}

void CPageHalden2Motion::UpdateWindowEnable()
{
    const bool editable = IsEditable() != FALSE;
    const bool on = Checked(IDC_HALDEN2_ENABLE);
    EnableGroup(IDC_HALDEN2_GROUP, on && editable && m_hasGroup);
    // Switched off, the box stays usable so that the window can be switched on again.
    EnableItem(IDC_HALDEN2_ENABLE, editable && m_hasGroup);
    if (m_hasGroup)
        SwitchWindow(m_groupId, on);
}

BOOL CPageHalden2Motion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_HALDEN2_MOTION) {
        MarkModified();
    } else if (code == BN_CLICKED && id == IDC_HALDEN2_ENABLE) {
        UpdateWindowEnable();
        MarkModified();
    } else if (code == EN_CHANGE) {
        for (const Halden2Value& value : kHalden2Values)
            if (value.edit == id) {
                // The slider holds the value inside its range; the edit keeps what was typed.
                SetSliderPosition(value.slider, CameraNumber(GetControlText(id)));
                MarkModified();
            }
    }
    return handled;
}

void CPageHalden2Motion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageWindowMotion::OnHScroll(code, position, bar);
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (const Halden2Value& value : kHalden2Values)
        if (value.slider == id) {
            SetDlgItemText(value.edit, rules::Decimal(SliderPosition(id)));
            MarkModified();
        }
}

uint32_t CPageHalden2Motion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden2*>(&channel);
    if (halden == nullptr || !IsModified())
        return 0;
    halden->motionSetting.enabled = Checked(IDC_HALDEN2_MOTION) ? u"Y" : u"N";
    for (wq::CEleChannelHalden2_motion_group& group : halden->motionSetting.groups) {
        if (!rules::Halden2EditsGroup(group.id))
            continue;
        for (int i = 0; i < 3; ++i)
            Halden2Field(group, i) = rules::Decimal(SliderPosition(kHalden2Values[i].slider));
        group.enabled = Checked(IDC_HALDEN2_ENABLE) ? u"Y" : u"N";
        // An untouched window keeps the rectangle the camera stored.
        wq::MotionWindow window;
        if (m_space && WindowOf(group.id, window) && rules::Touched(window))
            rules::Halden2Store(window, *m_space, group);
        break;
    }
    KeepWindowsAsSaved();
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

void CPageHalden2Motion::EnableControls(BOOL editable)
{
    CPageWindowMotion::EnableControls(editable);
    EnableItem(IDC_HALDEN2_MOTION, editable != FALSE);
    UpdateWindowEnable();
}
