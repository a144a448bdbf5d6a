#include "Pelion/settings/install/CDlgManualAddCamera.h"

#include "Pelion/settings/install/InstallListRows.h"

#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Shell.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

#include <cstring>
#include <filesystem>

namespace pelion::install {

using namespace wq;
using namespace mres;

namespace {

constexpr DWORD kManualListStyles = 0x233; // grid lines, sub-item images, drag and drop, full row, regional

/** The five messages the dialog listens to while it is open. */
const UINT* const kManualMessages[] = {&wm_BK_MSG_Vantor_CONNECTION_INFO, &wm_BK_MSG_WQDV_GETIMAGE,
                                       &wm_BK_MSG_WQDG_GETIMAGE, &wm_BK_MSG_GENERIC_GETIMAGE,
                                       &wm_BK_MSG_GETIMAGE_FAILED};

struct ManualColumn {
    const char16_t* title;
    int width;
};
constexpr ManualColumn kManualColumns[] = {
    {u"@#IP Address@@1-59-090219", 90},    {u"@#Model@@1-59-090219", 90},
    {u"@#Port ID@@1-59-090219", 70},       {u"@#Account@@1-59-090219", 80},
    {u"@#Password@@1-59-090219", 80},      {u"@#Connection Port@@1-Manual Add Page-100410", 90},
    {u"@#RTSP Port@@1-59-090422", 60},     {u"@#Stream Port@@1-59-090422", 70},
    {u"@#Message port@@1-59-090422", 80},  {u"@#Codec@@1-59-090422", 50},
    {u"@#Protocol@@1-59-090422", 70},      {u"@#URL@@1-59-090422", 40},
    {u"@#Device Setting@@1-59-090219", 90}, {u"@#Image@@1-59-090219", 100},
    {u"@#Test@@1-59-090219", 40},
};

constexpr int kManualImageColumn = 13;
constexpr int kManualTestColumn = 14;
constexpr int kManualUseColumn = 12;

GUID ManualNoRequest()
{
    GUID all;
    std::memset(&all, 0xFF, sizeof all);
    return all;
}

bool ManualLegalPortText(CString text) { return TarselUtility::IsLegalHttpPort(text); }

} // namespace

BEGIN_MESSAGE_MAP(CDlgManualAddCamera, CDlgInstallCamBase)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgManualAddCamera::OnVantorConnectionInfo)
    ON_BN_CLICKED(IDC_MANUAL_DELETE, &CDlgManualAddCamera::OnDelete)
    ON_BN_CLICKED(IDC_MANUAL_ADD, &CDlgManualAddCamera::OnAdd)
    ON_CBN_SELCHANGE(IDC_MANUAL_VENDOR, &CDlgManualAddCamera::OnVendorChanged)
    ON_CBN_SELCHANGE(IDC_MANUAL_MODEL, &CDlgManualAddCamera::OnModelChanged)
    ON_BN_CLICKED(IDC_MANUAL_INSTALL, &CDlgManualAddCamera::OnInstallCamera)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_WQDV_GETIMAGE, &CDlgManualAddCamera::OnWqdvGetImage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_WQDG_GETIMAGE, &CDlgManualAddCamera::OnWqdgGetImage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GENERIC_GETIMAGE, &CDlgManualAddCamera::OnGenericGetImage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GETIMAGE_FAILED, &CDlgManualAddCamera::OnGetImageFailed)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_IMAGE_PUSHED, &CDlgManualAddCamera::OnListImagePushed)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_BUTTON_PUSHED, &CDlgManualAddCamera::OnListButtonPushed)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, &CDlgManualAddCamera::OnListEditEnd)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, &CDlgManualAddCamera::OnListCheckboxClicked)
    ON_BN_CLICKED(IDCANCEL, &CDlgManualAddCamera::OnBack)
END_MESSAGE_MAP()

CDlgManualAddCamera::CDlgManualAddCamera(GUID recorderGuid, CameraFamilyMask familyMask, TarselBackground& controller,
                                         CWnd* parent)
    : ModuleDialog(IDD_MANUAL_ADD_CAMERA, recorderGuid, controller, parent), m_file(std::make_unique<CXTBrowseEdit>()),
      m_familyMask(familyMask)
{
    if (CVantorUnit* unit = controller.GetVantorUnit(recorderGuid))
        m_recorderAddress = unit->GetIp();
}

