#include "Pelion/settings/camera/CPageLilinMotion.h"

#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelLilin.h"

#include <algorithm>
#include <cstdint>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString LilinMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

} // namespace

CPageLilinMotion::CPageLilinMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_LILIN_MOTION, controller)
{
}

std::vector<CString> CPageLilinMotion::SensitivityItems(const CString& range)
{
    std::vector<CString> items;
    const auto bounds = rules::ProfileRange(range);
    if (!bounds || bounds->first > bounds->second)
        return items;
    const int64_t last = std::min<int64_t>(bounds->second, int64_t(bounds->first) + kMaxSensitivityItems - 1);
    for (int64_t value = bounds->first; value <= last; ++value)
        items.push_back(rules::Decimal(int32_t(value)));
    return items;
}

void CPageLilinMotion::LoadProfile()
{
    // Nothing of the camera shown before: without this camera's ready profile the list is empty.
    const auto tag = rules::ProfileSection(Channel(), u"wq:motion");
    const std::vector<CString> items = SensitivityItems(rules::ProfileValue(tag, u"sensitivity"));
    FillList(IDC_LILIN_SENSITIVITY, items);
    m_levelsKnown = !items.empty();
}

void CPageLilinMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(&channel);
    if (lilin == nullptr) {
        BuildCells({}, CString());
        return;
    }
    // A character that is no digit 1 to 9, and a cell past a short text, is off.
    rules::GridShape shape;
    shape.rows = kRows;
    shape.columns = kColumns;
    shape.pictureKnown = true;
    BuildCells(shape, LilinMotionValue(lilin->motion, u"motion_block"));
    SetChecked(IDC_GRID_ENABLE, LilinMotionValue(lilin->motion, u"enabled").CompareNoCase(u"Y") == 0);
    SelectListText(IDC_LILIN_SENSITIVITY, LilinMotionValue(lilin->motion, u"sensitivity"));
    ApplyEnable();
}

void CPageLilinMotion::ApplyEnable()
{
    const bool on = IsEditable() != FALSE;
    EnableItem(IDC_GRID_ENABLE, on);
    EnableItem(IDC_LILIN_SENSITIVITY, on && m_levelsKnown && Checked(IDC_GRID_ENABLE));
}

uint32_t CPageLilinMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(&channel);
    const std::optional<CString> grid = lilin != nullptr ? GridToSave() : std::nullopt;
    if (!grid)
        return 0;
    // A list with nothing chosen (no profile yet, a stored value outside the range) keeps the
    // camera's sensitivity.
    const CString sensitivity = ListSelection(IDC_LILIN_SENSITIVITY) >= 0
                                    ? ListText(IDC_LILIN_SENSITIVITY)
                                    : LilinMotionValue(lilin->motion, u"sensitivity");
    return WriteMotionValues(channel, {{u"motion_block", *grid},
                                       {u"enabled", Checked(IDC_GRID_ENABLE) ? u"Y" : u"N"},
                                       {u"sensitivity", sensitivity}});
}

void CPageLilinMotion::OnPageCommand(int id, UINT code)
{
    if (id == IDC_GRID_ENABLE && code == BN_CLICKED) {
        ApplyEnable();
        MarkModified();
    } else if (id == IDC_LILIN_SENSITIVITY && code == CBN_SELCHANGE) {
        MarkModified();
    }
}

void CPageLilinMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    ApplyEnable();
}
