/*
 * Edits the motion detection of a four-lens camera: for each lens an on/off box, an object size, a
 * sensitivity and a grid of cells over the picture. The control groups go by position in the
 * picture, and m_sequence turns a position into the index of that lens's record in motion_cams.
 * The grids lie one after another in m_cells, which the overlay shares under a lock; m_slices
 * gives each position its part, and m_reference is the state that edits are compared with.
 * OnLoadChannel must have set m_loaded before the handlers or the save use these tables. Edited
 * values stay in the controls until OnSaveChannel writes them into the records.
 */
#include "Pelion/settings/camera/panoramic/CPageArecont360Motion.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/MotionPageRules.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "Pelion/settings/kit/MotionModels.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace pano = pelion::settings::panoramic;

namespace pelion::settings {
HINSTANCE PanoramicPagesModule();
} // namespace pelion::settings

namespace {

constexpr UINT kPanoMotionEndScroll = 8; // SB_ENDSCROLL
constexpr WORD kPanoMotionClicked = 0;   // BN_CLICKED

// Indexed by lens, not by the position of the group that shows the title, except when no lenses
// are loaded.
constexpr const WCHAR* kPanoMotionGroupTitles[] = {u"@#Lens 1 Setting@@1-10-090219", u"@#Lens 2 Setting@@1-10-090219",
                                                   u"@#Lens 3 Setting@@1-10-090219", u"@#Lens 4 Setting@@1-10-090219"};

// A key the record lacks reads the same as an empty value, so a lens without "enable" shows as
// switched off.
CString PanoMotionValue(const std::map<CString, CString>& values, const WCHAR* key)
{
    const auto found = values.find(CString(key));
    return found != values.end() ? found->second : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CPageArecont360Motion, CMotionPage)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageArecont360Motion::CPageArecont360Motion(wq::TarselBackground* controller)
    : CMotionPage(IDD_PANORAMIC_MOTION, pano::kMotionSection, controller), m_cells(std::make_shared<wq::MotionCellList>())
{
    // Page and overlay hold the same list, so cells changed on either side are seen by the other
    // without copying.
    UseCellOverlay(m_cells);
}

CPageArecont360Motion::~CPageArecont360Motion() = default;

HINSTANCE CPageArecont360Motion::TemplateModule() const { return PanoramicPagesModule(); }

BOOL CPageArecont360Motion::OnInitDialog()
{
    CMotionPage::OnInitDialog();
    // The labels in the program's face, eight points.
    m_labelFont.CreatePointFont(80, wq::CGuiProfiler::GetInstance()->GetFontName());
    for (size_t p = 0; p < kPanoramicLensLabels.size(); ++p)
        if (CWnd* label = GetDlgItem(kPanoramicLensLabels[p])) {
            label->SetFont(&m_labelFont);
            label->GetWindowRect(&m_labelRects[p]);
            // Kept in client coordinates, which MoveWindow expects for a child window, and read
            // while the labels still stand where the template put them.
            ScreenToClient(&m_labelRects[p]);
        }
    // Ranges to start with, until LoadProfile sets those of the model.
    for (const PanoramicMotionIds& ids : kPanoramicMotionIds) {
        SetSliderRange(ids.size, 1, 15);
        SetSliderRange(ids.sensitivity, 1, 255);
    }
    return TRUE;
}

void CPageArecont360Motion::LoadProfile()
{
    const std::shared_ptr<wq::CCameraProfileTag> tag = motion::ProfileSection(Channel(), u"wq:motion");
    CString size;
    CString threshold;
    if (tag != nullptr) {
        tag->attributes.Lookup(u"obj_size_h", size);
        tag->attributes.Lookup(u"threshold", threshold);
    }
    // A model that names no range has no such value; without a profile the cameras' usual ranges.
    m_sizeOffered = tag == nullptr || !size.IsEmpty();
    // Two cases look alike in the empty text but differ here: with no profile section the slider
    // stays usable, while a section that lacks the attribute disables it.
    m_sensitivityOffered = tag == nullptr || !threshold.IsEmpty();
    const auto sizeRange = motion::ProfileRange(size);
    const auto thresholdRange = motion::ProfileRange(threshold);
    for (const PanoramicMotionIds& ids : kPanoramicMotionIds) {
        // Where ProfileRange gives nothing, the slider gets 1 to 15 for size and 1 to 255 for
        // sensitivity, so the range of the previous model does not linger.
        SetSliderRange(ids.size, sizeRange ? sizeRange->first : 1, sizeRange ? sizeRange->second : 15);
        SetSliderRange(ids.sensitivity, thresholdRange ? thresholdRange->first : 1,
                       thresholdRange ? thresholdRange->second : 255);
        if (CWnd* slider = GetDlgItem(ids.sensitivity))
            slider->SendMessage(TBM_SETTICFREQ, 15, 0);
    }
}

// Guards the uses of m_sequence outside the load: when this is true the sequence has four entries.
// The channel is checked again because it may have changed since the load.
bool CPageArecont360Motion::Loaded() const { return m_loaded && dynamic_cast<wq::CEleChannelArecont*>(Channel()) != nullptr; }

void CPageArecont360Motion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    // Nothing of the previous camera stays: no cells, no groups, until this one's are read.
    m_loaded = false;
    m_sequence.clear();
    m_slices = {};
    m_highlight = -1;
    {
        // List and reference are emptied under one lock, so the overlay does not go on drawing the
        // previous camera's cells while the new ones are read.
        std::scoped_lock guard(m_cells->lock);
        m_cells->cells.clear();
        m_reference.clear();
    }
    m_places = {0, 1, 2, 3};
    if (panoramic != nullptr) {
        panoramic->SetLensSeq();
        m_sequence = panoramic->lens_seq;
        m_places = pano::LabelPositions(m_sequence);
        // Exactly four of each are required, because the loops below take four groups and look up
        // a record for each through the sequence.
        m_loaded = panoramic->motion_cams.size() == pano::kLensCount && m_sequence.size() == pano::kLensCount;
    }
    for (size_t k = 0; k < kPanoramicLensLabels.size(); ++k)
        if (CWnd* label = GetDlgItem(kPanoramicLensLabels[k]); label != nullptr && !m_labelRects[0].IsRectEmpty())
            label->MoveWindow(&m_labelRects[static_cast<size_t>(m_places[k])]);
    if (m_loaded) {
        const wq::CEleChannelArecont& camera = *panoramic;
        for (size_t g = 0; g < pano::kLensCount; ++g) {
            // g is a position and m_sequence[g] a lens. With a sequence of {2, 0, 1, 3}, the first
            // group shows motion_cams[2] and takes the title of lens 3.
            const std::map<CString, CString>& values = camera.motion_cams[size_t(m_sequence[g])].values;
            const PanoramicMotionIds& ids = kPanoramicMotionIds[g];
            SetChecked(ids.enable, PanoMotionValue(values, u"enable").CompareNoCase(u"Y") == 0);
            SetSliderPosition(ids.size, CameraNumber(PanoMotionValue(values, u"obj_size_h")));
            SetSliderPosition(ids.sensitivity, CameraNumber(PanoMotionValue(values, u"threshold")));
            // The group is titled by the lens it edits.
            SetDlgItemText(ids.frame, Trans(kPanoMotionGroupTitles[m_sequence[g]]));
        }
        // The lens at the first position supplies the cell size for all four, so the lenses share
        // one grid layout.
        const std::map<CString, CString>& first = camera.motion_cams[size_t(m_sequence[0])].values;
        const pano::LensGrid grid = pano::PanoramicGrid(
            CameraNumber(camera.video.sensor_width), CameraNumber(camera.video.sensor_height),
            CameraNumber(PanoMotionValue(first, u"grid_width")), CameraNumber(PanoMotionValue(first, u"grid_height")));
        pano::LensPicture picture;
        picture.width = CameraNumber(camera.video.width);
        picture.height = CameraNumber(camera.video.height);
        // The offset is the default origin minus the present one: a default of 0 and a present
        // xpos of 40 give -40.
        picture.offsetX = CameraNumber(camera.default_video.xpos) - CameraNumber(camera.video.xpos);
        picture.offsetY = CameraNumber(camera.default_video.ypos) - CameraNumber(camera.video.ypos);
        picture.cellWidth = CameraNumber(PanoMotionValue(first, u"grid_width"));
        picture.cellHeight = CameraNumber(PanoMotionValue(first, u"grid_height"));
        std::scoped_lock guard(m_cells->lock);
        for (int j = 0; j < pano::kLensCount; ++j) {
            const CString text = PanoMotionValue(camera.motion_cams[size_t(m_sequence[size_t(j)])].values, u"grid_data");
            // Recorded before the length test, so a lens that is skipped still has an entry, with
            // a count of 0. With 80 cells per lens and the second one skipped, the slices are {0,
            // 80}, {80, 0}, {80, 80} and {160, 80}.
            m_slices[size_t(j)] = {m_cells->cells.size(), 0};
            // A text of another length is no grid of this lens: it shows nothing and is kept.
            if (grid.Cells() == 0 || static_cast<size_t>(text.GetLength()) != grid.Cells())
                continue;
            for (int r = 0; r < grid.rows; ++r)
                for (int c = 0; c < grid.columns; ++c) {
                    wq::MotionCell cell;
                    cell.rect = pano::PanoramicCellRect(j, r, c, grid, picture);
                    cell.valid = true;
                    // The text runs row by row: with 10 columns, row 2 and column 3 are character
                    // 23. The cells are appended in the same order, and the save relies on it when
                    // it cuts the text apart again.
                    cell.detect = GridCellOn(text, size_t(r) * size_t(grid.columns) + size_t(c));
                    m_cells->cells.push_back(cell);
                }
            m_slices[size_t(j)].second = grid.Cells();
        }
        // Copied while the lock is still held, so that no edit made on the overlay can slip into
        // the starting state unnoticed.
        m_reference = m_cells->cells;
    } else {
        // Without four lenses there is no sequence to go by, so the groups take the titles in
        // plain order.
        for (size_t g = 0; g < kPanoramicMotionIds.size(); ++g) {
            SetChecked(kPanoramicMotionIds[g].enable, false);
            SetDlgItemText(kPanoramicMotionIds[g].frame, Trans(kPanoMotionGroupTitles[g]));
        }
    }
    // Comes after the sliders are set, since the boxes are filled from the slider positions and
    // not from the records.
    ShowNumbers();
    UpdateGroups();
    Invalidate(TRUE);
}