CDlgManualAddCamera::~CDlgManualAddCamera()
{
    if (m_subscribed && GetSafeHwnd() != nullptr)
        for (const UINT* message : kManualMessages)
            m_controller.RemoveReg(m_hWnd, *message);
}

void CDlgManualAddCamera::DoDataExchange(CDataExchange* dx)
{
    CDlgInstallCamBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_MANUAL_LIST, m_list);
    DDX_Control(dx, IDC_MANUAL_VENDOR, m_vendors);
    DDX_Control(dx, IDC_MANUAL_MODEL, m_models);
    DDX_Control(dx, IDC_MANUAL_DELETE, m_delete);
    DDX_Control(dx, IDC_MANUAL_INSTALL, m_install);
    DDX_Control(dx, IDC_MANUAL_IP, m_ip);
}

BOOL CDlgManualAddCamera::OnInitDialog()
{
    CDlgInstallCamBase::OnInitDialog();
    m_ip.SetFieldRange(0, 1, 223);
    for (int field = 1; field < 4; ++field)
        m_ip.SetFieldRange(field, 0, 255);
    m_ip.ClearAddress();
    if (auto* channelId = static_cast<CEdit*>(GetDlgItem(IDC_MANUAL_CHANNEL_ID)))
        channelId->LimitText(5);
    for (const UINT* message : kManualMessages)
        m_controller.RegMessage(m_hWnd, *message);
    m_subscribed = true;
    int index = 0;
    for (const ManualColumn& column : kManualColumns)
        m_list.InsertColumn(index++, pelion::Trans(column.title), LVCFMT_LEFT, column.width);
    m_list.SetExtendedStyle(kManualListStyles);
    if (m_file->SubclassDlgItem(IDC_MANUAL_SOURCE_FILE, this)) {
        m_file->Initialize(this, BES_XT_CHOOSEFILE);
        m_file->SetDlgFilter(u"AVA (*.ava)|*.ava|AVI (*.avi)|*.avi||");
    }
    for (const ManualVendorEntry& entry : ManualVendorEntries(m_familyMask)) {
        const int item = m_vendors.AddString(entry.text);
        if (item >= 0)
            m_vendors.SetItemData(item, entry.value);
    }
    m_vendors.SetCurSel(0);
    OnVendorChanged();
    UpdateButtons();
    return TRUE;
}

void CDlgManualAddCamera::OnVendorChanged() { FillModelCombo(); }

void CDlgManualAddCamera::FillModelCombo()
{
    m_models.ResetContent();
    m_modelOems.clear();
    const int vendor = m_vendors.GetCurSel();
    if (vendor >= 0) {
        const auto value = static_cast<uint32_t>(m_vendors.GetItemData(vendor));
        if (value == 0) {
            for (const CString& model : ManualMakerModels(m_familyMask)) {
                m_models.AddString(model);
                m_modelOems.emplace_back();
            }
        } else {
            CString family;
            for (const ManualVendorEntry& entry : ManualVendorEntries(m_familyMask))
                if (entry.value == value)
                    family = entry.text;
            // Every model but the maker's comes from the recorder's list of supported devices.
            CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderAddress.GetString());
            if (unit != nullptr && !family.IsEmpty())
                for (const ConfigCameraDevice& device : unit->GetVendorDevice(family)) {
                    m_models.AddString(device.vendorModel);
                    m_modelOems.push_back(device.oem);
                }
        }
    }
    m_models.SetCurSel(0);
    OnModelChanged();
}

bool CDlgManualAddCamera::SelectedModel(CString& model, CString& oem) const
{
    const int selected = m_models.GetCurSel();
    if (selected < 0)
        return false;
    m_models.GetLBText(selected, model);
    oem = static_cast<size_t>(selected) < m_modelOems.size() ? m_modelOems[static_cast<size_t>(selected)] : CString();
    return true;
}

