/*
 * Runs the modal editing of a cloned element: a scroll view holds the tab control, the tab control
 * holds the catalogue's pages, and the dialog drives them through the catalogue. OnInitDialog
 * builds these from the outside in, hands over the preview hosts, registers for kernel notices and
 * then loads the element. From then on a timer polls the catalogue for modified pages and sets the
 * buttons accordingly. OK and Apply share one path that validates before it saves, while kernel
 * notices either swap in a fresh clone or close the dialog. Related elements have to be set before
 * the dialog is run, because they are passed on during initialisation.
 */
#include "Pelion/settings/kit/CProPageContainerDialog.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"
#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/common/rules/CopyTargetTree.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/TarselSettingsKernel.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScrollFrom.h"
#include "Pelion/settings/kit/ElementUpdate.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Resource.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

namespace {

constexpr UINT_PTR kButtonTimer = 1;
constexpr UINT_PTR kMonitorTimer = 2;
// These are bit masks. 0x608 is the video bit 0x8 together with 0x200 and 0x400, so a video reset
// is sent with more sections than the 0x8 that was copied; the image mask 0x104 shares no bit with
// video.
constexpr unsigned long kVideoSection = 0x8;
constexpr unsigned long kImageSection = 0x104;
constexpr unsigned long kVideoAndSubStreams = 0x608;

} // namespace

// IDOK has no entry because CDialog's own map already routes it to the virtual OnOK.
BEGIN_MESSAGE_MAP(CProPageContainerDialog, CWqdDialog)
    ON_BN_CLICKED(IDC_APPLY, &CProPageContainerDialog::OnApply)
    ON_BN_CLICKED(IDC_COPY_TO, &CProPageContainerDialog::OnCopyTo)
    ON_BN_CLICKED(IDC_DEFAULT_SETTING, &CProPageContainerDialog::OnDefaultSetting)
    ON_BN_CLICKED(IDC_RELOAD_CHANGED, &CProPageContainerDialog::OnReloadChanged)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CProPageContainerDialog::OnConnectionInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CProPageContainerDialog::OnElementUpdate)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PAGE_TABS, &CProPageContainerDialog::OnTabChanged)
END_MESSAGE_MAP()

CProPageContainerDialog::CProPageContainerDialog(wq::CElementBase* element, wq::CElementBase* second, CWnd* parent,
                                                 wq::TarselBackground* controller,
                                                 std::shared_ptr<CSettingPageCatalog> catalogue)
    : CWqdDialog(IDD_PAGE_CONTAINER, parent),
      m_catalogue(std::move(catalogue)),
      m_element(CloneOf(element)),
      m_second(CloneOf(second)),
      m_controller(controller)
{
    // The kernel is made first since the catalogue is built on a reference to it. The member order
    // matters for the same reason: m_settingsKernel is declared before m_catalogue and is
    // therefore destroyed after the dialog has let go of the catalogue.
    if (!m_catalogue) {
        m_settingsKernel = std::make_unique<TarselSettingsKernel>(*Controller());
        m_catalogue = std::make_shared<CSettingPageCatalog>(*m_settingsKernel);
    }
    for (auto& host : m_hosts) {
        // The hosts get the argument as it came, possibly null, and not the result of
        // Controller(); a host accepts null and finds the process's controller itself.
        host = std::make_shared<CConfigViewerHost>(controller);
        host->SetRank(1);
    }
    // Kept for OnConnectionInfo, which compares it with the address in each notice. Without an
    // element or a unit it stays empty, and then no connection notice closes the dialog.
    if (element != nullptr && element->GetVantorUnit() != nullptr)
        m_recorderAddress = element->GetVantorUnit()->GetIp();
}

CProPageContainerDialog::~CProPageContainerDialog()
{
    // The window has to go while this class is still alive: once a base destructor runs, virtual
    // calls no longer reach the DestroyWindow override that stops the preview hosts.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_controller != nullptr) {
        m_controller->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ELEMENT_UPDATE);
        m_controller->RemoveReg(GetSafeHwnd(), wm_BK_MSG_Vantor_CONNECTION_INFO);
    }
    if (m_smallIcon != nullptr)
        DestroyIcon(m_smallIcon);
}

