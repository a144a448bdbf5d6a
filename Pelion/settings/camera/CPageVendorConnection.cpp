/*
 * Runs a connection page described by a ConnectionPolicy, which names the template, the text
 * fields, the lists and the special rules, so one class serves different page layouts. The text
 * fields become rows handed to the base page, while the combo boxes are handled here. For a list,
 * its place in the policy is also its place in m_items and m_loadedCodes, and an item's place in
 * the box is its place in m_items, where its code is found. The lists are filled before a stored
 * value is selected in them, and the codes found after a load are what a save compares with.
 */
#include "Pelion/settings/camera/CPageVendorConnection.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/camera/ConnectionResource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls2.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace pelion::settings {
/** The vendors' connection page templates (ConnectionTemplates.cpp). */
HINSTANCE ConnectionPagesModule();
} // namespace pelion::settings

namespace {

constexpr WORD kConnectionClicked = 0;   // BN_CLICKED
constexpr WORD kConnectionSelChange = 1; // CBN_SELCHANGE

// Puts the policy's fields into the form the base page works with, one row per field and in the
// same order.
std::vector<FieldRow> ConnectionFieldRows(const ConnectionPolicy& policy)
{
    std::vector<FieldRow> rows;
    for (const ConnectionField& field : policy.fields) {
        FieldRow row;
        row.control = field.control;
        row.label = field.label;
        row.key = field.key;
        row.group = field.group;
        row.rule = field.rule;
        row.minimum = field.minimum;
        row.maximum = field.maximum;
        // Credentials: a change of letter case is a change.
        row.exact = field.control == IDC_CAMERA_ACCOUNT || field.control == IDC_CAMERA_PASSWORD;
        row.secret = field.look == ConnectionLook::Password;
        rows.push_back(row);
    }
    return rows;
}

bool HasConnectionField(const ConnectionPolicy& policy, int control)
{
    for (const ConnectionField& field : policy.fields)
        if (field.control == control)
            return true;
    return false;
}

// Gives 0 when the policy has no field for the control.
int ConnectionFieldLabel(const ConnectionPolicy& policy, int control)
{
    for (const ConnectionField& field : policy.fields)
        if (field.control == control)
            return field.label;
    return 0;
}

} // namespace

// The map is empty because this class takes its button clicks and list changes in OnCommand.
BEGIN_MESSAGE_MAP(CPageVendorConnection, CCameraPage)
END_MESSAGE_MAP()

CPageVendorConnection::CPageVendorConnection(const ConnectionPolicy& policy, wq::TarselBackground* controller)
    : CCameraPage(policy.templateId, policy.sections, controller,
                  CameraPageLayout{.placeholder = policy.placeholder, .link = IDC_CAMERA_LINK, .status = IDC_CAMERA_STATE}),
      m_policy(policy), m_items(policy.lists.size())
{
    UseFields(ConnectionFieldRows(policy));
}

CPageVendorConnection::~CPageVendorConnection() = default;

HINSTANCE CPageVendorConnection::TemplateModule() const { return ConnectionPagesModule(); }

BOOL CPageVendorConnection::OnInitDialog()
{
    CCameraPage::OnInitDialog();
    // A camera's address and its router begin with 1 to 223.
    for (const int id : {IDC_CAMERA_ADDRESS, IDC_CAMERA_ROUTER})
        if (CWnd* box = GetDlgItem(id))
            box->SendMessage(IPM_SETRANGE, 0, MAKEIPRANGE(1, 223));
    // Lists with profileItems get their contents replaced in LoadProfile; the others are filled
    // again at each load.
    for (size_t i = 0; i < m_policy.lists.size(); ++i) {
        std::vector<ShownChoice> items;
        // Only the text is translated. The code is what is compared with the channel and written
        // to it, so it must not depend on the language.
        for (const ConnectionChoice& choice : m_policy.lists[i].items)
            items.push_back({Trans(choice.text), choice.code});
        FillList(i, std::move(items));
    }
    return TRUE;
}

void CPageVendorConnection::FillList(size_t list, std::vector<ShownChoice> items)
{
    // The box and m_items must stay in the same order, because ListCode uses the selected position
    // as an index. A combo box that sorts its strings would break this. The items are kept even
    // when the dialog has no such box.
    m_items[list] = std::move(items);
    CWnd* box = GetDlgItem(m_policy.lists[list].control);
    if (box == nullptr)
        return;
    box->SendMessage(CB_RESETCONTENT, 0, 0);
    for (const ShownChoice& item : m_items[list])
        box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.GetString()));
    // Clears the selection, so ListCode gives an empty code until ShowStored picks an item.
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CPageVendorConnection::LoadProfile()
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    for (size_t i = 0; i < m_policy.lists.size(); ++i) {
        const ConnectionList& list = m_policy.lists[i];
        if (list.profileItems == nullptr)
            continue;
        // The model's own list first; a camera whose model says nothing tells its own.
        CString text = channel->GetOtherParameter(list.profileItems);
        if (text.IsEmpty())
            text = ChannelStore(*channel).Get((CString(u"network/") + list.profileItems).GetString());
        // Each part serves both as the shown text and as the code, without translation.
        std::vector<ShownChoice> items;
        for (const CString& part : SplitConnectionChoices(text))
            items.push_back({part, part});
        FillList(i, std::move(items));
    }
}