void CDlgManualAddCamera::OnModelChanged()
{
    CString model, oem;
    if (!SelectedModel(model, oem))
        return;
    const ManualModelKind kind = ManualModelKindOf(model, oem);
    SetInputLayout(ManualLayoutOf(kind));
    const ManualModelDefaults defaults = ManualDefaultsOf(kind);
    if (defaults.connectionPort != nullptr)
        SetDlgItemText(IDC_MANUAL_PORT, defaults.connectionPort);
    if (defaults.messagePort != nullptr)
        SetDlgItemText(IDC_MANUAL_MESSAGE_PORT, defaults.messagePort);
    if (defaults.clearChannelId)
        SetDlgItemText(IDC_MANUAL_CHANNEL_ID, u"");
    if (defaults.clearLogin) {
        SetDlgItemText(IDC_MANUAL_ACCOUNT, u"");
        SetDlgItemText(IDC_MANUAL_PASSWORD, u"");
    }
    if (defaults.loginDisabled)
        for (const int id : {IDC_MANUAL_ACCOUNT, IDC_MANUAL_PASSWORD})
            if (CWnd* edit = GetDlgItem(id))
                edit->EnableWindow(FALSE);
}

void CDlgManualAddCamera::SetInputLayout(int layout)
{
    const ManualLayout* l = ManualLayoutTable(layout);
    if (l == nullptr)
        return;
    m_layout = layout;
    const auto show = [this](int id, bool shown) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    const auto enable = [this](int id, bool enabled) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enabled ? TRUE : FALSE);
    };
    SetDlgItemText(IDC_MANUAL_SOURCE_LABEL, pelion::Trans(l->sourceLabel));
    show(IDC_MANUAL_IP, l->ipShown);
    if (l->fileShown && m_file->GetSafeHwnd() != nullptr) {
        // The file takes the address box's place.
        CRect place;
        m_ip.GetWindowRect(&place);
        ScreenToClient(&place);
        m_file->MoveWindow(&place);
    }
    show(IDC_MANUAL_SOURCE_FILE, l->fileShown);
    enable(IDC_MANUAL_CHANNEL_ID, l->channelIdEnabled);
    enable(IDC_MANUAL_ACCOUNT, l->loginEnabled);
    enable(IDC_MANUAL_PASSWORD, l->loginEnabled);
    if (l->portLabel != nullptr)
        SetDlgItemText(IDC_MANUAL_PORT_LABEL, pelion::Trans(l->portLabel));
    for (const int id : {IDC_MANUAL_PORT_LABEL, IDC_MANUAL_PORT, IDC_MANUAL_PORT_RANGE})
        show(id, l->portLabel != nullptr);
    enable(IDC_MANUAL_PORT, l->portEnabled);
    if (l->messageLabel != nullptr)
        SetDlgItemText(IDC_MANUAL_MESSAGE_LABEL, pelion::Trans(l->messageLabel));
    for (const int id : {IDC_MANUAL_MESSAGE_LABEL, IDC_MANUAL_MESSAGE_PORT, IDC_MANUAL_MESSAGE_RANGE})
        show(id, l->messageLabel != nullptr);
    for (const int id : {IDC_MANUAL_CODEC_LABEL, IDC_MANUAL_CODEC, IDC_MANUAL_PROTOCOL_LABEL, IDC_MANUAL_PROTOCOL,
                         IDC_MANUAL_URL_LABEL, IDC_MANUAL_URL})
        show(id, l->streamShown);
}

CString CDlgManualAddCamera::FieldText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

CString CDlgManualAddCamera::AddressText() const
{
    BYTE a = 0, b = 0, c = 0, d = 0;
    m_ip.GetAddress(a, b, c, d);
    CString text;
    text.Format(u"%d.%d.%d.%d", a, b, c, d);
    return text;
}

bool CDlgManualAddCamera::ValidateInput()
{
    CString model, oem;
    if (!SelectedModel(model, oem))
        return false;
    ManualInput input;
    input.kind = ManualModelKindOf(model, oem);
    input.ipBlank = m_ip.IsBlank() != FALSE;
    input.filePath = FieldText(IDC_MANUAL_SOURCE_FILE);
    input.account = FieldText(IDC_MANUAL_ACCOUNT);
    input.password = FieldText(IDC_MANUAL_PASSWORD);
    input.connectionPort = FieldText(IDC_MANUAL_PORT);
    input.messagePort = FieldText(IDC_MANUAL_MESSAGE_PORT);
    input.channelId = FieldText(IDC_MANUAL_CHANNEL_ID);
    const CString failure = ManualInputFailure(input);
    if (failure.IsEmpty())
        return true;
    _MessageBox::Show(this, pelion::Trans(failure));
    return false;
}

