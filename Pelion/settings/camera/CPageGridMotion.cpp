#include "Pelion/settings/camera/CPageGridMotion.h"

#include "Pelion/settings/camera/MotionResource.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls2.h"

#include <algorithm>
#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString GridMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

/** A grid text of "0" for every cell, for a camera that stores none yet. */
CString EmptyGridText(int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return CString();
    return CString(std::u16string(size_t(rows) * size_t(columns), u'0').c_str());
}

/** The picture the Quiron cameras' grid lies over: the MPEG-4 stream's while it is the codec. */
template <class Video>
std::pair<int, int> QuironPicture(const Video& video)
{
    if (video.video_codecs.CompareNoCase(u"mpeg4") == 0)
        return {CameraNumber(video.mpeg4_setting.width), CameraNumber(video.mpeg4_setting.height)};
    return {CameraNumber(video.mjpeg_setting.width), CameraNumber(video.mjpeg_setting.height)};
}

std::shared_ptr<wq::CCameraProfileTag> GridMotionProfile(const wq::CEleChannel* channel)
{
    return pelion::settings::motion::ProfileSection(channel, u"wq:motion");
}

CString GridProfileValue(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* key)
{
    CString value;
    if (tag)
        tag->attributes.Lookup(key, value);
    return value;
}

} // namespace

// ---- the shared part --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageGridMotion, CMotionPage)
END_MESSAGE_MAP()

CPageGridMotion::CPageGridMotion(UINT templateId, wq::TarselBackground* controller)
    : CMotionPage(templateId, 0x10, controller), m_cells(std::make_shared<wq::MotionCellList>())
{
    UseCellOverlay(m_cells);
}

CPageGridMotion::~CPageGridMotion() = default;

void CPageGridMotion::BuildCells(const rules::GridShape& shape, const CString& text)
{
    m_gridLoaded = shape.rows > 0 && shape.columns > 0;
    BuildGrid(*m_cells, m_reference, shape.rows, shape.columns, text, shape.pictureKnown, shape.edges);
}

std::optional<CString> CPageGridMotion::GridToSave()
{
    if (!m_gridLoaded)
        return std::nullopt;
    const CString text = WriteGrid(*m_cells, m_reference);
    // What is saved is the new reference: a drag after Apply marks the page again.
    std::scoped_lock guard(m_cells->lock);
    m_reference = m_cells->cells;
    for (wq::MotionCell& cell : m_reference)
        cell.marked = false;
    return text;
}

void CPageGridMotion::CheckEdits()
{
    if (CellsMarked(*m_cells, m_reference))
        MarkModified();
    // A cell switched since the grid was built or saved (a drag shorter than the timer's period,
    // the keyboard) is an edit too.
    if (CellsEdited())
        MarkModified();
}

bool CPageGridMotion::CellsEdited()
{
    std::scoped_lock guard(m_cells->lock);
    if (m_cells->cells.size() != m_reference.size())
        return false;
    for (size_t i = 0; i < m_reference.size(); ++i)
        if (m_cells->cells[i].detect != m_reference[i].detect)
            return true;
    return false;
}

uint32_t CPageGridMotion::WriteMotionValues(wq::CEleChannel& channel,
                                            const std::vector<std::pair<const WCHAR*, CString>>& values)
{
    auto* vendor = dynamic_cast<wq::CEleChannelVendor*>(&channel);
    CMapStringToString* motion = vendor != nullptr ? vendor->SettingsMap(u"motion") : nullptr;
    if (motion == nullptr)
        return 0;
    const bool changed = std::any_of(values.begin(), values.end(), [&](const auto& value) {
        return GridMotionValue(*motion, value.first).CompareNoCase(value.second.GetString()) != 0;
    });
    if (!changed)
        return 0;
    for (const auto& [key, value] : values)
        motion->SetAt(key, value);
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

BOOL CPageGridMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CMotionPage::OnCommand(wParam, lParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED || code == CBN_SELCHANGE || code == EN_CHANGE)
        OnPageCommand(LOWORD(wParam), code);
    return handled;
}

// ---- Arecont ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageArecontMotion, CPageGridMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageArecontMotion::CPageArecontMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_ARECONT_MOTION, controller)
{
}

