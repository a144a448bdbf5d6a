/*
 * Edits a clone of the group through two models, m_members and m_tables: a click changes a model,
 * and the list controls are then refilled from it. OnInitDialog attaches the controls, builds both
 * models and fills the lists. The rights lists report clicks on names and headings by registered
 * messages that carry the list's window, from which TableOfList finds the table, while a clicked
 * box is taken to belong to the tab shown. OnOK checks the texts, writes texts and rights into the
 * clone, sends the requests and closes.
 */
#include "Pelion/settings/dialogs/CDlgAccountGroup.h"

#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/controls/CSortListCtrl.h"
#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace grp = pelion::settings::group;

namespace {

// The order is a rule: a position here is also the index into m_lists and m_tables and the
// position of the tab, from 0 for camera rights to 3 for the other rights.
constexpr int kGroupListIds[] = {IDC_GROUP_CAMERA_RIGHTS, IDC_GROUP_ALARM_RIGHTS, IDC_GROUP_CONFIG_RIGHTS,
                                 IDC_GROUP_OTHER_RIGHTS};
constexpr UINT kGroupErrorBox = 16; // MB_ICONERROR
constexpr int kGroupFirstColumnPixels = 140;

// The system gives one number for one text throughout the session, so these cannot collide with
// the fixed message numbers of the controls. The values are known at run time, hence the
// registered form in the message map.
const UINT kRightsRowClicked = RegisterWindowMessageW(u"WQ_GROUP_RIGHTS_ROW_CLICKED");
const UINT kRightsHeaderClicked = RegisterWindowMessageW(u"WQ_GROUP_RIGHTS_HEADER_CLICKED");

/** A rights list that also tells its parent of clicks on a row's name and on a heading, which
 *  the extended list keeps to itself. */
class CGroupRightsList : public CXListCtrl {
    DECLARE_MESSAGE_MAP()

public:
    afx_msg void OnRightsClick(NMHDR* header, LRESULT* result)
    {
        // The base class finishes with the click first, because the parent refills this very list
        // while it handles the message sent below.
        CXListCtrl::OnClick(header, result);
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
        // Column 0 holds the row's name, and a click beside the rows arrives with item -1. Clicks
        // on the boxes are in column 1 and up and reach the dialog by another message.
        if (click->iItem >= 0 && click->iSubItem == 0 && GetParent() != nullptr)
            GetParent()->SendMessage(kRightsRowClicked, static_cast<WPARAM>(click->iItem),
                                     reinterpret_cast<LPARAM>(m_hWnd));
    }
    afx_msg void OnRightsColumnClick(NMHDR* header, LRESULT* result)
    {
        *result = 0;
        const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
        // Heading 0 is reported like the others; OnRightsHeaderClicked drops it.
        if (GetParent() != nullptr)
            GetParent()->SendMessage(kRightsHeaderClicked, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(m_hWnd));
    }
};

BEGIN_MESSAGE_MAP(CGroupRightsList, CXListCtrl)
    ON_NOTIFY_REFLECT(NM_CLICK, &CGroupRightsList::OnRightsClick)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CGroupRightsList::OnRightsColumnClick)
END_MESSAGE_MAP()

} // namespace

BEGIN_MESSAGE_MAP(CDlgAccountGroup, CWqdDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_GROUP_TABS, &CDlgAccountGroup::OnTabChanged)
    ON_BN_CLICKED(IDC_GROUP_MOVE_IN, &CDlgAccountGroup::OnMoveIn)
    ON_BN_CLICKED(IDC_GROUP_MOVE_OUT, &CDlgAccountGroup::OnMoveOut)
    ON_LBN_DBLCLK(IDC_GROUP_MEMBERS, &CDlgAccountGroup::OnMembersDoubleClick)
    ON_NOTIFY(NM_DBLCLK, IDC_GROUP_ACCOUNTS, &CDlgAccountGroup::OnAccountsDoubleClick)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, &CDlgAccountGroup::OnBoxClicked)
    ON_REGISTERED_MESSAGE(kRightsRowClicked, &CDlgAccountGroup::OnRowClickedMessage)
    ON_REGISTERED_MESSAGE(kRightsHeaderClicked, &CDlgAccountGroup::OnHeaderClickedMessage)
