#include "Pelion/settings/camera/CPagePelco2Motion.h"

#include "Pelion/settings/camera/MotionEncodings.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelPelco.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

CString Pelco2MotionValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

/** The slider's text box. */
int Pelco2TextOf(int slider)
{
    return slider == IDC_PELCO2_SENSITIVITY ? IDC_PELCO2_SENSITIVITY_TEXT : IDC_PELCO2_THRESHOLD_TEXT;
}

} // namespace

BEGIN_MESSAGE_MAP(CPagePelco2Motion, CPageGridMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPagePelco2Motion::CPagePelco2Motion(wq::TarselBackground* controller)
    : CPageGridMotion(IDD_PELCO2_MOTION, controller)
{
}

void CPagePelco2Motion::LoadProfile()
{
    // Nothing of the camera shown before: without this camera's ready profile the sliders' own
    // range of 0 to 100.
    const auto tag = rules::ProfileSection(Channel(), u"wq:motion");
    for (const auto& [slider, key] : {std::pair{IDC_PELCO2_SENSITIVITY, u"sensitivity"},
                                      std::pair{IDC_PELCO2_THRESHOLD, u"threshold"}}) {
        const auto range = tag ? rules::ProfileRange(rules::ProfileValue(tag, key)) : std::nullopt;
        SetSliderRange(slider, range ? range->first : 0, range ? range->second : 100);
        if (CWnd* item = GetDlgItem(slider))
            item->SendMessage(TBM_SETTICFREQ, 10);
    }
}

void CPagePelco2Motion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr) {
        BuildCells({}, CString());
        return;
    }
    const CMapStringToString& motion = pelco->motion;
    SetChecked(IDC_GRID_ENABLE, CameraNumber(Pelco2MotionValue(motion, u"enabled")) != 0);
    SetSliderPosition(IDC_PELCO2_SENSITIVITY, CameraNumber(Pelco2MotionValue(motion, u"sensitivity")));
    SetSliderPosition(IDC_PELCO2_THRESHOLD, CameraNumber(Pelco2MotionValue(motion, u"threshold")));
    SetDlgItemText(IDC_PELCO2_SENSITIVITY_TEXT, Pelco2MotionValue(motion, u"sensitivity"));
    SetDlgItemText(IDC_PELCO2_THRESHOLD_TEXT, Pelco2MotionValue(motion, u"threshold"));
    const std::optional<CString> bits =
        rules::PaddedHexToCellBits(Pelco2MotionValue(motion, u"mask"), size_t(kRows) * size_t(kColumns));
    rules::GridShape shape;
    if (bits) {
        shape.rows = kRows;
        shape.columns = kColumns;
        shape.pictureKnown = true;
    }
    BuildCells(shape, bits.value_or(CString()));
}

uint32_t CPagePelco2Motion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return 0;
    const std::optional<CString> bits = GridToSave();
    const CString mask = bits ? rules::CellBitsToPaddedHex(*bits) : Pelco2MotionValue(pelco->motion, u"mask");
    return WriteMotionValues(channel, {{u"enabled", Checked(IDC_GRID_ENABLE) ? u"1" : u"0"},
                                       {u"sensitivity", GetControlText(IDC_PELCO2_SENSITIVITY_TEXT)},
                                       {u"threshold", GetControlText(IDC_PELCO2_THRESHOLD_TEXT)},
                                       {u"mask", mask}});
}

void CPagePelco2Motion::ShowSliderText(int slider)
{
    SetDlgItemText(Pelco2TextOf(slider), rules::Decimal(SliderPosition(slider)));
}

void CPagePelco2Motion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageGridMotion::OnHScroll(code, position, bar);
    if (bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    if (id != IDC_PELCO2_SENSITIVITY && id != IDC_PELCO2_THRESHOLD)
        return;
    ShowSliderText(id);
    MarkModified();
}

void CPagePelco2Motion::OnPageCommand(int id, UINT code)
{
    if (id == IDC_GRID_ENABLE && code == BN_CLICKED)
        MarkModified();
}

void CPagePelco2Motion::EnableControls(BOOL editable)
{
    CPageGridMotion::EnableControls(editable);
    for (const int id : {IDC_GRID_ENABLE, IDC_PELCO2_SENSITIVITY, IDC_PELCO2_THRESHOLD})
        EnableItem(id, editable != FALSE);
}