void CPageArecontMotion::LoadProfile()
{
    const std::shared_ptr<wq::CCameraProfileTag> tag = GridMotionProfile(Channel());
    const auto size = rules::ProfileRange(GridProfileValue(tag, u"obj_size_h"));
    const auto threshold = rules::ProfileRange(GridProfileValue(tag, u"threshold"));
    // Without a ready profile (or with a range that is none) the camera's usual ranges.
    SetSliderRange(IDC_ARECONT_OBJECT_SIZE, size ? size->first : 1, size ? size->second : 15);
    SetSliderRange(IDC_ARECONT_THRESHOLD, threshold ? threshold->first : 1, threshold ? threshold->second : 255);
}

void CPageArecontMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    m_arecont = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    m_motionLoaded = false;
    if (m_arecont == nullptr) {
        BuildCells({}, CString());
        return;
    }
    const wq::CEleChannelArecont& arecont = *m_arecont;
    rules::ArecontGridInput input;
    input.sensorWidth = CameraNumber(arecont.video.sensor_width);
    input.sensorHeight = CameraNumber(arecont.video.sensor_height);
    input.cellWidth = CameraNumber(GridMotionValue(arecont.motion, u"grid_width"));
    input.cellHeight = CameraNumber(GridMotionValue(arecont.motion, u"grid_height"));
    input.width = CameraNumber(arecont.video.width);
    input.height = CameraNumber(arecont.video.height);
    input.dx = CameraNumber(arecont.default_video.xpos) - CameraNumber(arecont.video.xpos);
    input.dy = CameraNumber(arecont.default_video.ypos) - CameraNumber(arecont.video.ypos);
    const rules::GridShape shape = rules::ArecontGrid(input);
    const CString text = GridMotionValue(arecont.motion, u"grid_data");
    // A grid text that does not fit this camera's grid shows nothing and writes nothing.
    m_motionLoaded = rules::GridTextFits(text, shape.rows, shape.columns);
    BuildCells(m_motionLoaded ? shape : rules::GridShape{}, text);
    m_objectSize = CameraNumber(GridMotionValue(arecont.motion, u"obj_size_h"));
    m_threshold = CameraNumber(GridMotionValue(arecont.motion, u"threshold"));
    ShowValues();
    SetChecked(IDC_GRID_ENABLE, GridMotionValue(arecont.motion, u"enable").CompareNoCase(u"Y") == 0);
    Invalidate();
}

void CPageArecontMotion::ShowValues()
{
    SetSliderPosition(IDC_ARECONT_OBJECT_SIZE, m_objectSize);
    SetSliderPosition(IDC_ARECONT_THRESHOLD, m_threshold);
    SetDlgItemInt(IDC_ARECONT_OBJECT_SIZE_TEXT, UINT(m_objectSize));
    SetDlgItemInt(IDC_ARECONT_THRESHOLD_TEXT, UINT(m_threshold));
}

uint32_t CPageArecontMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    if (dynamic_cast<wq::CEleChannelArecont*>(&channel) == nullptr || !m_motionLoaded)
        return 0;
    const std::optional<CString> grid = GridToSave();
    if (!grid)
        return 0;
    m_objectSize = SliderPosition(IDC_ARECONT_OBJECT_SIZE);
    m_threshold = SliderPosition(IDC_ARECONT_THRESHOLD);
    const CString size = rules::Decimal(m_objectSize);
    return WriteMotionValues(channel, {{u"grid_data", *grid},
                                       {u"obj_size_h", size},
                                       {u"obj_size_w", size},
                                       {u"enable", Checked(IDC_GRID_ENABLE) ? u"Y" : u"N"},
                                       {u"threshold", rules::Decimal(m_threshold)}});
}

void CPageArecontMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageGridMotion::OnHScroll(code, position, bar);
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    if (id == IDC_ARECONT_OBJECT_SIZE)
        m_objectSize = SliderPosition(id);
    else if (id == IDC_ARECONT_THRESHOLD)
        m_threshold = SliderPosition(id);
    else
        return;
    MarkModified();
    ShowValues();
}

void CPageArecontMotion::OnPageCommand(int id, UINT code)
{
    if (id == IDC_GRID_ENABLE && code == BN_CLICKED)
        MarkModified();
    else if (id == IDC_ARECONT_TEST && code == BN_CLICKED)
        OnTest();
}

void CPageArecontMotion::OnTest()
{
    if (m_arecont == nullptr || m_arecont != Channel())
        return;
    SaveToChannel(m_arecont);
    Controller()->UpdateVantorArecontMotion(*m_arecont);
}

void CPageArecontMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    for (const int id : {IDC_GRID_ENABLE, IDC_ARECONT_OBJECT_SIZE, IDC_ARECONT_THRESHOLD, IDC_ARECONT_TEST})
        EnableItem(id, editable != FALSE);
}

// ---- Quiron -----------------------------------------------------------------------------------

