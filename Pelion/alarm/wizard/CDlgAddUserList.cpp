/*
 * Lets the user pick groups and user accounts of a recorder from one list into two text boxes,
 * each holding names separated by semicolons. The boxes are the selection: a double click on a row
 * toggles its name in the box of its kind, and names can also be typed there. Each row's item data
 * points to a record owned by m_records, which tells the row's name and kind, so rows and records
 * have to be removed together. Notices about removed users and groups take the name out of its box
 * and the list while the dialog is open. OnOK copies the boxes back into m_groups and m_users and
 * refuses unknown groups.
 */
#include "Pelion/alarm/wizard/CDlgAddUserList.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/controls/CItemInfo.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"

#include <sys/stat.h>

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using wq::wm_BK_MSG_GROUP_REMOVE;
using wq::wm_BK_MSG_USER_REMOVE;

namespace {

// Positions in m_images; they have to match the order in which OnInitDialog adds the pictures.
constexpr int kAccountImage = 0;
constexpr int kGroupImage = 1;

CString Joined(const std::vector<CString>& names)
{
    CString text;
    for (const CString& name : names) {
        if (name.IsEmpty())
            continue;
        // The separator goes only between names, so the result has none at either end.
        if (!text.IsEmpty())
            text += u";";
        text += name;
    }
    return text;
}

/** A picture of the tree-icon folder; null when the file is missing. */
HBITMAP LoadPicture(const WCHAR* file)
{
    const CString path = wq::TarselUtility::GetPelionTreeIconPath() + file;
    struct stat info {};
    // A missing file or a directory of that name ends here, before LoadImageW is tried. The caller
    // owns the bitmap that is returned.
    if (stat(path.ToUtf8().c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return nullptr;
    return static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 16, 16, LR_LOADFROMFILE));
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAddUserList, CWqdDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_PICKER_LIST, &CDlgAddUserList::OnDoubleClick)
    ON_EN_CHANGE(IDC_PICKER_GROUPS, &CDlgAddUserList::OnBoxChange)
    ON_EN_CHANGE(IDC_PICKER_USERS, &CDlgAddUserList::OnBoxChange)
    ON_EN_CHANGE(IDC_PICKER_SEARCH, &CDlgAddUserList::OnSearchChange)
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_USER_REMOVE, &CDlgAddUserList::OnUserRemove)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GROUP_REMOVE, &CDlgAddUserList::OnGroupRemove)
END_MESSAGE_MAP()

CDlgAddUserList::CDlgAddUserList(wq::CVantorUnit* unit, CString groups, CString users, CWnd* parent,
                                 wq::TarselBackground* controller)
    : CWqdDialog(IDD_ADD_USER_LIST, parent), m_unit(unit),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance()),
      m_groups(std::move(groups)), m_users(std::move(users))
{
}

CDlgAddUserList::~CDlgAddUserList() { FreeRecords(); }

INT_PTR CDlgAddUserList::DoModal()
{
    // Has to live until the modal loop ends, since the dialog template is loaded inside the call
    // below.
    WizardResources resources;
    return CWqdDialog::DoModal();
}

void CDlgAddUserList::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    // Binds m_list to the control during the base class's OnInitDialog; the list must not be used
    // before that.
    DDX_Control(dx, IDC_PICKER_LIST, m_list);
}

std::vector<CString> CDlgAddUserList::Names(const CString& text)
{
    std::vector<CString> names;
    int start = 0;
    // Tokenize sets start to -1 only when it finds no further name, so the last name is still
    // kept. For "a;b" start is 2 with "a", 4 with "b" and then -1. Empty parts are skipped, but
    // spaces are not trimmed: "a; b" gives "a" and " b".
    for (CString name = text.Tokenize(u";", start); start >= 0; name = text.Tokenize(u";", start))
        names.push_back(name);
    return names;
}

CString CDlgAddUserList::Toggled(CString text, const CString& name)
{
    std::vector<CString> names = Names(text);
    // A name that is present is taken out at its first occurrence, otherwise it is appended:
    // toggling "b" turns "a;b" into "a", and toggling "c" turns it into "a;b;c". The comparison is
    // case-sensitive.
    for (auto it = names.begin(); it != names.end(); ++it)
        if (*it == name) {
            names.erase(it);
            return Joined(names);
        }
    names.push_back(name);
    return Joined(names);
}

