/*
 * Signs the user in through the background controller and edits the list of recorders to connect
 * to. The rows live in m_model: the handlers change the model, and FillList draws the list from
 * it. StartSignIn validates, locks the inputs and starts a timer; the timer leads to
 * PerformSignIn, which gives the account and the rows to the controller. The controller's
 * registered messages then close the dialog, start the countdown again or return to the idle state
 * through Reset. The button, the timers and the handlers share m_signingIn to know whether an
 * attempt is running.
 */
#include "Pelion/app/windows/CDlgLogon.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/windows/CFindNvrProgressDialog.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/KeyPrompts.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "Pelion/common/dialogs/CDlgAddNvrDns.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

#include <cstdlib>
#include <ctime>

using wq::ele::Tr;

using wq::wm_BK_MSG_LOGON;
using wq::wm_BK_MSG_LOGON_AUTH_FAIL;
using wq::wm_BK_MSG_LOGON_OTHER_FAIL;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

using namespace pelion::res;

namespace {

constexpr UINT kLvisSelected = 0x0002;
/** The hints of the empty edits: grey, and in the error colour when an entry was refused. */
constexpr COLORREF kHintColour = 0xA0A0A0;
// A COLORREF holds blue, green and red from the high byte down, so this is red 255 with green and
// blue 85: a light red.
constexpr COLORREF kErrorHintColour = 0x5555FF;
constexpr UINT kLvisFocused = 0x0001;
constexpr UINT kLvniSelected = 0x0002;

// No controller, no configuration and a missing key all give an empty string.
CString Setting(const wq::TarselBackground* kernel, const WCHAR* key)
{
    CString value;
    if (kernel != nullptr && kernel->GetPelionConfig() != nullptr)
        kernel->GetPelionConfig()->general.Lookup(key, value);
    return value;
}

} // namespace

// IDCANCEL, which Escape also sends, goes to OnClose and not straight to OnCancel, so it meets the
// same prompt as the window's close button.
BEGIN_MESSAGE_MAP(CDlgLogon, CDialog)
    ON_BN_CLICKED(IDOK, &CDlgLogon::OnLogon)
    ON_COMMAND(IDCANCEL, &CDlgLogon::OnClose)
    ON_BN_CLICKED(IDC_LOGON_ALL, &CDlgLogon::OnAll)
    ON_BN_CLICKED(IDC_LOGON_FIND, &CDlgLogon::OnFind)
    ON_BN_CLICKED(IDC_LOGON_ADD, &CDlgLogon::OnAdd)
    ON_BN_CLICKED(IDC_LOGON_REMOVE, &CDlgLogon::OnRemove)
    ON_BN_CLICKED(IDC_LOGON_UP, &CDlgLogon::OnUp)
    ON_BN_CLICKED(IDC_LOGON_DOWN, &CDlgLogon::OnDown)
    ON_EN_KILLFOCUS(IDC_LOGON_TIMEOUT, &CDlgLogon::OnTimeoutKillFocus)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LOGON_LIST, &CDlgLogon::OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_LOGON_LIST, &CDlgLogon::OnListDoubleClick)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_LOGON, &CDlgLogon::OnKernelLogon)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgLogon::OnKernelConnection)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_LOGON_AUTH_FAIL, &CDlgLogon::OnKernelAuthFail)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_LOGON_OTHER_FAIL, &CDlgLogon::OnKernelOtherFail)
END_MESSAGE_MAP()

CDlgLogon::CDlgLogon(LPCTSTR userName, LPCTSTR password, CWnd* parent)
    : CDialog(IDD_LOGON, parent), m_userName(userName != nullptr ? userName : u""),
      m_password(password != nullptr ? password : u""), m_clock([] { return static_cast<int64_t>(std::time(nullptr)); })
{
}

CDlgLogon::~CDlgLogon() = default;

INT_PTR CDlgLogon::DoModal()
{
    pelion::AppResources resources;
    return CDialog::DoModal();
}

