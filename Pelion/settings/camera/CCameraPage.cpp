#include "Pelion/settings/camera/CCameraPage.h"

#include "Nimbra/controls/CHyperLink.h"
#include "Pelion/settings/camera/CameraPageRules.h"
#include "Pelion/settings/camera/CameraResources.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sdrv/renderer/MotionOverlays.h"

#include <mutex>

using namespace pelion::settings;
using wq::wm_BK_MSG_CHANNEL_STATE_UPDATE;

namespace {

constexpr WORD kCameraEditChange = 0x0300; // EN_CHANGE
constexpr WORD kCameraKillFocus = 0x0200;  // EN_KILLFOCUS

} // namespace

BEGIN_MESSAGE_MAP(CCameraPage, CBasicPage)
    ON_WM_SHOWWINDOW()
    ON_WM_CTLCOLOR()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CHANNEL_STATE_UPDATE, &CCameraPage::OnChannelStateUpdate)
END_MESSAGE_MAP()

CCameraPage::CCameraPage(UINT templateId, uint32_t sections, wq::TarselBackground* controller,
                         CameraPageLayout layout)
    : CBasicPage(templateId, controller), m_sections(sections), m_layout(layout),
      m_link(std::make_unique<CHyperLink>())
{
}

CCameraPage::~CCameraPage() = default;

HINSTANCE CCameraPage::TemplateModule() const { return CameraPagesModule(); }

BOOL CCameraPage::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(TemplateModule());
    return CBasicPage::Create(templateId, parent);
}

void CCameraPage::DoDataExchange(CDataExchange* dx) { CBasicPage::DoDataExchange(dx); }

BOOL CCameraPage::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    if (m_layout.link != 0 && GetDlgItem(m_layout.link) != nullptr)
        m_link->SubclassDlgItem(m_layout.link, this);
    // Only pages with a state line follow the camera's state.
    if (m_layout.status != 0)
        Controller()->RegMessage(GetSafeHwnd(), wm_BK_MSG_CHANNEL_STATE_UPDATE);
    return TRUE;
}

void CCameraPage::LoadFromChannel(wq::CEleChannel* channel)
{
    if (channel == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_loading = true;
    SetChannel(channel);
    m_loaded = channel->GetGuid();
    m_status.Empty();
    LoadProfile();
    if (Fields() != nullptr)
        Fields()->Load(ChannelStore(*channel));
    ShowLink(*channel);
    if (m_layout.status != 0)
        ShowStatus(ChannelConnectStatus(*channel));
    OnLoadChannel(*channel);
    m_loading = false;
    // Filling the controls fired their change notifications; only what the channel holds counts.
    m_modified = ModifiedAfterLoad(*channel);
    m_secondaryModified = false;
}

bool CCameraPage::ModifiedAfterLoad(const wq::CEleChannel& channel) const
{
    return (channel.modified_sections & m_sections) != 0;
}

void CCameraPage::SaveToChannel(wq::CEleChannel* channel)
{
    // Only what was loaded from this very channel is written into it.
    if (channel == nullptr || channel != Channel() || channel->GetGuid() != m_loaded || GetSafeHwnd() == nullptr)
        return;
    ChannelStore store(*channel);
    uint32_t written = 0;
    if (Fields() != nullptr) {
        Fields()->Read();
        written = Fields()->CompareAndWrite(store, m_sections);
    }
    m_tableWritten = written;
    written |= OnSaveChannel(*channel);
    m_tableWritten = 0;
    channel->modified_sections |= written;
    // What was typed into a secret does not stay in its control; what is shown now is what the
    // next save compares with.
    if (Fields() != nullptr) {
        Fields()->ResetSecrets(store);
        Fields()->KeepAsLoaded();
    }
}

uint32_t CCameraPage::WriteAgainstLoaded(wq::CEleChannel& channel, const std::function<uint32_t()>& asNow,
                                         const std::function<uint32_t()>& asLoaded)
{
    const std::unique_ptr<wq::CEleChannel> before =
        m_loadedChannel != nullptr ? wq::CElementBase::CloneAs(channel) : nullptr;
    const uint32_t now = asNow ? asNow() : 0;
    std::unique_ptr<wq::CEleChannel> held = before != nullptr ? wq::CElementBase::CloneAs(channel) : nullptr;
    // What the page loaded, with what `asNow` has just written (the name the sub-streams follow).
    std::unique_ptr<wq::CEleChannel> loaded = held != nullptr ? wq::CElementBase::CloneAs(*held) : nullptr;
    if (loaded == nullptr || !loaded->CatchUp(*before, *m_loadedChannel) || !channel.CatchUp(*held, *loaded))
        return now | asLoaded();
    // The channel holds what the page loaded: what the page shows is written against that...
    const uint32_t written = asLoaded();
    std::unique_ptr<wq::CEleChannel> shown = wq::CElementBase::CloneAs(channel);
    // ...and every value it left as loaded takes what the channel held (another client's change).
    channel.CatchUp(*loaded, *held);
    if (shown != nullptr)
        m_loadedChannel = std::move(shown);
    return now | written;
}

bool CCameraPage::ShowsChangeBetween(const wq::CElementBase& loaded, const wq::CElementBase& now)
{
    const auto* was = dynamic_cast<const wq::CEleChannel*>(&loaded);
    const auto* is = dynamic_cast<const wq::CEleChannel*>(&now);
    if (was == nullptr || is == nullptr)
        return false;
    // The stores only read: neither state is changed.
    if (Fields() != nullptr && Fields()->ShowsChange(ChannelStore(const_cast<wq::CEleChannel&>(*was)),
                                                     ChannelStore(const_cast<wq::CEleChannel&>(*is))))
        return true;
    if (CommonChangeShown(*was, *is))
        return true;
    // A section of the page's own, whole as an update writes it (the common one holds what other
    // pages show too: the table and the page say what of it this one shows).
    const uint32_t sections = m_sections == wq::CEleChannel::kAllSections
                                  ? m_sections
                                  : m_sections & ~wq::CEleChannel::kSectionCommon;
    if (sections == wq::CEleChannel::kAllSections)
        return !was->IsSameGroupData(is, sections);
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((sections & bit) != 0 && !was->IsSameGroupData(is, bit))
            return true;
    return false;
}

bool CCameraPage::Validate()
{
    if (!CBasicPage::Validate())
        return false;
    return OnValidatePage();
}

void CCameraPage::EnableControls(BOOL editable) { CBasicPage::EnableControls(editable); }

bool CCameraPage::SendImmediate(const FieldRow& row)
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr || row.key == nullptr || Fields() == nullptr || m_loading)
        return false;
    ChannelStore(*channel).Set(row.key, Fields()->Value(row.control));
    Controller()->UpdateVantorLensetup(*channel, row.group);
    return true;
}