void CDlgManualAddCamera::OnAdd()
{
    if (!ValidateInput())
        return;
    FoundCameraInfo record;
    CString oem;
    SelectedModel(record.model, oem);
    record.familyOverride = oem;
    CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderAddress.GetString());
    const int inputs = unit != nullptr ? unit->GetVideoServer(record.model) : 0;
    const ManualModelKind kind = ManualModelKindOf(record.model, oem);
    switch (kind) {
    case ManualModelKind::WqdFake:
        record.ipAddress = FieldText(IDC_MANUAL_SOURCE_FILE);
        record.useDeviceSetting = u"N";
        break;
    case ManualModelKind::WqdVirtual:
        record.ipAddress = AddressText();
        record.loginId = FieldText(IDC_MANUAL_ACCOUNT);
        record.password = FieldText(IDC_MANUAL_PASSWORD);
        record.streamPort = FieldText(IDC_MANUAL_PORT);
        record.messagePort = FieldText(IDC_MANUAL_MESSAGE_PORT);
        record.portId = FieldText(IDC_MANUAL_CHANNEL_ID);
        record.useDeviceSetting = u"N";
        break;
    case ManualModelKind::WqdGeneric:
        record.ipAddress = AddressText();
        record.loginId = FieldText(IDC_MANUAL_ACCOUNT);
        record.password = FieldText(IDC_MANUAL_PASSWORD);
        record.rtspPort = FieldText(IDC_MANUAL_MESSAGE_PORT);
        record.url = FieldText(IDC_MANUAL_URL);
        record.codec = FieldText(IDC_MANUAL_CODEC);
        record.protocol = FieldText(IDC_MANUAL_PROTOCOL);
        record.useDeviceSetting = u"N";
        break;
    default:
        record.ipAddress = AddressText();
        record.connectionPort = FieldText(IDC_MANUAL_PORT);
        record.loginId = FieldText(IDC_MANUAL_ACCOUNT);
        record.password = FieldText(IDC_MANUAL_PASSWORD);
        record.portId = FieldText(IDC_MANUAL_CHANNEL_ID);
        record.controlType = unit != nullptr ? unit->GetControlType(record.model) : CString();
        record.useDeviceSetting = u"Y";
        break;
    }
    if (IsCameraInstalled(record.ipAddress, record.portId) &&
        _MessageBox::Show(this, pelion::Trans(u"@#The camera has been installed, would you like to install again?@@2-59-090219"),
                          CAppTitle::GetTitle(), MB_YESNO) == IDNO)
        return;
    if (kind != ManualModelKind::WqdFake) {
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            if (m_list.GetItemText(row, 0).CompareNoCase(record.ipAddress) != 0)
                continue;
            if (kind == ManualModelKind::WqdVirtual && m_list.GetItemText(row, 2) != record.portId)
                continue;
            if (_MessageBox::Show(this, pelion::Trans(u"@#The camera is already in list, would you like to add again?@@2-59-090219"),
                                  CAppTitle::GetTitle(), MB_YESNO) == IDNO)
                return;
            break;
        }
    }
    if (kind == ManualModelKind::WqdVirtual) {
        // A video server's channel is the one typed: its id is the row's port id.
        AddEntryRow(record, record.portId);
    } else if (inputs < 1) {
        AddEntryRow(record, u"0");
    } else {
        for (int n = 1; n <= inputs; ++n) {
            CString id;
            id.Format(u"%d", n);
            AddEntryRow(record, id);
        }
    }
    UpdateButtons();
}

