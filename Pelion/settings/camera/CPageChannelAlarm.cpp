/*
 * Shows the four choices of a channel's simple alarm rule as check boxes and writes them back on
 * saving. OnLoadChannel sets the boxes from the rule and then has the field table read them, so
 * later clicks can mark the page. OnSaveChannel passes all four to ApplySimpleAlarmChoices. A
 * channel without a rule loads with clear boxes and saves nothing.
 */
#include "Pelion/settings/camera/CPageChannelAlarm.h"

#include "Pelion/settings/camera/CameraPageRules.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

// The boxes are the page's own values, not fields of a settings map: the table only marks the
// page modified when one is clicked.
std::vector<FieldRow> AlarmBoxRows()
{
    std::vector<FieldRow> rows;
    for (const int id : {IDC_ALARM_VIDEO_LOSS_ALARM, IDC_ALARM_VIDEO_LOSS_RECORD, IDC_ALARM_MOTION_ALARM,
                         IDC_ALARM_MOTION_RECORD})
        rows.push_back({.control = id, .kind = FieldKind::Check});
    return rows;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageChannelAlarm, CCameraPage)
END_MESSAGE_MAP()

CPageChannelAlarm::CPageChannelAlarm(wq::TarselBackground* controller)
    : CCameraPage(IDD_CHANNEL_ALARM, 0, controller, CameraPageLayout{.placeholder = 0, .link = 0, .status = 0})
{
    UseFields(AlarmBoxRows());
}

CPageChannelAlarm::~CPageChannelAlarm() = default;

void CPageChannelAlarm::OnLoadChannel(wq::CEleChannel& channel)
{
    m_motion = wq::CCameraUtility::IsSuppportedMotionCameras(&channel, channel.GetOEM());
    // Every load sets the visibility both ways, so the motion half comes back when a supported
    // model follows one that is not.
    for (const int id : {IDC_ALARM_MOTION_ALARM, IDC_ALARM_MOTION_RECORD, IDC_ALARM_MOTION_GROUP})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_motion ? SW_SHOW : SW_HIDE);
    const wq::CEleChannelSimpleAlarmRule* rule = channel.simple_alarm_rule.get();
    // The rule's flags are integers, and any value other than 0 checks the box.
    const auto check = [this](int id, int32_t flag) { CheckDlgButton(id, flag != 0 ? BST_CHECKED : BST_UNCHECKED); };
    check(IDC_ALARM_MOTION_ALARM, rule != nullptr ? rule->motionAlarm : 0);
    check(IDC_ALARM_MOTION_RECORD, rule != nullptr ? rule->motionRecord : 0);
    check(IDC_ALARM_VIDEO_LOSS_ALARM, rule != nullptr ? rule->videoAlarm : 0);
    check(IDC_ALARM_VIDEO_LOSS_RECORD, rule != nullptr ? rule->videoRecord : 0);
    // Has to follow the four checks above, so that the table reads this channel's boxes and not
    // those of the channel before.
    Fields()->Read();
}

uint32_t CPageChannelAlarm::OnSaveChannel(wq::CEleChannel& channel)
{
    if (channel.simple_alarm_rule == nullptr)
        return 0;
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    // The choices are matched by position: motion alarm, motion record, loss alarm, loss record.
    // All four are plain yes or no values, so a swapped pair would compile and change the wrong
    // rule. Hidden motion boxes are read as well.
    ApplySimpleAlarmChoices(*channel.simple_alarm_rule,
                            SimpleAlarmChoices{checked(IDC_ALARM_MOTION_ALARM), checked(IDC_ALARM_MOTION_RECORD),
                                               checked(IDC_ALARM_VIDEO_LOSS_ALARM),
                                               checked(IDC_ALARM_VIDEO_LOSS_RECORD)});
    // The rule's flags say what is sent; the channel's sections are not this page's.
    return 0;
}