wq::TarselBackground* CProPageContainerDialog::Controller()
{
    // The process's controller is looked up on first need and then remembered, so a dialog made
    // with null has no controller until something asks for it here.
    if (m_controller == nullptr)
        m_controller = wq::TarselBackground::GetInstance();
    return m_controller;
}

void CProPageContainerDialog::SetElementList(const std::vector<wq::CElementBase*>& elements, int action)
{
    // The schedule element keeps no power action of its own yet; the catalogue learns it here.
    m_powerAction = action;
    // Each call replaces the former list. Null entries are dropped, the rest are cloned in their
    // given order.
    m_related.clear();
    for (wq::CElementBase* element : elements)
        if (element != nullptr)
            m_related.push_back(CloneOf(element));
}

CString CProPageContainerDialog::GetSavedElementName() const { return m_catalogue->GetSavedElementId(); }

INT_PTR CProPageContainerDialog::DoModal()
{
    // The scope lives until the modal loop ends, so it also covers the child windows and pages
    // made in OnInitDialog.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CProPageContainerDialog::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);

    CRect area(11, 11, 1177, 935);
    m_scroll = new CScrollFrom;
    m_scroll->CreateInParent(&area, this);
    CRect client;
    m_scroll->GetClientRect(&client);
    client.DeflateRect(1, 1);
    // The tab control is a child of the scroll view, not of the dialog, so the pages scroll with
    // it. OnSize relies on this when it places the tabs.
    m_tabs = std::make_unique<CWqdTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, m_scroll,
                   IDC_PAGE_TABS);

    m_catalogue->SetViewerHosts(m_hosts[0].get(), m_hosts[1].get(), m_hosts[2].get());
    m_catalogue->CreateSharedPages(m_tabs.get(), true);
    GetDlgItem(IDC_APPLY)->EnableWindow(FALSE);

    // Copying stays off for an element that is no channel and for fake, virtual and generic camera
    // models. CopySections then returns 0 on every tab, which in turn hides Copy To, Default
    // Setting and their separator.
    if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(m_element.get())) {
        const WCHAR* model = channel->vmodel.GetString();
        m_copyAllowed = !wq::CCameraUtility::IsCameraWqFake(model) && !wq::CCameraUtility::IsCameraWqVirtual(model) &&
                        !wq::CCameraUtility::IsCameraWqGeneric(model);
    }
    // Button states are refreshed about ten times a second, the screen check runs twice a second.
    SetTimer(kButtonTimer, 100);
    SetTimer(kMonitorTimer, 500);
    // Registering comes before the element is loaded, so a change made from here on is announced
    // to this window.
    Controller()->RegMessage(GetSafeHwnd(), wm_BK_MSG_ELEMENT_UPDATE);
    Controller()->RegMessage(GetSafeHwnd(), wm_BK_MSG_Vantor_CONNECTION_INFO);

    m_catalogue->ShowElement(m_element.get(), m_second.get(), m_related);
    // UpdateButtons only enables or disables Apply and never shows it, so once hidden here it
    // stays hidden.
    if (!m_catalogue->ArePagesReady())
        GetDlgItem(IDC_APPLY)->ShowWindow(SW_HIDE);
    // The program's look, but for the windows the pages took out of it (grids, previews).
    pelion::ApplySkinToWindow(this);
    for (auto& host : m_hosts)
        host->Enable(Controller()->IsDeviceSupportD3D());
    // The program's icon resource 128 in the dialog's frame.
    if (m_smallIcon == nullptr)
        m_smallIcon = ::LoadIconW(pelion::CommonModule(), MAKEINTRESOURCEW(pelion::IDI_STORAGE_DRAG));
    SetIcon(m_smallIcon, FALSE);
    return TRUE;
}