END_MESSAGE_MAP()

CDlgAccountGroup::CDlgAccountGroup(wq::CEleAccountGroup* group, int mode, CWnd* parent, wq::TarselBackground* controller)
    : CWqdDialog(IDD_ACCOUNT_GROUP, parent),
      m_group(group != nullptr ? wq::CElementBase::CloneAs(*group) : std::make_unique<wq::CEleAccountGroup>(nullptr)),
      m_adding(mode != 2), m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance()),
      m_accounts(std::make_unique<CSortListCtrl>())
{
    // The objects are made here but have no window until OnInitDialog subclasses the template's
    // controls.
    for (auto& list : m_lists)
        list = std::make_unique<CGroupRightsList>();
}

// Defined here, where the types that the header only declares are complete: the unique_ptr members
// need that to delete their objects.
CDlgAccountGroup::~CDlgAccountGroup() = default;

INT_PTR CDlgAccountGroup::DoModal()
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgAccountGroup::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::Create(templateId, parent);
}

CString CDlgAccountGroup::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

BOOL CDlgAccountGroup::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    // The controls exist once the base class has built the dialog, and the wrapper objects need
    // them attached before the filling below can reach them.
    m_tabs.SubclassDlgItem(IDC_GROUP_TABS, this);
    m_memberList.SubclassDlgItem(IDC_GROUP_MEMBERS, this);
    m_accounts->SubclassDlgItem(IDC_GROUP_ACCOUNTS, this);
    for (size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i]->SubclassDlgItem(kGroupListIds[i], this);
        m_lists[i]->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    }
    if (CWnd* unused = GetDlgItem(IDC_GROUP_UNUSED_RIGHTS))
        unused->ShowWindow(SW_HIDE);
    const WCHAR* tabs[] = {u"@#Camera@@1-68-090326", u"@#Alarm@@1-68-090326", u"@#Configuration@@1-68-090326",
                           u"@#Other@@1-68-090326"};
    for (int i = 0; i < 4; ++i)
        m_tabs.InsertItem(i, Trans(tabs[i]).GetString());
    SetDlgItemText(IDC_GROUP_NAME, m_group->GetName().GetString());
    SetDlgItemText(IDC_GROUP_DESCRIPTION, m_group->description.GetString());

    wq::CVantorUnit* unit = m_group->GetVantorUnit();
    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    m_members = grp::BuildMemberLists(*m_group, container);
    // The account list has no columns yet, so this call fills the member box and stops there. The
    // call after InsertColumn fills both.
    FillMembers();
    CRect accountsArea;
    m_accounts->GetClientRect(&accountsArea);
    m_accounts->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The two columns share the client width by whole-number division: 401 pixels give two columns
    // of 200.
    m_accounts->InsertColumn(0, Trans(u"@#Account@@1-68-090401").GetString(), LVCFMT_CENTER, accountsArea.Width() / 2);
    m_accounts->InsertColumn(1, Trans(u"@#Group@@1-68-090401").GetString(), LVCFMT_CENTER, accountsArea.Width() / 2);
    FillMembers();

    CString recorderName;
    if (unit != nullptr) {
        const wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit);
        // The recorder's own name comes first; the unit's address stands in when no recorder is
        // found or its name is empty.
        recorderName = recorder != nullptr && !recorder->GetName().IsEmpty() ? recorder->GetName() : unit->m_address;
    }
    m_tables = grp::BuildRightsTables(*m_group, container, recorderName, m_adding);
    for (int table = 0; table < 4; ++table)
        FillRightsList(table);
    m_tabs.SetCurSel(0);
    // Selecting a tab from code raises no TCN_SELCHANGE, so the matching list has to be shown
    // explicitly.
    ShowRights(0);
    // The name of a built-in group cannot be edited, yet OnOK reads the disabled field too, so
    // that name passes through the same check and is stored again.
    const bool builtIn = m_group->id == grp::kAdministratorGroup || m_group->id == grp::kDefaultGroup;
    if (CWnd* name = GetDlgItem(IDC_GROUP_NAME))
        name->EnableWindow(builtIn ? FALSE : TRUE);
    return TRUE;
}