COLORREF CCameraPage::StatusLineColour() const { return StatusColour(m_status); }

void CCameraPage::ShowStatus(const CString& status)
{
    m_status = status;
    ShowConnectStatus(status, this, m_layout.status);
    if (CWnd* line = m_layout.status != 0 ? GetDlgItem(m_layout.status) : nullptr)
        line->Invalidate();
}

void CCameraPage::ShowLink(wq::CEleChannel& channel)
{
    const ChannelStore store(channel);
    const CString host = store.Get(u"network/ip_addr");
    m_linkUrl = CameraLinkUrl(host, store.Get(u"network/http_port"));
    if (m_link->GetSafeHwnd() == nullptr)
        return;
    m_link->SetWindowText(host);
    m_link->SetURL(m_linkUrl);
    m_link->SetUnderline(1);
    // An address that is not one opens nothing.
    m_link->EnableWindow(m_linkUrl.IsEmpty() ? FALSE : TRUE);
}

bool CCameraPage::AskCodecChange(const CString& videoCodec, const CString& recordingCodec)
{
    return wq::_MessageBox::ShowYesNo(this, CodecChangeQuestion(videoCodec, recordingCodec).GetString(),
                                      wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) == IDYES;
}

void CCameraPage::OnShowWindow(BOOL show, UINT status)
{
    CBasicPage::OnShowWindow(show, status);
    if (show)
        UpdatePreviewOverlay();
    else
        HideOverlay();
}

void CCameraPage::UpdatePreviewOverlay()
{
    if (m_layout.placeholder != 0)
        AttachViewerHost(ViewerHost(0), GetDlgItem(m_layout.placeholder));
    ShowOverlay();
}

void CCameraPage::ShowOverlay()
{
    CConfigViewerHost* preview = ViewerHost(0);
    if (preview == nullptr)
        return;
    // The preview takes the list's lock again while it rescales it; the lock is re-entrant.
    const bool editable = IsEditable() != FALSE;
    if (m_cells) {
        std::scoped_lock guard(m_cells->lock);
        preview->ShowRegionOverlay(m_cells, editable);
    }
    if (m_windows) {
        std::scoped_lock guard(m_windows->lock);
        preview->ShowWindowOverlay(m_windows, editable, true);
    }
}

void CCameraPage::SwitchOverlays(std::shared_ptr<wq::MotionCellList> cells,
                                 std::shared_ptr<wq::MotionWindowList> windows)
{
    HideOverlay();
    m_cells = std::move(cells);
    m_windows = std::move(windows);
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        ShowOverlay();
}

void CCameraPage::HideOverlay()
{
    CConfigViewerHost* preview = ViewerHost(0);
    if (preview == nullptr)
        return;
    if (m_cells) {
        std::scoped_lock guard(m_cells->lock);
        preview->HideRegionOverlay();
    }
    if (m_windows) {
        std::scoped_lock guard(m_windows->lock);
        preview->HideWindowOverlay();
    }
}

HBRUSH CCameraPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const HBRUSH brush = CBasicPage::OnCtlColor(dc, wnd, ctlColor);
    // The line's colour follows the status kept, not the text shown.
    if (m_layout.status != 0 && wnd != nullptr && wnd->GetDlgCtrlID() == m_layout.status)
        dc->SetTextColor(StatusLineColour());
    return brush;
}

LRESULT CCameraPage::OnChannelStateUpdate(WPARAM, LPARAM lParam)
{
    const auto* channel = wq::NoticeElementAs<wq::CEleChannel>(lParam);
    if (m_layout.status != 0 && IsOwnChannel(channel))
        ShowStatus(ChannelConnectStatus(*channel));
    return 0;
}

BOOL CCameraPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const FieldRow* row = Fields() != nullptr ? Fields()->Row(LOWORD(wParam)) : nullptr;
    const bool secret = row != nullptr && row->secret;
    const BOOL handled = CBasicPage::OnCommand(wParam, lParam);
    if (secret && HIWORD(wParam) == kCameraEditChange && !m_loading)
        OnPasswordChange();
    else if (secret && HIWORD(wParam) == kCameraKillFocus)
        OnPasswordKillFocus();
    return handled;
}

void CCameraPage::OnPasswordChange()
{
    MarkModified();
    Invalidate(TRUE);
}

void CCameraPage::OnPasswordKillFocus() { Invalidate(TRUE); }