void CDlgLogon::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LOGON_USER, m_userEdit);
    DDX_Control(dx, IDC_LOGON_PASSWORD, m_passwordEdit);
    DDX_Control(dx, IDC_LOGON_LIST, m_list);
    DDX_Control(dx, IDC_LOGON_TIMEOUT, m_timeoutEdit);
    DDX_Control(dx, IDC_LOGON_SPIN, m_spin);
    DDX_Check(dx, IDC_LOGON_AUTO, m_autoSignIn);
}

bool CDlgLogon::IsMarden() const
{
    // Without a controller the answer is false: EnableInputs then leaves the list's controls
    // alone, and Validate does not ask for a ticked row.
    return m_pBackground != nullptr && m_pBackground->IsMarden();
}

BOOL CDlgLogon::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_timeoutEdit.SetLimitText(2);
    m_timeoutEdit.SetWindowText(u"10");
    m_spin.SetBuddy(&m_timeoutEdit);
    m_spin.SetRange32(pelion::LogonModel::kMinDiscoverySeconds, pelion::LogonModel::kMaxDiscoverySeconds);
    m_spin.SetPos32(10);
    m_userEdit.SetLimitText(20);
    m_userEdit.SetWindowText(m_userName);
    m_userEdit.setBkgndText(Tr(u"@#Please input your account here@@1-36-091005"), kHintColour);
    m_passwordEdit.SetWindowText(m_password);
    m_passwordEdit.setBkgndText(Tr(u"@#Please input your password here@@1-36-091005"), kHintColour);

    // Registered before a sign-in can start below, so that no answer is missed; OnDestroy takes
    // back the same four messages.
    if (m_pBackground != nullptr) {
        for (UINT message : {wm_BK_MSG_LOGON, wm_BK_MSG_Vantor_CONNECTION_INFO, wm_BK_MSG_LOGON_AUTH_FAIL,
                             wm_BK_MSG_LOGON_OTHER_FAIL})
            m_pBackground->RegMessage(m_hWnd, message);
        // The controller's units become the first rows. Their product is left empty, so a double
        // click can edit their address.
        for (int i = 0; i < m_pBackground->GetVantorUnitCount(); ++i)
            if (const wq::CVantorUnit* unit = m_pBackground->GetVantorUnit(i))
                m_model.AddRow(unit->m_address, u"", unit->m_connect, unit->m_heartbeatTimeout);
    }
    m_list.SetExtendedStyle(0x25);
    m_list.InsertColumn(0, Tr(u"@#IP / Domain Name@@1-36-091008"), LVCFMT_LEFT, 130);
    m_list.InsertColumn(1, Tr(u"@#Product@@1-36-091119"), LVCFMT_LEFT, 200);
    FillList(m_model.rows.empty() ? -1 : 0);
    if (m_pBackground != nullptr && m_pBackground->GetProductName() == u"Orvalis")
        HideRecorderList();
    else
        CreateListButtons();

    // The focus goes to the first entry still missing. With both given, the sign-in starts by
    // itself after the countdown, which leaves the operator time to cancel.
    if (m_userName.IsEmpty())
        m_userEdit.SetFocus();
    else if (m_password.IsEmpty())
        m_passwordEdit.SetFocus();
    else {
        m_autoSignIn = TRUE;
        // Carries m_autoSignIn to its check box; setting the member alone would not tick it.
        UpdateData(FALSE);
        GetDlgItem(IDOK)->SetFocus();
        StartSignIn(false);
    }
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
}