bool CProPageContainerDialog::ValidateAndStore()
{
    // Nothing is saved unless validation passes. On false OnOK leaves the dialog open, so the user
    // can correct the input.
    if (!m_catalogue->ValidatePages())
        return false;
    m_catalogue->SaveIfModified();
    return true;
}

bool CProPageContainerDialog::Apply() { return ValidateAndStore(); }

void CProPageContainerDialog::OnApply() { Apply(); }

void CProPageContainerDialog::OnOK()
{
    if (ValidateAndStore())
        EndDialog(IDOK);
}

BOOL CProPageContainerDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(msg->wParam);
        CBasicPage* page = m_catalogue->SelectedPage();
        // Ctrl+O acts as OK. GetKeyState sets the high bit while a key is held, which the mask
        // 0x8000 picks out; below, a value of 0 or more means that Ctrl is up.
        if (key == 'O' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            OnOK();
            return TRUE;
        }
        const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
        CWnd* focus = CWnd::GetFocus();
        // Detects a Tab press that would wrap around: the stop after the focused control is the
        // dialog's first one. That press and the arrow keys go to the selected page, which decides
        // what happens; other keys take the normal dialog route.
        const bool lastStop = key == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && focus != nullptr && IsChild(focus) &&
                              GetNextDlgTabItem(focus, FALSE) == GetNextDlgTabItem(nullptr, FALSE);
        if (page != nullptr && (arrow || lastStop))
            return page->PreTranslateMessage(msg);
    }
    return CDialog::PreTranslateMessage(msg);
}

void CProPageContainerDialog::FocusFirstTabStop()
{
    if (CWnd* first = GetNextDlgTabItem(nullptr, FALSE))
        first->SetFocus();
}

unsigned long CProPageContainerDialog::CopySections() const
{
    // Before the tabs exist, or with none selected, the index is -1 and the result is 0, so
    // callers need no check of their own.
    const int tab = m_tabs ? m_tabs->GetCurSel() : -1;
    return m_copyAllowed && tab >= 0 ? m_catalogue->CopySectionsOfTab(tab) : 0;
}

bool CProPageContainerDialog::OnCameraTab() const { return CopySections() != 0; }

// Goes from the channel's recorder GUID to the unit, to its channel node, and then collects the
// possible copy targets below that node. A missing or hidden link on the way gives false. The
// lambda turns a GUID found in the tree into its channel object. The answer is worked out anew on
// each call, so it follows changes in the tree.
bool CProPageContainerDialog::HasChannelOfSameModel()
{
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(m_element.get());
    if (channel == nullptr || channel->is_sub_channel || !channel->visible)
        return false;
    wq::CVantorUnit* unit = Controller()->GetVantorUnit(channel->recorder_guid);
    const wq::CEleWrapper* node = unit != nullptr ? wq::TarselBackground::ChannelNode(*unit) : nullptr;
    if (node == nullptr || !node->IsVisible())
        return false;
    wq::TarselBackground* controller = Controller();
    return !pelion::CopyTargetTree::Collect(node, *channel, [controller](GUID element) -> wq::CElementBase* {
                return controller->GetEleChannel(element);
            }).empty();
}

void CProPageContainerDialog::ShowCameraButtons()
{
    const bool camera = OnCameraTab();
    // The test on `camera` comes first and spares the walk through the recorder's tree on other
    // tabs; this runs on every tick of the button timer.
    GetDlgItem(IDC_COPY_TO)->ShowWindow(camera && HasChannelOfSameModel() ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DEFAULT_SETTING)->ShowWindow(camera ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_BUTTON_SEPARATOR)->ShowWindow(camera ? SW_SHOW : SW_HIDE);
}