void CDlgManualAddCamera::AddEntryRow(FoundCameraInfo record, const CString& portIdText)
{
    record.portId = portIdText;
    const int row = m_list.InsertItem(m_list.GetItemCount(), record.ipAddress);
    if (row < 0)
        return;
    m_pending.push_back(record);
    m_list.SetItemText(row, 2, record.portId);
    m_list.SetCheckbox(row, kManualUseColumn, 1);
    m_list.SetItemText(row, kManualUseColumn, pelion::Trans(u"@#Use@@1-59-090219"));
    m_list.SetItemText(row, 5, record.connectionPort);
    m_list.SetItemText(row, 3, record.loginId);
    m_list.SetItemText(row, 1, record.model);
    m_list.SetItemText(row, 8, record.messagePort);
    m_list.SetItemText(row, 7, record.streamPort);
    m_list.SetItemText(row, 9, record.codec);
    m_list.SetItemText(row, 10, record.protocol);
    m_list.SetItemText(row, 11, record.url);
    // The password cell is drawn masked whether or not it can be edited; it holds the password
    // as its secret, never as its text.
    m_list.SetMasked(row, 4);
    m_list.SetItemText(row, 4, record.password);
    const ManualModelKind kind = ManualModelKindOf(record.model, record.familyOverride);
    if (kind == ManualModelKind::WqdVirtual) {
        for (const int column : {5, 3, 2, 8, 7})
            m_list.SetEdit(row, column);
        m_list.SetPasswordEdit(row, 4);
    } else if (kind == ManualModelKind::WqdGeneric) {
        for (const int column : {6, 3, 11})
            m_list.SetEdit(row, column);
        m_list.SetPasswordEdit(row, 4);
    } else {
        m_list.SetEdit(row, 5);
        if (kind != ManualModelKind::Infinova) {
            m_list.SetEdit(row, 3);
            m_list.SetPasswordEdit(row, 4);
        }
    }
    m_list.SetItemText(row, kManualTestColumn, pelion::Trans(u"@#Test@@1-59-090219"));
    m_list.SetButton(row, kManualTestColumn);
    const CString& port = kind == ManualModelKind::WqdVirtual ? record.messagePort : record.connectionPort;
    const GUID snapshot = RequestCameraImage(record.model, record.ipAddress, record.loginId, record.password, port,
                                             record.portId, record.familyOverride);
    StoreRowGuid(m_list, row, snapshot);
}

void CDlgManualAddCamera::UpdateButtons()
{
    const BOOL any = m_list.GetItemCount() > 0 ? TRUE : FALSE;
    m_install.EnableWindow(any);
    m_delete.EnableWindow(any);
}

GUID CDlgManualAddCamera::RequestCameraImage(const CString& model, const CString& address, const CString& login,
                                             const CString& password, const CString& port, const CString& portId,
                                             const CString& familyOverride)
{
    TarselBackground& k = m_controller;
    const GUID r = m_recorderGuid;
    const CString& oem = familyOverride;
    const WCHAR* m = model;
    if (CCameraUtility::IsCameraWqVirtual(m))
        return k.ControlVantorCameraWQDVGetImage(r, address, login, password, port, portId);
    if (CCameraUtility::IsCameraWqGeneric(m))
        return k.ControlVantorCameraWQDGGetImage(r, address, login, password, port, portId);
    CVantorUnit* unit = m_controller.GetVantorUnit(m_recorderAddress.GetString());
    const CString controlType = unit != nullptr ? unit->GetControlType(model) : CString();
    if (CCameraUtility::IsCameraArecont(m, oem))
        return k.ControlVantorCameraArecontGetImage(r, address.GetString(), login, password, port, u"2");
    if (CCameraUtility::IsCameraAxis(m, oem))
        return k.ControlVantorCameraAxisGetImage(r, address, login, password, port, portId, model);
    if (CCameraUtility::IsCameraSony(m, oem))
        return k.ControlVantorCameraSonyGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraQuiron(m, oem))
        return controlType.CompareNoCase(u"Universal") == 0
                   ? k.ControlVantorCameraQuiron2GetImage(r, address, login, password, port)
                   : k.ControlVantorCameraQuironGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraBosch(m, oem))
        return k.ControlVantorCameraBoschGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraActi(m, oem))
        return k.ControlVantorCameraActiGetImage(r, address, login, password, port, portId, model);
    if (CCameraUtility::IsCameraVivotek(m, oem))
        return k.ControlVantorCameraVivotekGetImage(r, address, login, password, port, model);
    if (CCameraUtility::IsCameraIQEye(m, oem))
        return k.ControlVantorCameraIQEyeGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraPelco(m, oem))
        return k.ControlVantorCameraPelcoGetImage(r, address, login, password, port, model);
    if (CCameraUtility::IsCameraSamsung(m, oem))
        return k.ControlVantorCameraSamsungGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraToshiba(m, oem))
        return k.ControlVantorCameraToshibaGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraInfinova(m, oem))
        return k.ControlVantorCameraInfinovaGetImage(r, address, port);
    if (CCameraUtility::IsCameraHalden(m, oem)) {
        if (controlType.CompareNoCase(u"Halden") == 0)
            return k.ControlVantorCameraHaldenGetImage(r, address, login, password, port);
        if (controlType.CompareNoCase(u"Halden2") == 0)
            return k.ControlVantorCameraHalden2GetImage(r, address, login, password, port);
        return ManualNoRequest();
    }
    if (CCameraUtility::IsCameraPanasonic(m, oem))
        return k.ControlVantorCameraPanasonicGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraMobotix(m, oem))
        return k.ControlVantorCameraMobotixGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraTessar(m, oem))
        return k.ControlVantorCameraTessarGetImage(r, address, login, password, port, portId, model);
    if (CCameraUtility::IsCameraHikVision(m, oem))
        return k.ControlVantorCameraHikVisionGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraZavio(m, oem))
        return k.ControlVantorCameraZavioGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraLilin(m, oem))
        return k.ControlVantorCameraLilinGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraFlexWATCH(m, oem))
        return k.ControlVantorCameraFlexWATCHGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraSanyo(m, oem))
        return k.ControlVantorCameraSanyoGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraiCanTek(m, oem))
        return k.ControlVantorCameraiCanTekGetImage(r, address, login, password, port);
    if (CCameraUtility::IsCameraDynaColor(m, oem))
        return k.ControlVantorCameraDynaColorGetImage(r, address, login, password, port);
    return ManualNoRequest();
}