CPageQuironMotion::CPageQuironMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_QUIRON_MOTION, controller)
{
}

BOOL CPageQuironMotion::OnInitDialog()
{
    CPageGridMotion::OnInitDialog();
    FillList(IDC_QUIRON_SENSITIVITY, {u"HIGH", u"MID", u"LOW"});
    if (CWnd* list = GetDlgItem(IDC_QUIRON_SENSITIVITY)) {
        for (int i = 0; i < 3; ++i)
            list->SendMessage(CB_SETITEMDATA, WPARAM(i), LPARAM(i + 1));
        list->SendMessage(CB_SETCURSEL, 0);
    }
    return TRUE;
}

void CPageQuironMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron*>(&channel);
    if (quiron == nullptr) {
        BuildCells({}, CString());
        return;
    }
    CString text = GridMotionValue(quiron->motion, u"grid_data");
    if (text.IsEmpty())
        text = EmptyGridText(6, 8);
    const auto [width, height] = QuironPicture(quiron->video);
    BuildCells(rules::QuironGrid(6, 8, width, height), text);
    SetChecked(IDC_GRID_ENABLE, GridMotionValue(quiron->motion, u"enable").CompareNoCase(u"Y") == 0);
    const CString sensitivity = GridMotionValue(quiron->motion, u"sensitivity");
    const int position = wq::TarselUtility::IsDigitalString(sensitivity) && sensitivity.GetLength() == 1
                             ? CameraNumber(sensitivity) - 1
                             : -1;
    if (CWnd* list = GetDlgItem(IDC_QUIRON_SENSITIVITY))
        list->SendMessage(CB_SETCURSEL, WPARAM(position >= 0 && position < 3 ? position : -1));
}

uint32_t CPageQuironMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron*>(&channel);
    const std::optional<CString> grid = quiron != nullptr ? GridToSave() : std::nullopt;
    if (!grid)
        return 0;
    // A list with nothing chosen keeps the camera's sensitivity.
    const int selected = ListSelection(IDC_QUIRON_SENSITIVITY);
    const CString sensitivity =
        selected >= 0 ? rules::Decimal(selected + 1) : GridMotionValue(quiron->motion, u"sensitivity");
    return WriteMotionValues(channel, {{u"grid_data", *grid},
                                       {u"enable", Checked(IDC_GRID_ENABLE) ? u"Y" : u"N"},
                                       {u"sensitivity", sensitivity}});
}

void CPageQuironMotion::OnPageCommand(int id, UINT code)
{
    if ((id == IDC_GRID_ENABLE && code == BN_CLICKED) || (id == IDC_QUIRON_SENSITIVITY && code == CBN_SELCHANGE))
        MarkModified();
}

void CPageQuironMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    EnableItem(IDC_GRID_ENABLE, editable != FALSE);
    EnableItem(IDC_QUIRON_SENSITIVITY, editable != FALSE);
}

// ---- Quiron, second generation ------------------------------------------------------------------

CPageQuiron2Motion::CPageQuiron2Motion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_QUIRON2_MOTION, controller)
{
}

BOOL CPageQuiron2Motion::OnInitDialog()
{
    CPageGridMotion::OnInitDialog();
    if (CWnd* edit = GetDlgItem(IDC_QUIRON2_THRESHOLD))
        edit->SendMessage(EM_LIMITTEXT, 3);
    if (CWnd* spin = GetDlgItem(IDC_QUIRON2_SPIN))
        spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(IDC_QUIRON2_THRESHOLD)->GetSafeHwnd()));
    return TRUE;
}

void CPageQuiron2Motion::LoadProfile()
{
    // Nothing of the camera shown before: without this camera's ready profile there are no
    // levels, no grid and no range.
    FillList(IDC_QUIRON2_LEVEL, {});
    m_rows = m_columns = 0;
    m_range.reset();
    const std::shared_ptr<wq::CCameraProfileTag> tag = GridMotionProfile(Channel());
    if (!tag)
        return;
    FillList(IDC_QUIRON2_LEVEL, wq::TarselUtility::GetProfileCombination(GridProfileValue(tag, u"level"), u","));
    m_range = rules::ProfileRange(GridProfileValue(tag, u"sensitivity"));
    if (m_range)
        if (CWnd* spin = GetDlgItem(IDC_QUIRON2_SPIN))
            spin->SendMessage(UDM_SETRANGE32, WPARAM(m_range->first), m_range->second);
    std::tie(m_rows, m_columns) = rules::ProfileGridSize(GridProfileValue(tag, u"grid_data"));
}

