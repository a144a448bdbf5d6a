/*
 * Shows a Samsung camera's motion grid, enable box and sensitivity, and writes them back to the
 * channel's motion map. A load takes the sensitivity choices and the interface mode from the
 * channel's profile, then builds either the cell grid or an empty one. The m_webGrid flag set
 * there decides on saving whether a missing grid means that the stored digits are passed through
 * or that nothing is written.
 */
#include "Pelion/settings/camera/CPageSamsungMotion.h"

#include "Pelion/settings/camera/MotionEncodings.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

// A key the map lacks gives an empty string, because Lookup leaves its output untouched when it
// finds nothing.
CString SamsungMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageSamsungMotion, CPageGridMotion)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageSamsungMotion::CPageSamsungMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_SAMSUNG_MOTION, controller)
{
}

void CPageSamsungMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr) {
        // An empty shape removes the cells of the channel shown before.
        BuildCells({}, CString());
        return;
    }
    // Nothing of the model shown before: its choices come from this channel's profile only.
    const auto motionTag = rules::ProfileSection(&channel, u"wq:motion");
    // The list is filled before the stored sensitivity is selected at the end of the load, as the
    // selection searches these entries.
    FillList(IDC_SAMSUNG_SENSITIVITY,
             wq::TarselUtility::GetProfileCombination(rules::ProfileValue(motionTag, u"sensitivity"), u","));
    const auto otherTag = rules::ProfileSection(&channel, u"wq:other");
    m_webGrid = rules::ProfileValue(otherTag, u"gui_mode").CompareNoCase(u"ipolis33") == 0;
    ShowItem(IDC_SAMSUNG_WEB_NOTE, m_webGrid);
    if (m_webGrid) {
        BuildCells({}, CString());
    } else {
        // Cells past the digits stored are off; digits past the grid are ignored.
        const CString bits = rules::HexToCellBits(SamsungMotionValue(samsung->mapMotion, u"motion_block"));
        rules::GridShape shape;
        shape.rows = kRows;
        shape.columns = kColumns;
        shape.pictureKnown = true;
        // The grid has 8 x 12 = 96 cells, so 96 bits are kept at most.
        BuildCells(shape, bits.Left(kRows * kColumns));
    }
    SetChecked(IDC_GRID_ENABLE, CameraNumber(SamsungMotionValue(samsung->mapMotion, u"enabled")) != 0);
    // A stored value the list does not contain leaves nothing chosen, and the save then keeps that
    // value.
    SelectListText(IDC_SAMSUNG_SENSITIVITY, SamsungMotionValue(samsung->mapMotion, u"sensitivity"));
}

uint32_t CPageSamsungMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return 0;
    CString grid;
    if (const std::optional<CString> bits = GridToSave())
        grid = rules::CellBitsToHex(*bits);
    else if (m_webGrid)
        grid = SamsungMotionValue(samsung->mapMotion, u"motion_block");
    else
        return 0; // a grid not loaded from this channel is never written
    // A list with nothing chosen keeps the camera's sensitivity.
    const CString sensitivity = ListSelection(IDC_SAMSUNG_SENSITIVITY) >= 0
                                    ? ListText(IDC_SAMSUNG_SENSITIVITY)
                                    : SamsungMotionValue(samsung->mapMotion, u"sensitivity");
    // Any stored number other than 0 loads as checked, and a checked box is written as "1".
    return WriteMotionValues(channel, {{u"motion_block", grid},
                                       {u"enabled", Checked(IDC_GRID_ENABLE) ? u"1" : u"0"},
                                       {u"sensitivity", sensitivity}});
}

void CPageSamsungMotion::OnPageCommand(int id, UINT code)
{
    // Windows sends these notifications for the user's actions and not for a selection set by
    // CB_SETCURSEL.
    if ((id == IDC_GRID_ENABLE && code == BN_CLICKED) || (id == IDC_SAMSUNG_SENSITIVITY && code == CBN_SELCHANGE))
        MarkModified();
}

void CPageSamsungMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    EnableItem(IDC_GRID_ENABLE, editable != FALSE);
    EnableItem(IDC_SAMSUNG_SENSITIVITY, editable != FALSE);
}

HBRUSH CPageSamsungMotion::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The red is set after the base call, so the base class cannot replace it.
    const HBRUSH brush = CPageGridMotion::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_SAMSUNG_WEB_NOTE)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}
