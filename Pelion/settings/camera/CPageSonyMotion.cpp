/*
 * Shows and saves the motion settings a camera keeps in one position group: up to four windows, a
 * threshold and an object size, together with a tampering alarm where the channel has one. Loading
 * keeps a pointer to the channel, fills the controls from it and hands the windows to the base
 * page. While the user edits, the comparison functions set the controls against that same channel
 * to decide whether the page still counts as modified. Saving repeats the comparisons, writes the
 * parts that differ and reports them as bits. The page frame and the H.264 warning are worked out
 * during the load, before the windows that depend on them.
 */
#include "Pelion/settings/camera/CPageSonyMotion.h"

#include "Pelion/settings/camera/MotionResource.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"

#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

// A window's index runs from 0 to 3 and its id at the camera is the index plus 1; the loops and
// the control ids below rely on both.
constexpr int kSonyWindowCount = 4;
constexpr int kSonyTamperingIds[] = {IDC_SONY_TAMPERING, IDC_SONY_TAMPER_ENABLE, IDC_SONY_TAMPER_LEVEL_LABEL,
                                     IDC_SONY_TAMPER_LEVEL};

int SonyBox(int window) { return IDC_SONY_WINDOW1 + window; }
// The two buttons of a window have neighbouring control ids, so the step is 2: window 2 has
// IDC_SONY_ACTIVE1 + 4 and, for inactive, IDC_SONY_ACTIVE1 + 5. Renumbering these resources breaks
// the mapping.
int SonyActive(int window) { return IDC_SONY_ACTIVE1 + 2 * window; }
int SonyInactive(int window) { return IDC_SONY_ACTIVE1 + 2 * window + 1; }

/** The window (0 to 3) of a camera window id "1" to "4" (any case); -1 for any other. */
int SonyWindowOf(const CString& id)
{
    // The ids are compared as text and not as numbers: "3" gives 2, while "03" or an empty id
    // gives -1.
    for (int i = 0; i < kSonyWindowCount; ++i)
        if (id.CompareNoCase(rules::Decimal(i + 1).GetString()) == 0)
            return i;
    return -1;
}

CString SonyTampering(const wq::CEleChannelSony& sony, const WCHAR* key)
{
    // Lookup leaves the string alone when the key is missing, so a missing key and an empty value
    // both come back as an empty string.
    CString value;
    sony.mapTampering.Lookup(key, value);
    return value;
}

/** The camera's minimum object height as the page's choices give it: 16, 32 or 64; a height of
 *  0 or less stays as it is. */
int SonyNormalisedSize(int height)
{
    // The stored height goes to a choice and back to a number. Comparing the raw height with the
    // checked button would make a page that was only loaded look modified whenever the camera
    // holds a height between the choices.
    const CString text = rules::SonyObjectSizeText(rules::SonyObjectSizeOf(height));
    return text.IsEmpty() ? height : CameraNumber(text);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageSonyMotion, CPageWindowMotion)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageSonyMotion::CPageSonyMotion(wq::TarselBackground* controller)
    : CPageWindowMotion(IDD_SONY_MOTION, 0x30, controller)
{
}

BOOL CPageSonyMotion::OnInitDialog()
{
    CPageWindowMotion::OnInitDialog();
    SetSliderRange(IDC_SONY_THRESHOLD, 0, 99);
    return TRUE;
}

void CPageSonyMotion::LoadProfile()
{
    // OnLoadChannel selects the stored level in this list and adds it when absent, so the list has
    // to be filled before that.
    FillList(IDC_SONY_TAMPER_LEVEL,
             wq::TarselUtility::GetProfileCombination(
                 rules::ProfileValue(rules::ProfileSection(Channel(), u"wq:tampering"), u"tamper_level"), u","));
}

void CPageSonyMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    // Not owned. The later comparisons read the stored values through this pointer; for a channel
    // of another kind it is null and they report no change.
    m_sony = dynamic_cast<wq::CEleChannelSony*>(&channel);
    m_tamperingChanged = false;
    const bool editable = IsEditable() != FALSE;
    // Nothing of the camera before: every window's controls cleared until this camera fills them.
    for (int i = 0; i < kSonyWindowCount; ++i) {
        // The check box and button pair of a window are enabled again further down, one window at
        // a time, and only for windows the camera lists.
        EnableGroup(IDC_SONY_WINDOW_GROUPS[i], false);
        SetChecked(SonyBox(i), false);
    }
    if (m_sony == nullptr) {
        ShowWindows({});
        return;
    }
    const wq::CEleChannelSony& sony = *m_sony;

    // The "enabled" value also tells whether the camera has the tampering alarm at all. When it is
    // empty the controls are hidden, and both the comparison and the save leave tampering alone.
    const CString tampering = SonyTampering(sony, u"enabled");
    for (const int id : kSonyTamperingIds)
        ShowItem(id, !tampering.IsEmpty());
    if (!tampering.IsEmpty()) {
        EnableGroup(IDC_SONY_TAMPERING, editable);
        // A stored level the profile does not offer is shown as it is.
        const CString level = SonyTampering(sony, u"tamper_level");
        if (SelectListText(IDC_SONY_TAMPER_LEVEL, level) < 0 && !level.IsEmpty()) {
            if (CWnd* list = GetDlgItem(IDC_SONY_TAMPER_LEVEL))
                list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level.GetString()));
            // Adding a string to a combo box does not select it, hence the second attempt.
            SelectListText(IDC_SONY_TAMPER_LEVEL, level);
        }
        SetChecked(IDC_SONY_TAMPER_ENABLE, tampering.CompareNoCase(u"Y") == 0);
        // Reads the check box set just above, so it cannot move before it.
        ApplyTamperingBox();
    }

    // Both members must be set before the loop over the windows: SonyWindow takes the frame to
    // work out each rectangle, and ApplyWindowBox looks at the warning.
    m_pageFrame = rules::SonyPageFrame(sony.videoSetting);
    m_h264Warning = rules::SonyH264Warning(
        sony.videoSetting.video_codecs, rules::ProfileValue(rules::ProfileSection(&channel, u"wq:other"), u"generation"));
    ShowItem(IDC_SONY_H264_WARNING, m_h264Warning);

    std::vector<wq::MotionWindow> windows;
    if (const wq::CEleChannelSony_od_position_group* position = rules::SonyPosition(sony.odSetting)) {
        switch (rules::SonyObjectSizeOf(CameraNumber(position->min_object_size_height))) {
        case rules::SonyObjectSize::Small:
        case rules::SonyObjectSize::Medium:
        case rules::SonyObjectSize::Large: {
            const rules::SonyObjectSize size = rules::SonyObjectSizeOf(CameraNumber(position->min_object_size_height));
            SetChecked(IDC_SONY_SMALL, size == rules::SonyObjectSize::Small);
            SetChecked(IDC_SONY_MEDIUM, size == rules::SonyObjectSize::Medium);
            SetChecked(IDC_SONY_LARGE, size == rules::SonyObjectSize::Large);
            break;
        }
        default:
            break;
        }
        SetSliderPosition(IDC_SONY_THRESHOLD, CameraNumber(position->threadhold_r));
        // The text gets the stored string itself, not the slider's number. The text is what is
        // compared and saved, so a stored value the slider cannot represent is not altered by
        // loading it.
        SetDlgItemText(IDC_SONY_THRESHOLD_TEXT, position->threadhold_r);
        for (const wq::CEleChannelSony_od_window_group& group : position->windows) {
            // A group with an id other than "1" to "4" is not shown, and OnSaveChannel passes over
            // it in the same way.
            const int i = SonyWindowOf(group.window_id);
            if (i < 0)
                continue;
            const wq::MotionWindow window = rules::SonyWindow(
                group, m_pageFrame, wq::ele::Tr((u"@#Window " + rules::Decimal(i + 1) + u"@@2-21-090618").GetString()));
            // An included window is the one saved with mode "det"; the other button stands for
            // "mask".
            SetChecked(SonyActive(i), window.included);
            SetChecked(SonyInactive(i), !window.included);
            // The boxes show what the camera holds; while the H.264 warning applies nothing of the
            // windows can be changed (and loading changes nothing of them).
            SetChecked(SonyBox(i), window.enabled);
            EnableItem(SonyBox(i), editable && !m_h264Warning);
            ApplyWindowBox(i);
            windows.push_back(window);
        }
    }
    ShowWindows(std::move(windows));
}