void CDlgLogon::CreateListButtons()
{
    // Picture buttons in client pixels beside the list, each with its file pictures: "_o" under
    // the mouse, the plain one, "_c" pressed, and the plain one again when disabled.
    struct Spec {
        int id;
        const char16_t* file;
    };
    constexpr Spec kButtons[] = {{IDC_LOGON_FIND, u"login_find"}, {IDC_LOGON_ADD, u"login_add"},
                                 {IDC_LOGON_REMOVE, u"login_remove"}, {IDC_LOGON_UP, u"login_up"},
                                 {IDC_LOGON_DOWN, u"login_down"}};
    // Made after the template's controls, they would come last when Tab walks the dialog: each
    // goes right after the list (or the button before it), where it stands beside the list.
    const CString folder = wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/icons/";
    CWnd* before = &m_list;
    for (size_t i = 0; i < m_listButtons.size(); ++i) {
        // The tops are 160, 187, 214, 241 and 268: with a height of 22, a gap of 5 pixels stays
        // between the buttons. The loop counts m_listButtons but reads kButtons, so the array must
        // not grow beyond the table.
        const int top = 160 + 27 * int(i);
        auto button = std::make_unique<CButtonST>();
        // A button that cannot be made leaves its slot empty, and the next one is placed after the
        // last that was made.
        if (!button->Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(369, top, 394, top + 22), this,
                            UINT(kButtons[i].id)))
            continue;
        const CString base = folder + kButtons[i].file;
        button->SetBitmaps(base + u"_o.bmp", base + u".bmp", base + u"_c.bmp", base + u".bmp");
        // Only the order among the controls changes; the flags make the zero position and size
        // count for nothing.
        button->SetWindowPos(before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        before = button.get();
        // Moving the unique_ptr does not move the button itself, so `before` stays valid for the
        // next round.
        m_listButtons[i] = std::move(button);
    }
}

