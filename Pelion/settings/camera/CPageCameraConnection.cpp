/*
 * Describes the connection page as a table of field rows, each tying a control to a settings key,
 * and leaves the common work to CCameraPage. The constructor picks the dialog template and builds
 * the rows for the form. The overrides run around the base class: they limit the address boxes,
 * keep the shown-only boxes disabled and redraw the addresses after a save.
 */
#include "Pelion/settings/camera/CPageCameraConnection.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "platform/mfc/Controls2.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

// Each editable row names one of these bits as its group, and the constructor passes both to the
// base class as the page's sections.
constexpr unsigned kCommonSection = 0x1;
constexpr unsigned kNetworkSection = 0x2;

std::vector<FieldRow> ConnectionRows(CPageCameraConnection::Form form)
{
    // In the order the page checks them: ports, account, password, address.
    std::vector<FieldRow> rows = {
        {.control = IDC_CAMERA_HTTP_PORT, .label = IDC_CAMERA_HTTP_PORT_LABEL, .key = u"network/http_port",
         .group = kNetworkSection, .rule = FieldRule::Digits, .minimum = 1, .maximum = 65535},
    };
    // Added here, between the HTTP port and the remaining rows, because the row order is also the
    // order of checking. Port 0 lies below the minimum and 65536 above the maximum.
    if (form == CPageCameraConnection::Form::WithRtsp)
        rows.push_back({.control = IDC_CAMERA_RTSP_PORT, .label = IDC_CAMERA_RTSP_PORT_LABEL, .key = u"network/rtsp_port",
                        .group = kNetworkSection, .rule = FieldRule::Digits, .minimum = 1, .maximum = 65535});
    // Rows with neither group nor rule belong to no section of the channel; giving one a group
    // would make it part of what the page edits.
    const std::vector<FieldRow> rest = {
        {.control = IDC_CAMERA_ACCOUNT, .label = IDC_CAMERA_ACCOUNT_LABEL, .key = u"common/login_id",
         .group = kCommonSection, .rule = FieldRule::Id, .exact = true},
        {.control = IDC_CAMERA_PASSWORD, .label = IDC_CAMERA_PASSWORD_LABEL, .key = u"common/login_passwd",
         .group = kCommonSection, .rule = FieldRule::Id, .exact = true, .secret = true},
        {.control = IDC_CAMERA_ADDRESS, .label = IDC_CAMERA_ADDRESS_LABEL, .key = u"network/ip_addr",
         .group = kNetworkSection, .rule = FieldRule::Address},
        // Shown only: the recorder keeps them, and a value the box cannot show is never written.
        {.control = IDC_CAMERA_MASK, .label = IDC_CAMERA_MASK_LABEL, .key = u"network/sub_mask"},
        {.control = IDC_CAMERA_ROUTER, .label = IDC_CAMERA_ROUTER_LABEL, .key = u"network/default_router"},
        {.control = IDC_CAMERA_MAC, .label = IDC_CAMERA_MAC_LABEL, .key = u"network/mac_addr"},
        {.control = IDC_CAMERA_MODEL, .label = IDC_CAMERA_MODEL_LABEL, .key = u"@model"},
        {.control = IDC_CAMERA_FIRMWARE, .label = IDC_CAMERA_FIRMWARE_LABEL, .key = u"common/firmware"},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageCameraConnection, CCameraPage)
END_MESSAGE_MAP()

CPageCameraConnection::CPageCameraConnection(Form form, wq::TarselBackground* controller, unsigned templateId)
    : CCameraPage(templateId != 0            ? templateId
                  : form == Form::WithRtsp ? IDD_CAMERA_CONNECTION_RTSP
                                           : IDD_CAMERA_CONNECTION,
                  kCommonSection | kNetworkSection, controller,
                  CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK, .status = IDC_CAMERA_STATE}),
      m_form(form)
{
    UseFields(ConnectionRows(form));
}

CPageCameraConnection::~CPageCameraConnection() = default;

// The range applies to field 0, the leftmost number of the address. If the user types 224 there,
// the control corrects it to 223. A template without one of the boxes is skipped.
BOOL CPageCameraConnection::OnInitDialog()
{
    CCameraPage::OnInitDialog();
    // A camera's address and its router begin with 1 to 223.
    for (const int id : {IDC_CAMERA_ADDRESS, IDC_CAMERA_ROUTER})
        if (CWnd* box = GetDlgItem(id))
            box->SendMessage(IPM_SETRANGE, 0, MAKEIPRANGE(1, 223));
    return TRUE;
}

void CPageCameraConnection::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    // Runs after the base class, so that the mask and the router end up disabled even when the
    // page has just been made editable.
    for (const int id : {IDC_CAMERA_MASK, IDC_CAMERA_ROUTER})
        if (CWnd* box = GetDlgItem(id))
            box->EnableWindow(FALSE);
}

// Writes nothing to the channel itself, so it adds no section bits and returns 0. It reads the
// three addresses back through the store and shows them again, which replaces whatever form the
// user typed with the stored one.
uint32_t CPageCameraConnection::OnSaveChannel(wq::CEleChannel& channel)
{
    // The address boxes show what the channel now holds.
    const ChannelStore store(channel);
    for (const auto& [id, key] : {std::pair{IDC_CAMERA_ADDRESS, u"network/ip_addr"},
                                  std::pair{IDC_CAMERA_MASK, u"network/sub_mask"},
                                  std::pair{IDC_CAMERA_ROUTER, u"network/default_router"}})
        Fields()->Show(id, store.Get(key));
    return 0;
}
