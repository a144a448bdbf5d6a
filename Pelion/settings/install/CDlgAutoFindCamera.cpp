#include "Pelion/settings/install/CDlgAutoFindCamera.h"

#include "Pelion/settings/install/InstallListRows.h"

#include "Lensetup/LensetupHandlerFactory.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "Pelion/settings/install/CDlgChangeInstallModel.h"
#include "platform/mfc/Shell.h"

#include <cstring>
#include <filesystem>

namespace pelion::install {

using namespace wq;
using namespace res;

int CDlgAutoFindCamera::FoundCameraCount = 0;
CString CDlgAutoFindCamera::LastAutoFindVendor;

namespace {

/** Posted by the main frame when the operator cancels its waiting dialog. */
const UINT kAutoFindWaitingCancelled = RegisterWindowMessageW(u"wm_DLG_WAITINGJR_CANCLE");

constexpr DWORD kAutoFindListStyles = 0x233; // grid lines, sub-item images, drag and drop, full row, regional

using AutoFindGrab = GUID (*)(TarselBackground&, GUID, const GenericAutoFindTag&, const CString&, const CString&);

} // namespace

/** One camera family's search result: its message, vendor entry, text for nothing found, the
 *  snapshot request and whether the camera id is the port id and the installed key. */
struct AutoFindFamily {
    const UINT* message;
    const char16_t* entry;
    const char16_t* nothingFound;
    AutoFindGrab grab; //< null: the two-phase families
    bool camId;
    bool fixedPort80;
};

namespace {

#define WQ_AUTOFIND_GRAB4(Kind)                                                                                    \
    [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {            \
        return k.ControlVantorCamera##Kind##GetImage(r, t.ipAddr, l, p, t.httpPort);                               \
    }
#define WQ_AUTOFIND_GRAB6(Kind)                                                                                    \
    [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {            \
        return k.ControlVantorCamera##Kind##GetImage(r, t.ipAddr, l, p, t.httpPort, t.camId, t.vmodel);            \
    }
#define WQ_AUTOFIND_GRAB5(Kind)                                                                                    \
    [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {            \
        return k.ControlVantorCamera##Kind##GetImage(r, t.ipAddr, l, p, t.httpPort, t.vmodel);                     \
    }

const AutoFindFamily kAutoFindFamilies[] = {
    {&wm_BK_MSG_ARECONT_AUTOFIND, u"Arecont", u"@#Can't find any Arecont cameras!@@2-26-090219",
     [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {
         return k.ControlVantorCameraArecontGetImage(r, t.ipAddr.GetString(), l, p, t.httpPort, u"2");
     },
     false, true},
    {&wm_BK_MSG_AXIS_AUTOFIND, u"Axis", u"@#Can't find any Axis cameras!@@2-26-090219", WQ_AUTOFIND_GRAB6(Axis), true, false},
    {&wm_BK_MSG_ACTI_AUTOFIND, u"ACTi", u"@#Can't find any Acti cameras!@@2-26-090219", WQ_AUTOFIND_GRAB6(Acti), true, false},
    {&wm_BK_MSG_IQEYE_AUTOFIND, u"IQeye", u"@#Can't find any IQeye cameras!@@2-26-090811", WQ_AUTOFIND_GRAB4(IQEye), false, false},
    {&wm_BK_MSG_VIVOTEK_AUTOFIND, u"Vivotek", u"@#Can't find any Vivotek cameras!@@2-26-090219", WQ_AUTOFIND_GRAB5(Vivotek), false, false},
    {&wm_BK_MSG_PELCO_AUTOFIND, u"Pelco", u"@#Can't find any Pelco cameras!@@2-26-090506", WQ_AUTOFIND_GRAB5(Pelco), false, false},
    {&wm_BK_MSG_QUIRON_AUTOFIND, u"Quiron", u"@#Can't find any Quiron cameras!@@2-26-090610", nullptr, false, false},
    {&wm_BK_MSG_SAMSUNG_AUTOFIND, u"Samsung", u"@#Can't find any Samsung cameras!@@2-26-090609", WQ_AUTOFIND_GRAB4(Samsung), false, false},
    {&wm_BK_MSG_TOSHIBA_AUTOFIND, u"Toshiba", u"@#Can't find any Toshiba cameras!@@2-26-090803", WQ_AUTOFIND_GRAB4(Toshiba), false, false},
    {&wm_BK_MSG_HALDEN_AUTOFIND, u"Halden", u"@#Can't find any Halden cameras!@@2-26-090903",
     [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {
         return t.controlType.CompareNoCase(u"Halden") == 0 ? k.ControlVantorCameraHaldenGetImage(r, t.ipAddr, l, p, t.httpPort)
                                                             : k.ControlVantorCameraHalden2GetImage(r, t.ipAddr, l, p, t.httpPort);
     },
     false, false},
    {&wm_BK_MSG_PANASONIC_AUTOFIND, u"Panasonic", u"@#Can't find any Panasonic cameras!@@2-26-090219", WQ_AUTOFIND_GRAB4(Panasonic), false, false},
    {&wm_BK_MSG_HIKVISION_AUTOFIND, u"Hikvision", u"@#Can't find any HikVision cameras!@@2-26-090925",
     [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {
         return k.ControlVantorCameraHikVisionGetImage(r, t.ipAddr, l, p, t.httpPort);
     },
     false, false},
    {&wm_BK_MSG_AASSET_AUTOFIND, u"AASSET", u"@#No AASSET camera found@@2-26-091009",
     [](TarselBackground& k, GUID r, const GenericAutoFindTag& t, const CString& l, const CString& p) {
         return k.ControlVantorCameraHikVisionGetImage(r, t.ipAddr, l, p, t.httpPort);
     },
     false, false},
    {&wm_BK_MSG_TESSAR_AUTOFIND, u"Tessar", u"@#Can't find any Tessar cameras!@@2-26-090513", WQ_AUTOFIND_GRAB6(Tessar), true, false},
    {&wm_BK_MSG_SONY_AUTOFIND, u"Sony", u"@#Can't find any Sony cameras!@@2-26-091016", WQ_AUTOFIND_GRAB4(Sony), false, false},
    {&wm_BK_MSG_ZAVIO_AUTOFIND, u"Zavio", u"@#No Zavio camera found@@2-26-090219", WQ_AUTOFIND_GRAB4(Zavio), false, false},
    {&wm_BK_MSG_LILIN_AUTOFIND, u"Lilin", u"@#No Lilin camera found@@2-26-100325", WQ_AUTOFIND_GRAB4(Lilin), false, false},
    {&wm_BK_MSG_FLEXWATCH_AUTOFIND, u"FlexWATCH", u"@#No FlexWATCH camera found@@2-26-090219", WQ_AUTOFIND_GRAB4(FlexWATCH), false, false},
    {&wm_BK_MSG_AD_AUTOFIND, u"AD", u"@#No AD camera found@@2-26-100325", WQ_AUTOFIND_GRAB6(Tessar), true, false},
    {&wm_BK_MSG_DORVO_AUTOFIND, u"Dorvo", u"@#Can't find any Dorvo cameras!@@1-DlgAutoFindCamera-100730", nullptr, false, false},
    {&wm_BK_MSG_SANYO_AUTOFIND, u"Sanyo", u"@#No Sanyo camera found@@2-26-090219", WQ_AUTOFIND_GRAB4(Sanyo), false, false},
    {&wm_BK_MSG_ICANTEK_AUTOFIND, u"iCanTek", u"@#No iCantek camera found@@1-Auto Find Dialog-100401", WQ_AUTOFIND_GRAB4(iCanTek), false, false},
};

#undef WQ_AUTOFIND_GRAB4
#undef WQ_AUTOFIND_GRAB5
#undef WQ_AUTOFIND_GRAB6

/** The vendor list's entries by mask bit: down the left columns, then down the right ones. */
const std::pair<int, const char16_t*> kAutoFindVendorBits[] = {
    {2, u"WQD:virtual"}, {20, u"AASSET"}, {8, u"ACTi"},      {25, u"AD"},      {29, u"Dorvo"},    {18, u"Tessar"},
    {3, u"Arecont"},     {4, u"Axis"},    {24, u"FlexWATCH"}, {19, u"Hikvision"}, {27, u"iCanTek"}, {12, u"IQeye"},
    {23, u"Lilin"},      {6, u"Quiron"},  {17, u"Panasonic"}, {13, u"Pelco"},  {16, u"Halden"},   {14, u"Samsung"},
    {26, u"Sanyo"},      {5, u"Sony"},    {15, u"Toshiba"},   {11, u"Vivotek"}, {22, u"Zavio"},
};

/** The vendors whose search carries the login. */
bool AutoFindSearchLogsIn(const CameraModel::retval& model)
{
    for (const char* vendor : {"Quiron", "Axis", "Lilin", "Dorvo"})
        if (model.vendor == vendor && model.model == "*")
            return true;
    return false;
}

CString AutoFindDefaultRouter(const CString& ip)
{
    const int dot = ip.ReverseFind(u'.');
    return (dot >= 0 ? ip.Left(dot) : CString()) + u".1";
}


} // namespace

// ---- the login dialog ------------------------------------------------------------------------

CDlgAutoFindInput::CDlgAutoFindInput(CString vendor, CWnd* parent)
    : ModuleDialog(IDD_AUTO_FIND_INPUT, parent), m_vendor(std::move(vendor))
{
}

BOOL CDlgAutoFindInput::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    SetDlgItemText(IDC_AUTO_FIND_ACCOUNT, m_account);
    SetDlgItemText(IDC_AUTO_FIND_PASSWORD, m_password);
    return TRUE;
}

void CDlgAutoFindInput::OnOK()
{
    CString account, password;
    GetDlgItemText(IDC_AUTO_FIND_ACCOUNT, account);
    GetDlgItemText(IDC_AUTO_FIND_PASSWORD, password);
    if (!TarselUtility::IsLegalAccountString(account)) {
        _MessageBox::Show(this, pelion::Trans(u"@#Account is illegal!@@2-26-090219"));
        return;
    }
    if (!TarselUtility::IsLegalIdString(password)) {
        _MessageBox::Show(this, pelion::Trans(u"@#Password is invalid.@@2-26-090219"));
        return;
    }
    m_account = account;
    m_password = password;
    m_parameters = GenericAutoFindTag{};
    m_parameters.loginId = account;
    m_parameters.password = password;
    m_parameters.rtspPort = u"554";
    m_parameters.subMask = u"255.255.255.0";
    m_accepted = true;
    EndDialog(IDOK);
}

void CDlgAutoFindInput::OnCancel()
{
    m_accepted = false;
    EndDialog(IDCANCEL);
}

// ---- the auto-find dialog --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgAutoFindCamera, CDlgInstallCamBase)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgAutoFindCamera::OnVantorConnectionInfo)
    ON_CBN_SELCHANGE(IDC_AUTO_FIND_VENDOR, &CDlgAutoFindCamera::OnVendorChanged)
    ON_BN_CLICKED(IDC_AUTO_FIND_SEARCH, &CDlgAutoFindCamera::OnSearch)
    ON_BN_CLICKED(IDC_AUTO_FIND_INSTALL, &CDlgAutoFindCamera::OnInstall)
    ON_BN_CLICKED(IDCANCEL, &CDlgAutoFindCamera::OnBack)
    ON_BN_CLICKED(IDC_AUTO_FIND_ALL, &CDlgAutoFindCamera::OnSelectAll)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_WQDV_GETIMAGE, &CDlgAutoFindCamera::OnWqdvGetImage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GENERIC_GETIMAGE, &CDlgAutoFindCamera::OnGenericGetImage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GETIMAGE_FAILED, &CDlgAutoFindCamera::OnGetImageFailed)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_WQDV_AUTOFIND, &CDlgAutoFindCamera::OnWqdvAutoFind)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_IMAGE_PUSHED, &CDlgAutoFindCamera::OnListImagePushed)
    ON_REGISTERED_MESSAGE(kAutoFindWaitingCancelled, &CDlgAutoFindCamera::OnWaitingCancelled)
END_MESSAGE_MAP()

CDlgAutoFindCamera::CDlgAutoFindCamera(GUID recorder, CameraFamilyMask families, TarselBackground& controller,
                                       CWnd* parent)
    : ModuleDialog(IDD_AUTO_FIND_CAMERA, recorder, controller, parent), m_families(families)
{
    m_unit = controller.GetVantorUnit(recorder);
    if (m_unit != nullptr)
        m_recorderAddress = m_unit->GetIp();
}

CDlgAutoFindCamera::~CDlgAutoFindCamera()
{
    if (GetSafeHwnd() != nullptr) {
        m_controller.RemoveReg(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
        UnsubscribeSearchReplies();
    }
    DeleteItemInfos();
    // The main frame must not post to a window that is gone.
    if (m_registeredForWaiting && m_waitingCancelSlot)
        m_waitingCancelSlot(nullptr);
}

std::vector<CString> CDlgAutoFindCamera::VendorEntries(CameraFamilyMask families)
{
    std::vector<CString> entries;
    for (const auto& [bit, entry] : kAutoFindVendorBits)
        if ((families & (1u << bit)) != 0)
            entries.emplace_back(entry);
    return entries;
}

void CDlgAutoFindCamera::DoDataExchange(CDataExchange* dx)
{
    CDlgInstallCamBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_AUTO_FIND_VENDOR, m_vendors);
    DDX_Control(dx, IDC_AUTO_FIND_LIST, m_list);
    DDX_Control(dx, IDC_AUTO_FIND_INSTALL, m_install);
}

BOOL CDlgAutoFindCamera::PreTranslateMessage(MSG* msg) { return CDlgInstallCamBase::PreTranslateMessage(msg); }

BOOL CDlgAutoFindCamera::OnInitDialog()
{
    CDlgInstallCamBase::OnInitDialog();
    m_controller.RegMessage(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
    for (const CString& entry : VendorEntries(m_families))
        m_vendors.AddString(entry);
    if (!LastAutoFindVendor.IsEmpty())
        m_vendors.SelectString(0, LastAutoFindVendor);
    else
        m_vendors.SetCurSel(0);
    SetListLayout(0, true);
    m_install.EnableWindow(FALSE);
    const CEleWrapper* channels = m_unit != nullptr ? TarselBackground::ChannelNode(*m_unit) : nullptr;
    InstalledCameraCount = channels != nullptr ? static_cast<int>(channels->GetWrapperSize()) : 0;
    FoundCameraCount = 0;
    ShowCameraCounts(false);
    return TRUE;
}

void CDlgAutoFindCamera::OnVendorChanged()
{
    m_lastAccount.Empty();
    m_lastPassword.Empty();
    const int selected = m_vendors.GetCurSel();
    if (selected >= 0)
        m_vendors.GetLBText(selected, LastAutoFindVendor);
}

void CDlgAutoFindCamera::WithdrawSearch()
{
    if (CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderGuid))
        unit->RemoveFormWaiting(m_pendingSearch);
}

void CDlgAutoFindCamera::OnSearch()
{
    const int selected = m_vendors.GetCurSel();
    if (selected < 0)
        return;
    WithdrawSearch();
    CString vendor;
    m_vendors.GetLBText(selected, vendor);
    CDlgAutoFindInput login(vendor);
    login.m_account = m_lastAccount;
    login.m_password = m_lastPassword;
    if (login.DoModal() != IDOK)
        return;
    m_found.clear();
    DeleteItemInfos();
    m_list.DeleteAllItems();
    m_searchParameters = login.GetSearchParameters();
    const CameraModel::retval model = ParseCameraModel((vendor + u":*").ToUtf8());
    std::map<CString, CString> params;
    if (AutoFindSearchLogsIn(model)) {
        params[u"login_id"] = m_searchParameters.loginId;
        params[u"login_passwd"] = m_searchParameters.password;
    }
    CString name, body;
    if (auto handler = LensetupHandlerFactory::instance()->getConfigHandlerByVendor(model))
        handler->composeXMLByMessageType(LensetupHandler::MessageType::CAMERA_AUTOFIND, name, body, params);
    m_firstReply = m_pendingSearch;
    m_controller.sendXMLtoNVR(m_recorderGuid, m_pendingSearch, name, body);
    m_lastAccount = login.m_account;
    m_lastPassword = login.m_password;
    SubscribeSearchReplies();
    if (m_waitingCancelSlot) {
        m_waitingCancelSlot(this);
        m_registeredForWaiting = true;
    }
}

void CDlgAutoFindCamera::SubscribeSearchReplies()
{
    for (const UINT message : {wm_BK_MSG_WQDV_AUTOFIND, wm_BK_MSG_WQDV_GETIMAGE, wm_BK_MSG_GENERIC_GETIMAGE,
                               wm_BK_MSG_GETIMAGE_FAILED})
        m_controller.RegMessage(m_hWnd, message);
    for (const AutoFindFamily& family : kAutoFindFamilies)
        m_controller.RegMessage(m_hWnd, *family.message);
    m_subscribed = true;
}

void CDlgAutoFindCamera::UnsubscribeSearchReplies()
{
    if (!m_subscribed)
        return;
    for (const UINT message : {wm_BK_MSG_WQDV_AUTOFIND, wm_BK_MSG_WQDV_GETIMAGE, wm_BK_MSG_GENERIC_GETIMAGE,
                               wm_BK_MSG_GETIMAGE_FAILED})
        m_controller.RemoveReg(m_hWnd, message);
    for (const AutoFindFamily& family : kAutoFindFamilies)
        m_controller.RemoveReg(m_hWnd, *family.message);
    m_subscribed = false;
}

LRESULT CDlgAutoFindCamera::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const AutoFindFamily& family : kAutoFindFamilies)
        if (message == *family.message) {
            OnCameraAutoFind(family, lParam);
            return 0;
        }
    return CDlgInstallCamBase::WindowProc(message, wParam, lParam);
}

void CDlgAutoFindCamera::SetListLayout(int layout, bool opening)
{
    m_list.DeleteAllItems();
    while (m_list.DeleteLastColumn()) {
    }
    m_layout = layout;
    struct Column {
        const char16_t* title;
        int width;
        int rebuilt;
    };
    static const Column cameraColumns[] = {
        {u"@#Select@@1-26-090219", 50, 50},          {u"@#Device Setting@@1-26-090219", 90, 90},
        {u"@#MAC Address@@1-26-090219", 120, 120},   {u"@#IP Address@@1-26-090219", 120, 120},
        {u"@#Port ID@@1-26-090219", 70, 90},         {u"@#Connection Port@@1-Auto Find Page-100410", 90, 90},
        {u"@#Model@@1-26-090219", 90, 130},          {u"@#Account@@1-26-090219", 80, 90},
        {u"@#Password@@1-26-090219", 70, 90},        {u"@#Image@@1-26-090219", 100, 100},
    };
    static const Column serverColumns[] = {
        {u"@#Select@@1-26-090601", 50, 50},         {u"@#NVR Name@@1-26-090601", 80, 80},
        {u"@#NVR MAC@@1-26-090601", 120, 120},      {u"@#NVR IP@@1-26-090601", 120, 120},
        {u"@#Stream Port@@1-26-090601", 80, 80},    {u"@#Message Port@@1-26-090601", 80, 80},
        {u"@#Account@@1-26-090601", 70, 70},        {u"@#Password@@1-26-090601", 70, 70},
        {u"@#Channel ID@@1-26-090601", 70, 70},     {u"@#Channel Model@@1-26-090601", 100, 100},
        {u"@#Channel MAC@@1-26-090601", 90, 90},    {u"@#Image@@1-26-090601", 100, 100},
    };
    int index = 0;
    if (layout == 0)
        for (const Column& c : cameraColumns)
            m_list.InsertColumn(index++, pelion::Trans(c.title), LVCFMT_LEFT, opening ? c.width : c.rebuilt);
    else
        for (const Column& c : serverColumns)
            m_list.InsertColumn(index++, pelion::Trans(c.title), LVCFMT_LEFT, c.width);
    m_list.SetExtendedStyle(kAutoFindListStyles);
}

void CDlgAutoFindCamera::ShowCameraCounts(bool show)
{
    CString text;
    text.Format(pelion::Trans(u"@#%d camera(s) installed@@2-26-090219"), InstalledCameraCount);
    SetDlgItemText(IDC_AUTO_FIND_INSTALLED, text);
    text.Format(pelion::Trans(u"@#%d camera(s) found@@2-26-090219"), FoundCameraCount);
    SetDlgItemText(IDC_AUTO_FIND_FOUND, text);
    for (const int id : {IDC_AUTO_FIND_INSTALLED, IDC_AUTO_FIND_FOUND})
        if (CWnd* counter = GetDlgItem(id))
            counter->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDlgAutoFindCamera::AddCameraRow(const FoundCameraInfo& record, bool enabled, GUID snapshot)
{
    const int index = static_cast<int>(m_found.size());
    m_found.push_back(record);
    const int row = m_list.InsertItem(m_list.GetItemCount(), u"");
    if (row < 0)
        return;
    m_itemInfos.push_back(std::make_unique<CAutoFindItemInfo>(row, index, record));
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_itemInfos.back().get()));
    m_list.SetCheckbox(row, 0, 0);
    m_list.SetCheckbox(row, 1, 1);
    m_list.SetItemText(row, 1, pelion::Trans(u"@#Use@@1-26-090219"));
    const CString* texts[] = {&record.macAddress, &record.ipAddress, &record.portId, &record.connectionPort,
                              &record.model,      &record.loginId,   &record.password};
    // Masked before it is filled: the password is only ever the cell's secret, never its text.
    m_list.SetMasked(row, 8);
    for (int column = 2; column <= 8; ++column)
        m_list.SetItemText(row, column, *texts[column - 2]);
    m_list.SetEnabled(row, enabled ? TRUE : FALSE, 0);
    StoreRowGuid(m_list, row, snapshot);
    m_install.EnableWindow(TRUE);
}