void CProPageContainerDialog::UpdateButtons()
{
    // Pages do not report edits to the dialog; their state is asked for here, so a button can lag
    // behind an edit by one timer tick.
    const bool modified = m_catalogue->IsAnyPageModified();
    CWnd* apply = GetDlgItem(IDC_APPLY);
    // Apply turns itself off once it stored the pages: when it has the focus, the focus goes to
    // OK first, so that the keys (Escape, Enter) keep reaching the dialog.
    if (!modified && apply->IsWindowEnabled() && ::GetFocus() == apply->GetSafeHwnd())
        if (CWnd* ok = GetDlgItem(IDOK); ok != nullptr && ok->IsWindowEnabled())
            GotoDlgCtrl(ok);
    apply->EnableWindow(modified ? TRUE : FALSE);
    GetDlgItem(IDC_COPY_TO)->EnableWindow(modified ? FALSE : TRUE);
    ShowCameraButtons();
    ShowChangedMeanwhile(*this, !m_catalogue->PagesChangedMeanwhile().empty());
}

void CProPageContainerDialog::OnReloadChanged()
{
    m_catalogue->ReloadPagesChangedMeanwhile();
    // Refreshes the buttons at once instead of leaving them stale until the next tick.
    UpdateButtons();
}

void CProPageContainerDialog::OnTimer(UINT_PTR id)
{
    if (id == kButtonTimer)
        UpdateButtons();
    else if (id == kMonitorTimer)
        KeepOnMainScreen();
}

void CProPageContainerDialog::KeepOnMainScreen()
{
    CWnd* main = AfxGetMainWnd();
    // There is nothing to follow when the program has no main window, when that window is gone, or
    // when this dialog is itself the main window.
    if (main == nullptr || main == this || main->GetSafeHwnd() == nullptr)
        return;
    const HMONITOR home = MonitorFromWindow(main->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
    // On the main window's screen the dialog may sit anywhere; only a different monitor triggers a
    // move.
    if (home == nullptr || MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST) == home)
        return;
    MONITORINFO screen{};
    // GetMonitorInfoW fails unless the structure's size is filled in beforehand.
    screen.cbSize = sizeof screen;
    if (!GetMonitorInfoW(home, &screen))
        return;
    CRect now;
    GetWindowRect(&now);
    // First brings the dialog onto the target screen at its present size, using the corner of the
    // work area so that it clears the taskbar; the centring then sets the final position.
    MoveWindow(screen.rcWork.left, screen.rcWork.top, now.Width(), now.Height());
    CenterWindow(GetParent());
}

void CProPageContainerDialog::OnCopyTo()
{
    // Read again at the click, because the button's visibility only reflects the last refresh.
    const unsigned long sections = CopySections();
    if (sections == 0) {
        wq::_MessageBox::Show(this, Trans(u"@#Not Support!@@2-25-090219").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), 0);
        return;
    }
    // Copies go from what the recorder holds: changes not yet applied are not offered (the button
    // is disabled while there are any).
    pelion::TarselControlsKernel kernel(*Controller());
    pelion::SkinAutoApplyScope skins;
    // The dialog works on `kernel` by reference, so `kernel` is declared earlier and outlives it.
    CDlgCopySettingFrom dialog(kernel, sections, m_element, this);
    dialog.DoModal();
}

void CProPageContainerDialog::OnTabChanged(NMHDR*, LRESULT* result)
{
    // Updates the buttons that depend on the tab without waiting for the timer. Apply is left
    // alone, since changing tabs modifies no page.
    ShowCameraButtons();
    *result = 0;
}