void CPageArecont360Motion::ShowNumbers()
{
    for (const PanoramicMotionIds& ids : kPanoramicMotionIds) {
        SetDlgItemInt(ids.sizeBox, UINT(SliderPosition(ids.size)));
        SetDlgItemInt(ids.sensitivityBox, UINT(SliderPosition(ids.sensitivity)));
    }
}

void CPageArecont360Motion::UpdateGroups()
{
    // The number boxes follow their sliders: a value the model does not offer is disabled in both,
    // in all four groups.
    const bool editable = IsEditable() != FALSE && Loaded();
    for (const PanoramicMotionIds& ids : kPanoramicMotionIds) {
        EnableItem(ids.enable, editable);
        EnableItem(ids.size, editable && m_sizeOffered);
        EnableItem(ids.sensitivity, editable && m_sensitivityOffered);
        EnableItem(ids.sizeBox, editable && m_sizeOffered);
        EnableItem(ids.sensitivityBox, editable && m_sensitivityOffered);
    }
}

void CPageArecont360Motion::EnableControls(BOOL editable)
{
    CMotionPage::EnableControls(editable);
    // After the base, so that a value the model lacks stays disabled when the page becomes
    // editable.
    UpdateGroups();
}

// Finds edits made on the overlay, which do not pass through the page's own handlers: first by
// marked cells, then by a detect state that differs from m_reference.
void CPageArecont360Motion::CheckEdits()
{
    if (CellsMarked(*m_cells, m_reference))
        MarkModified();
    std::scoped_lock guard(m_cells->lock);
    // Lists of different length do not describe the same grids, and comparing them by index could
    // run past the end of one.
    if (m_cells->cells.size() != m_reference.size())
        return;
    for (size_t i = 0; i < m_reference.size(); ++i)
        if (m_cells->cells[i].detect != m_reference[i].detect) {
            MarkModified();
            return;
        }
}

