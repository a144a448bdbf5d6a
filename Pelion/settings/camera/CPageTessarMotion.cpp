/*
 * Edits a camera's motion grid and the values that go with it, all of them held as text in the
 * channel's motion map. The profile supplies the limits and the list of levels, the channel
 * supplies the current values, and ApplyModes turns both into the enabled state of the controls.
 * That state then serves as the test for what the user may edit: validation checks only enabled
 * boxes, and saving takes the camera's own text for the disabled ones. The profile therefore has
 * to be read before the channel is shown.
 */
#include "Pelion/settings/camera/CPageTessarMotion.h"

#include "Pelion/settings/camera/MotionEncodings.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString TessarMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    // A key the map lacks leaves the string empty, so callers cannot tell it from an empty stored
    // value.
    CString value;
    map.Lookup(key, value);
    return value;
}

CString TessarRangeText(const std::pair<int, int>& range)
{
    // The pair 1 and 50 is shown as "(1~50)".
    CString text;
    text.Format(u"(%d~%d)", range.first, range.second);
    return text;
}

} // namespace

CPageTessarMotion::CPageTessarMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_TESSAR_MOTION, controller)
{
}

bool CPageTessarMotion::ValueLegal(const CString& text, int low, int high)
{
    // The digits are checked before the conversion, so CameraNumber sees only digits here. Both
    // limits belong to the range: with 0 to 100, "100" passes and "101" does not. While the limits
    // are still 0 and 0, only a value of zero passes.
    if (!wq::TarselUtility::IsDigitalString(text))
        return false;
    const int value = CameraNumber(text);
    return value >= low && value <= high;
}

void CPageTessarMotion::LoadProfile()
{
    // Nothing of the camera shown before: without this camera's ready profile no levels, no limits
    // beyond 0 and no percentage.
    FillList(IDC_TESSAR_LEVEL, {});
    m_threshold = m_percentage = {0, 0};
    m_percentageSupported = false;
    m_levelsKnown = false;
    const auto tag = rules::ProfileSection(Channel(), u"wq:motion");
    if (tag) {
        if (const auto range = rules::ProfileRange(rules::ProfileValue(tag, u"custom_threshold")))
            m_threshold = *range;
        const CString levels = rules::ProfileValue(tag, u"sensitivity");
        FillList(IDC_TESSAR_LEVEL, wq::TarselUtility::GetProfileCombination(levels, u","));
        // Without levels ApplyModes disables both the level mode and its list, which leaves the
        // custom threshold as the mode the user can pick.
        m_levelsKnown = !levels.IsEmpty();
        const CString percentage = rules::ProfileValue(tag, u"percentage");
        if (const auto range = rules::ProfileRange(percentage))
            m_percentage = *range;
        m_percentageSupported = !percentage.IsEmpty();
    }
    SetDlgItemText(IDC_TESSAR_THRESHOLD_RANGE, TessarRangeText(m_threshold));
    SetDlgItemText(IDC_TESSAR_PERCENTAGE_RANGE, TessarRangeText(m_percentage));
    // Keeps "(0~0)" off the page when no percentage limits were read.
    ShowItem(IDC_TESSAR_PERCENTAGE_RANGE, m_percentage.first != 0 || m_percentage.second != 0);
}

void CPageTessarMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* tessar = dynamic_cast<wq::CEleChannelTessar*>(&channel);
    if (tessar == nullptr) {
        // An empty shape takes the place of the grid shown for the camera before.
        BuildCells({}, CString());
        return;
    }
    const CMapStringToString& motion = tessar->motion;
    // Any number other than 0 counts as on; saving writes it back as "1".
    SetChecked(IDC_GRID_ENABLE, CameraNumber(TessarMotionValue(motion, u"enable")) != 0);
    const bool custom = CameraNumber(TessarMotionValue(motion, u"enable_custom_threshold")) != 0;
    SetChecked(IDC_TESSAR_CUSTOM_MODE, custom);
    SetChecked(IDC_TESSAR_LEVEL_MODE, !custom);
    // A stored level the list lacks is shown as stored.
    const CString level = TessarMotionValue(motion, u"sensitivity");
    if (!level.IsEmpty() && SelectListText(IDC_TESSAR_LEVEL, level) < 0) {
        if (CWnd* list = GetDlgItem(IDC_TESSAR_LEVEL))
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level.GetString()));
        SelectListText(IDC_TESSAR_LEVEL, level);
    }
    SetDlgItemText(IDC_TESSAR_THRESHOLD, TessarMotionValue(motion, u"custom_threshold"));
    SetDlgItemText(IDC_TESSAR_PERCENTAGE, TessarMotionValue(motion, u"percentage"));
    // Each hexadecimal digit holds four cells, the first in its lowest bit: "1" sets the first of
    // the four, "3" the first two, "8" the last. The 12 x 8 grid needs 96 cells, which is 24
    // digits.
    const CString bits = rules::HexToCellBits(TessarMotionValue(motion, u"block"), rules::HexCellOrder::LowBitFirst);
    rules::GridShape shape;
    shape.rows = kRows;
    shape.columns = kColumns;
    shape.pictureKnown = true;
    // Bits after the 96th are cut off, so a longer stored value cannot reach past the grid.
    BuildCells(shape, bits.Left(kRows * kColumns));
    // Comes last because it reads the mode button set above, along with the flags left by
    // LoadProfile.
    ApplyModes();
}

