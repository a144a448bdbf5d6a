#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/rules/CopyTargetTree.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/TarselSettingsKernel.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScrollFrom.h"
#include "Pelion/settings/kit/ElementUpdate.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/shell/trees/TreeIcons.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Keyboard.h"

using namespace pelion::settings;
using wq::wm_BK_MSG_CHANNEL_STATE_UPDATE;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

namespace {

constexpr COLORREF kCameraDialogTreeColour = RGB(180, 205, 231);
constexpr int kCameraDialogTabs = 0;
constexpr int kCameraDialogScroll = 1501;

// The template's size and the places of its parts, in dialog units. The buttons keep their
// distance from the dialog's bottom right corner, so that they stay in sight on any screen; the
// channels and the pages scroll within the area above them.
constexpr int kCameraDialogWidth = 956;
constexpr int kCameraDialogHeight = 604;
constexpr int kAreaLeft = 6;
constexpr int kAreaRightMargin = 4;
constexpr int kAreaBottomMargin = 46; //< above the Copy To row
constexpr int kTreeLeft = 6;
constexpr int kTreeTop = 6;
constexpr int kTreeWidth = 160;
constexpr int kTabsLeft = 172;
constexpr int kTabsRightMargin = 4;
constexpr int kPageMargin = 4; //< beyond a page's furthest control, when it reaches past the area

struct CameraDialogButton {
    int id;
    int x, y; //< in the template
};
constexpr CameraDialogButton kCameraDialogButtons[] = {
    {CDlgCameraModifySetting::kCopyTo, 728, 564}, {CDlgCameraModifySetting::kDefaultSetting, 844, 564},
    {IDOK, 766, 588},                             {IDCANCEL, 832, 588},
    {CDlgCameraModifySetting::kApply, 898, 588},
};
constexpr int kCameraDialogLineY = 582;

HINSTANCE CameraDialogModule()
{
    using namespace wq::mfc;
    static const HINSTANCE module = [] {
        DialogTemplate dialog = DialogEx(
            CDlgCameraModifySetting::kTemplate, u"@#Modify Camera Configuration@@1-23-090219",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, kCameraDialogWidth, kCameraDialogHeight,
            {
                Hidden(Control(u"", CDlgCameraModifySetting::kTree, u"SysTreeView32",
                               0x0001 /*TVS_HASBUTTONS*/ | 0x0002 /*TVS_HASLINES*/ | 0x0004 /*TVS_LINESATROOT*/ |
                                   0x0020 /*TVS_SHOWSELALWAYS*/ | WS_BORDER | WS_TABSTOP,
                               6, 360, 162, 192)),
                Control(u"", CDlgCameraModifySetting::kLine, u"STATIC", 0x0010 /*SS_ETCHEDHORZ*/, 0, kCameraDialogLineY,
                        kCameraDialogWidth, 1),
                Hidden(Control(pelion::settings::kChangedMeanwhileKey, pelion::settings::res::IDC_CHANGED_MEANWHILE,
                               u"STATIC", 0, 6, 591, 600, 10)),
                Hidden(PushButton(pelion::settings::kReloadChangedKey, pelion::settings::res::IDC_RELOAD_CHANGED, 700,
                                  588, 56, 14)),
                Hidden(PushButton(u"@#Copy To...@@1-23-090219", CDlgCameraModifySetting::kCopyTo, 728, 564, 110, 14)),
                Hidden(PushButton(u"@#Default Setting@@1-23-090219", CDlgCameraModifySetting::kDefaultSetting, 844, 564,
                                  110, 14)),
                DefPushButton(u"@#OK@@1-23-090219", IDOK, 766, 588, 56, 14),
                PushButton(u"@#Cancel@@1-23-090219", IDCANCEL, 832, 588, 56, 14),
                PushButton(u"@#Apply@@1-23-090219", CDlgCameraModifySetting::kApply, 898, 588, 56, 14),
            });
        // The settings module holds the containers' and the pages' templates; this one joins them.
        SettingsModule();
        return RegisterResourceModule(u"PelionSettings", {std::move(dialog)});
    }();
    return module;
}

} // namespace

/** The three live previews every camera settings dialog shares while one is open (rank 1: over
 *  the main window's settings view). They end with the last dialog, well before the program. */
struct CDlgCameraModifySetting::Hosts {
    CConfigViewerHost host[3];

