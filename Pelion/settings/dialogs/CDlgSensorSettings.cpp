#include "Pelion/settings/dialogs/CDlgSensorSettings.h"

#include "Pelion/settings/dialogs/SensorWindowRules.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/Dialog.h"

using namespace pelion::settings;
using namespace wq::mfc;

namespace {

constexpr WORD kSensorKillFocus = 0x0200; // EN_KILLFOCUS
constexpr WORD kSensorSelChange = 1;      // CBN_SELCHANGE

HINSTANCE SensorSettingsModule()
{
    static const HINSTANCE module = RegisterResourceModule(
        u"PelionSensorSettings",
        {DialogEx(CDlgSensorSettings::kTemplate, u"@#Sensor Settings@@1-10-091012",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 178, 90, {
                      GroupBox(u"@#Sensor Setting@@1-10-091012", IDC_STATIC, 7, 4, 164, 60),
                      LText(u"@#Sensor Size:@@1-10-090219", CDlgSensorSettings::kSizeLabel, 14, 18, 70, 10),
                      ComboBox(CDlgSensorSettings::kSizeList, 90, 16, 74, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                      LText(u"@#Sensor X:@@1-10-091012", CDlgSensorSettings::kXLabel, 14, 34, 74, 10),
                      EditText(CDlgSensorSettings::kXBox, 90, 32, 62, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                      Control(u"", CDlgSensorSettings::kXSpin, u"msctls_updown32", UDS_SETBUDDYINT, 152, 32, 12, 13),
                      LText(u"@#Sensor Y:@@1-10-091012", CDlgSensorSettings::kYLabel, 14, 50, 74, 10),
                      EditText(CDlgSensorSettings::kYBox, 90, 48, 62, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                      Control(u"", CDlgSensorSettings::kYSpin, u"msctls_updown32", UDS_SETBUDDYINT, 152, 48, 12, 13),
                      DefPushButton(u"OK", IDOK, 66, 70, 50, 14),
                      PushButton(u"Cancel", IDCANCEL, 121, 70, 50, 14),
                  })});
    return module;
}

wq::CEleChannelIQEye_video_setting* SensorVideo(wq::CEleChannel* channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(channel);
    return iqeye != nullptr ? &iqeye->video : nullptr;
}

} // namespace

CDlgSensorSettings::CDlgSensorSettings(wq::CEleChannel* channel, CWnd* parent)
    : CWqdDialog(kTemplate, parent), m_channel(channel)
{
}

CDlgSensorSettings::~CDlgSensorSettings() = default;

INT_PTR CDlgSensorSettings::DoModal()
{
    ResourceScope scope(SensorSettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgSensorSettings::Create(UINT templateId, CWnd* parent)
{
    ResourceScope scope(SensorSettingsModule());
    return CWqdDialog::Create(templateId, parent);
}

CString CDlgSensorSettings::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

BOOL CDlgSensorSettings::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    for (const auto& [spin, box] : {std::pair{kXSpin, kXBox}, std::pair{kYSpin, kYBox}})
        if (CWnd* arrows = GetDlgItem(spin))
            arrows->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(box)->GetSafeHwnd()), 0);
    FillSensorSizes();
    LoadSensorWindow();
    return TRUE;
}

std::vector<CString> CDlgSensorSettings::Sizes() const
{
    std::vector<CString> sizes;
    CWnd* list = GetDlgItem(kSizeList);
    const int count = list != nullptr ? static_cast<int>(list->SendMessage(CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(list->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
        std::u16string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, u'\0');
        list->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        sizes.push_back(CString(text.c_str()));
    }
    return sizes;
}

void CDlgSensorSettings::FillSensorSizes()
{
    CWnd* list = GetDlgItem(kSizeList);
    list->SendMessage(CB_RESETCONTENT, 0, 0);
    if (m_channel == nullptr || m_channel->profile == nullptr || !m_channel->profile->IsReady())
        return;
    std::shared_ptr<wq::CCameraProfileTag> video;
    CString sizes;
    if (m_channel->profile->GetSubTag(u"wq:video", video) && video != nullptr)
        video->attributes.Lookup(u"sensor_size", sizes);
    for (const CString& size : wq::TarselUtility::GetProfileCombination(sizes, u","))
        list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.GetString()));
}

void CDlgSensorSettings::LoadSensorWindow()
{
    const wq::CEleChannelIQEye_video_setting* video = SensorVideo(m_channel);
    const CString width = video != nullptr ? video->width : CString();
    const CString height = video != nullptr ? video->height : CString();
    SelectSensorSize(width, height);
    SetDlgItemText(kXBox, video != nullptr ? video->xpos : CString());
    SetDlgItemText(kYBox, video != nullptr ? video->ypos : CString());
    UpdateSensorRange(width + u"x" + height);
    m_loadedPosition = (video != nullptr ? video->xpos : CString()) + u"," + (video != nullptr ? video->ypos : CString());
    m_loadedSize = width + u"x" + height;
}

void CDlgSensorSettings::SelectSensorSize(const CString& width, const CString& height)
{
    const CString size = width + u"x" + height;
    const SensorPlace place = PlaceSensorSize(Sizes(), size);
    CWnd* list = GetDlgItem(kSizeList);
    if (place.inserted)
        list->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(place.index), reinterpret_cast<LPARAM>(size.GetString()));
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(place.index), 0);
}