void CProPageContainerDialog::OnDefaultSetting()
{
    auto* channel = dynamic_cast<wq::CEleChannel*>(m_element.get());
    if (channel == nullptr || !OnCameraTab())
        return;
    // Only a mask of exactly 0x8 counts as video. Zero was turned away above, so any other mask,
    // such as 0x104, takes the image branch.
    const bool video = CopySections() == kVideoSection;
    const CString question = Trans(video ? u"@#Would you like to change video setting to default value?@@2-25-090219"
                                         : u"@#Would you like to change image setting to default value?@@2-25-090219");
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                   nullptr) != IDYES)
        return;
    if (video) {
        // The defaults are written into the dialog's clone and passed to the controller straight
        // away; this path does not wait for Apply or OK.
        channel->CopyDefaultGroupValues(kVideoSection);
        // Resets two sub-channels at most: with one the loop runs once, with none it is skipped,
        // and a third would keep its values.
        for (int i = 0; i < 2 && i < channel->GetSubChannelCount(); ++i)
            channel->GetSubChannel(i)->CopyDefaultGroupValues(kVideoSection);
        Controller()->UpdateVantorLensetup(*channel, kVideoAndSubStreams);
    } else {
        channel->CopyDefaultGroupValues(kImageSection);
        Controller()->UpdateVantorLensetup(*channel, kImageSection);
    }
    // The pages were filled before the reset, so the element is loaded again to show the defaults.
    m_catalogue->ShowElement(m_element.get(), m_second.get(), m_related);
}

LRESULT CProPageContainerDialog::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    const auto* recorder = wq::NoticeObject<wq::CEleVantor>(lParam);
    // Closes the dialog only for a notice with value 2 about the recorder being edited, its
    // address compared without regard to case. EndDialog is called directly, so unsaved edits are
    // neither validated nor stored.
    if (wParam == 2 && recorder != nullptr && !m_recorderAddress.IsEmpty() &&
        recorder->address.CompareNoCase(m_recorderAddress) == 0)
        EndDialog(IDCANCEL);
    return 0;
}

LRESULT CProPageContainerDialog::OnElementUpdate(WPARAM, LPARAM lParam)
{
    const wq::CElementBase* updated = UpdatedElementOf(lParam, *Controller());
    if (!UpdatesShownElement(updated, m_element.get()))
        return 0;
    // The assignment may free the former clone, to which ShowElement gave the catalogue a plain
    // pointer. The catalogue must therefore be told of the new one right away, with nothing in
    // between that uses the pages.
    m_element = CloneOf(updated);
    m_catalogue->OnElementUpdated(m_element.get());
    return 0;
}

void CProPageContainerDialog::OnSize(UINT type, int cx, int cy)
{
    CWqdDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has made the children, hence the checks here and on
    // each button.
    if (m_scroll != nullptr && m_scroll->GetSafeHwnd() != nullptr) {
        // Leaves 11 pixels at the left, top and right and 40 at the bottom for the buttons. A
        // client area of 1188 by 975 gives a view of 1166 by 924, the same rectangle that
        // OnInitDialog starts with.
        m_scroll->MoveWindow(11, 11, cx - 22, cy - 51);
        CRect client;
        m_scroll->GetClientRect(&client);
        const CPoint scrolled = m_scroll->GetScrollPosition();
        if (m_tabs && m_tabs->GetSafeHwnd() != nullptr)
            m_tabs->MoveWindow(-scrolled.x, -scrolled.y, client.Width(), client.Height());
    }
    // Each number is the distance of a button's left edge from the right border. With a width of
    // 1188, Apply lands at x = 1104 and Cancel at 1014.
    const std::pair<int, int> buttons[] = {{IDC_APPLY, 84},          {IDCANCEL, 174},           {IDOK, 264},
                                           {IDC_BUTTON_SEPARATOR, 291}, {IDC_DEFAULT_SETTING, 439}, {IDC_COPY_TO, 589}};
    for (const auto& [id, fromRight] : buttons) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr)
            continue;
        button->SetWindowPos(nullptr, cx - fromRight, cy - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

BOOL CProPageContainerDialog::DestroyWindow()
{
    // Hosts stop while their windows still exist, which returns the camera stream to a
    // lower-ranked host such as the main window's.
    for (auto& host : m_hosts)
        host->Stop();
    const BOOL destroyed = CWqdDialog::DestroyWindow();
    // The view deletes itself along with its window, so the pointer is dangling by now; clearing
    // it keeps the test in OnSize valid.
    m_scroll = nullptr;
    return destroyed;
}