void CDlgAutoFindCamera::AddServerChannelRow(const FoundCameraInfo& record, bool enabled, GUID snapshot)
{
    const int index = static_cast<int>(m_found.size());
    m_found.push_back(record);
    const int row = m_list.InsertItem(m_list.GetItemCount(), u"");
    if (row < 0)
        return;
    m_itemInfos.push_back(std::make_unique<CAutoFindItemInfo>(row, index, record));
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_itemInfos.back().get()));
    m_list.SetCheckbox(row, 0, 0);
    const CString* texts[] = {&record.serverName, &record.serverMac, &record.serverAddress, &record.streamPort,
                              &record.messagePort, &record.loginId,  &record.password,      &record.channelId,
                              &record.channelModel, &record.channelMac};
    m_list.SetMasked(row, 7);
    for (int column = 1; column <= 10; ++column)
        m_list.SetItemText(row, column, *texts[column - 1]);
    m_list.SetEnabled(row, enabled ? TRUE : FALSE, 0);
    StoreRowGuid(m_list, row, snapshot);
    m_install.EnableWindow(TRUE);
}

void CDlgAutoFindCamera::OnCameraAutoFind(const AutoFindFamily& family, LPARAM lParam)
{
    const auto* list = NoticeObject<GenericAutoFindList>(lParam);
    if (list == nullptr || list->guid != m_pendingSearch)
        return;
    if (family.grab == nullptr) {
        // Two replies answer one search: the first lists, the second completes.
        if ((m_firstReply == m_pendingSearch)) {
            AddQuironRows(*list);
            FoundCameraCount = m_list.GetItemCount();
            ShowCameraCounts(true);
            if (FoundCameraCount == 0)
                _MessageBox::Show(this, pelion::Trans(family.nothingFound));
            m_install.EnableWindow(TRUE);
            if (CWnd* all = GetDlgItem(IDC_AUTO_FIND_ALL))
                all->EnableWindow(TRUE);
        } else {
            SetListLayout(0);
            InstalledCameraCount = 0;
            AddQuironRows(*list);
            m_firstReply = m_pendingSearch;
            m_install.EnableWindow(FALSE);
            if (CWnd* all = GetDlgItem(IDC_AUTO_FIND_ALL))
                all->EnableWindow(FALSE);
        }
        return;
    }
    SetListLayout(0);
    InstalledCameraCount = 0;
    // Copied before anything can run a message loop: the list lives only during this call.
    const std::vector<GenericAutoFindTag> items = list->items;
    if (items.empty())
        _MessageBox::Show(this, pelion::Trans(family.nothingFound));
    for (const GenericAutoFindTag& tag : items) {
        const GUID snapshot =
            family.grab(m_controller, m_recorderGuid, tag, m_searchParameters.loginId, m_searchParameters.password);
        FoundCameraInfo record;
        record.macAddress = tag.macAddr;
        record.ipAddress = tag.ipAddr;
        record.portId = family.camId ? tag.camId : CString();
        record.subnetMask = m_searchParameters.subMask;
        record.rtspPort = m_searchParameters.rtspPort;
        record.defaultRouter = AutoFindDefaultRouter(tag.ipAddr);
        record.model = tag.vmodel;
        record.loginId = m_searchParameters.loginId;
        record.password = m_searchParameters.password;
        record.connectionPort = family.fixedPort80 ? CString(u"80") : tag.httpPort;
        if (family.message == &wm_BK_MSG_HALDEN_AUTOFIND)
            record.controlType = tag.controlType;
        const bool installed = IsCameraInstalled(tag.ipAddr, family.camId ? tag.camId : CString());
        AddCameraRow(record, !installed, snapshot);
    }
    FoundCameraCount = static_cast<int>(items.size());
    ShowCameraCounts(true);
}