int CDlgManualAddCamera::RowOfSnapshot(GUID snapshot, const CString* address) const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (address != nullptr && m_list.GetItemText(row, 0).CompareNoCase(*address) != 0)
            continue;
        if (StoredRowGuid(m_list, row) == snapshot)
            return row;
    }
    return -1;
}

void CDlgManualAddCamera::ShowPicture(int row, const char* data, int size, bool decode)
{
    if (row < 0 || data == nullptr || size <= 0)
        return;
    if (decode) {
        ShowRowSnapshot(m_list, row, kManualImageColumn, data, size);
        return;
    }
    m_list.SetItemPicture(row, kManualImageColumn, data, size);
    m_list.RedrawItems(row, row);
}

// The virtual device's and the cameras' snapshots may come as compressed video frames, decoded
// as the auto-find dialog decodes them; the generic device's come as picture files.
LRESULT CDlgManualAddCamera::OnWqdvGetImage(WPARAM, LPARAM lParam)
{
    if (const auto* tag = NoticeObject<WQDVGetImageTag>(lParam))
        ShowPicture(RowOfSnapshot(tag->guid, &tag->address), tag->data, tag->dataSize, true);
    return 0;
}

LRESULT CDlgManualAddCamera::OnWqdgGetImage(WPARAM, LPARAM lParam)
{
    if (const auto* tag = NoticeObject<WQDGGetImageTag>(lParam))
        ShowPicture(RowOfSnapshot(tag->guid, &tag->address), tag->data, tag->dataSize, false);
    return 0;
}

LRESULT CDlgManualAddCamera::OnGenericGetImage(WPARAM, LPARAM lParam)
{
    if (const auto* tag = NoticeObject<GenericGetImageTag>(lParam))
        ShowPicture(RowOfSnapshot(tag->guid, nullptr), tag->data, tag->dataSize, true);
    return 0;
}

LRESULT CDlgManualAddCamera::OnGetImageFailed(WPARAM, LPARAM lParam)
{
    const GenericGetImageTag* tag = NoticeObject<GenericGetImageTag>(lParam);
    if (tag == nullptr)
        tag = NoticeObject<WQDVGetImageTag>(lParam);
    if (tag == nullptr)
        tag = NoticeObject<WQDGGetImageTag>(lParam);
    if (tag == nullptr)
        return 0;
    const int row = RowOfSnapshot(tag->guid, nullptr);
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
    m_list.SetItemPictureFile(row, kManualImageColumn, path);
    m_list.RedrawItems(row, row);
    return 0;
}