// Serves the first fill and the refresh after a click. The columns are made once, the rows are
// rebuilt when their number differs from the table's, and the boxes are set on each call. A change
// to the order or names of the rows with the same count would therefore not show.
void CDlgAccountGroup::FillRightsList(int table)
{
    CXListCtrl& list = *m_lists[size_t(table)];
    const grp::RightsTable& rights = m_tables[size_t(table)];
    if (list.GetColumns() == 0) {
        list.InsertColumn(0, Trans(table == grp::kCameraTable ? u"@#Camera Name@@1-Account Group Dialog-100430"
                                                              : u"@#System@@1-Account Group Dialog-100430")
                                 .GetString(),
                          LVCFMT_LEFT, kGroupFirstColumnPixels);
        CClientDC dc(this);
        for (size_t c = 0; c < rights.columns.size(); ++c) {
            // The 16 pixels are room around the text: a heading measured at 60 pixels gets a
            // column of 76.
            const int width = dc.GetTextExtent(rights.columns[c].heading).cx + 16;
            list.InsertColumn(static_cast<int>(c) + 1, rights.columns[c].heading.GetString(), LVCFMT_CENTER, width);
        }
    }
    if (list.GetItemCount() != static_cast<int>(rights.rows.size())) {
        list.DeleteAllItems();
        for (size_t r = 0; r < rights.rows.size(); ++r) {
            list.InsertItem(static_cast<int>(r), rights.rows[r].name.GetString());
            list.SetItemData(static_cast<int>(r), static_cast<DWORD_PTR>(rights.rows[r].channel));
        }
    }
    for (size_t r = 0; r < rights.rows.size(); ++r) {
        const grp::RightsRow& row = rights.rows[r];
        for (size_t c = 0; c < row.boxes.size(); ++c) {
            // A negative value means that the row has no box in this column, so the cell is left
            // alone. The value must not reach SetCheckbox as a state.
            if (row.boxes[c] < 0)
                continue;
            // The name takes list column 0, so box c sits in list column c + 1; the click handlers
            // subtract the 1 again.
            list.SetCheckbox(static_cast<int>(r), static_cast<int>(c) + 1, row.boxes[c]);
            list.SetEnabled(static_cast<int>(r), row.enabled[c] ? TRUE : FALSE, static_cast<int>(c) + 1);
        }
    }
    list.Invalidate();
}

// The four lists stay alive and just change visibility. m_currentTab has to follow the list shown,
// because OnBoxClicked has nothing else to tell it which table a box belongs to.
void CDlgAccountGroup::ShowRights(int table)
{
    m_currentTab = table;
    for (size_t i = 0; i < m_lists.size(); ++i)
        m_lists[i]->ShowWindow(static_cast<int>(i) == table ? SW_SHOW : SW_HIDE);
}

void CDlgAccountGroup::OnTabChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // GetCurSel gives -1 when no tab is selected; the camera list is shown then.
    ShowRights(std::max(0, m_tabs.GetCurSel()));
}

// Returns -1 for a window that is none of the lists, and the row and heading handlers ignore that
// table number.
int CDlgAccountGroup::TableOfList(HWND list) const
{
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i]->GetSafeHwnd() == list)
            return static_cast<int>(i);
    return -1;
}

LRESULT CDlgAccountGroup::OnBoxClicked(WPARAM row, LPARAM column)
{
    // The message names no list; the box clicked is in the list shown.
    OnRightsBoxClicked(m_currentTab, static_cast<int>(row), static_cast<int>(column));
    return 0;
}