void CDlgAutoFindCamera::AddQuironRows(const GenericAutoFindList& list)
{
    const std::vector<GenericAutoFindTag> items = list.items;
    for (const GenericAutoFindTag& tag : items) {
        const bool universal = (m_unit != nullptr && m_unit->GetControlType(tag.vmodel).CompareNoCase(u"Universal") == 0) ||
                               tag.controlType.CompareNoCase(u"Universal") == 0;
        const CString& login = m_searchParameters.loginId;
        const CString& password = m_searchParameters.password;
        const GUID snapshot = universal
                                  ? m_controller.ControlVantorCameraQuiron2GetImage(m_recorderGuid, tag.ipAddr, login, password, tag.httpPort)
                                  : m_controller.ControlVantorCameraQuironGetImage(m_recorderGuid, tag.ipAddr, login, password, tag.httpPort);
        FoundCameraInfo record;
        record.macAddress = tag.macAddr;
        record.ipAddress = tag.ipAddr;
        record.subnetMask = m_searchParameters.subMask;
        record.rtspPort = m_searchParameters.rtspPort;
        record.defaultRouter = AutoFindDefaultRouter(tag.ipAddr);
        record.model = tag.vmodel;
        record.loginId = login;
        record.password = password;
        record.connectionPort = tag.httpPort;
        record.controlType = tag.controlType;
        const bool installed = IsCameraInstalled(tag.ipAddr, CString());
        AddCameraRow(record, !installed, snapshot);
    }
}