// Works out every control's state afresh from the editable flag, the chosen mode and the profile's
// flags. The level and the threshold exclude each other, while the percentage does not depend on
// the mode. OnValidatePage and OnSaveChannel read the resulting states, so a changed condition
// here also changes what is checked and written.
void CPageTessarMotion::ApplyModes()
{
    const bool on = IsEditable() != FALSE;
    const bool custom = Checked(IDC_TESSAR_CUSTOM_MODE);
    EnableItem(IDC_GRID_ENABLE, on);
    EnableItem(IDC_TESSAR_CUSTOM_MODE, on);
    EnableItem(IDC_TESSAR_LEVEL_MODE, on && m_levelsKnown);
    EnableItem(IDC_TESSAR_LEVEL, on && m_levelsKnown && !custom);
    EnableItem(IDC_TESSAR_THRESHOLD, on && custom);
    EnableItem(IDC_TESSAR_PERCENTAGE, on && m_percentageSupported);
}

bool CPageTessarMotion::OnValidatePage()
{
    // Only what the user can edit is checked: the threshold while it is the mode in use, the
    // percentage where the model has one.
    if (ItemEnabled(IDC_TESSAR_THRESHOLD) &&
        !ValueLegal(GetControlText(IDC_TESSAR_THRESHOLD), m_threshold.first, m_threshold.second)) {
        // The first illegal value ends the check, so the user gets one message at a time. A stored
        // threshold outside the limits does not block a save in level mode, as its box is disabled
        // then.
        ReportIllegalValue(IDC_TESSAR_CUSTOM_LABEL);
        return false;
    }
    if (ItemEnabled(IDC_TESSAR_PERCENTAGE) &&
        !ValueLegal(GetControlText(IDC_TESSAR_PERCENTAGE), m_percentage.first, m_percentage.second)) {
        ReportIllegalValue(IDC_TESSAR_PERCENTAGE_LABEL);
        return false;
    }
    return true;
}

uint32_t CPageTessarMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* tessar = dynamic_cast<wq::CEleChannelTessar*>(&channel);
    // No bits means nothing is written, and that includes a channel of another kind. Since bits
    // exist only when the cast succeeded, the map can be used below without another null test.
    const std::optional<CString> bits = tessar != nullptr ? GridToSave() : std::nullopt;
    if (!bits)
        return 0;
    const CMapStringToString& motion = tessar->motion;
    // A list with nothing chosen keeps the camera's level; a value the page does not edit keeps
    // the camera's text.
    const CString level = ListSelection(IDC_TESSAR_LEVEL) >= 0 ? ListText(IDC_TESSAR_LEVEL)
                                                                : TessarMotionValue(motion, u"sensitivity");
    const CString threshold = ItemEnabled(IDC_TESSAR_THRESHOLD) ? GetControlText(IDC_TESSAR_THRESHOLD)
                                                                : TessarMotionValue(motion, u"custom_threshold");
    const CString percentage = ItemEnabled(IDC_TESSAR_PERCENTAGE) ? GetControlText(IDC_TESSAR_PERCENTAGE)
                                                                  : TessarMotionValue(motion, u"percentage");
    // The cells are encoded in the same bit order that OnLoadChannel decodes. With a different
    // order on one side, each run of four cells would come back mirrored.
    return WriteMotionValues(channel, {{u"block", rules::CellBitsToHex(*bits, rules::HexCellOrder::LowBitFirst)},
                                       {u"enable", Checked(IDC_GRID_ENABLE) ? u"1" : u"0"},
                                       {u"custom_threshold", threshold},
                                       {u"enable_custom_threshold", Checked(IDC_TESSAR_CUSTOM_MODE) ? u"1" : u"0"},
                                       {u"sensitivity", level},
                                       {u"percentage", percentage}});
}

// Each control has one notification that counts as an edit; any other code returns before the page
// is marked.
void CPageTessarMotion::OnPageCommand(int id, UINT code)
{
    switch (id) {
    case IDC_TESSAR_LEVEL_MODE:
    case IDC_TESSAR_CUSTOM_MODE:
        if (code != BN_CLICKED)
            return;
        // The mode decides which of the two value controls is usable, so their states are renewed
        // on the click.
        ApplyModes();
        break;
    case IDC_GRID_ENABLE:
        if (code != BN_CLICKED)
            return;
        break;
    case IDC_TESSAR_LEVEL:
        if (code != CBN_SELCHANGE)
            return;
        break;
    case IDC_TESSAR_THRESHOLD:
    case IDC_TESSAR_PERCENTAGE:
        if (code != EN_CHANGE)
            return;
        break;
    default:
        return;
    }
    MarkModified();
}

void CPageTessarMotion::EnableControls(BOOL editable)
{
    // The base page goes first so that the mode and the profile's flags have the last word on this
    // page's own controls.
    CPageGridMotion::EnableControls(editable);
    ApplyModes();
}
