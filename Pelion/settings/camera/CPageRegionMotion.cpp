/*
 * Loads, checks and saves the motion pages of cameras with three fixed windows. The shared base
 * class works from a table of control ids that each vendor's page passes to it, and handles
 * clicks, slider moves and edit checks by looping over that table. A load clears the three
 * regions, matches the camera's groups to them by window id, fills the controls and hands the
 * windows to ShowWindows. A save walks the same groups and writes controls and windows back; a
 * group with an unknown id is skipped both ways. LoadProfile sets the ranges, extent and threshold
 * support that the later steps read.
 */
#include "Pelion/settings/camera/CPageRegionMotion.h"

#include "Pelion/settings/camera/MotionResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

constexpr UINT kRegionEditChange = 0x0300; // EN_CHANGE
constexpr UINT kRegionWarningBox = 48;     // MB_ICONWARNING

/** A window caption: the translated text with the number or id put in. */
CString RegionWindowName(const WCHAR* key, const CString& what)
{
    // The placeholder is taken to be two characters, the percent sign and one letter. With "Window
    // %d" and "2" the sign is at 7, so Left(7), "2" and Mid(9) give "Window 2". A text with no
    // percent sign, or with one as its last character, is returned unchanged.
    CString name = wq::ele::Tr(key);
    const int at = name.Find(u'%');
    if (at >= 0 && at + 1 < name.GetLength())
        name = name.Left(at) + what + name.Mid(at + 2);
    return name;
}

const CPageRegionMotion::RegionControls kZavioRegions{IDC_ZAVIO_ENABLE, IDC_ZAVIO_GROUP, IDC_ZAVIO_THRESHOLD,
                                                      IDC_ZAVIO_SENSITIVITY, {u"0", u"1", u"2"}, false};
// ActiVS counts its window ids from 1, so id "1" is region 0 here but region 1 on the other two
// pages. Code that needs an array index has to go through RegionOf rather than convert the id to a
// number.
const CPageRegionMotion::RegionControls kActiVSRegions{IDC_REGION_ENABLE, IDC_REGION_GROUP, IDC_REGION_FIRST,
                                                       IDC_REGION_SECOND, {u"1", u"2", u"3"}, true};
const CPageRegionMotion::RegionControls kVivotekRegions{IDC_REGION_ENABLE, IDC_REGION_GROUP, IDC_REGION_FIRST,
                                                        IDC_REGION_SECOND, {u"0", u"1", u"2"}, true};

} // namespace

// ---- the shared part --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageRegionMotion, CPageWindowMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageRegionMotion::CPageRegionMotion(UINT templateId, const RegionControls& controls, wq::TarselBackground* controller)
    : CPageWindowMotion(templateId, 0x10, controller), m_controls(controls)
{
}

int CPageRegionMotion::RegionOf(const CString& id) const
{
    for (int i = 0; i < 3; ++i)
        if (id.CompareNoCase(m_controls.ids[i]) == 0)
            return i;
    return -1;
}

void CPageRegionMotion::ResetRegions()
{
    // A region the camera does not report shows nothing of the camera before and cannot be switched.
    for (int i = 0; i < 3; ++i) {
        SetChecked(m_controls.enable[i], false);
        EnableGroup(m_controls.group[i], false);
        EnableItem(m_controls.enable[i], false);
        // Slider pages keep their old positions at this point; a load sets new ones for the
        // regions it finds.
        if (m_controls.edits) {
            SetDlgItemText(m_controls.first[i], u"");
            SetDlgItemText(m_controls.second[i], u"");
        }
    }
}

BOOL CPageRegionMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class sees the command first and its answer is what gets returned, so the region
    // handling below adds to the base handling and does not replace it.
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (int i = 0; i < 3; ++i) {
        if (code == BN_CLICKED && id == m_controls.enable[i]) {
            // The virtual call lets the vendor's page put its own limits on the controls, such as
            // an unsupported threshold, before the page is marked as modified.
            OnRegionSwitch(i);
            MarkModified();
        } else if (code == kRegionEditChange && m_controls.edits &&
                   (id == m_controls.first[i] || id == m_controls.second[i])) {
            MarkModified();
        }
    }
    return handled;
}