LRESULT CDlgAutoFindCamera::OnWqdvAutoFind(WPARAM, LPARAM lParam)
{
    const auto* list = NoticeObject<WQDVAutoFindList>(lParam);
    if (list == nullptr || list->guid != m_pendingSearch)
        return 0;
    SetListLayout(1);
    InstalledCameraCount = 0;
    const std::vector<WQDVAutoFindTag> items = list->items;
    if (items.empty())
        _MessageBox::Show(this, pelion::Trans(u"@#Can't find any WQD Virtual cameras!@@2-26-090601"));
    for (const WQDVAutoFindTag& tag : items) {
        const GUID snapshot = m_controller.ControlVantorCameraWQDVGetImage(
            m_recorderGuid, tag.svrIpAddr, m_searchParameters.loginId, m_searchParameters.password, tag.messagePort,
            tag.channelId);
        FoundCameraInfo record;
        record.serverName = tag.name;
        record.serverMac = tag.serverMac;
        record.serverAddress = tag.svrIpAddr;
        record.streamPort = tag.streamPort;
        record.messagePort = tag.messagePort;
        record.loginId = m_searchParameters.loginId;
        record.password = m_searchParameters.password;
        record.channelId = tag.channelId;
        record.channelModel = tag.model;
        record.channelMac = tag.channelMac;
        const bool installed = IsCameraInstalled(tag.svrIpAddr, tag.channelId);
        AddServerChannelRow(record, !installed, snapshot);
    }
    FoundCameraCount = static_cast<int>(items.size());
    ShowCameraCounts(true);
    return 0;
}