void CPageSonyMotion::ApplyWindowBox(int window)
{
    // The check box is read here, so callers set it or let the click change it first.
    const bool on = Checked(SonyBox(window)) && IsEditable() != FALSE && !m_h264Warning;
    EnableItem(SonyActive(window), on);
    EnableItem(SonyInactive(window), on);
}

void CPageSonyMotion::ApplyTamperingBox()
{
    EnableItem(IDC_SONY_TAMPER_LEVEL, Checked(IDC_SONY_TAMPER_ENABLE) && IsEditable() != FALSE);
}

BOOL CPageSonyMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base page sees every command first and its answer is returned whatever happens below.
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return handled;
    const int id = LOWORD(wParam);
    for (int i = 0; i < kSonyWindowCount; ++i) {
        const CString windowId = rules::Decimal(i + 1);
        if (id == SonyBox(i)) {
            ApplyWindowBox(i);
            SwitchWindow(windowId, Checked(id));
        } else if (id == SonyActive(i) || id == SonyInactive(i)) {
            // The preview's renderer reads the windows under this lock. Clicking the second
            // control of window 1, IDC_SONY_ACTIVE1 + 3, finds the window with id "2" and sets
            // included to false.
            std::scoped_lock guard(Windows().lock);
            for (wq::MotionWindow& window : Windows().windows)
                if (windowId.CompareNoCase(window.id.c_str()) == 0)
                    window.included = id == SonyActive(i);
        }
    }
    if (id == IDC_SONY_TAMPER_ENABLE)
        ApplyTamperingBox();
    return handled;
}

void CPageSonyMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageWindowMotion::OnHScroll(code, position, bar);
    // A trackbar reports the end of a move with the same code as SB_ENDSCROLL, so the text changes
    // once per move and not at every step of a drag.
    if (code != SB_ENDSCROLL || bar == nullptr || ::GetDlgCtrlID(bar->GetSafeHwnd()) != IDC_SONY_THRESHOLD)
        return;
    // Without this copy a moved slider would have no effect, since the text and not the slider is
    // compared and saved.
    SetDlgItemInt(IDC_SONY_THRESHOLD_TEXT, UINT(SliderPosition(IDC_SONY_THRESHOLD)));
    MarkModified();
}

CString CPageSonyMotion::ObjectSizeText() const
{
    if (Checked(IDC_SONY_LARGE))
        return u"64";
    if (Checked(IDC_SONY_MEDIUM))
        return u"32";
    return Checked(IDC_SONY_SMALL) ? CString(u"16") : CString();
}

bool CPageSonyMotion::IsTamperingModified()
{
    m_tamperingChanged = false;
    if (m_sony == nullptr || SonyTampering(*m_sony, u"enabled").IsEmpty())
        return false;
    // A list with nothing selected does not count as a changed level.
    const bool levelChanged = ListSelection(IDC_SONY_TAMPER_LEVEL) >= 0 &&
                              ListText(IDC_SONY_TAMPER_LEVEL).CompareNoCase(SonyTampering(*m_sony, u"tamper_level").GetString()) != 0;
    m_tamperingChanged = levelChanged || SonyTampering(*m_sony, u"enabled").CompareNoCase(
                                             Checked(IDC_SONY_TAMPER_ENABLE) ? u"Y" : u"N") != 0;
    return m_tamperingChanged;
}

bool CPageSonyMotion::OtherValuesChanged()
{
    if (m_sony == nullptr)
        return false;
    if (const wq::CEleChannelSony_od_position_group* position = rules::SonyPosition(m_sony->odSetting)) {
        const int stored = SonyNormalisedSize(CameraNumber(position->min_object_size_height));
        // The threshold is compared as text, so a stored "05" and a shown "5" differ.
        if (GetControlText(IDC_SONY_THRESHOLD_TEXT).CompareNoCase(position->threadhold_r.GetString()) != 0 ||
            CameraNumber(ObjectSizeText()) != stored)
            return true;
    }
    return IsTamperingModified();
}