CString CDlgAddUserList::Without(CString text, const CString& name)
{
    std::vector<CString> names = Names(text);
    // Unlike Toggled, this removes every occurrence and never adds: "a;b;a" without "a" gives "b".
    std::erase(names, name);
    return Joined(names);
}

BOOL CDlgAddUserList::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, Trans(u"@#User/Group Account@@1-70-090413"), LVCFMT_CENTER, 130);
    m_list.InsertColumn(1, Trans(u"@#Mail Address/Group Description@@1-70-090413"), LVCFMT_LEFT, 300);
    // The rows show their kind's picture when both pictures are installed, and none otherwise.
    HBITMAP account = LoadPicture(u"account_user_16.bmp");
    HBITMAP group = LoadPicture(u"account_user_group_16.bmp");
    if (account != nullptr && group != nullptr) {
        m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
        // Account first, then group, as kAccountImage and kGroupImage expect. The image list
        // copies each picture, with magenta as the transparent colour, and the CBitmap deletes the
        // original at the end of each pass.
        for (HBITMAP picture : {account, group}) {
            CBitmap bitmap;
            bitmap.Attach(picture);
            m_images.Add(&bitmap, RGB(255, 0, 255));
        }
        m_list.SetImageList(&m_images, LVSIL_SMALL);
    } else {
        // With only one picture loaded no image list is set, so the one that did load is freed
        // here.
        for (HBITMAP picture : {account, group})
            if (picture != nullptr)
                DeleteObject(picture);
    }
    // Without a container for the unit the list stays empty. Groups are added first, so they stand
    // above the accounts.
    if (const wq::CElementContainer* container = wq::CElementContainer::Of(m_unit)) {
        std::vector<wq::CEleAccountGroup*> groups;
        container->GetAllGroup(groups);
        for (const wq::CEleAccountGroup* group : groups)
            AddRow(group->GetName(), group->description, kGroupKind, kGroupImage);
        std::vector<wq::AccountInfo> accounts;
        container->GetAllAccounts(accounts);
        for (const wq::AccountInfo& account : accounts)
            AddRow(account.accountName, account.email, kAccountKind, kAccountImage);
    }
    SetDlgItemText(IDC_PICKER_GROUPS, m_groups);
    SetDlgItemText(IDC_PICKER_USERS, m_users);
    // Sets the OK button for the initial texts, without depending on the boxes to report a text
    // set by code.
    OnBoxChange();
    if (m_controller != nullptr) {
        // One flag stands for both registrations: it is true when either succeeded, and OnDestroy
        // then removes both.
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_USER_REMOVE);
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_GROUP_REMOVE) || m_registered;
    }
    return TRUE;
}

void CDlgAddUserList::AddRow(const CString& name, const CString& second, const WCHAR* kind, int image)
{
    // The list reports where the row really went, or a negative number on failure; the steps below
    // use that index, not the one asked for.
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    if (row < 0)
        return;
    m_list.SetItemImage(row, image);
    m_list.SetItemText(row, 1, second);
    // The record's second text is the group's description or the account's mail address; the
    // picker itself reads only the name and the kind.
    m_records.push_back(std::make_unique<CSortItemInfo>(row, name, second, kind));
    // The row keeps a raw pointer. The records are allocated one by one, so it stays valid when
    // m_records grows.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
}

void CDlgAddUserList::ToggleRow(int row)
{
    // A double click off the rows arrives here as -1 and changes nothing.
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    const auto* record = reinterpret_cast<const CSortItemInfo*>(m_list.GetItemData(row));
    if (record == nullptr)
        return;
    // Text(2) is the kind given to AddRow and Text(0) the name. The kind picks the box, so a group
    // and a user of the same name do not get in each other's way.
    const bool group = record->Text(2) == kGroupKind;
    const int box = group ? IDC_PICKER_GROUPS : IDC_PICKER_USERS;
    CString text;
    GetDlgItemText(box, text);
    text = Toggled(text, record->Text(0));
    SetDlgItemText(box, text);
    // An empty selection at the end puts the caret behind the last name, ready for typing.
    if (auto* edit = GetDlgControl<CEdit>(box))
        edit->SetSel(text.GetLength(), text.GetLength());
    OnBoxChange();
}

