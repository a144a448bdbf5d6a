/*
 * Edits a Sanyo camera's motion mode together with the mask grid and the detection areas that
 * belong to two of the modes. LoadProfile fills the lists, and OnLoadChannel then keeps the
 * channel in m_sanyo and reads mode, mask and areas from it. One set of controls serves all areas:
 * ShowArea copies an area's values into them and KeepArea copies them back to m_areaValues, so
 * KeepArea has to run before another area is shown. The area windows are shared with the preview
 * overlay and are accessed under their lock. Saving writes just the values that differ from the
 * stored ones.
 */
#include "Pelion/settings/camera/CPageSanyoMotion.h"

#include "Pelion/settings/camera/MotionPageRules.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"

#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

constexpr const WCHAR* kSanyoDiscardText =
    u"@#The mask and area changes are not applied yet. Discard them?@@1-Sanyo Motion Page-100709";

// The two face-detect lists are left out of these tables because they also depend on whether the
// profile gave them any entries; EnableByMode handles them separately.
constexpr int kSanyoMaskControls[] = {IDC_SANYO_MASK_GROUP, IDC_SANYO_MASK_SENSITIVITY};
constexpr int kSanyoDetectControls[] = {IDC_SANYO_DETECT_GROUP, IDC_SANYO_AREA, IDC_SANYO_AREA_ENABLE,
                                        IDC_SANYO_AREA_SENSITIVITY};

bool SanyoModeIs(const CString& mode, const WCHAR* name) { return mode.CompareNoCase(name) == 0; }

/** The items of a profile range "low~high", one a number; none when it is no range (or a range
 *  of more than a thousand, which no camera has). */
std::vector<CString> SanyoRangeItems(const CString& text)
{
    std::vector<CString> items;
    const auto range = rules::ProfileRange(text);
    // Both ends are included, so "1~5" gives the five items 1 to 5. A reversed range such as "5~1"
    // gives none.
    if (!range || range->second < range->first || range->second - range->first > 1000)
        return items;
    for (int value = range->first; value <= range->second; ++value)
        items.push_back(rules::Decimal(value));
    return items;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageSanyoMotion, CPageGridMotion)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageSanyoMotion::CPageSanyoMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_SANYO_MOTION, controller), m_areas(std::make_shared<wq::MotionWindowList>())
{
    // Nothing is drawn until the mode says what the page edits.
    SwitchOverlays(nullptr, nullptr);
}

CPageSanyoMotion::~CPageSanyoMotion() = default;

CString CPageSanyoMotion::Stored(const CString& key) const
{
    // With no Sanyo channel loaded every key reads as empty, so the loading code can call this
    // without testing m_sanyo.
    return m_sanyo != nullptr ? m_sanyo->GetValue(CString(u"motion"), key) : CString();
}

CString CPageSanyoMotion::AreaKey(int area, const WCHAR* field) const
{
    CString key;
    // Areas count from 0 in the keys: area 0 with the field "enabled" gives "area_0_enabled".
    key.Format(u"area_%d_", area);
    return key + field;
}

// A stored value the profile does not list is added to the list and then selected, so the user
// sees the camera's real setting. It is selected by text, since a sorted list may insert it at any
// position. An empty value leaves the selection as it is.
void CPageSanyoMotion::SelectStored(int id, const CString& value)
{
    if (value.IsEmpty() || SelectListText(id, value) >= 0)
        return;
    if (CWnd* list = GetDlgItem(id))
        list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.GetString()));
    SelectListText(id, value);
}

void CPageSanyoMotion::LoadProfile()
{
    // Nothing of the camera shown before: this camera's lists, or none.
    const std::shared_ptr<wq::CCameraProfileTag> tag = rules::ProfileSection(Channel(), u"wq:motion");
    const auto list = [&](int id, const WCHAR* key) {
        const CString text = rules::ProfileValue(tag, key);
        FillList(id, text.IsEmpty() ? std::vector<CString>{} : wq::TarselUtility::GetProfileCombination(text, u","));
    };
    const auto range = [&](int id, const WCHAR* key) { FillList(id, SanyoRangeItems(rules::ProfileValue(tag, key))); };
    list(IDC_SANYO_MODE, u"mode");
    list(IDC_SANYO_DURATION, u"duration");
    range(IDC_SANYO_MASK_SENSITIVITY, u"sensitivity");
    list(IDC_SANYO_MASK_FACE, u"face_detect");
    // The number of entries matters beyond the display: LoadAreas counts them to decide how many
    // areas to load. A profile range of "1~4" allows four.
    range(IDC_SANYO_AREA, u"detect_count");
    range(IDC_SANYO_AREA_SENSITIVITY, u"sensitivity");
    list(IDC_SANYO_AREA_FACE, u"face_detect");
}

void CPageSanyoMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    // Stored reads through this pointer, so it has to be set before anything below. It is null for
    // a channel of another type, which then loads as empty values.
    m_sanyo = dynamic_cast<wq::CEleChannelSanyo*>(&channel);
    ShowItem(IDC_SANYO_WARNING, false);
    SelectStored(IDC_SANYO_MODE, Stored(u"mode"));
    SelectStored(IDC_SANYO_DURATION, Stored(u"duration"));
    // The mode is read back from the list once the stored one is selected. The enabling and the
    // overlay at the end both work from m_shownMode, so it has to be set before them.
    m_shownMode = ListText(IDC_SANYO_MODE);
    LoadMask();
    LoadAreas();
    if (CWnd* area = GetDlgItem(IDC_SANYO_AREA))
        area->SendMessage(CB_SETCURSEL, m_areaValues.empty() ? WPARAM(-1) : 0);
    m_shownArea = -1;
    ShowArea(m_areaValues.empty() ? -1 : 0);
    ShowItem(IDC_SANYO_WARNING, SanyoModeIs(m_shownMode, u"ANALYTICS"));
    EnableByMode();
    ShowModeOverlay();
}

void CPageSanyoMotion::LoadMask()
{
    // An empty mask is none: no cells shown, none written, nothing of another camera's mask.
    const std::optional<CString> bits = m_sanyo != nullptr ? rules::SanyoMaskBits(Stored(u"mask_0_blocks")) : std::nullopt;
    // Without mask bits the shape stays empty, which also keeps ShowModeOverlay from drawing cells
    // in mask mode.
    rules::GridShape shape;
    if (bits) {
        shape.rows = shape.columns = rules::kSanyoBlocks;
        shape.pictureKnown = true;
    }
    BuildCells(shape, bits.value_or(CString()));
    SelectStored(IDC_SANYO_MASK_SENSITIVITY, Stored(u"mask_0_sensitivity"));
    SelectStored(IDC_SANYO_MASK_FACE, Stored(u"mask_0_face_detect"));
}

void CPageSanyoMotion::LoadAreas()
{
    m_areaValues.clear();
    std::vector<wq::MotionWindow> windows;
    if (m_sanyo != nullptr) {
        // The profile's Area list names how many the page edits, of those the camera has.
        const CWnd* list = GetDlgItem(IDC_SANYO_AREA);
        const size_t listed = list != nullptr ? size_t(std::max<LRESULT>(0, list->SendMessage(CB_GETCOUNT))) : 0;
        // The smaller number wins: a list of four entries and a camera with three areas give
        // three. Windows and values are filled in the same pass, so index n means the same area in
        // both.
        const size_t count = std::min(listed, m_sanyo->motionSetting.areas.size());
        for (size_t n = 0; n < count; ++n) {
            const int area = int(n);
            const bool enabled = Stored(AreaKey(area, u"enabled")).CompareNoCase(u"Y") == 0;
            windows.push_back(rules::SanyoAreaWindow(Stored(AreaKey(area, u"group_id")), enabled,
                                                     Stored(AreaKey(area, u"blocks"))));
            // The switch is reduced to "Y" or "N", so a missing value counts as "N". AreasEdited
            // reduces the stored value in the same way, otherwise an unset switch would look like
            // an edit.
            m_areaValues.push_back({enabled ? u"Y" : u"N", Stored(AreaKey(area, u"sensitivity")),
                                    Stored(AreaKey(area, u"face_detect"))});
        }
    }
    std::scoped_lock guard(m_areas->lock);
    m_areas->windows = windows;
    m_areaReference = std::move(windows);
}