// The flag is assigned, not just raised: with a stored "40", moving the slider to 50 and back to
// 40 leaves the page unmodified again.
void CPageSonyMotion::OnWindowsUnchanged()
{
    // Every edit of this page is seen here: the windows as loaded, the other values as stored.
    m_modified = OtherValuesChanged();
}

uint32_t CPageSonyMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* sony = dynamic_cast<wq::CEleChannelSony*>(&channel);
    if (sony == nullptr)
        return 0;
    uint32_t written = 0x10;
    // The comparison reads the channel kept by the load, so it has to come before the map is
    // written; afterwards the same channel would show no difference.
    if (!SonyTampering(*sony, u"enabled").IsEmpty() && IsTamperingModified()) {
        if (ListSelection(IDC_SONY_TAMPER_LEVEL) >= 0)
            sony->mapTampering.SetAt(u"tamper_level", ListText(IDC_SONY_TAMPER_LEVEL));
        sony->mapTampering.SetAt(u"enabled", Checked(IDC_SONY_TAMPER_ENABLE) ? u"Y" : u"N");
        written |= 0x20;
    }
    m_windowsChanged = CompareWindows(Windows(), m_reference) == WindowsCompared::Changed;
    wq::CEleChannelSony_od_position_group* position = rules::SonyPosition(sony->odSetting);
    if (position != nullptr) {
        const CString size = ObjectSizeText();
        const bool changed =
            m_windowsChanged || GetControlText(IDC_SONY_THRESHOLD_TEXT).CompareNoCase(position->threadhold_r.GetString()) != 0 ||
            CameraNumber(size) != SonyNormalisedSize(CameraNumber(position->min_object_size_height));
        if (changed) {
            // The loop works on its own copy of the windows and needs no lock while it runs.
            const std::vector<wq::MotionWindow> windows = WindowsNow();
            for (wq::CEleChannelSony_od_window_group& group : position->windows) {
                const int i = SonyWindowOf(group.window_id);
                if (i < 0)
                    continue;
                // Only touched windows get new edges. The others keep their stored coordinates, so
                // a conversion to the page's frame and back cannot shift them.
                for (const wq::MotionWindow& window : windows)
                    if (group.window_id.CompareNoCase(window.id.c_str()) == 0 && rules::Touched(window)) {
                        const wq::MotionEdges area = rules::SonyArea(window);
                        group.area_top_left_x = rules::Decimal(area.left);
                        group.area_top_left_y = rules::Decimal(area.top);
                        group.area_bottom_right_x = rules::Decimal(area.right);
                        group.area_bottom_right_y = rules::Decimal(area.bottom);
                    }
                // Both values come from the controls and are written for each recognised group,
                // touched or not.
                group.enable = Checked(SonyBox(i)) ? u"Y" : u"N";
                group.mode = Checked(SonyActive(i)) ? u"det" : u"mask";
            }
            const CString threshold = GetControlText(IDC_SONY_THRESHOLD_TEXT);
            // The page has one threshold for three fields. Loading shows the r field, and a save
            // makes the other two equal to it.
            position->threadhold_r = position->threadhold_g = position->threadhold_b = threshold;
            // No size chosen: the camera keeps its own.
            if (!size.IsEmpty())
                position->min_object_size_height = position->min_object_size_width = size;
            Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
        } else {
            // Nothing of the position group differed, so its bit is taken out: 0x30 becomes 0x20
            // when only tampering was written, and 0x10 becomes 0.
            written &= ~0x10u;
        }
    }
    KeepWindowsAsSaved();
    return written;
}

void CPageSonyMotion::EnableControls(BOOL editable)
{
    CPageWindowMotion::EnableControls(editable);
    for (const int group : IDC_SONY_WINDOW_GROUPS)
        EnableGroup(group, editable != FALSE);
    EnableGroup(IDC_SONY_THRESHOLD_GROUP, editable != FALSE);
    EnableGroup(IDC_SONY_SIZE_GROUP, editable != FALSE);
}

HBRUSH CPageSonyMotion::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base page is asked first and supplies the brush; the red is set afterwards so that it is
    // the last text colour given to the device context.
    const HBRUSH brush = CPageWindowMotion::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_SONY_H264_WARNING)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}