void CPageRegionMotion::OnRegionSwitch(int region)
{
    const bool on = Checked(m_controls.enable[region]);
    // The group follows both the box and the page's editable state. The box is set afterwards from
    // the editable state alone, so a region that was switched off can be switched on again
    // whatever the group call did to its box.
    EnableGroup(m_controls.group[region], on && IsEditable() != FALSE);
    EnableItem(m_controls.enable[region], IsEditable() != FALSE);
    // The preview window is found by the camera's id, not by the region index, because the two
    // differ on the ActiVS page.
    SwitchWindow(m_controls.ids[region], on);
}

void CPageRegionMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageWindowMotion::OnHScroll(code, position, bar);
    // Windows sends SB_ENDSCROLL when a slider movement is finished, so a drag marks the page once
    // and not at each step. The bar is null when the message does not come from a control, and
    // pages with edits report their changes through OnCommand instead.
    if (code != SB_ENDSCROLL || bar == nullptr || m_controls.edits)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (int i = 0; i < 3; ++i)
        if (id == m_controls.first[i] || id == m_controls.second[i])
            MarkModified();
}

// Slider pages pass at once, since a slider cannot leave its range. On the other pages the first
// illegal value is reported under its column's label and ends the check, so with a bad second
// value in region 1 and a bad sensitivity in region 3 the user hears of the sensitivity.
bool CPageRegionMotion::OnValidatePage()
{
    if (!m_controls.edits)
        return true;
    // Sensitivities first, then the second values; only what the user can edit is checked.
    for (const auto& [ids, label] : {std::pair{m_controls.first, IDC_REGION_FIRST_LABEL},
                                     std::pair{m_controls.second, IDC_REGION_SECOND_LABEL}})
        for (int i = 0; i < 3; ++i) {
            const int id = ids[i];
            // A disabled edit is passed over, so text left in a region that is switched off cannot
            // block the save. Checks lets a vendor exempt an edit for reasons of its own.
            if (!ItemEnabled(id) || !Checks(id))
                continue;
            if (!rules::PercentLegal(GetControlText(id))) {
                ReportIllegalValue(label);
                return false;
            }
        }
    return true;
}

CString CPageRegionMotion::EditValue(int id) const
{
    // Validation leaves disabled edits out, so the text read here may be one that was not checked.
    const CString text = GetControlText(id);
    return text.IsEmpty() ? CString(u"0") : text;
}

// ---- Zavio ------------------------------------------------------------------------------------

CPageZavioMotion::CPageZavioMotion(wq::TarselBackground* controller)
    : CPageRegionMotion(IDD_ZAVIO_MOTION, kZavioRegions, controller)
{
}

void CPageZavioMotion::LoadProfile()
{
    // This camera's profile, or the built-in ranges: nothing of the camera shown before.
    const std::shared_ptr<wq::CCameraProfileTag> tag = rules::ProfileSection(Channel(), u"wq:motion");
    // A range that is absent or cannot be read falls back to 0 to 100, for threshold and
    // sensitivity independently of each other.
    const auto threshold = rules::ProfileRange(rules::ProfileValue(tag, u"threshold")).value_or(std::pair(0, 100));
    const auto sensitivity = rules::ProfileRange(rules::ProfileValue(tag, u"sensitivity")).value_or(std::pair(0, 100));
    for (int i = 0; i < 3; ++i) {
        // The ranges have to be in place before a load sets the positions, because a trackbar
        // clamps a position to the range it has at that moment.
        SetSliderRange(m_controls.first[i], threshold.first, threshold.second);
        SetSliderRange(m_controls.second[i], sensitivity.first, sensitivity.second);
    }
    // The same extent converts windows on load and on save. Changing it between the two would
    // store a window the user did not touch at other coordinates.
    m_extent = tag ? rules::ZavioExtent(rules::ProfileValue(tag, u"left"), rules::ProfileValue(tag, u"top"))
                   : FrameSize{10000, 10000};
}

void CPageZavioMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    ResetRegions();
    // For a channel of another type the cast gives null, the window list stays empty and the
    // ShowWindows call at the end clears the preview.
    auto* zavio = dynamic_cast<wq::CEleChannelZavio*>(&channel);
    std::vector<wq::MotionWindow> windows;
    if (zavio != nullptr)
        for (const wq::CEleChannelZavio_motion_group& group : zavio->motionSetting.groups) {
            const int i = RegionOf(group.window_id);
            if (i < 0)
                continue;
            const bool on = group.enabled.CompareNoCase(u"Y") == 0;
            // The whole group is enabled first and the two sliders are then set by the box. In the
            // reverse order the group call could enable the sliders of a region that is off.
            EnableGroup(m_controls.group[i], IsEditable() != FALSE);
            SetChecked(m_controls.enable[i], on);
            SetSliderPosition(m_controls.second[i], CameraNumber(group.sensitivity));
            SetSliderPosition(m_controls.first[i], CameraNumber(group.threshold));
            EnableItem(m_controls.first[i], on && IsEditable() != FALSE);
            EnableItem(m_controls.second[i], on && IsEditable() != FALSE);
            // The caption counts from 1 while the region index counts from 0, so the group with id
            // "0" is shown as window 1.
            windows.push_back(rules::ZavioWindow(group, m_extent,
                                                 RegionWindowName(u"@#Window %d@@2-8-090618", rules::Decimal(i + 1))));
        }
    ShowWindows(std::move(windows));
}

void CPageZavioMotion::OnRegionSwitch(int region)
{
    // The box stays usable; its sliders follow it.
    const bool on = Checked(m_controls.enable[region]);
    // Unlike the base class, this override leaves the group alone and does not call the base
    // version; it switches the two sliders one by one.
    EnableItem(m_controls.first[region], on && IsEditable() != FALSE);
    EnableItem(m_controls.second[region], on && IsEditable() != FALSE);
    SwitchWindow(m_controls.ids[region], on);
}

uint32_t CPageZavioMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    // Returning 0 here leaves a channel of another type untouched.
    auto* zavio = dynamic_cast<wq::CEleChannelZavio*>(&channel);
    if (zavio == nullptr)
        return 0;
    for (wq::CEleChannelZavio_motion_group& group : zavio->motionSetting.groups) {
        const int i = RegionOf(group.window_id);
        if (i < 0)
            continue;
        group.enabled = Checked(m_controls.enable[i]) ? u"Y" : u"N";
        group.sensitivity = rules::Decimal(SliderPosition(m_controls.second[i]));
        group.threshold = rules::Decimal(SliderPosition(m_controls.first[i]));
        // The position is stored only when the page holds a window of this id; otherwise the group
        // keeps the coordinates it had while its switch and values are still updated.
        wq::MotionWindow window;
        if (WindowOf(group.window_id, window))
            rules::ZavioStore(window, m_extent, group);
    }
    // This comes after the loop, which still reads the edited windows. The event follows last,
    // when the channel already holds the new values.
    KeepWindowsAsSaved();
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

void CPageZavioMotion::EnableControls(BOOL editable)
{
    CPageRegionMotion::EnableControls(editable);
    for (int i = 0; i < 3; ++i)
        EnableGroup(m_controls.group[i], editable != FALSE);
}

// ---- ActiVS -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageActiVSMotion, CPageRegionMotion)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageActiVSMotion::CPageActiVSMotion(wq::TarselBackground* controller)
    : CPageRegionMotion(IDD_ACTIVS_MOTION, kActiVSRegions, controller)
{
}