// A list that is not shown is also passed over when saving. The answer depends on m_videoServer,
// which OnLoadChannel sets before asking.
bool CPageVendorConnection::ListShown(const ConnectionList& list) const
{
    return !list.videoServerOnly || m_videoServer;
}

void CPageVendorConnection::ShowStored(size_t list, const CString& stored)
{
    CWnd* box = GetDlgItem(m_policy.lists[list].control);
    if (box == nullptr)
        return;
    int index = -1;
    // Stops at the first code that matches in any letter case. An empty stored value matches
    // nothing, so the box ends up with no selection and a save leaves the camera's value alone.
    for (size_t i = 0; i < m_items[list].size() && index < 0; ++i)
        if (!stored.IsEmpty() && stored.CompareNoCase(m_items[list][i].code) == 0)
            index = static_cast<int>(i);
    if (index < 0 && !stored.IsEmpty()) {
        // What the camera holds is shown as it is, not replaced by another choice.
        m_items[list].push_back({stored, stored});
        index = static_cast<int>(box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(stored.GetString())));
    }
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

CString CPageVendorConnection::ListCode(int control) const
{
    for (size_t i = 0; i < m_policy.lists.size(); ++i) {
        if (m_policy.lists[i].control != control)
            continue;
        const CWnd* box = GetDlgItem(control);
        const int selected = box != nullptr ? static_cast<int>(const_cast<CWnd*>(box)->SendMessage(CB_GETCURSEL, 0, 0)) : -1;
        // A box without a selection answers CB_GETCURSEL with -1. That case, a missing box and a
        // control that is no list of the policy all give an empty code, which OnSaveChannel takes
        // as nothing to write.
        return selected >= 0 && selected < static_cast<int>(m_items[i].size()) ? m_items[i][selected].code : CString();
    }
    return CString();
}

void CPageVendorConnection::OnLoadChannel(wq::CEleChannel& channel)
{
    const ChannelStore store(channel);
    m_videoServer = channel.IsVideoServer();
    for (size_t i = 0; i < m_policy.lists.size(); ++i) {
        const ConnectionList& list = m_policy.lists[i];
        // Nothing of the previous camera stays: a value it added to the list goes.
        if (list.profileItems == nullptr) {
            // ShowStored may have added the previous camera's value, so the fixed choices are
            // built anew. Lists with profileItems are left out here because LoadProfile fills
            // them, and doing it here would wipe those items.
            std::vector<ShownChoice> items;
            for (const ConnectionChoice& choice : list.items)
                items.push_back({Trans(choice.text), choice.code});
            FillList(i, std::move(items));
        }
        const bool shown = ListShown(list);
        for (const int id : {list.control, list.label})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (shown)
            ShowStored(i, store.Get(list.key));
    }
    // Taken after the selections are made, and through ListCode, so the save later compares codes
    // obtained in the same way.
    m_loadedCodes.clear();
    for (const ConnectionList& list : m_policy.lists)
        m_loadedCodes.push_back(ListCode(list.control));
    UpdateCameraIdState();
}

uint32_t CPageVendorConnection::OnSaveChannel(wq::CEleChannel& channel)
{
    ChannelStore store(channel);
    uint32_t written = 0;
    // Three codes are weighed: the selected one, the one loaded and the one the channel holds now.
    // If "A" was loaded and the channel has since become "B", an untouched list still says "A" and
    // "B" is kept; if the user picked "C", then "C" is written.
    for (size_t i = 0; i < m_policy.lists.size(); ++i) {
        const ConnectionList& list = m_policy.lists[i];
        const CString code = ListCode(list.control);
        // A list with nothing chosen keeps what the camera holds; a camera that is no video server
        // never gets a PTZ choice.
        if (!ListShown(list) || code.IsEmpty() || code.CompareNoCase(store.Get(list.key)) == 0)
            continue;
        // A choice left as loaded keeps what the camera holds now (another client's change).
        if (i < m_loadedCodes.size() && code.CompareNoCase(m_loadedCodes[i]) == 0)
            continue;
        store.Set(list.key, code);
        // One bit covers all the lists, however many were written; it stays out when none was.
        written |= 0x2;
    }
    // The address boxes show what the channel now holds.
    for (const auto& [id, key] : {std::pair{IDC_CAMERA_ADDRESS, u"network/ip_addr"},
                                  std::pair{IDC_CAMERA_MASK, u"network/sub_mask"},
                                  std::pair{IDC_CAMERA_ROUTER, u"network/default_router"}})
        if (HasConnectionField(m_policy, id))
            Fields()->Show(id, store.Get(key));
    return written;
}

bool CPageVendorConnection::ModifiedAfterLoad(const wq::CEleChannel& channel) const
{
    // One shared bit is enough: with modifiedBits 0x6, a channel value of 0x4 counts as modified
    // and 0x1 does not.
    return (channel.modified_sections & m_policy.modifiedBits) != 0;
}