    static std::shared_ptr<Hosts> Shared()
    {
        static std::weak_ptr<Hosts> shared;
        std::shared_ptr<Hosts> hosts = shared.lock();
        if (hosts == nullptr) {
            hosts = std::make_shared<Hosts>();
            shared = hosts;
        }
        for (CConfigViewerHost& one : hosts->host)
            one.SetRank(1);
        return hosts;
    }
};

BEGIN_MESSAGE_MAP(CDlgCameraModifySetting, CDialog)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgCameraModifySetting::OnVantorConnectionInfo)
    ON_BN_CLICKED(CDlgCameraModifySetting::kCopyTo, &CDlgCameraModifySetting::OnBnClickedCopyTo)
    ON_BN_CLICKED(CDlgCameraModifySetting::kDefaultSetting, &CDlgCameraModifySetting::OnBnClickedDefaultSetting)
    ON_BN_CLICKED(CDlgCameraModifySetting::kApply, &CDlgCameraModifySetting::OnBnClickedApply)
    ON_BN_CLICKED(pelion::settings::res::IDC_RELOAD_CHANGED, &CDlgCameraModifySetting::OnReloadChanged)
    ON_BN_CLICKED(IDOK, &CDlgCameraModifySetting::OnBnClickedOk)
    ON_BN_CLICKED(IDCANCEL, &CDlgCameraModifySetting::OnBnClickedCancel)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CDlgCameraModifySetting::OnElementUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CHANNEL_STATE_UPDATE, &CDlgCameraModifySetting::OnChannelStateUpdate)
    ON_NOTIFY(TVN_SELCHANGEDW, CDlgCameraModifySetting::kTree, &CDlgCameraModifySetting::OnTvnSelchangedTree)
    ON_NOTIFY(TVN_SELCHANGINGW, CDlgCameraModifySetting::kTree, &CDlgCameraModifySetting::OnTvnSelchangingTree)
    ON_NOTIFY(TCN_SELCHANGE, kCameraDialogTabs, &CDlgCameraModifySetting::OnTcnSelchangeTab)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgCameraModifySetting::CDlgCameraModifySetting(CWnd* parent, wq::TarselBackground* controller)
    : CDialog(kTemplate, parent),
      m_ownKernel(std::make_unique<TarselSettingsKernel>(controller != nullptr ? *controller
                                                                               : *wq::TarselBackground::GetInstance())),
      m_kernel(*m_ownKernel),
      m_hosts(Hosts::Shared()),
      m_catalogue(std::make_unique<CSettingPageCatalog>(m_kernel))
{
}

CDlgCameraModifySetting::CDlgCameraModifySetting(CWnd* parent, SettingsKernel& kernel, CatalogueTable table)
    : CDialog(kTemplate, parent),
      m_kernel(kernel),
      m_hosts(Hosts::Shared()),
      m_catalogue(std::make_unique<CSettingPageCatalog>(m_kernel, std::move(table)))
{
}

CDlgCameraModifySetting::~CDlgCameraModifySetting()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CDlgCameraModifySetting::SetChannelList(const std::vector<GUID>& channels)
{
    m_channelList.insert(m_channelList.end(), channels.begin(), channels.end());
}

INT_PTR CDlgCameraModifySetting::DoModal()
{
    wq::mfc::ResourceScope scope(CameraDialogModule());
    return CDialog::DoModal();
}

void CDlgCameraModifySetting::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kApply, m_apply);
    DDX_Control(dx, kTree, m_tree);
}

CSize CDlgCameraModifySetting::Units(int cx, int cy) const
{
    CRect rect(0, 0, cx, cy);
    MapDialogRect(&rect);
    return CSize(rect.right, rect.bottom);
}