void CDlgLogon::HideRecorderList()
{
    // The single-recorder edition signs in to the recorders the controller has configured: the
    // list and its buttons go, and the dialog becomes shorter.
    for (int id : {IDC_LOGON_RECORDERS, IDC_LOGON_LIST, IDC_LOGON_FIND, IDC_LOGON_ADD, IDC_LOGON_REMOVE, IDC_LOGON_UP,
                   IDC_LOGON_DOWN, IDC_LOGON_ALL, IDC_LOGON_TIMEOUT, IDC_LOGON_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    constexpr int kShorter = 250;
    if (CWnd* button = GetDlgItem(IDOK)) {
        CRect r;
        button->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates while MoveWindow on a child takes the
        // parent's client coordinates. A button at client top 400 goes to 150. The dialog's own
        // rectangle below stays in screen coordinates.
        ScreenToClient(&r);
        r.OffsetRect(0, -kShorter);
        button->MoveWindow(&r);
    }
    CRect window;
    GetWindowRect(&window);
    window.bottom -= kShorter;
    MoveWindow(&window);
}

// Gives out the account that StartSignIn last took from the edits, or the one passed to the
// constructor. When automatic sign-in is off both strings are emptied, so the caller is not left
// with older values.
bool CDlgLogon::GetAutoSignInAccount(CString& userName, CString& password) const
{
    if (!m_autoSignIn) {
        userName.Empty();
        password.Empty();
        return false;
    }
    userName = m_userName;
    password = m_password;
    return true;
}

CString CDlgLogon::ErrorText() const
{
    return m_error;
}

// Both lines are set together: a caller that changes one passes the current m_status or m_error
// for the other.
void CDlgLogon::SetLines(const CString& status, const CString& error)
{
    if (m_status.CompareNoCase(status.GetString()) != 0 || GetDlgItem(IDC_LOGON_STATUS) != nullptr)
        SetDlgItemText(IDC_LOGON_STATUS, status);
    m_status = status;
    m_error = error;
    SetDlgItemText(IDC_LOGON_ERROR, error);
}

void CDlgLogon::FillList(int select)
{
    // the rows' boxes are set from the model here: their changes are not the operator's
    m_filling = true;
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_model.rows.size(); ++i) {
        const auto& row = m_model.rows[i];
        const int at = m_list.InsertItem(static_cast<int>(i), row.address);
        m_list.SetItemText(at, 1, row.product);
        m_list.SetCheck(at, row.checked ? TRUE : FALSE);
    }
    m_filling = false;
    // A `select` of -1 or past the end selects nothing, so callers can pass a row on without
    // checking it.
    if (select >= 0 && select < m_list.GetItemCount())
        m_list.SetItemState(select, kLvisSelected | kLvisFocused, kLvisSelected | kLvisFocused);
    // The box needs at least one row and no running sign-in. Reset enables all inputs first and
    // calls FillList last, so this line has the final word when the list is empty.
    if (CWnd* autoBox = GetDlgItem(IDC_LOGON_AUTO))
        autoBox->EnableWindow(!m_model.rows.empty() && !m_signingIn);
    ShowAllState();
}

void CDlgLogon::OnListItemChanged(NMHDR* header, LRESULT* result)
{
    // A row's check box is its recorder's enabled flag: the operator's tick goes to the model at
    // once, so that every later step (moving, discovery, signing in) keeps it.
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Selecting a row or moving the focus also sends this notification, but leaves the state image
    // bits equal; the exclusive or is then zero under the mask and nothing is written.
    if (m_filling || change->iItem < 0 || static_cast<size_t>(change->iItem) >= m_model.rows.size()
        || ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0)
        return;
    // The list keeps the tick as a state image: 1 is the empty box, 2 the ticked one. A tick
    // therefore arrives as 0x2000 under the mask, and an untick as 0x1000.
    m_model.rows[static_cast<size_t>(change->iItem)].checked = (change->uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    ShowAllState();
}

void CDlgLogon::ShowAllState()
{
    // "All" tells whether every row is ticked, whichever way the rows came to be.
    if (GetDlgItem(IDC_LOGON_ALL) != nullptr)
        CheckDlgButton(IDC_LOGON_ALL, m_model.AllChecked() ? BST_CHECKED : BST_UNCHECKED);
}

// The search starts before the first row; -1 comes back when no row is selected.
int CDlgLogon::SelectedRow() const
{
    return m_list.GetNextItem(-1, kLvniSelected);
}

// The sign-in button is not among these controls, because it serves as the cancel button while the
// rest is locked.
void CDlgLogon::EnableInputs(bool enable)
{
    m_userEdit.EnableWindow(enable);
    m_passwordEdit.EnableWindow(enable);
    if (CWnd* autoBox = GetDlgItem(IDC_LOGON_AUTO))
        autoBox->EnableWindow(enable);
    if (IsMarden())
        for (int id : {IDC_LOGON_LIST, IDC_LOGON_FIND, IDC_LOGON_ADD, IDC_LOGON_REMOVE, IDC_LOGON_UP, IDC_LOGON_DOWN,
                       IDC_LOGON_ALL, IDC_LOGON_TIMEOUT, IDC_LOGON_SPIN})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(enable);
}

// The hint shows only in an empty edit, so a refused entry is cleared to make room for it. `empty`
// is false when the edit holds nothing anyway.
void CDlgLogon::RefuseEdit(CWqdEdit& edit, const WCHAR* hint, bool empty)
{
    if (empty)
        edit.SetWindowText(u"");
    edit.setBkgndText(Tr(hint), kErrorHintColour);
    edit.expressAsErrorEdit(true);
    edit.SetFocus();
}

// Checks the user name, the password and then the rows, and stops at the first refusal, so one
// message shows at a time. An edit that passes loses its error look before the next one is
// checked.
bool CDlgLogon::Validate()
{
    CString user, password;
    m_userEdit.GetWindowText(user);
    m_passwordEdit.GetWindowText(password);
    if (user.IsEmpty()) {
        RefuseEdit(m_userEdit, u"@#User Name cannot be empty@@1-36-091028", false);
        return false;
    }
    if (!wq::TarselUtility::IsLegalAccountString(user)) {
        RefuseEdit(m_userEdit, u"@#Invalid User Name@@1-36-091028", true);
        return false;
    }
    m_userEdit.expressAsErrorEdit(false);
    if (!wq::TarselUtility::IsLegalAccountPWDString(password)) {
        RefuseEdit(m_passwordEdit, u"@#Please input password@@1-36-091028", true);
        return false;
    }
    m_passwordEdit.expressAsErrorEdit(false);
    if (m_model.rows.empty()) {
        SetLines(m_status, Tr(u"@#No NVR@@1-36-090219"));
        return false;
    }
    if (IsMarden() && !m_model.AnyChecked()) {
        SetLines(m_status, Tr(u"@#No selected NVR@@1-36-090219"));
        return false;
    }
    return true;
}

void CDlgLogon::StartSignIn(bool immediate)
{
    if (!Validate())
        return;
    // The keys typed into an edit that goes grey would go nowhere: they go to the button, the
    // one control left to use, which stops the sign-in.
    const HWND focus = ::GetFocus();
    // Looked up before the edits are disabled, since disabling may take the focus away. The button
    // gets the focus only if it was in this dialog, so a countdown does not pull the keys out of
    // another window.
    const bool keysHere = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    EnableInputs(false);
    if (CWnd* button = GetDlgItem(IDOK); button != nullptr && keysHere &&
                                         (::GetFocus() == nullptr || !::IsWindowEnabled(::GetFocus())))
        GotoDlgCtrl(button);
    SetDlgItemText(IDOK, Tr(u"@#Cancel@@1-36-090219"));
    // From here on a press of the button means cancel (OnLogon), and the timers are allowed to act
    // (OnTimer).
    m_signingIn = true;
    // PerformSignIn works from these members, so what is sent is the entry that was just
    // validated, even after a countdown.
    m_userEdit.GetWindowText(m_userName);
    m_passwordEdit.GetWindowText(m_password);
    m_countdown.Empty();
    SetLines(u"", u"");
    if (immediate) {
        // The short timer lets this handler return first; the sign-in then runs from the message
        // loop, on the same path as the end of the countdown.
        SetTimer(kImmediateTimer, 10);
    } else {
        m_countdownStart = m_clock();
        SetTimer(kCountdownTimer, 1000);
    }
}

// The controller's recorders are dropped and added again from the model, so removals, new order
// and ticks all reach it in one pass. PerformSignIn and OnCancel both use it.
void CDlgLogon::RebuildControllerList()
{
    if (m_pBackground == nullptr)
        return;
    m_pBackground->DeleteAllNvr();
    m_model.ForEachRecorder([&](const CString& address, int, bool enabled, int treeIndex, int heartbeat) {
        m_pBackground->AddNvr(address, static_cast<unsigned long>(m_brokerPort), enabled, treeIndex, heartbeat);
    });
}

void CDlgLogon::PerformSignIn()
{
    // Windows timers repeat until killed; without this the 10 ms timer would start the sign-in
    // over and over.
    KillTimer(kImmediateTimer);
    KillTimer(kCountdownTimer);
    if (m_userName.IsEmpty() || m_password.IsEmpty() || m_pBackground == nullptr)
        return;
    // The account and the recorders are set before the units are started, so that the start finds
    // the current ones.
    m_pBackground->SetLogonUser(m_userName, m_password);
    RebuildControllerList();
    m_status.Empty();
    SetDlgItemText(IDC_LOGON_STATUS, u"");
    wq::CAppLoggerHelper::GetInstance()->WriteMessage(4, u"BK->StartAllVantorUnit()");
    m_pBackground->StartAllVantorUnit();
}

// Returns to the idle state but leaves the status and error lines alone: the failure handlers
// write their text first and it stays readable, while OnLogon clears both lines itself.
void CDlgLogon::Reset()
{
    KillTimer(kImmediateTimer);
    KillTimer(kCountdownTimer);
    m_signingIn = false;
    EnableInputs(true);
    SetDlgItemText(IDOK, Tr(u"@#Sign in@@1-36-091028"));
    FillList(SelectedRow());
}

void CDlgLogon::OnLogon()
{
    // The same button starts and cancels, and m_signingIn decides which.
    if (m_signingIn) {
        Reset();
        m_countdown.Empty();
        SetLines(u"", u"");
        return;
    }
    StartSignIn(true);
}

void CDlgLogon::OnTimer(UINT_PTR id)
{
    // A tick that was already queued when the sign-in was cancelled starts nothing.
    if ((id == kImmediateTimer || id == kCountdownTimer) && !m_signingIn) {
        KillTimer(id);
        return;
    }
    if (id == kImmediateTimer) {
        PerformSignIn();
        return;
    }
    if (id != kCountdownTimer)
        return;
    // The remaining time comes from the clock and not from counting ticks: WM_TIMER messages are
    // merged while the thread is busy, and a count of them would run slow.
    const int left = pelion::LogonModel::CountdownRemaining(m_clock() - m_countdownStart);
    if (left <= 0) {
        m_countdown.Empty();
        SetLines(m_countdown, m_error);
        PerformSignIn();
        return;
    }
    CString text;
    // The translated text is used as the format, so each translation has to keep exactly one %d.
    text.Format(Tr(u"@#Automatically login in %d seconds@@1-36-091029").GetString(), left);
    m_countdown = text;
    SetLines(m_countdown, m_error);
}

LRESULT CDlgLogon::OnKernelLogon(WPARAM wParam, LPARAM)
{
    // 1 means signed in and ends the dialog with IDOK. For other values the dialog stays open and
    // its button is made usable.
    if (wParam == 1) {
        KillTimer(kCountdownTimer);
        m_signingIn = false;
        EndDialog(IDOK);
    } else if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(TRUE);
    }
    return 0;
}

LRESULT CDlgLogon::OnKernelConnection(WPARAM wParam, LPARAM)
{
    // 1 reports a connection, so no retry is needed and the countdown stops; the dialog itself
    // waits for OnKernelLogon.
    if (wParam == 1) {
        KillTimer(kCountdownTimer);
        return 0;
    }
    SetLines(Tr(u"@#Sign in failed@@1-36-091028"), m_error);
    // Try again after the countdown, as long as no error is shown and the operator goes on.
    if (m_error.IsEmpty() && m_signingIn) {
        // Setting a timer with an id already in use replaces it, so several failing recorders
        // share one countdown that starts again with each report.
        m_countdownStart = m_clock();
        SetTimer(kCountdownTimer, 1000);
    }
    return 0;
}

LRESULT CDlgLogon::OnKernelAuthFail(WPARAM, LPARAM)
{
    // The text is set before Reset, which keeps it. Since Reset clears m_signingIn, a connection
    // failure that comes later does not start the countdown again.
    SetLines(m_status, Tr(u"@#authorization failed@@1-36-090803"));
    Reset();
    return 0;
}

LRESULT CDlgLogon::OnKernelOtherFail(WPARAM, LPARAM)
{
    SetLines(m_status, Tr(u"@#internal server error@@1-36-090803"));
    Reset();
    return 0;
}

LRESULT CDlgLogon::OnProbeAnswer(WPARAM, LPARAM)
{
    return 0;
}

void CDlgLogon::OnAll()
{
    const bool on = IsDlgButtonChecked(IDC_LOGON_ALL) != 0;
    // The ticks are written to the model first; FillList then shows them and keeps the selected
    // row.
    for (auto& row : m_model.rows)
        row.checked = on;
    FillList(SelectedRow());
}

void CDlgLogon::OnFind()
{
    CString text;
    m_timeoutEdit.GetWindowText(text);
    // The limited value goes back into the edit, so the operator sees the time the search really
    // uses.
    text = pelion::LogonModel::ClampDiscoveryTimeout(text);
    m_timeoutEdit.SetWindowText(text);
    CFindNvrProgressDialog dialog(m_model, std::atoi(text.ToUtf8().c_str()), this);
    dialog.DoModal();
    // The search dialog is given the model, so the list is drawn again whatever way the search
    // ended.
    FillList(SelectedRow());
}

void CDlgLogon::OnAdd()
{
    CDlgAddNvrDns add(this);
    for (const auto& row : m_model.rows)
        add.m_knownAddresses.push_back(row.address);
    if (add.DoModal() != IDOK)
        return;
    m_model.AddRow(add.m_address, u"", true, pelion::LogonModel::kDefaultHeartbeatSeconds);
    // The new row is the last: with four rows after the adding, row 3 is selected.
    FillList(static_cast<int>(m_model.rows.size()) - 1);
}

void CDlgLogon::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    // An address typed by hand is corrected in the add dialog; a recorder that discovery found
    // (its product known) keeps the address it answered from.
    *result = 0;
    const int row = SelectedRow();
    // Three cases end here: no row selected, a row the model does not have, and a row whose
    // product is known.
    if (row < 0 || static_cast<size_t>(row) >= m_model.rows.size() || !m_model.rows[size_t(row)].product.IsEmpty())
        return;
    CDlgAddNvrDns edit(this);
    edit.m_address = m_model.rows[size_t(row)].address;
    for (size_t i = 0; i < m_model.rows.size(); ++i)
        if (i != size_t(row))
            edit.m_knownAddresses.push_back(m_model.rows[i].address);
    if (edit.DoModal() != IDOK)
        return;
    // The heartbeat record keeps the old address: the corrected row signs in with the default.
    m_model.rows[size_t(row)].address = edit.m_address;
    FillList(row);
}