void CPageActiVSMotion::LoadProfile()
{
    // This camera's profile only: without one the threshold is kept and no codec excluded.
    const std::shared_ptr<wq::CCameraProfileTag> motion = rules::ProfileSection(Channel(), u"wq:motion");
    // There are three cases: no motion section counts as supported, a section with a threshold
    // value counts as supported, and a section without one turns the threshold edits off.
    m_thresholdSupported = !motion || !rules::ProfileValue(motion, u"threshold").IsEmpty();
    m_excludedCodecs = wq::TarselUtility::GetProfileCombination(
        rules::ProfileValue(rules::ProfileSection(Channel(), u"wq:other"), u"motion_disable_codec"), u",");
}

// Only the second column depends on the profile; the sensitivities are checked whenever their
// edits are enabled.
bool CPageActiVSMotion::Checks(int id) const
{
    for (int i = 0; i < 3; ++i)
        if (id == m_controls.second[i])
            return m_thresholdSupported;
    return true;
}

void CPageActiVSMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    ResetRegions();
    auto* acti = dynamic_cast<wq::CEleChannelActi*>(&channel);
    if (acti == nullptr) {
        ShowWindows({});
        return;
    }
    std::vector<wq::MotionWindow> windows;
    for (const wq::CEleChannelActi_motion_group& group : acti->motion.groups) {
        const int i = RegionOf(group.id);
        if (i < 0)
            continue;
        // The threshold text is filled in even when the model does not support it, because the
        // save reads it back from the disabled edit and so returns the stored value.
        SetDlgItemText(m_controls.first[i], group.sensitivity);
        SetDlgItemText(m_controls.second[i], group.threshold);
        const bool on = group.enabled.CompareNoCase(u"Y") == 0;
        EnableGroup(m_controls.group[i], on && IsEditable() != FALSE);
        EnableItem(m_controls.enable[i], IsEditable() != FALSE);
        SetChecked(m_controls.enable[i], on);
        // This has to follow the group call above, which may have enabled the threshold together
        // with the rest of the region.
        if (!m_thresholdSupported)
            EnableItem(m_controls.second[i], false);
        windows.push_back(rules::ActiVSWindow(group, rules::kActiVSPageFrame,
                                              RegionWindowName(u"@#Window %s@@2-8-090618", group.id)));
    }
    ShowWindows(std::move(windows));
    bool excluded = false;
    // The comparison ignores case: with "jpeg" in the profile's list, a channel set to "JPEG" is
    // excluded. It runs after the regions are filled, so that disabling the groups overrides what
    // the loop enabled, while the stored values stay visible.
    for (const CString& codec : m_excludedCodecs)
        excluded = excluded || codec.CompareNoCase(acti->video.video_codecs.GetString()) == 0;
    if (excluded)
        for (int i = 0; i < 3; ++i)
            EnableGroup(m_controls.group[i], false);
    ShowItem(IDC_ACTIVS_CODEC_WARNING, excluded);
}

void CPageActiVSMotion::OnRegionSwitch(int region)
{
    // The base version enables the whole group of a region that is switched on, so the unsupported
    // threshold has to be disabled again afterwards.
    CPageRegionMotion::OnRegionSwitch(region);
    if (!m_thresholdSupported)
        EnableItem(m_controls.second[region], false);
}

uint32_t CPageActiVSMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* acti = dynamic_cast<wq::CEleChannelActi*>(&channel);
    if (acti == nullptr)
        return 0;
    const CString unsupported = rules::ProfileValue(rules::ProfileSection(&channel, u"wq:motion"), u"unsupported_codec");
    // This is a notice and not a refusal: once the user closes the box, the save goes on and
    // writes the groups as usual.
    if (!unsupported.IsEmpty() && unsupported.CompareNoCase(acti->video.video_codecs.GetString()) == 0)
        wq::_MessageBox::Show(this, wq::ele::Tr(u"@#The video codec is jpeg that can't setup the motion@@2-8-090508").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), kRegionWarningBox);
    for (wq::CEleChannelActi_motion_group& group : acti->motion.groups) {
        const int i = RegionOf(group.id);
        if (i < 0)
            continue;
        group.enabled = Checked(m_controls.enable[i]) ? u"Y" : u"N";
        group.sensitivity = EditValue(m_controls.first[i]);
        group.threshold = EditValue(m_controls.second[i]);
        wq::MotionWindow window;
        if (WindowOf(group.id, window))
            rules::ActiVSStore(window, group);
    }
    KeepWindowsAsSaved();
    return 0x10;
}