int CDlgAutoFindCamera::RowOfSnapshot(GUID snapshot, const CString* address) const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (StoredRowGuid(m_list, row) != snapshot)
            continue;
        if (address == nullptr || m_list.GetItemText(row, 3).CompareNoCase(*address) == 0)
            return row;
    }
    return -1;
}

LRESULT CDlgAutoFindCamera::OnWqdvGetImage(WPARAM, LPARAM lParam)
{
    const auto* tag = NoticeObject<WQDVGetImageTag>(lParam);
    if (tag == nullptr)
        return 0;
    const int row = RowOfSnapshot(tag->guid, &tag->address);
    if (row >= 0 && tag->data != nullptr && tag->dataSize > 0)
        ShowRowSnapshot(m_list, row, 11, tag->data, tag->dataSize);
    return 0;
}

LRESULT CDlgAutoFindCamera::OnGenericGetImage(WPARAM, LPARAM lParam)
{
    const auto* tag = NoticeObject<GenericGetImageTag>(lParam);
    if (tag == nullptr)
        return 0;
    const int row = RowOfSnapshot(tag->guid);
    if (row >= 0 && tag->data != nullptr && tag->dataSize > 0)
        ShowRowSnapshot(m_list, row, 9, tag->data, tag->dataSize);
    return 0;
}