LRESULT CDlgManualAddCamera::OnListImagePushed(WPARAM row, LPARAM column)
{
    if (static_cast<int>(column) < 0)
        return 0;
    const CString address = m_list.GetItemText(static_cast<int>(row), 0);
    if (address.IsEmpty())
        return 0;
    CString url;
    url.Format(u"HTTP://%s", address.GetString());
    // The desktop's opener takes the address as one value; nothing reaches a shell.
    ShellExecuteW(m_hWnd, u"open", url, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

LRESULT CDlgManualAddCamera::OnListButtonPushed(WPARAM rowParam, LPARAM column)
{
    const int row = static_cast<int>(rowParam);
    if (static_cast<int>(column) < 0 || row < 0 || row >= static_cast<int>(m_pending.size()))
        return 0;
    const FoundCameraInfo& c = m_pending[static_cast<size_t>(row)];
    // The row's snapshot is asked again; only the answer to this request will show.
    const GUID snapshot =
        RequestCameraImage(c.model, c.ipAddress, c.loginId, c.password, c.connectionPort, c.portId, c.familyOverride);
    StoreRowGuid(m_list, row, snapshot);
    return 0;
}

LRESULT CDlgManualAddCamera::OnListEditEnd(WPARAM rowParam, LPARAM column)
{
    const int row = static_cast<int>(rowParam);
    if (static_cast<int>(column) < 0 || row < 0 || row >= static_cast<int>(m_pending.size()))
        return 0;
    if (!ManualLegalPortText(m_list.GetItemText(row, 5)))
        m_list.SetItemText(row, 5, u"80");
    FoundCameraInfo& c = m_pending[static_cast<size_t>(row)];
    c.ipAddress = m_list.GetItemText(row, 0);
    c.connectionPort = m_list.GetItemText(row, 5);
    c.loginId = m_list.GetItemText(row, 3);
    c.password = m_list.GetItemSecret(row, 4);
    c.messagePort = m_list.GetItemText(row, 8);
    c.streamPort = m_list.GetItemText(row, 7);
    c.url = m_list.GetItemText(row, 11);
    return 0;
}

LRESULT CDlgManualAddCamera::OnListCheckboxClicked(WPARAM rowParam, LPARAM column)
{
    const int row = static_cast<int>(rowParam);
    if (static_cast<int>(column) < 0 || row < 0 || row >= static_cast<int>(m_pending.size()))
        return 0;
    m_pending[static_cast<size_t>(row)].useDeviceSetting = m_list.GetCheckbox(row, kManualUseColumn) == 1 ? u"Y" : u"N";
    return 0;
}

void CDlgManualAddCamera::OnDelete()
{
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_pending.size()))
        return;
    m_pending.erase(m_pending.begin() + row);
    m_list.DeleteItem(row);
    UpdateButtons();
}

bool CDlgManualAddCamera::ValidateEntries()
{
    const CString failure = ManualEntriesFailure(m_pending, &pelion::Trans);
    if (failure.IsEmpty())
        return true;
    _MessageBox::Show(this, failure);
    return false;
}

void CDlgManualAddCamera::OnInstallCamera()
{
    if (m_pending.empty()) {
        _MessageBox::Show(this, pelion::Trans(u"@#No camera to be installed!@@2-59-090219"));
        return;
    }
    if (ValidateEntries())
        StartInstall();
    UpdateButtons();
}

void CDlgManualAddCamera::OnCameraInstalled(FoundCameraInfo& camera)
{
    // The run hands over its current record: the row of the same place goes with it, so that
    // rows and records stay paired when an earlier camera of the same address failed.
    const std::ptrdiff_t index = &camera - m_pending.data();
    if (index >= 0 && index < m_list.GetItemCount() &&
        m_list.GetItemText(static_cast<int>(index), 0).CompareNoCase(camera.ipAddress) == 0) {
        m_list.DeleteItem(static_cast<int>(index));
        return;
    }
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemText(row, 0).CompareNoCase(camera.ipAddress) == 0) {
            m_list.DeleteItem(row);
            return;
        }
}

void CDlgManualAddCamera::OnBack()
{
    m_backRequested = true;
    EndDialog(IDCANCEL);
}

void CDlgManualAddCamera::OnCancel() { OnBack(); }

LRESULT CDlgManualAddCamera::OnVantorConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 2)
        return 0;
    const auto* recorder = NoticeElementAs<CEleVantor>(lParam);
    if (recorder == nullptr || recorder->address.CompareNoCase(m_recorderAddress) != 0)
        return 0;
    // The recorder is gone: nothing can be installed; the caller does not offer the choice again.
    EndDialog(IDCANCEL);
    return 0;
}

} // namespace pelion::install