HBRUSH CPageActiVSMotion::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base class chooses the brush and may set colours of its own, so the red text is set
    // after its call; the brush is passed on unchanged.
    const HBRUSH brush = CPageRegionMotion::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_ACTIVS_CODEC_WARNING)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

// ---- Vivotek ----------------------------------------------------------------------------------

CPageVivotekMotion::CPageVivotekMotion(wq::TarselBackground* controller)
    : CPageRegionMotion(IDD_VIVOTEK_MOTION, kVivotekRegions, controller)
{
}

void CPageVivotekMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    ResetRegions();
    // The flags are cleared before the cast is tested, so neither another channel type nor a
    // region missing from the new camera inherits a flag from the camera shown before.
    for (bool& noUse : m_noUse)
        noUse = false;
    auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(&channel);
    if (vivotek == nullptr) {
        ShowWindows({});
        return;
    }
    const bool editable = IsEditable() != FALSE;
    std::vector<wq::MotionWindow> windows;
    for (const wq::CEleChannelVivotek_motion_group& group : vivotek->motionSetting.groups) {
        const int i = RegionOf(group.id);
        if (i < 0)
            continue;
        // The edit shows 0 for an unused percentage, but the group keeps its own value. The flag
        // remembers the case so that later clicks keep the edit disabled.
        m_noUse[i] = rules::VivotekNoUse(group.percentage);
        SetDlgItemText(m_controls.first[i], group.sensitivity);
        SetDlgItemText(m_controls.second[i], m_noUse[i] ? CString(u"0") : group.percentage);
        const bool on = group.enabled == u"1";
        EnableGroup(m_controls.group[i], on && editable);
        EnableItem(m_controls.enable[i], editable);
        if (m_noUse[i])
            EnableItem(m_controls.second[i], false);
        SetChecked(m_controls.enable[i], on);
        // The caption is the id plus one, so id "2" is shown as window 3.
        windows.push_back(rules::VivotekWindow(
            group, rules::kVivotekPageFrame,
            RegionWindowName(u"@#Window %d@@2-65-090618", rules::Decimal(CameraNumber(group.id) + 1))));
    }
    ShowWindows(std::move(windows));
}

void CPageVivotekMotion::OnRegionSwitch(int region)
{
    CPageRegionMotion::OnRegionSwitch(region);
    // Switching the region on has just enabled its whole group, including a percentage edit that
    // does not apply to this region.
    if (m_noUse[region])
        EnableItem(m_controls.second[region], false);
}

// Whether the percentage is written is decided from the group itself and not from m_noUse, so the
// 0 that stands in the edit of an unused percentage does not replace the stored value.
uint32_t CPageVivotekMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(&channel);
    if (vivotek == nullptr)
        return 0;
    for (wq::CEleChannelVivotek_motion_group& group : vivotek->motionSetting.groups) {
        const int i = RegionOf(group.id);
        if (i < 0)
            continue;
        group.enabled = Checked(m_controls.enable[i]) ? u"1" : u"0";
        group.sensitivity = EditValue(m_controls.first[i]);
        // A percentage the camera does not use stays so.
        if (!rules::VivotekNoUse(group.percentage))
            group.percentage = EditValue(m_controls.second[i]);
        wq::MotionWindow window;
        if (WindowOf(group.id, window))
            rules::VivotekStore(window, group);
    }
    KeepWindowsAsSaved();
    return 0x10;
}