void CPageQuiron2Motion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(&channel);
    if (quiron == nullptr) {
        BuildCells({}, CString());
        return;
    }
    CString text = GridMotionValue(quiron->motion, u"grid_data");
    if (text.IsEmpty())
        text = EmptyGridText(m_rows, m_columns);
    const auto [width, height] = QuironPicture(quiron->video);
    BuildCells(rules::QuironGrid(m_rows, m_columns, width, height), text);
    SetChecked(IDC_QUIRON2_ENABLE, GridMotionValue(quiron->motion, u"enable").CompareNoCase(u"Y") == 0);
    SetDlgItemText(IDC_QUIRON2_THRESHOLD, GridMotionValue(quiron->motion, u"sensitivity"));
    SelectListText(IDC_QUIRON2_LEVEL, GridMotionValue(quiron->motion, u"level"));
    const bool levelMode = GridMotionValue(quiron->motion, u"custom_enable").CompareNoCase(u"N") == 0;
    SetChecked(IDC_QUIRON2_LEVEL_MODE, levelMode);
    SetChecked(IDC_QUIRON2_CUSTOM_MODE, !levelMode);
    ApplyModes();
}

void CPageQuiron2Motion::ApplyModes()
{
    const bool on = IsEditable() != FALSE && Checked(IDC_QUIRON2_ENABLE);
    const bool level = Checked(IDC_QUIRON2_LEVEL_MODE);
    EnableItem(IDC_QUIRON2_LEVEL_MODE, on);
    EnableItem(IDC_QUIRON2_CUSTOM_MODE, on);
    EnableItem(IDC_QUIRON2_LEVEL, on && level);
    EnableItem(IDC_QUIRON2_THRESHOLD, on && !level);
    EnableItem(IDC_QUIRON2_SPIN, on && !level);
}

uint32_t CPageQuiron2Motion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(&channel);
    const std::optional<CString> grid = quiron != nullptr ? GridToSave() : std::nullopt;
    if (!grid)
        return 0;
    // A list with nothing chosen keeps the camera's level; an empty threshold is the 0 it reads as.
    const CString level =
        ListSelection(IDC_QUIRON2_LEVEL) >= 0 ? ListText(IDC_QUIRON2_LEVEL) : GridMotionValue(quiron->motion, u"level");
    CString threshold = GetControlText(IDC_QUIRON2_THRESHOLD);
    if (threshold.IsEmpty())
        threshold = u"0";
    return WriteMotionValues(channel, {{u"grid_data", *grid},
                                       {u"enable", Checked(IDC_QUIRON2_ENABLE) ? u"Y" : u"N"},
                                       {u"sensitivity", threshold},
                                       {u"custom_enable", Checked(IDC_QUIRON2_LEVEL_MODE) ? u"N" : u"Y"},
                                       {u"level", level}});
}

bool CPageQuiron2Motion::OnValidatePage()
{
    // Only what the user can edit is checked: the custom threshold while it is the mode in use.
    if (!ItemEnabled(IDC_QUIRON2_THRESHOLD))
        return true;
    const CString text = GetControlText(IDC_QUIRON2_THRESHOLD);
    bool legal = wq::TarselUtility::IsDigitalString(text) && text.GetLength() <= 3;
    if (legal && m_range)
        legal = CameraNumber(text) >= m_range->first && CameraNumber(text) <= m_range->second;
    if (!legal)
        ReportIllegalValue(IDC_QUIRON2_SENSITIVITY_LABEL);
    return legal;
}

void CPageQuiron2Motion::OnPageCommand(int id, UINT code)
{
    switch (id) {
    case IDC_QUIRON2_ENABLE:
    case IDC_QUIRON2_LEVEL_MODE:
    case IDC_QUIRON2_CUSTOM_MODE:
        if (code != BN_CLICKED)
            return;
        ApplyModes();
        break;
    case IDC_QUIRON2_LEVEL:
        if (code != CBN_SELCHANGE)
            return;
        break;
    case IDC_QUIRON2_THRESHOLD:
        if (code != EN_CHANGE)
            return;
        break;
    default:
        return;
    }
    MarkModified();
}

void CPageQuiron2Motion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    for (const int id : {IDC_QUIRON2_ENABLE, IDC_QUIRON2_LEVEL_MODE, IDC_QUIRON2_LEVEL, IDC_QUIRON2_CUSTOM_MODE,
                         IDC_QUIRON2_THRESHOLD, IDC_QUIRON2_SPIN})
        EnableItem(id, editable != FALSE);
}