BOOL CDlgCameraModifySetting::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);

    CRect client;
    GetClientRect(&client);
    const CSize left = Units(kAreaLeft, 0);
    const CSize margins = Units(kAreaRightMargin, kAreaBottomMargin);
    CRect area(left.cx, 0, client.right - margins.cx, client.bottom - margins.cy);
    m_scroll = new CScrollFrom;
    m_scroll->CreateInParent(&area, this);
    CRect areaClient;
    m_scroll->GetClientRect(&areaClient);
    // The whole is what the area shows at the template's size, or what a page larger than
    // that needs (FitScrollToPage); a smaller dialog scrolls it.
    m_templateWhole = areaClient.Size();
    m_scroll->SetScrollSizes(MM_TEXT, m_templateWhole);

    const CSize tabsLeft = Units(kTabsLeft, 0);
    const CSize tabsMargin = Units(kTabsRightMargin, 2);
    m_tabs = std::make_unique<CWqdTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                   CRect(tabsLeft.cx, 0, areaClient.right - tabsMargin.cx, areaClient.bottom - tabsMargin.cy), m_scroll,
                   kCameraDialogTabs);

    m_catalogue->SetViewerHosts(&m_hosts->host[0], &m_hosts->host[1], &m_hosts->host[2]);
    m_catalogue->CreateSharedPages(m_tabs.get(), true);

    const CSize treeAt = Units(kTreeLeft, kTreeTop);
    const CSize treeWidth = Units(kTreeWidth, 0);
    m_tree.SetParent(m_scroll);
    m_tree.MoveWindow(treeAt.cx, treeAt.cy, treeWidth.cx, areaClient.bottom - 2 * treeAt.cy);
    m_tree.ShowWindow(SW_SHOW);

    LoadTreeImages();
    m_filling = true;
    m_tree.DeleteAllItems();
    for (const GUID& guid : m_channelList) {
        wq::CEleChannel* live = m_kernel.GetEleChannel(guid);
        if (live == nullptr) {
            wq::_MessageBox::Show(this, Trans(u"@#Can't display channel information!@@2-23-090219"),
                                  wq::CAppTitle::GetTitle(), 0);
            continue;
        }
        live->modified_sections = 0;
        std::shared_ptr<wq::CElementBase> copy = CloneOf(live);
        auto channel = std::dynamic_pointer_cast<wq::CEleChannel>(copy);
        if (channel == nullptr)
            continue;
        m_copies.push_back(channel);
        const int icon = pelion::shell::GetChannelIconIndex(*live);
        HTREEITEM item = m_tree.InsertItem(GetChannelItemText(live).GetString(), icon, icon);
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(m_copies.size() - 1));
        if (m_current == nullptr) {
            m_current = item;
            m_tree.SelectItem(item);
        }
    }
    m_filling = false;
    ShowChannelAt(0);

    SetTimer(kButtonTimer, 100);
    m_apply.EnableWindow(FALSE);
    for (const UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_CHANNEL_STATE_UPDATE, wm_BK_MSG_Vantor_CONNECTION_INFO})
        m_kernel.RegMessage(GetSafeHwnd(), message);
    pelion::ApplySkinToWindow(this);
    m_tree.SetBkColor(kCameraDialogTreeColour);
    SetTimer(kFocusTimer, 250);
    FitToScreen();
    FitScrollToPage();
    return TRUE;
}

void CDlgCameraModifySetting::FitScrollToPage()
{
    if (m_scroll == nullptr || m_scroll->GetSafeHwnd() == nullptr || m_tabs == nullptr || m_tabs->GetSafeHwnd() == nullptr)
        return;
    CSize whole = m_templateWhole;
    if (CBasicPage* page = m_catalogue->SelectedPage(); page != nullptr && page->GetSafeHwnd() != nullptr) {
        // How far the page's shown controls reach, and what the tab control puts round a page.
        CRect reach(0, 0, 0, 0);
        for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            if ((child->GetStyle() & WS_VISIBLE) == 0)
                continue;
            CRect place;
            child->GetWindowRect(&place);
            page->ScreenToClient(&place);
            reach.UnionRect(reach, place);
        }
        CRect tabs;
        m_tabs->GetWindowRect(&tabs);
        const CRect area = m_tabs->GetClientArea();
        const CSize margin = Units(kPageMargin, kPageMargin);
        const CSize tabsLeft = Units(kTabsLeft, 0);
        const CSize tabsMargin = Units(kTabsRightMargin, 2);
        whole.cx = std::max<LONG>(whole.cx, tabsLeft.cx + tabs.Width() - area.Width() + reach.right + margin.cx + tabsMargin.cx);
        whole.cy = std::max<LONG>(whole.cy, tabs.Height() - area.Height() + reach.bottom + margin.cy + tabsMargin.cy);
    }
    if (whole == m_scroll->GetTotalSize())
        return;
    m_scroll->SetScrollSizes(MM_TEXT, whole);
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
}