// Takes the state of the clicked box from the list into the table. In the camera table
// CameraBoxChanged then gets its turn at the row, so the list is refilled from the table rather
// than trusted to match it. A click in list column 3 changes boxes[2].
void CDlgAccountGroup::OnRightsBoxClicked(int table, int row, int column)
{
    if (table < 0 || table > 3 || row < 0 || column < 1)
        return;
    grp::RightsTable& rights = m_tables[size_t(table)];
    if (rights.locked || row >= static_cast<int>(rights.rows.size()))
        return;
    grp::RightsRow& r = rights.rows[size_t(row)];
    // A cell without a box, or a column beyond the row's boxes, changes nothing.
    if (size_t(column - 1) >= r.boxes.size() || r.boxes[size_t(column - 1)] < 0)
        return;
    // Whatever the list answers other than 1 is stored as 0, so an existing box cannot take a
    // negative value and turn into a missing one.
    r.boxes[size_t(column - 1)] = m_lists[size_t(table)]->GetCheckbox(row, column) == 1 ? 1 : 0;
    if (table == grp::kCameraTable)
        grp::CameraBoxChanged(rights, row, column - 1);
    FillRightsList(table);
}

void CDlgAccountGroup::OnRightsRowClicked(int table, int row)
{
    if (table < 0 || table > 3)
        return;
    grp::ToggleRow(m_tables[size_t(table)], row);
    FillRightsList(table);
}

// Headings act in the camera table alone, and the name's heading is excluded. Clicking heading 2
// toggles the boxes with index 1.
void CDlgAccountGroup::OnRightsHeaderClicked(int table, int column)
{
    if (table != grp::kCameraTable || column < 1)
        return;
    grp::ToggleCameraColumn(m_tables[grp::kCameraTable], column - 1);
    FillRightsList(table);
}

BOOL CDlgAccountGroup::PreTranslateMessage(MSG* msg)
{
    CWnd* description = GetDlgItem(IDC_GROUP_DESCRIPTION);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && description != nullptr &&
        msg->hwnd == description->GetSafeHwnd()) {
        // Enter breaks the description's line; the dialog's default button is not pressed.
        static_cast<CEdit*>(description)->ReplaceSel(u"\r\n", TRUE);
        // TRUE marks the key as handled, so it is neither translated nor dispatched and adds no
        // second line break.
        return TRUE;
    }
    return CWqdDialog::PreTranslateMessage(msg);
}

// Rebuilds the member box and the account list from m_members; it runs again after each successful
// move, so selections in both are lost.
void CDlgAccountGroup::FillMembers()
{
    m_memberList.ResetContent();
    for (const grp::MemberEntry& member : m_members.members)
        m_memberList.AddString(member.name.GetString());
    if (m_accounts->GetSafeHwnd() == nullptr || m_accounts->GetColumns() < 2)
        return;
    // The rows go before the records: their item data are plain pointers into m_records, which
    // would dangle the other way round.
    m_accounts->DeleteAllItems();
    m_records.clear();
    for (size_t i = 0; i < m_members.accounts.size(); ++i) {
        const grp::AccountRecord& record = m_members.accounts[i];
        // The row returned is used from here on, since a sorting list may place the item elsewhere
        // than at i.
        const int row = m_accounts->InsertItem(static_cast<int>(i), record.name.GetString());
        m_accounts->SetItemText(row, 1, record.groupName.GetString());
        // The vector owns the records through pointers, so their addresses in the item data stay
        // valid while it grows.
        m_records.push_back(
            std::make_unique<CSortItemInfo>(row, record.name, record.groupName, record.accountId, record.groupId));
        m_accounts->SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
    }
}

void CDlgAccountGroup::OnMoveIn()
{
    // A row number need not match a position in m_members.accounts once the list is sorted, so the
    // account is found again by its id. Text(2) is that id, the third text given to the record in
    // FillMembers.
    const int row = m_accounts->GetCurSel();
    const auto* record = row >= 0 ? reinterpret_cast<const CSortItemInfo*>(m_accounts->GetItemData(row)) : nullptr;
    if (record == nullptr)
        return;
    for (size_t i = 0; i < m_members.accounts.size(); ++i)
        if (m_members.accounts[i].accountId == record->Text(2)) {
            // FillMembers destroys the record that the selected row pointed to, so nothing may use
            // it afterwards and the method returns at once.
            if (grp::MoveIn(m_members, static_cast<int>(i)))
                FillMembers();
            return;
        }
}