LRESULT CDlgAutoFindCamera::OnGetImageFailed(WPARAM, LPARAM lParam)
{
    const GenericGetImageTag* tag = NoticeObject<GenericGetImageTag>(lParam);
    int column = 9;
    if (tag == nullptr) {
        tag = NoticeObject<WQDVGetImageTag>(lParam);
        column = 11;
    }
    if (tag == nullptr)
        return 0;
    const int row = RowOfSnapshot(tag->guid);
    if (row < 0)
        return 0;
    const WCHAR* file = tag->errorCode.CompareNoCase(u"WQ_EC_UNAUTHORIZED") == 0        ? u"auth_fail.bmp"
                        : tag->errorCode.CompareNoCase(u"WQ_EC_DEVICEUNREACHABLE") == 0 ? u"no_image.bmp"
                                                                                        : u"other_error.bmp";
    const CString path = TarselUtility::GetPelionExeFolder() + u"../resource/images/" + file;
    // A picture missing from the install leaves the cell empty rather than stopping on an error box.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path.ToUtf8()), missing))
        return 0;
    m_list.SetItemPictureFile(row, column, path);
    m_list.RedrawItems(row, row);
    return 0;
}

void CDlgAutoFindCamera::OnSelectAll()
{
    const int state = IsDlgButtonChecked(IDC_AUTO_FIND_ALL) == BST_CHECKED ? 1 : 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetEnabled(row, 0))
            m_list.SetCheckbox(row, 0, state);
    m_list.Invalidate();
}