void CPageArecont360Motion::Highlight(int lens)
{
    m_highlight = lens;
    for (const int label : kPanoramicLensLabels)
        if (CWnd* control = GetDlgItem(label))
            control->Invalidate(TRUE);
}

void CPageArecont360Motion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // The base handles each scroll message; the code below acts only when the slider comes to
    // rest.
    CMotionPage::OnHScroll(code, position, bar);
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(Channel());
    if (code != kPanoMotionEndScroll || bar == nullptr || panoramic == nullptr || !Loaded())
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (size_t g = 0; g < kPanoramicMotionIds.size(); ++g) {
        if (kPanoramicMotionIds[g].size != id && kPanoramicMotionIds[g].sensitivity != id)
            continue;
        // The lens of the group: the one shown at its position, whose values it loaded.
        const int lens = m_sequence[g];
        // Marks the record itself, so the save sends this lens even if the slider has been moved
        // back to its old value.
        panoramic->motion_cams[size_t(lens)].changed = 1;
        Highlight(lens);
        MarkModified();
        ShowNumbers();
        return;
    }
}

uint32_t CPageArecont360Motion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    if (panoramic == nullptr || !Loaded() || panoramic->motion_cams.size() != pano::kLensCount)
        return 0;
    CString text;
    {
        std::scoped_lock guard(m_cells->lock);
        // One text for the cells of all lenses, cut up by m_slices below. Text and new reference
        // are taken under the same lock, so the reference matches exactly what is saved.
        text = GridText(m_cells->cells);
        m_reference = m_cells->cells;
        for (wq::MotionCell& cell : m_reference)
            cell.marked = false;
    }
    bool marked = false;
    for (size_t g = 0; g < pano::kLensCount; ++g) {
        const PanoramicMotionIds& ids = kPanoramicMotionIds[g];
        wq::ARECONTPANORAMICCAM& lens = panoramic->motion_cams[size_t(m_sequence[g])];
        const CString size = motion::Decimal(SliderPosition(ids.size));
        // One slider sets both height and width, so the object size is square: at 6 both values
        // become "6".
        std::vector<std::pair<const WCHAR*, CString>> values = {
            {u"obj_size_h", size},
            {u"obj_size_w", size},
            {u"enable", Checked(ids.enable) ? CString(u"Y") : CString(u"N")},
            {u"threshold", motion::Decimal(SliderPosition(ids.sensitivity))}};
        // The lens's own cells only; a lens that showed none keeps its grid.
        const auto [first, count] = m_slices[g];
        // Cell index and text index are the same, one character per cell: a slice of {80, 80}
        // takes characters 80 to 159.
        if (count > 0)
            values.push_back({u"grid_data", text.Mid(static_cast<int>(first), static_cast<int>(count))});
        bool differs = false;
        // Letter case is ignored, so a stored "y" is no difference from "Y". One differing value
        // is enough to write the whole set.
        for (const auto& [key, value] : values)
            differs = differs || PanoMotionValue(lens.values, key).CompareNoCase(value) != 0;
        if (differs) {
            for (const auto& [key, value] : values)
                lens.values[CString(key)] = value;
            lens.changed = 1;
        }
        // Also counts a lens marked by OnHScroll, whose values may equal the stored ones again.
        marked = marked || lens.changed != 0;
    }
    if (!marked)
        return 0;
    // Reached only when at least one lens is marked; a save with nothing to send returns 0 before
    // this.
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return pano::kMotionSection;
}

BOOL CPageArecont360Motion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only highlights the lens and marks the page: the box is read at save time, so switching it
    // twice leaves the lens without a difference. There is no early return, and the base gets the
    // command as well.
    if (HIWORD(wParam) == kPanoMotionClicked && Loaded())
        for (size_t g = 0; g < kPanoramicMotionIds.size(); ++g)
            if (kPanoramicMotionIds[g].enable == LOWORD(wParam)) {
                Highlight(m_sequence[g]);
                MarkModified();
            }
    return CMotionPage::OnCommand(wParam, lParam);
}

HBRUSH CPageArecont360Motion::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base runs first, or its own text colour could replace the red or black set below. The
    // loop index is the lens, as in m_highlight, wherever its label stands.
    const HBRUSH brush = CMotionPage::OnCtlColor(dc, wnd, ctlColor);
    const int id = wnd != nullptr ? wnd->GetDlgCtrlID() : 0;
    for (size_t k = 0; k < kPanoramicLensLabels.size(); ++k)
        if (kPanoramicLensLabels[k] == id)
            dc->SetTextColor(static_cast<int>(k) == m_highlight ? RGB(255, 0, 0) : RGB(0, 0, 0));
    return brush;
}