bool CPageVendorConnection::Validate()
{
    if (m_policy.webPortFrom1024) {
        // Checked first, as the port is the first field the page checks.
        const CWnd* port = GetDlgItem(IDC_CAMERA_HTTP_PORT);
        // A port box that is absent, hidden or disabled is left out of this check, since the user
        // could not correct it.
        const bool editable = port != nullptr && port->IsWindowVisible() && port->IsWindowEnabled();
        if (editable && !IsWebPortFrom1024(GetControlText(IDC_CAMERA_HTTP_PORT)))
            return ReportIllegalValue(ConnectionFieldLabel(m_policy, IDC_CAMERA_HTTP_PORT)) != FALSE;
    }
    return CCameraPage::Validate();
}

bool CPageVendorConnection::ReportRefusal(int labelId, const CString& detail)
{
    // A field with its own refusal text gets that text instead of the base page's message, and the
    // detail is then not shown. Labels without such a text go on to the base page.
    for (const ConnectionField& field : m_policy.fields)
        if (field.label == labelId && field.refusal != nullptr) {
            wq::_MessageBox::Show(this, Trans(field.refusal).GetString());
            return false;
        }
    return CCameraPage::ReportRefusal(labelId, detail);
}

void CPageVendorConnection::EnableControls(BOOL editable)
{
    // The base page goes first because the lines below override it for single controls: the mask
    // and router boxes end up disabled even on an editable page.
    CCameraPage::EnableControls(editable);
    // Shown only: the recorder keeps them.
    for (const int id : {IDC_CAMERA_MASK, IDC_CAMERA_ROUTER})
        if (CWnd* box = GetDlgItem(id))
            box->EnableWindow(FALSE);
    for (const ConnectionList& list : m_policy.lists)
        for (const int id : {list.control, list.label})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(editable);
    if (CWnd* link = m_policy.hideLink ? GetDlgItem(IDC_CAMERA_LINK) : nullptr)
        link->ShowWindow(SW_HIDE);
    // The buttons are looked up only when the policy has camera actions, the same condition
    // OnCommand uses before it reacts to them.
    for (const int id : {IDC_CONNECTION_RESTORE, IDC_CONNECTION_SAVE_FLASH})
        if (CWnd* button = m_policy.cameraActions != nullptr ? GetDlgItem(id) : nullptr)
            button->EnableWindow(editable);
    // Repeated at the end because the camera number's box depends on its value as well as on the
    // editable flag.
    UpdateCameraIdState();
}

void CPageVendorConnection::UpdateCameraIdState()
{
    // Fields() is asked for this value only when the policy has the field.
    if (!HasConnectionField(m_policy, IDC_CONNECTION_CAMERA_ID))
        return;
    // A camera that is no video server's input has the number 0, which is not the user's to change.
    const bool single = Fields()->Value(IDC_CONNECTION_CAMERA_ID).CompareNoCase(u"0") == 0;
    if (CWnd* box = GetDlgItem(IDC_CONNECTION_CAMERA_ID))
        box->EnableWindow(IsEditable() && !single ? TRUE : FALSE);
}

BOOL CPageVendorConnection::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Clicks on the two buttons are consumed here. Without camera actions in the policy they go to
    // the base page like any other command.
    if (m_policy.cameraActions != nullptr && code == kConnectionClicked) {
        if (id == IDC_CONNECTION_RESTORE) {
            OnRestore();
            return TRUE;
        }
        if (id == IDC_CONNECTION_SAVE_FLASH) {
            OnSaveToFlash();
            return TRUE;
        }
    }
    // A combo box sends this code for the user's choice and not for CB_SETCURSEL, so filling and
    // selecting during a load does not mark the page. The command still goes on to the base page.
    if (code == kConnectionSelChange)
        for (const ConnectionList& list : m_policy.lists)
            if (list.control == id)
                MarkModified();
    return CCameraPage::OnCommand(wParam, lParam);
}

bool CPageVendorConnection::AskCameraAction(const WCHAR* question)
{
    // Callers dereference Channel() once this returns true, so the null test has to stay in front
    // of the question.
    if (Channel() == nullptr || m_policy.cameraActions == nullptr)
        return false;
    return wq::_MessageBox::ShowYesNo(this, Trans(question).GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                      nullptr) == IDYES;
}

void CPageVendorConnection::OnRestore()
{
    // At once on the camera: the page's values and its modified flag stay as they are.
    if (AskCameraAction(u"@#It will reset the camera to factory settings, are you sure?@@2-10-100302"))
        Controller()->UpdateVantorCameraFactoryDefault(*Channel(), m_policy.cameraActions);
}

void CPageVendorConnection::OnSaveToFlash()
{
    // Values edited on the page but not yet saved are not written to the channel here; the call
    // passes on the channel as it stands.
    if (AskCameraAction(u"@#It will save current settings to flash, are you sure?@@1-Arecont Connection Page-100622"))
        Controller()->UpdateVantorCameraSaveToFlash(*Channel(), m_policy.cameraActions);
}