LRESULT CDlgAutoFindCamera::OnListImagePushed(WPARAM row, LPARAM column)
{
    if (static_cast<int>(column) < 0)
        return 0;
    const CString address = m_list.GetItemText(static_cast<int>(row), 3);
    if (address.IsEmpty())
        return 0;
    CString url;
    url.Format(u"HTTP://%s", address.GetString());
    // The desktop's opener takes the address as one value; nothing reaches a shell.
    ShellExecuteW(m_hWnd, u"open", url, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

void CDlgAutoFindCamera::OnInstall()
{
    // The model choice, the run's busy dialog and its message boxes carry the program's look.
    pelion::SkinAutoApplyScope skin;
    m_pending.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetCheckbox(row, 0) != 1)
            continue;
        const auto* info = reinterpret_cast<const CAutoFindItemInfo*>(m_list.GetItemData(row));
        if (info == nullptr || info->Index() < 0 || info->Index() >= static_cast<int>(m_found.size()))
            continue;
        FoundCameraInfo record = m_found[static_cast<size_t>(info->Index())];
        const CString address = m_list.GetItemText(row, 3);
        CString modelText = m_list.GetItemText(row, 6);
        const int colon = modelText.Find(u':');
        if (colon < 0) {
            record.model = u"WQD:virtual";
            record.serverName = m_list.GetItemText(row, 1);
            record.serverMac = m_list.GetItemText(row, 2);
            record.ipAddress = address;
            record.streamPort = m_list.GetItemText(row, 4);
            record.messagePort = m_list.GetItemText(row, 5);
            record.loginId = m_list.GetItemText(row, 6);
            record.password = m_list.GetItemSecret(row, 7);
            record.portId = m_list.GetItemText(row, 8);
            record.channelModel = m_list.GetItemText(row, 9);
            record.channelMac = m_list.GetItemText(row, 10);
        } else {
            const CString vendor = modelText.Left(colon);
            const int port = std::atoi(m_list.GetItemText(row, 4).ToUtf8().c_str());
            if (m_unit != nullptr && !m_unit->IsSupportedDevice(modelText)) {
                CDlgChangeInstallModel choice(modelText, address, vendor, m_recorderAddress, port, m_controller);
                if (choice.DoModal() != IDOK)
                    continue;
                m_list.SetItemText(row, 6, choice.GetSelectedModel());
            }
            record.useDeviceSetting = m_list.GetCheckbox(row, 1) == 1 ? u"Y" : u"N";
            record.model = m_list.GetItemText(row, 6);
            record.portId = m_list.GetItemText(row, 4);
            record.loginId = m_list.GetItemText(row, 7);
            record.password = m_list.GetItemSecret(row, 8);
            record.connectionPort = m_list.GetItemText(row, 5);
        }
        m_pending.push_back(record);
    }
    if (m_pending.empty()) {
        _MessageBox::Show(this, pelion::Trans(u"@#No camera to be installed!@@2-26-090219"));
        return;
    }
    StartInstall();
}