void CDlgCameraModifySetting::FitToScreen()
{
    MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
    if (!GetMonitorInfoW(MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &screen))
        return;
    const CRect work(screen.rcWork);
    CRect window;
    GetWindowRect(&window);
    const bool wide = window.Width() > work.Width();
    const bool tall = window.Height() > work.Height();
    if (!wide && !tall)
        return;
    // Cut to the screen and put in its corner: the buttons keep their places at the bottom right
    // and the pages scroll.
    MoveWindow(work.left, work.top, wide ? work.Width() : window.Width(), tall ? work.Height() : window.Height());
}

void CDlgCameraModifySetting::LoadTreeImages()
{
    m_tree.SetImageList(&pelion::shell::TreeIconImages(), TVSIL_NORMAL);
}

CString CDlgCameraModifySetting::GetChannelItemText(const wq::CEleChannel* channel)
{
    if (channel == nullptr)
        return u"Unknow";
    const WCHAR* model = channel->vmodel.GetString();
    // The maker's video-server inputs and generic devices have no network section of their
    // own: the address they are reached at is the server's.
    const CString address = wq::CCameraUtility::IsCameraWqFake(model) ? CString(u"local")
                            : wq::CCameraUtility::IsCameraWqVirtual(model) || wq::CCameraUtility::IsCameraWqGeneric(model)
                                ? channel->GetIPAddress()
                                : channel->GetValue(u"wq:network", u"ip_addr");
    CString text;
    text.Format(u"%s - %s - %s", address.GetString(), channel->vmodel.GetString(), channel->GetName().GetString());
    return text;
}

wq::CEleChannel* CDlgCameraModifySetting::RefreshedCopy(size_t index)
{
    if (index >= m_copies.size())
        return nullptr;
    wq::CEleChannel& copy = *m_copies[index];
    const wq::CElementContainer* container = wq::CElementContainer::Of(copy.GetVantorUnit());
    if (wq::CEleChannel* live = container != nullptr ? container->FindChannelById(copy.channel_id.GetString()) : nullptr)
        copy.CopyChannelValues(live, wq::CEleChannel::kAllSections);
    return &copy;
}

void CDlgCameraModifySetting::ShowChannelAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_copies.size())
        return;
    wq::CEleChannel* copy = RefreshedCopy(static_cast<size_t>(index));
    const wq::CVantorUnit* unit = copy->GetVantorUnit();
    m_recorderAddress = unit != nullptr ? unit->GetIp() : CString();
    const WCHAR* model = copy->vmodel.GetString();
    m_makerDevice = wq::CCameraUtility::IsCameraWqFake(model) || wq::CCameraUtility::IsCameraWqVirtual(model) ||
                    wq::CCameraUtility::IsCameraWqGeneric(model);
    m_catalogue->ShowElement(copy, nullptr, {});
    FitScrollToPage();
}

wq::CEleChannel* CDlgCameraModifySetting::GetCurrentChannel()
{
    if (m_current == nullptr)
        return nullptr;
    return RefreshedCopy(static_cast<size_t>(m_tree.GetItemData(m_current)));
}

wq::CEleChannel* CDlgCameraModifySetting::EditedChannel()
{
    const wq::CEleChannel* current = GetCurrentChannel();
    auto* shown = dynamic_cast<wq::CEleChannel*>(m_catalogue->ShownElement());
    return current != nullptr && shown != nullptr && shown->GetGuid() == current->GetGuid() ? shown : nullptr;
}

HTREEITEM CDlgCameraModifySetting::ItemOfCopy(size_t index) const
{
    for (HTREEITEM item = m_tree.GetRootItem(); item != nullptr; item = m_tree.GetNextSiblingItem(item))
        if (m_tree.GetItemData(item) == index)
            return item;
    return nullptr;
}

void CDlgCameraModifySetting::RefreshChannelItem(const wq::CEleChannel* channel)
{
    if (channel == nullptr)
        return;
    // By the channel itself: two recorders may well both have a channel "1:0".
    for (size_t i = 0; i < m_copies.size(); ++i) {
        if (m_copies[i]->GetGuid() != channel->GetGuid())
            continue;
        if (HTREEITEM item = ItemOfCopy(i)) {
            const int icon = pelion::shell::GetChannelIconIndex(*channel);
            m_tree.SetItemText(item, GetChannelItemText(channel).GetString());
            m_tree.SetItemImage(item, icon, icon);
        }
    }
}

