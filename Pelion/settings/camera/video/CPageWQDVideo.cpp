#include "Pelion/settings/camera/video/CPageWQDVideo.h"

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/toolkit/controls/CXTEditListBox.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kDeviceClicked = 0; // BN_CLICKED
constexpr int kDevicePackets[] = {IDC_DEVICE_WITH_ALARM, IDC_DEVICE_WITH_AUDIO, IDC_DEVICE_WITH_EVENT,
                                  IDC_DEVICE_WITH_SUB_FRAME};
constexpr COLORREF kDeviceInfoText = RGB(75, 75, 75);

} // namespace

BEGIN_MESSAGE_MAP(CPageWQDVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageWQDVideo::CPageWQDVideo(UINT templateId, wq::TarselBackground* controller)
    : CCameraVideoPage(templateId, controller, u"@#%s secs@@1-65-090219", u""),
      m_codecs(std::make_unique<CXTEditListBox>()), m_grid(std::make_unique<CWqdPropertyGrid>())
{
}

CPageWQDVideo::~CPageWQDVideo() = default;

HINSTANCE CPageWQDVideo::TemplateModule() const { return VideoPagesModuleD(); }

BOOL CPageWQDVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    m_codecs->SubclassDlgItem(IDC_DEVICE_CODECS, this);
    // The codecs are only moved: their names are the source's.
    m_codecs->SetListEditStyle(wq::ele::Tr(u"@#Codecs:@@2-70-090428").GetString(), LBS_XT_ONLY_UP_DOWN);
    m_codecs->Initialize();
    if (CWnd* place = GetDlgItem(IDC_DEVICE_GRID_PLACE)) {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        place->ShowWindow(SW_HIDE);
        m_grid->Create(rect, this, IDC_DEVICE_GRID);
        pelion::RemoveSkinFromWindow(m_grid.get());
        m_grid->ResetContent();
    }
    return TRUE;
}

std::vector<CString> CPageWQDVideo::Codecs() const
{
    std::vector<CString> codecs;
    for (int i = 0; m_codecs->GetSafeHwnd() != nullptr && i < m_codecs->GetCount(); ++i) {
        CString text;
        m_codecs->GetText(i, text);
        codecs.push_back(text);
    }
    return codecs;
}

void CPageWQDVideo::FillCodecs(const wq::CEleChannelWqRemote& device)
{
    if (m_codecs->GetSafeHwnd() == nullptr)
        return;
    m_codecs->ResetContent();
    for (const CString& codec : DeviceVideoOf(device.video).codecs)
        m_codecs->AddString(codec);
}

void CPageWQDVideo::FillGrid(const wq::CEleChannelWqRemote& device)
{
    if (m_grid->GetSafeHwnd() == nullptr)
        return;
    m_grid->ResetContent();
    for (const DeviceInfoCategory& category : DeviceInfoCategories(device.connect_info.channel_info)) {
        CXTPPropertyGridItem* item = m_grid->AddCategory(wq::ele::Tr(category.titleKey).GetString());
        for (const auto& [caption, value] : category.rows) {
            // Captions of the fixed rows are keys; those of the source's parameters its own names.
            const CString shown = caption.Find(u"@#") == 0 ? wq::ele::Tr(caption.GetString()) : caption;
            CXTPPropertyGridItem* row = item->AddChildItem(new CXTPPropertyGridItem(shown.GetString(), value.GetString()));
            row->SetReadOnly(TRUE);
            row->GetMetrics(FALSE)->m_clrFore = kDeviceInfoText;
            row->GetMetrics(TRUE)->m_clrFore = kDeviceInfoText;
        }
        item->Expand();
    }
    m_grid->Invalidate();
}

void CPageWQDVideo::LoadStreams(wq::CEleChannel& channel)
{
    const wq::CEleChannelWqRemote* device = DeviceOf(channel);
    if (device == nullptr)
        return;
    FillCodecs(*device);
    const DeviceVideoShown shown = DeviceVideoOf(device->video);
    for (size_t i = 0; i < std::size(kDevicePackets); ++i)
        Check(kDevicePackets[i], shown.packets[i]);
    FillGrid(*device);
}

uint32_t CPageWQDVideo::SaveStreams(wq::CEleChannel& channel)
{
    wq::CEleChannelWqRemote* device = DeviceOf(channel);
    if (device == nullptr)
        return 0;
    DeviceVideoShown shown;
    shown.codecs = Codecs();
    for (size_t i = 0; i < std::size(kDevicePackets); ++i)
        shown.packets[i] = Checked(kDevicePackets[i]);
    return WriteDeviceVideo(shown, device->video) ? kVideoSection : 0;
}

void CPageWQDVideo::EnableStreams(bool editable)
{
    if (m_codecs->GetSafeHwnd() != nullptr)
        m_codecs->EnableWindow(editable ? TRUE : FALSE);
    for (const int box : kDevicePackets)
        EnableControl(box, editable);
    // The device's own page is not the camera's: no link to open.
    ShowControl(1614, false);
}

bool CPageWQDVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kDeviceClicked && std::find(std::begin(kDevicePackets), std::end(kDevicePackets), id) != std::end(kDevicePackets)) {
        MarkModified();
        return true;
    }
    if (id != IDC_DEVICE_CODECS)
        return false;
    if (code == LBN_XT_MOVEITEMUP || code == LBN_XT_MOVEITEMDOWN) {
        MarkModified();
        return true;
    }
    if (code == LBN_XT_LABELEDITEND || code == LBN_XT_LABELEDITCANCEL) {
        // A codec is not renamed here: the stored order comes back, unsaved moves with it.
        if (const wq::CEleChannelWqRemote* device = Channel() != nullptr ? DeviceOf(*Channel()) : nullptr)
            FillCodecs(*device);
        return true;
    }
    return false;
}

CPageWQDVVideo::CPageWQDVVideo(wq::TarselBackground* controller) : CPageWQDVideo(IDD_WQDV_VIDEO, controller) {}

wq::CEleChannelWqRemote* CPageWQDVVideo::DeviceOf(wq::CEleChannel& channel) const
{
    return dynamic_cast<wq::CEleChannelWqVirtual*>(&channel);
}

CPageWQDGVideo::CPageWQDGVideo(wq::TarselBackground* controller) : CPageWQDVideo(IDD_WQDG_VIDEO, controller) {}

wq::CEleChannelWqRemote* CPageWQDGVideo::DeviceOf(wq::CEleChannel& channel) const
{
    return dynamic_cast<wq::CEleChannelWqGeneric*>(&channel);
}
