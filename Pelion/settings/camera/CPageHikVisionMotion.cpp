/*
 * Shows a channel's stored motion settings on a cell grid, an enable box and a sensitivity list,
 * and writes all three back together. Loading expands the stored runs into one bit per cell, and
 * saving turns the bits into runs again. The values live in the channel's string map. ApplyEnable
 * runs after a load, a click on the box or a change of the editable state, because the list's
 * state depends on both the box and that state.
 */
#include "Pelion/settings/camera/CPageHikVisionMotion.h"

#include "Pelion/settings/camera/CPageLilinMotion.h"
#include "Pelion/settings/camera/MotionEncodings.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString HikVisionMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    // Lookup leaves value alone when the key is missing, so a missing entry reads as an empty
    // string.
    CString value;
    map.Lookup(key, value);
    return value;
}

} // namespace

CPageHikVisionMotion::CPageHikVisionMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_HIKVISION_MOTION, controller)
{
}

void CPageHikVisionMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    if (hik == nullptr) {
        // A channel of another type gets a default shape and no bits, in place of the cells of the
        // camera before.
        BuildCells({}, CString());
        return;
    }
    const CMapStringToString& motion = hik->motion;
    // The whole grid always: runs past it are cut, cells the runs do not reach are off.
    rules::GridShape shape;
    shape.rows = kRows;
    shape.columns = kColumns;
    shape.pictureKnown = true;
    // 18 rows of 22 columns make 396 cells, whatever the length of the stored runs.
    BuildCells(shape, rules::RunsToCellBits(HikVisionMotionValue(motion, u"motion_block"), size_t(kRows * kColumns)));
    // Only "N", in either case, reads as off; a missing or empty entry shows detection as on.
    SetChecked(IDC_GRID_ENABLE, HikVisionMotionValue(motion, u"enabled").CompareNoCase(u"N") != 0);
    // Nothing of the camera shown before: this camera's range (bounded as the Lilin page bounds it),
    // and a stored value outside it shown as stored.
    const auto tag = rules::ProfileSection(&channel, u"wq:motion");
    FillList(IDC_HIKVISION_SENSITIVITY, CPageLilinMotion::SensitivityItems(rules::ProfileValue(tag, u"sensitivity")));
    const CString sensitivity = HikVisionMotionValue(motion, u"sensitivity");
    if (!sensitivity.IsEmpty() && SelectListText(IDC_HIKVISION_SENSITIVITY, sensitivity) < 0) {
        if (CWnd* list = GetDlgItem(IDC_HIKVISION_SENSITIVITY))
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sensitivity.GetString()));
        SelectListText(IDC_HIKVISION_SENSITIVITY, sensitivity);
    }
    ApplyEnable();
}

void CPageHikVisionMotion::ApplyEnable()
{
    EnableItem(IDC_GRID_ENABLE, IsEditable() != FALSE);
    EnableItem(IDC_HIKVISION_SENSITIVITY, IsEditable() != FALSE && Checked(IDC_GRID_ENABLE));
}

uint32_t CPageHikVisionMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    // No value here means there is nothing to write: the channel is of another type, or GridToSave
    // gave no cells. Past this check hik is therefore not null.
    const std::optional<CString> bits = hik != nullptr ? GridToSave() : std::nullopt;
    if (!bits)
        return 0;
    // With nothing chosen in the list the stored sensitivity is written back, rather than an empty
    // text.
    const CString sensitivity = ListSelection(IDC_HIKVISION_SENSITIVITY) >= 0
                                    ? ListText(IDC_HIKVISION_SENSITIVITY)
                                    : HikVisionMotionValue(hik->motion, u"sensitivity");
    return WriteMotionValues(channel, {{u"motion_block", rules::CellBitsToRuns(*bits)},
                                       {u"enabled", Checked(IDC_GRID_ENABLE) ? u"Y" : u"N"},
                                       {u"sensitivity", sensitivity}});
}

void CPageHikVisionMotion::OnPageCommand(int id, UINT code)
{
    if (id == IDC_GRID_ENABLE && code == BN_CLICKED) {
        ApplyEnable();
        // With detection off the preview takes no drags.
        if (CConfigViewerHost* preview = ViewerHost(0))
            preview->Enable(Checked(IDC_GRID_ENABLE));
        MarkModified();
    } else if (id == IDC_HIKVISION_SENSITIVITY && code == CBN_SELCHANGE) {
        MarkModified();
    }
}

void CPageHikVisionMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    ApplyEnable();
}