void CDlgAddUserList::OnDoubleClick(NMHDR* header, LRESULT* result)
{
    // The row under the pointer, as the list's hit test found it (-1 off the rows).
    ToggleRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
    *result = 0;
}

void CDlgAddUserList::OnBoxChange()
{
    CString groups, users;
    GetDlgItemText(IDC_PICKER_GROUPS, groups);
    GetDlgItemText(IDC_PICKER_USERS, users);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!groups.IsEmpty() || !users.IsEmpty() ? TRUE : FALSE);
}

void CDlgAddUserList::OnSearchChange()
{
    // The list's own type-to-find selects the row: it is handed the last character typed.
    CString text;
    GetDlgItemText(IDC_PICKER_SEARCH, text);
    // Posted rather than sent, so the list handles the key after the search box's notification has
    // returned.
    if (!text.IsEmpty())
        m_list.PostMessage(WM_KEYDOWN, static_cast<WPARAM>(text[text.GetLength() - 1]), 0);
}

void CDlgAddUserList::OnOK()
{
    GetDlgItemText(IDC_PICKER_GROUPS, m_groups);
    GetDlgItemText(IDC_PICKER_USERS, m_users);
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_unit);
    for (const CString& name : Names(m_groups)) {
        // Only group names are checked; user names are taken as typed. Without a container no
        // group can be found, so any group name is refused. The first unknown one is reported and
        // the dialog stays open, because EndDialog is not reached.
        if (name.IsEmpty() || (container != nullptr && container->FindGroupByName(name) != nullptr))
            continue;
        CString message;
        message.Format(Trans(u"@#%s is not valid group.@@2-70-090622"), name.GetString());
        wq::_MessageBox::Show(this, message);
        return;
    }
    EndDialog(IDOK);
}

void CDlgAddUserList::RemoveName(int box, const CString& name, const WCHAR* kind)
{
    CString text;
    GetDlgItemText(box, text);
    SetDlgItemText(box, Without(text, name));
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const auto* record = reinterpret_cast<const CSortItemInfo*>(m_list.GetItemData(row));
        // The kind is compared as well, so removing a user leaves a group of the same name in the
        // list.
        if (record != nullptr && record->Text(2) == kind && record->Text(0).CompareNoCase(name) == 0) {
            // The row goes before its record, so no row is left with a pointer to freed memory.
            // The loop then stops, as the later rows have moved up by one.
            m_list.DeleteItem(row);
            std::erase_if(m_records, [&](const auto& kept) { return kept.get() == record; });
            break;
        }
    }
    OnBoxChange();
}

LRESULT CDlgAddUserList::OnUserRemove(WPARAM, LPARAM lParam)
{
    if (const auto* account = wq::NoticeObject<wq::CEleAccount>(lParam))
        RemoveName(IDC_PICKER_USERS, account->GetName(), kAccountKind);
    return 0;
}

LRESULT CDlgAddUserList::OnGroupRemove(WPARAM, LPARAM lParam)
{
    if (const auto* group = wq::NoticeObject<wq::CEleAccountGroup>(lParam))
        RemoveName(IDC_PICKER_GROUPS, group->GetName(), kGroupKind);
    return 0;
}

void CDlgAddUserList::FreeRecords()
{
    // The pointers in the rows are cleared before the records are freed; ToggleRow and RemoveName
    // skip a row whose item data is null. A second call, from the destructor after OnDestroy,
    // finds nothing left to free.
    if (m_list.GetSafeHwnd() != nullptr)
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            m_list.SetItemData(row, 0);
    m_records.clear();
}

void CDlgAddUserList::OnDestroy()
{
    // Done before the base class call, while the window handle and the list can still be used.
    if (m_registered && m_controller != nullptr) {
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_USER_REMOVE);
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_GROUP_REMOVE);
    }
    m_registered = false;
    FreeRecords();
    CWqdDialog::OnDestroy();
}