void CDlgAutoFindCamera::OnCameraInstalled(FoundCameraInfo& camera)
{
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (m_list.GetItemText(row, 3) != camera.ipAddress)
            continue;
        const auto* info = reinterpret_cast<const CAutoFindItemInfo*>(m_list.GetItemData(row));
        m_list.DeleteItem(row);
        std::erase_if(m_itemInfos, [&](const std::unique_ptr<CAutoFindItemInfo>& item) { return item.get() == info; });
    }
    // The camera is one of those found that the recorder now has: the counter says so at once,
    // not only at the next search (the dialog stays open when another camera of the run failed).
    ++InstalledCameraCount;
    const CWnd* counter = GetDlgItem(IDC_AUTO_FIND_INSTALLED);
    ShowCameraCounts(counter != nullptr && counter->IsWindowVisible());
}

LRESULT CDlgAutoFindCamera::OnWaitingCancelled(WPARAM, LPARAM)
{
    UnsubscribeSearchReplies();
    return 0;
}

void CDlgAutoFindCamera::DeleteItemInfos() { m_itemInfos.clear(); }

void CDlgAutoFindCamera::OnBack()
{
    m_backRequested = true;
    OnCancel();
}

void CDlgAutoFindCamera::OnCancel()
{
    WithdrawSearch();
    EndDialog(IDCANCEL);
}

LRESULT CDlgAutoFindCamera::OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 2)
        return 0;
    const auto* recorder = NoticeElementAs<CEleVantor>(lParam);
    if (recorder == nullptr || recorder->address.CompareNoCase(m_recorderAddress) != 0)
        return 0;
    // The recorder is gone: the caller takes the OK path and refreshes what it has.
    WithdrawSearch();
    EndDialog(IDOK);
    return 0;
}

} // namespace pelion::install