void CPageSanyoMotion::ShowArea(int area)
{
    // An index outside the loaded areas becomes -1, for which default values are shown and no
    // window is selected.
    m_shownArea = area >= 0 && size_t(area) < m_areaValues.size() ? area : -1;
    const AreaValues values = m_shownArea >= 0 ? m_areaValues[size_t(m_shownArea)] : AreaValues{};
    SetChecked(IDC_SANYO_AREA_ENABLE, values.enabled == u"Y");
    if (values.sensitivity.IsEmpty() || SelectListText(IDC_SANYO_AREA_SENSITIVITY, values.sensitivity) < 0)
        SelectStored(IDC_SANYO_AREA_SENSITIVITY, values.sensitivity);
    if (values.face.IsEmpty())
        SelectListText(IDC_SANYO_AREA_FACE, CString());
    else
        SelectStored(IDC_SANYO_AREA_FACE, values.face);
    // The picked area is the selected window, drawn so while it is enabled.
    std::scoped_lock guard(m_areas->lock);
    for (size_t n = 0; n < m_areas->windows.size(); ++n)
        m_areas->windows[n].selected = int(n) == m_shownArea && m_areas->windows[n].enabled;
}

// Puts what the controls show into the area's entry in m_areaValues; the channel itself is not
// changed until the save. An index of -1, when no area is shown, does nothing.
void CPageSanyoMotion::KeepArea(int area)
{
    if (area < 0 || size_t(area) >= m_areaValues.size())
        return;
    AreaValues& values = m_areaValues[size_t(area)];
    values.enabled = Checked(IDC_SANYO_AREA_ENABLE) ? u"Y" : u"N";
    // A list with nothing chosen keeps the value it had.
    if (ListSelection(IDC_SANYO_AREA_SENSITIVITY) >= 0)
        values.sensitivity = ListText(IDC_SANYO_AREA_SENSITIVITY);
    if (ListSelection(IDC_SANYO_AREA_FACE) >= 0)
        values.face = ListText(IDC_SANYO_AREA_FACE);
}

bool CPageSanyoMotion::AreasEdited()
{
    // The shown area's latest values exist only in the controls, so they are collected before the
    // comparison with the stored ones.
    KeepArea(m_shownArea);
    for (size_t n = 0; n < m_areaValues.size(); ++n) {
        const int area = int(n);
        if (m_areaValues[n].enabled.CompareNoCase(Stored(AreaKey(area, u"enabled")).CompareNoCase(u"Y") == 0 ? u"Y" : u"N") != 0 ||
            m_areaValues[n].sensitivity.CompareNoCase(Stored(AreaKey(area, u"sensitivity")).GetString()) != 0 ||
            m_areaValues[n].face.CompareNoCase(Stored(AreaKey(area, u"face_detect")).GetString()) != 0)
            return true;
    }
    // Values equal to the stored ones are not enough: a window that was moved or resized is an
    // edit too.
    std::scoped_lock guard(m_areas->lock);
    for (const wq::MotionWindow& window : m_areas->windows)
        if (rules::Touched(window))
            return true;
    return false;
}

void CPageSanyoMotion::EnableByMode()
{
    const bool editable = IsEditable() != FALSE;
    // At most one of the two can be true. In any other mode both are false, which leaves just the
    // mode and duration lists enabled, and those need an editable page and a loaded channel.
    const bool mask = editable && SanyoModeIs(m_shownMode, u"MASK");
    const bool detect = editable && SanyoModeIs(m_shownMode, u"DETECT");
    // A face-detect list the profile leaves empty stays disabled.
    const auto hasItems = [&](int id) {
        const CWnd* list = GetDlgItem(id);
        return list != nullptr && list->SendMessage(CB_GETCOUNT) > 0;
    };
    for (const int id : kSanyoMaskControls)
        EnableItem(id, mask);
    EnableItem(IDC_SANYO_MASK_FACE, mask && hasItems(IDC_SANYO_MASK_FACE));
    // The area list and the enable box work for every area in detect mode, so that an area can be
    // picked and switched on; its sensitivity additionally needs the box to be checked.
    for (const int id : kSanyoDetectControls)
        EnableItem(id, detect && (id != IDC_SANYO_AREA_SENSITIVITY || Checked(IDC_SANYO_AREA_ENABLE)));
    EnableItem(IDC_SANYO_AREA_FACE, detect && Checked(IDC_SANYO_AREA_ENABLE) && hasItems(IDC_SANYO_AREA_FACE));
    EnableItem(IDC_SANYO_MODE, editable && m_sanyo != nullptr);
    EnableItem(IDC_SANYO_DURATION, editable && m_sanyo != nullptr);
}