void CDlgCameraModifySetting::SendChannel(wq::CEleChannel& channel)
{
    m_catalogue->StoreChannelPages(&channel);
    m_catalogue->SendChannelSections(channel);
    if (CSettingPageCatalog::HasVolumeChoice(channel))
        m_kernel.UpdateChannelStorage(channel);
    m_kernel.UpdateSimpleAlarmRule(channel);
    m_catalogue->ClearPagesModified();
}

void CDlgCameraModifySetting::OnTvnSelchangingTree(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_filling)
        return;
    if (!m_catalogue->ValidatePages()) {
        *result = 1; //< the refusing page has said why
        return;
    }
    if (!m_catalogue->IsAnyPageModified())
        return;
    wq::CEleChannel* channel = EditedChannel();
    const int answer = wq::_MessageBox::ShowYesNoCancel(
        this, Trans(u"@#Do you want to save the changes you've made in the setting pages?@@2-23-090219"),
        wq::CAppTitle::GetTitle(), Trans(u"@#Save@@1-23-100330"), Trans(u"@#Don't Save@@1-23-100330"),
        Trans(u"@#Cancel@@1-23-100330"));
    if (answer == IDYES && channel != nullptr) {
        SendChannel(*channel);
    } else if (answer == IDNO) {
        // Dropped once and for all: the question is not asked again for these edits.
        m_catalogue->ClearPagesModified();
    } else if (answer != IDYES) {
        *result = 1;
    }
}

void CDlgCameraModifySetting::OnTvnSelchangedTree(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_filling)
        return;
    m_current = m_tree.GetSelectedItem();
    if (m_current != nullptr)
        ShowChannelAt(static_cast<int>(m_tree.GetItemData(m_current)));
}

void CDlgCameraModifySetting::OnBnClickedApply()
{
    if (!m_catalogue->ValidatePages() || !m_catalogue->IsAnyPageModified() || m_current == nullptr)
        return;
    wq::CEleChannel* channel = EditedChannel();
    if (channel == nullptr)
        return;
    SendChannel(*channel);
    // The pages again from what was stored and sent.
    m_catalogue->ShowElement(channel, nullptr, {});
}

void CDlgCameraModifySetting::OnBnClickedOk()
{
    // A page that refuses keeps the dialog open with the operator's values, after saying why.
    if (!m_catalogue->ValidatePages())
        return;
    OnBnClickedApply();
    CDialog::OnOK();
}

void CDlgCameraModifySetting::OnBnClickedCancel()
{
    if (wq::_MessageBox::ShowYesNo(this, Trans(u"@#Quit camera setting?@@2-23-090219"), wq::CAppTitle::GetTitle(),
                                   nullptr, nullptr) == IDYES)
        CDialog::OnCancel();
}

bool CDlgCameraModifySetting::CanCopySettings()
{
    wq::CEleChannel* current = GetCurrentChannel();
    if (current == nullptr || current->is_sub_channel || !current->visible)
        return false;
    wq::CVantorUnit* unit = m_kernel.GetVantorUnit(current->recorder_guid);
    const wq::CEleWrapper* node = unit != nullptr ? m_kernel.GetChannelNode(*unit) : nullptr;
    if (node == nullptr || !node->IsVisible())
        return false;
    // The channels the copy dialog would offer.
    return !pelion::CopyTargetTree::Collect(node, *current, [this](GUID element) -> wq::CElementBase* {
                return m_kernel.GetEleChannel(element);
            }).empty();
}

void CDlgCameraModifySetting::UpdateCopyButtons()
{
    // By the page under the tab: a tree without a video page has another page at that place.
    const char letter = m_catalogue->SelectedTabLetter();
    const int kind = m_makerDevice ? 0 : letter == 'V' ? kCopyVideo : letter == 'I' ? kCopyImage : 0;
    CWnd* copy = GetDlgItem(kCopyTo);
    CWnd* reset = GetDlgItem(kDefaultSetting);
    m_copyKind = kind;
    if (kind == 0) {
        copy->ShowWindow(SW_HIDE);
        reset->ShowWindow(SW_HIDE);
        return;
    }
    copy->ShowWindow(CanCopySettings() ? SW_SHOW : SW_HIDE);
    reset->ShowWindow(SW_SHOW);
}