void CDlgLogon::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CString question;
    question.Format(Tr(u"@#Remove NVR(%s)?@@1-36-090219").GetString(), m_model.rows[static_cast<size_t>(row)].address.GetString());
    if (wq::_MessageBox::Show(this, question, wq::CAppTitle::GetTitle(), 36) != IDYES)
        return;
    // RemoveRow changes the model and returns the row to select next, which FillList takes after
    // the redraw.
    FillList(m_model.RemoveRow(row));
}

void CDlgLogon::MoveSelected(int delta)
{
    // A negative result means that nothing moved, as when no row is selected; the list then stays
    // as it is. Otherwise the selection follows the row to its new place, so repeated presses keep
    // moving the same recorder.
    const int moved = m_model.MoveRow(SelectedRow(), delta);
    if (moved >= 0)
        FillList(moved);
}

void CDlgLogon::OnUp()
{
    MoveSelected(-1);
}

void CDlgLogon::OnDown()
{
    MoveSelected(+1);
}

void CDlgLogon::OnTimeoutKillFocus()
{
    CString text;
    m_timeoutEdit.GetWindowText(text);
    const CString kept = pelion::LogonModel::ClampDiscoveryTimeout(text);
    // An entry within the limits is not written again, which leaves the edit undisturbed.
    if (kept != text)
        m_timeoutEdit.SetWindowText(kept);
}

