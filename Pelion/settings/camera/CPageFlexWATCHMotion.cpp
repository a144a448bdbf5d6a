#include "Pelion/settings/camera/CPageFlexWATCHMotion.h"

#include "Pelion/settings/camera/MotionResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString FlexWATCHMotionValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageFlexWATCHMotion, CPageGridMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageFlexWATCHMotion::CPageFlexWATCHMotion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_FLEXWATCH_MOTION, controller)
{
}

void CPageFlexWATCHMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(&channel);
    if (flex == nullptr) {
        BuildCells({}, CString());
        return;
    }
    // Nothing of the camera shown before: the range of this camera's profile, else the page's own.
    const auto tag = rules::ProfileSection(&channel, u"wq:motion");
    const CString rangeText = rules::ProfileValue(tag, u"sensitivity");
    const auto range = rules::ProfileRange(rangeText);
    m_sensitivityKnown = !(tag && rangeText.IsEmpty());
    SetSliderRange(IDC_FLEXWATCH_SENSITIVITY, range ? range->first : -100, range ? range->second : 100);
    if (CWnd* slider = GetDlgItem(IDC_FLEXWATCH_SENSITIVITY))
        slider->SendMessage(TBM_SETTICFREQ, 10);
    EnableItem(IDC_FLEXWATCH_SENSITIVITY, IsEditable() != FALSE && m_sensitivityKnown);

    // The camera writes "Y"; a "y" stored by hand means the same.
    SetChecked(IDC_FLEXWATCH_ENABLE, FlexWATCHMotionValue(flex->motion, u"enabled").CompareNoCase(u"Y") == 0);
    const CString sensitivity = FlexWATCHMotionValue(flex->motion, u"sensitivity");
    SetSliderPosition(IDC_FLEXWATCH_SENSITIVITY, CameraNumber(sensitivity));
    SetDlgItemText(IDC_FLEXWATCH_SENSITIVITY_TEXT, sensitivity);
    rules::GridShape shape;
    shape.rows = kRows;
    shape.columns = kColumns;
    shape.pictureKnown = true;
    BuildCells(shape, FlexWATCHMotionValue(flex->motion, u"blocks"));
}

uint32_t CPageFlexWATCHMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(&channel);
    const std::optional<CString> grid = flex != nullptr ? GridToSave() : std::nullopt;
    if (!grid)
        return 0;
    return WriteMotionValues(channel, {{u"enabled", Checked(IDC_FLEXWATCH_ENABLE) ? u"Y" : u"N"},
                                       {u"sensitivity", GetControlText(IDC_FLEXWATCH_SENSITIVITY_TEXT)},
                                       {u"blocks", *grid}});
}

void CPageFlexWATCHMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageGridMotion::OnHScroll(code, position, bar);
    if (code != SB_ENDSCROLL || bar == nullptr || ::GetDlgCtrlID(bar->GetSafeHwnd()) != IDC_FLEXWATCH_SENSITIVITY)
        return;
    SetDlgItemText(IDC_FLEXWATCH_SENSITIVITY_TEXT, rules::Decimal(SliderPosition(IDC_FLEXWATCH_SENSITIVITY)));
    MarkModified();
}

void CPageFlexWATCHMotion::OnPageCommand(int id, UINT code)
{
    if (id == IDC_FLEXWATCH_ENABLE && code == BN_CLICKED)
        MarkModified();
}

void CPageFlexWATCHMotion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    EnableItem(IDC_FLEXWATCH_ENABLE, editable != FALSE);
    EnableItem(IDC_FLEXWATCH_SENSITIVITY, editable != FALSE && m_sensitivityKnown);
}