void CDlgCameraModifySetting::UpdateButtons()
{
    if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr)
        UpdateCopyButtons();
    // A page shows and hides groups as its values change (a sub-stream switched on).
    FitScrollToPage();
    const bool modified = m_catalogue->IsAnyPageModified();
    m_apply.EnableWindow(modified ? TRUE : FALSE);
    // Unsaved changes are applied before they are copied anywhere.
    GetDlgItem(kCopyTo)->EnableWindow(modified ? FALSE : TRUE);
    pelion::settings::ShowChangedMeanwhile(*this, !m_catalogue->PagesChangedMeanwhile().empty());
}

void CDlgCameraModifySetting::OnReloadChanged()
{
    m_catalogue->ReloadPagesChangedMeanwhile();
    UpdateButtons();
}

void CDlgCameraModifySetting::OnTimer(UINT_PTR id)
{
    if (id == kButtonTimer) {
        UpdateButtons();
    } else if (id == kFocusTimer) {
        KillTimer(kFocusTimer);
        // The tree takes the keys once the dialog has settled, unless the operator has already
        // put them elsewhere in it (a loaded machine fires the timer late): they are still where
        // opening put them (the first tab stop), or not in the dialog at all.
        CWnd* focus = CWnd::GetFocus();
        if (focus == nullptr || !IsChild(focus) || focus == GetNextDlgTabItem(nullptr, FALSE))
            m_tree.SetFocus();
    }
    Default();
}

void CDlgCameraModifySetting::OnTcnSelchangeTab(NMHDR*, LRESULT* result)
{
    UpdateCopyButtons();
    FitScrollToPage();
    *result = 0;
}

void CDlgCameraModifySetting::OnBnClickedCopyTo()
{
    wq::CEleChannel* channel = GetCurrentChannel();
    if (channel == nullptr || m_copyKind == 0) {
        wq::_MessageBox::Show(this, Trans(u"@#Not Support!@@2-23-090219"), wq::CAppTitle::GetTitle(), 0);
        return;
    }
    std::shared_ptr<wq::CElementBase> clone = CloneOf(channel);
    GetDlgItem(kCopyTo)->ShowWindow(SW_SHOW);
    GetDlgItem(kDefaultSetting)->ShowWindow(SW_SHOW);
    pelion::SkinAutoApplyScope skin;
    CDlgCopySettingFrom copy(m_kernel.Controls(), static_cast<DWORD>(m_copyKind), clone, this);
    copy.DoModal();
}

void CDlgCameraModifySetting::OnBnClickedDefaultSetting()
{
    wq::CEleChannel* channel = GetCurrentChannel();
    if (channel == nullptr || m_copyKind == 0)
        return;
    const bool video = m_copyKind == kCopyVideo;
    const CString question = Trans(video ? u"@#Would you like to change video setting to default value?@@2-23-090219"
                                         : u"@#Would you like to change image setting to default value?@@2-23-090219");
    if (wq::_MessageBox::ShowYesNo(this, question, wq::CAppTitle::GetTitle(), nullptr, nullptr) != IDYES)
        return;
    channel->CopyDefaultGroupValues(static_cast<unsigned long>(m_copyKind));
    if (video)
        for (int i = 0; i < 2; ++i)
            if (wq::CEleChannel* sub = channel->GetSubChannel(i))
                sub->CopyDefaultGroupValues(kCopyVideo);
    m_catalogue->ShowElement(channel, nullptr, {});
    // The video section of the channel and of both sub-streams; or the image section alone.
    m_kernel.UpdateVantorLensetup(*channel, video ? 0x608 : kCopyImage);
}

LRESULT CDlgCameraModifySetting::OnElementUpdate(WPARAM, LPARAM lParam)
{
    const wq::CElementBase* element = wq::NoticeElementAs<wq::CElementBase>(lParam);
    if (element == nullptr)
        return 0;
    if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(element);
        channel != nullptr && wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass())) {
        wq::CEleChannel* current = GetCurrentChannel();
        RefreshChannelItem(channel);
        if (channel->is_sub_channel)
            channel = m_kernel.GetEleChannel(channel->parent_guid);
        if (channel != nullptr && current != nullptr && channel->GetGuid() == current->GetGuid()) {
            wq::CEleChannel::CopySimpleAlarmRule(channel, current);
            m_catalogue->OnElementUpdated(channel);
        }
    } else if (element->GetClassNameW() == wq::CEleVolume::ClassName()) {
        m_catalogue->OnElementUpdated(element);
    }
    return 0;
}