void CDlgAccountGroup::OnMoveOut()
{
    const int selected = m_memberList.GetCurSel();
    if (selected < 0)
        return;
    CString name;
    // The box stores nothing but names and may order them its own way, so the selected member is
    // looked up by name and not by position.
    m_memberList.GetText(selected, name);
    for (size_t i = 0; i < m_members.members.size(); ++i)
        if (m_members.members[i].name == name) {
            if (grp::MoveOut(m_members, static_cast<int>(i), wq::CElementContainer::Of(m_group->GetVantorUnit())))
                FillMembers();
            return;
        }
}

void CDlgAccountGroup::OnMembersDoubleClick() { OnMoveOut(); }

void CDlgAccountGroup::OnAccountsDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    OnMoveIn();
}

void CDlgAccountGroup::OnOK()
{
    CString name = Text(IDC_GROUP_NAME);
    CString description = Text(IDC_GROUP_DESCRIPTION);
    // Holds the id of the label beside the first field that fails, 0 while none has. The name is
    // judged before the description, and one message is shown at a time.
    int failed = 0;
    if (!wq::TarselUtility::IsLegalAccountString(name))
        failed = IDC_GROUP_NAME_LABEL;
    else if (!wq::TarselUtility::IsLegalString(description, true))
        failed = IDC_GROUP_DESCRIPTION_LABEL;
    if (failed != 0) {
        // The label's text names the field in the message without its colon: a label "Name:" is
        // quoted as "Name". The dialog then stays open with nothing stored.
        CString label = Text(failed);
        label.Remove(u':');
        CString message;
        message.Format(Trans(u"@#%s is illegal!@@2-68-090409").GetString(), label.GetString());
        wq::_MessageBox::Show(this, message.GetString(), wq::CAppTitle::GetTitle().GetString(), kGroupErrorBox);
        return;
    }
    // Past the checks the clone takes the input; the caller's group object is not written to.
    m_group->SetName(name);
    m_group->description = description;
    grp::StoreRights(m_tables, *m_group);
    std::vector<CString> newMembers = grp::NewMemberIds(m_members);
    wq::CVantorUnit* unit = m_group->GetVantorUnit();
    // With no controller or no unit nothing is sent, and the dialog still closes with IDOK.
    if (m_controller != nullptr && unit != nullptr) {
        // Every mode other than 2 counts as adding.
        if (m_adding) {
            m_controller->UpdateVantorAccountGroupCreateGroup(unit->m_vantorGuid, m_group.get(), newMembers);
        } else {
            // The accounts moved out go to the group their rows name; the other groups are sent
            // with the rows that name them.
            if (wq::CElementContainer* container = wq::CElementContainer::Of(unit))
                for (auto& [groupId, ids] : grp::AccountsByGroup(m_members))
                    if (wq::CEleAccountGroup* other = container->FindGroupById(groupId.GetString());
                        other != nullptr && groupId != m_group->id)
                        m_controller->UpdateVantorAccountGroupModifyGroup(other, ids);
            // The loop above skips the edited group, so it is sent once, here, after the other
            // groups and with its rights and new member list.
            m_controller->UpdateVantorAccountGroupModifyGroup(m_group.get(), newMembers);
        }
    }
    EndDialog(IDOK);
}

LRESULT CDlgAccountGroup::OnRowClickedMessage(WPARAM row, LPARAM list)
{
    // The sender is identified by its window and not by the current tab, so the click is applied
    // to the list that reported it.
    OnRightsRowClicked(TableOfList(reinterpret_cast<HWND>(list)), static_cast<int>(row));
    return 0;
}

LRESULT CDlgAccountGroup::OnHeaderClickedMessage(WPARAM column, LPARAM list)
{
    OnRightsHeaderClicked(TableOfList(reinterpret_cast<HWND>(list)), static_cast<int>(column));
    return 0;
}