void CDlgLogon::OnCancel()
{
    // Posted and not sent, so the owner handles it from the message queue after this method has
    // returned.
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->PostMessage(pelion::WM_PELION_CLOSE_APP);
    // Changes to the rows reach the controller even when nobody signs in; the units are not
    // started here.
    RebuildControllerList();
    EndDialog(IDCANCEL);
}

void CDlgLogon::OnClose()
{
    // Without a controller there are no settings to read, so the dialog closes without a prompt.
    if (m_pBackground == nullptr) {
        OnCancel();
        return;
    }
    // The stored key counts only when check_close is "true" in any letter case; otherwise it is
    // taken as empty.
    const CString key = Setting(m_pBackground, u"check_close").CompareNoCase(u"true") == 0
                            ? Setting(m_pBackground, u"close_key")
                            : CString();
    const auto closeKey = pelion::CloseKey::FromStored(key.ToUtf8());
    // The prompt gets a null pointer when no usable key is stored. If it answers false, the dialog
    // stays open and nothing has changed.
    if (!pelion::AskKeyPrompt(this, pelion::KeyPrompt::CloseLogon, closeKey ? &*closeKey : nullptr))
        return;
    OnCancel();
}

void CDlgLogon::OnDestroy()
{
    // Done while m_hWnd is still valid, because the controller finds the registrations by that
    // handle. Afterwards it no longer sends these messages to a window that is gone.
    if (m_pBackground != nullptr)
        for (UINT message : {wm_BK_MSG_LOGON, wm_BK_MSG_Vantor_CONNECTION_INFO, wm_BK_MSG_LOGON_AUTH_FAIL,
                             wm_BK_MSG_LOGON_OTHER_FAIL})
            m_pBackground->RemoveReg(m_hWnd, message);
    CDialog::OnDestroy();
}