LRESULT CDlgCameraModifySetting::OnChannelStateUpdate(WPARAM, LPARAM lParam)
{
    const auto* channel = wq::NoticeElementAs<wq::CEleChannel>(lParam);
    if (channel == nullptr || !wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
        return 0;
    GetCurrentChannel();
    RefreshChannelItem(channel);
    return 0;
}

LRESULT CDlgCameraModifySetting::OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    // The shown channel's recorder is gone: what was sent is on it; nothing is asked.
    const auto* recorder = wq::NoticeObject<wq::CEleVantor>(lParam);
    if (wParam == 2 && recorder != nullptr && !m_recorderAddress.IsEmpty() &&
        recorder->address.CompareNoCase(m_recorderAddress) == 0)
        EndDialog(IDCANCEL);
    return 0;
}

BOOL CDlgCameraModifySetting::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(msg->wParam);
        CBasicPage* page = m_catalogue->SelectedPage();
        const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
        CWnd* focus = CWnd::GetFocus();
        const bool lastStop = key == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && focus != nullptr && IsChild(focus) &&
                              GetNextDlgTabItem(focus, FALSE) == GetNextDlgTabItem(nullptr, FALSE);
        // The arrows move within the page the focus is on, not from the tree's item to the next.
        const bool inPage = page != nullptr && focus != nullptr && page->IsChild(focus);
        if (page != nullptr && (lastStop || (arrow && inPage)))
            return page->PreTranslateMessage(msg);
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDlgCameraModifySetting::FocusFirstTabStop()
{
    if (CWnd* first = GetNextDlgTabItem(nullptr, FALSE))
        first->SetFocus();
}

void CDlgCameraModifySetting::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    Layout(cx, cy);
}

void CDlgCameraModifySetting::Layout(int cx, int cy)
{
    if (m_scroll == nullptr || m_scroll->GetSafeHwnd() == nullptr)
        return;
    const CSize left = Units(kAreaLeft, 0);
    const CSize margins = Units(kAreaRightMargin, kAreaBottomMargin);
    m_scroll->MoveWindow(left.cx, 0, std::max(0, cx - left.cx - margins.cx), std::max(0, cy - margins.cy));
    // The tree and the tabs stand in the whole; the area shows the part scrolled to.
    const CSize total = m_scroll->GetTotalSize();
    const CPoint scrolled = m_scroll->GetScrollPosition();
    const CSize treeAt = Units(kTreeLeft, kTreeTop);
    const CSize treeWidth = Units(kTreeWidth, 0);
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.MoveWindow(treeAt.cx - scrolled.x, treeAt.cy - scrolled.y, treeWidth.cx, total.cy - 2 * treeAt.cy);
    const CSize tabsLeft = Units(kTabsLeft, 0);
    const CSize tabsMargin = Units(kTabsRightMargin, 2);
    if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->MoveWindow(tabsLeft.cx - scrolled.x, -scrolled.y, total.cx - tabsLeft.cx - tabsMargin.cx,
                           total.cy - tabsMargin.cy);
    // The buttons keep their distance from the bottom right corner.
    for (const CameraDialogButton& button : kCameraDialogButtons) {
        CWnd* control = GetDlgItem(button.id);
        if (control == nullptr)
            continue;
        const CSize fromCorner = Units(kCameraDialogWidth - button.x, kCameraDialogHeight - button.y);
        control->SetWindowPos(nullptr, cx - fromCorner.cx, cy - fromCorner.cy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (CWnd* line = GetDlgItem(kLine))
        line->MoveWindow(0, cy - Units(0, kCameraDialogHeight - kCameraDialogLineY).cy, cx, 1);
}

BOOL CDlgCameraModifySetting::DestroyWindow()
{
    if (GetSafeHwnd() != nullptr)
        for (const UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_CHANNEL_STATE_UPDATE,
                                   wm_BK_MSG_Vantor_CONNECTION_INFO})
            m_kernel.RemoveReg(GetSafeHwnd(), message);
    m_copies.clear();
    if (m_hosts != nullptr)
        for (CConfigViewerHost& host : m_hosts->host)
            host.Stop();
    const BOOL destroyed = CDialog::DestroyWindow();
    m_scroll = nullptr;
    return destroyed;
}