// Hands the preview either the mask cells or the area windows, never both, so the user can draw on
// just what the shown mode uses. Mask mode without a loaded grid falls through to no overlay.
void CPageSanyoMotion::ShowModeOverlay()
{
    if (SanyoModeIs(m_shownMode, u"MASK") && GridLoaded()) {
        m_overlay = Overlay::Mask;
        SwitchOverlays(CellList(), nullptr);
    } else if (SanyoModeIs(m_shownMode, u"DETECT")) {
        m_overlay = Overlay::Areas;
        SwitchOverlays(nullptr, m_areas);
    } else {
        m_overlay = Overlay::None;
        SwitchOverlays(nullptr, nullptr);
    }
}

void CPageSanyoMotion::OnModeChanged()
{
    if (m_sanyo == nullptr)
        return;
    const CString mode = ListText(IDC_SANYO_MODE);
    // Picking the shown mode again ends here, before the question about unapplied edits can come
    // up.
    if (mode.IsEmpty() || mode.CompareNoCase(m_shownMode.GetString()) == 0)
        return;
    // The edits not yet applied are dropped only when the user says so.
    if ((CellsEdited() || AreasEdited()) &&
        wq::_MessageBox::Show(this, wq::ele::Tr(kSanyoDiscardText).GetString(), wq::CAppTitle::GetTitle().GetString(),
                              MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The controls still hold the dropped values at this point. ShowArea has to refresh them
        // after the reload, or the next KeepArea would copy them back into the fresh area values.
        LoadMask();
        LoadAreas();
        ShowArea(ListSelection(IDC_SANYO_AREA));
    }
    // The new mode takes effect whichever answer was given; an answer other than Yes keeps the
    // edits. It is assigned before EnableByMode and ShowModeOverlay, which read it.
    m_shownMode = mode;
    ShowItem(IDC_SANYO_WARNING, SanyoModeIs(mode, u"ANALYTICS"));
    EnableByMode();
    if (SanyoModeIs(mode, u"DETECT"))
        OnAreaChanged();
    ShowModeOverlay();
    if (mode.CompareNoCase(Stored(u"mode").GetString()) != 0)
        MarkModified();
}

void CPageSanyoMotion::OnAreaChanged()
{
    if (m_sanyo == nullptr)
        return;
    const int area = ListSelection(IDC_SANYO_AREA);
    if (area != m_shownArea) {
        // The old area's controls are collected before the new area's values overwrite them; in
        // the other order its edits would be lost.
        KeepArea(m_shownArea);
        ShowArea(area);
    }
    // This also runs when the area is the same, as after a change to detect mode, to bring the
    // window's state and the enabled controls in line with the box.
    OnAreaEnableClicked();
}

void CPageSanyoMotion::OnAreaEnableClicked()
{
    if (m_sanyo == nullptr || m_shownArea < 0)
        return;
    // The box is read before the lock is taken, and the lock is held just for the update of the
    // windows, so the control calls further down run without it.
    const bool on = Checked(IDC_SANYO_AREA_ENABLE);
    {
        std::scoped_lock guard(m_areas->lock);
        for (size_t n = 0; n < m_areas->windows.size(); ++n) {
            wq::MotionWindow& window = m_areas->windows[n];
            window.selected = false;
            if (int(n) == m_shownArea) {
                window.enabled = on;
                window.selected = on;
            }
        }
    }
    KeepArea(m_shownArea);
    EnableByMode();
    const CString stored = Stored(AreaKey(m_shownArea, u"enabled")).CompareNoCase(u"Y") == 0 ? u"Y" : u"N";
    // The page is marked only if the box differs from the stored switch, which lets this method
    // run for a mere change of area without reporting an edit.
    if (stored.CompareNoCase(on ? u"Y" : u"N") != 0)
        MarkModified();
}

void CPageSanyoMotion::CheckEdits()
{
    // The base class covers the mask cells; the loop adds areas that were moved or resized, and
    // stops at the first one found.
    CPageGridMotion::CheckEdits();
    std::scoped_lock guard(m_areas->lock);
    for (const wq::MotionWindow& window : m_areas->windows)
        if (rules::Touched(window)) {
            MarkModified();
            return;
        }
}

void CPageSanyoMotion::OnPageCommand(int id, UINT code)
{
    // Mode, area and enable box go to handlers that decide for themselves whether anything
    // changed, since picking another area to look at is not an edit. The remaining lists mark the
    // page directly.
    if (id == IDC_SANYO_MODE && code == CBN_SELCHANGE)
        OnModeChanged();
    else if (id == IDC_SANYO_AREA && code == CBN_SELCHANGE)
        OnAreaChanged();
    else if (id == IDC_SANYO_AREA_ENABLE && code == BN_CLICKED)
        OnAreaEnableClicked();
    else if (code == CBN_SELCHANGE &&
             (id == IDC_SANYO_DURATION || id == IDC_SANYO_MASK_SENSITIVITY || id == IDC_SANYO_MASK_FACE ||
              id == IDC_SANYO_AREA_SENSITIVITY || id == IDC_SANYO_AREA_FACE))
        MarkModified();
}

uint32_t CPageSanyoMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* sanyo = dynamic_cast<wq::CEleChannelSanyo*>(&channel);
    // The values on the page and the comparisons through Stored belong to the loaded channel, so
    // saving them to another one is refused.
    if (sanyo == nullptr || sanyo != m_sanyo)
        return 0;
    bool changed = false;
    const CString motion = u"motion";
    const auto write = [&](const CString& key, const CString& value) {
        // A list with nothing chosen (an empty value) keeps what is stored.
        if (value.IsEmpty() || value.CompareNoCase(Stored(key).GetString()) == 0)
            return;
        sanyo->SetValue(motion, key, value);
        changed = true;
    };
    write(u"mode", ListText(IDC_SANYO_MODE));
    write(u"duration", ListText(IDC_SANYO_DURATION));
    // The mask is written only when GridToSave returns one, so a camera whose mask did not load
    // keeps what it has.
    if (const std::optional<CString> bits = GridToSave())
        write(u"mask_0_blocks", rules::CellBitsToInvertedMask(*bits));
    write(u"mask_0_sensitivity", ListText(IDC_SANYO_MASK_SENSITIVITY));
    write(u"mask_0_face_detect", ListText(IDC_SANYO_MASK_FACE));
    // Every area the user changed, not only the one picked.
    KeepArea(m_shownArea);
    std::vector<wq::MotionWindow> areas;
    {
        std::scoped_lock guard(m_areas->lock);
        // The copy is taken before the flags are cleared, because the loop below needs them to see
        // which areas were edited. Clearing them in the shared list keeps the next CheckEdits from
        // reporting the same moves again.
        areas = m_areas->windows;
        for (wq::MotionWindow& window : m_areas->windows)
            window.moved = window.resized = false;
        m_areaReference = m_areas->windows;
    }
    for (size_t n = 0; n < areas.size() && n < m_areaValues.size(); ++n) {
        const int area = int(n);
        // An untouched window is not converted back, so its stored blocks string stays exactly as
        // the camera gave it. The conversion may also return nothing, and then the stored blocks
        // stay too.
        if (rules::Touched(areas[n]))
            if (const std::optional<CString> blocks = rules::SanyoAreaBlocks(areas[n]))
                write(AreaKey(area, u"blocks"), *blocks);
        write(AreaKey(area, u"enabled"), m_areaValues[n].enabled);
        write(AreaKey(area, u"sensitivity"), m_areaValues[n].sensitivity);
        write(AreaKey(area, u"face_detect"), m_areaValues[n].face);
    }
    // A save that wrote nothing raises no event. Otherwise the event comes after the last write,
    // when the channel holds all the new values.
    if (!changed)
        return 0;
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

HBRUSH CPageSanyoMotion::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The warning's red is applied after the base class has handled the message and chosen the
    // brush.
    const HBRUSH brush = CPageGridMotion::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_SANYO_WARNING)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

void CPageSanyoMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    // The mode has the last word: this runs after the base call so that controls of the inactive
    // mode end up disabled on an editable page.
    EnableByMode();
}