void CDlgSensorSettings::UpdateSensorRange(const CString& size)
{
    const SensorSize limits = SensorOffsetLimits(Sizes(), size);
    m_maxX = limits.width;
    m_maxY = limits.height;
    for (const auto& [spin, max] : {std::pair{kXSpin, m_maxX}, std::pair{kYSpin, m_maxY}})
        if (CWnd* arrows = GetDlgItem(spin))
            arrows->SendMessage(UDM_SETRANGE32, 0, max);
    CString x;
    x.Format(Trans(u"@#Sensor X (0 ~ %d):@@1-10-091012").GetString(), m_maxX);
    CString y;
    y.Format(Trans(u"@#Sensor Y (0 ~ %d):@@1-10-091012").GetString(), m_maxY);
    SetDlgItemText(kXLabel, x);
    SetDlgItemText(kYLabel, y);
    CorrectOffset(kXBox, m_maxX);
    CorrectOffset(kYBox, m_maxY);
    // A window as large as the sensor has nowhere to move.
    const BOOL movable = m_maxX != 0 || m_maxY != 0 ? TRUE : FALSE;
    for (const int id : {kXBox, kYBox, kXSpin, kYSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(movable);
}

void CDlgSensorSettings::CorrectOffset(int box, int max)
{
    const CString typed = Text(box);
    const CString corrected = CorrectSensorOffset(typed, max);
    if (corrected != typed)
        SetDlgItemText(box, corrected);
}

BOOL CDlgSensorSettings::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kSizeList && code == kSensorSelChange)
        UpdateSensorRange(Text(kSizeList));
    else if ((id == kXBox || id == kYBox) && code == kSensorKillFocus)
        CorrectOffset(id, id == kXBox ? m_maxX : m_maxY);
    return CWqdDialog::OnCommand(wParam, lParam);
}

void CDlgSensorSettings::OnOK()
{
    const CString size = Text(kSizeList);
    UpdateSensorRange(size);
    const CString position = Text(kXBox) + u"," + Text(kYBox);
    wq::CEleChannelIQEye_video_setting* video = SensorVideo(m_channel);
    if (video == nullptr || size.IsEmpty() ||
        (position.CompareNoCase(m_loadedPosition) == 0 && size.CompareNoCase(m_loadedSize) == 0)) {
        // Nothing changed (or nothing to choose from): nothing is written.
        EndDialog(IDCANCEL);
        return;
    }
    const CString question = Trans(u"@#The video setting will be set to default value and clear all motion settings, "
                                   u"Would you like to change sensor size?@@2-64-100319");
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) !=
        IDYES) {
        EndDialog(IDCANCEL);
        return;
    }
    int x = size.Find(u'x');
    if (x < 0)
        x = size.Find(u'X');
    video->width = x < 0 ? size : size.Left(x);
    video->height = x < 0 ? CString() : size.Mid(x + 1);
    video->xpos = Text(kXBox);
    video->ypos = Text(kYBox);
    EndDialog(IDOK);
}
