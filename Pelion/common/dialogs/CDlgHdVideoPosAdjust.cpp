#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"

#include "Pelion/common/dialogs/Resource.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/Keyboard.h"

using namespace pelion::res;

BEGIN_MESSAGE_MAP(CDlgHdVideoPosAdjust, CWqdDialog)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_GENERIC_GETIMAGE, &CDlgHdVideoPosAdjust::OnGetImage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFieldsMs = 100;
constexpr UINT kWaitMs = 1000;
constexpr UINT kSizeMs = 100;
constexpr int kFields[] = {IDC_ADJUST_X, IDC_ADJUST_Y, IDC_ADJUST_WIDTH, IDC_ADJUST_HEIGHT};
constexpr int kRowLabels[] = {IDC_ADJUST_CURRENT_LABEL, IDC_ADJUST_X_LABEL, IDC_ADJUST_Y_LABEL,
                              IDC_ADJUST_WIDTH_LABEL, IDC_ADJUST_HEIGHT_LABEL};

CString Number(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

/** Moves a control to the row at y, keeping its x moved by dx. */
void PlaceOnRow(CWnd& dialog, int id, int y, int dx)
{
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr)
        return;
    CRect rect;
    control->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    control->SetWindowPos(nullptr, rect.left + dx, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CDlgHdVideoPosAdjust::CDlgHdVideoPosAdjust(pelion::ControlsKernel& kernel, const HdVideoPosAdjustParam& param)
    : CommonDialog(IDD_VIDEO_POS_ADJUST, param.parent), m_kernel(kernel), m_param(param)
{
    m_area.Setup(param.sensorWidth, param.sensorHeight, param.cellSize, param.fixedSize,
                 param.initial != nullptr ? CRect(*param.initial) : CRect());
    if (param.imageSize > 0 && param.image != nullptr)
        m_area.Picture().LoadFromBuffer(param.image, param.imageSize);
    m_param.image = nullptr; // the caller's bytes are not kept
    m_param.initial = nullptr;
}

CDlgHdVideoPosAdjust::~CDlgHdVideoPosAdjust() = default;

BOOL CDlgHdVideoPosAdjust::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    CRect place;
    GetDlgItem(IDC_ADJUST_PLACEHOLDER)->GetWindowRect(&place);
    ScreenToClient(&place);
    m_area.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, IDC_ADJUST_AREA);

    for (int id : kFields) {
        SetDlgItemText(id, u"0");
        GetDlgItem(id)->EnableWindow(FALSE);
    }
    SetDlgItemText(IDC_ADJUST_SENSOR_SIZE, u"0 X 0");
    SetTimer(kFieldsTimer, kFieldsMs, nullptr);
    SetTimer(kSizeTimer, kSizeMs, nullptr);
    GetDlgItem(IDOK)->EnableWindow(FALSE);

    if (m_area.Picture().HasPicture()) {
        LayoutForPicture();
        return TRUE;
    }
    m_registered = m_kernel.RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE);
    if (m_param.vendor.CompareNoCase(u"Arecont") == 0)
        m_request = m_kernel.ControlVantorCameraArecontGetImage(m_param.recorder, m_param.address, m_param.loginId,
                                                                m_param.password, m_param.httpPort,
                                                                m_param.streamingProtocol);
    else if (m_param.vendor.CompareNoCase(u"IQeye") == 0)
        m_request = m_kernel.ControlVantorCameraIQEyeGetImage(m_param.recorder, m_param.address, m_param.loginId,
                                                              m_param.password, m_param.httpPort);
    m_waiting = 0;
    SetTimer(kWaitTimer, kWaitMs, nullptr);
    return TRUE;
}

void CDlgHdVideoPosAdjust::OnTimer(UINT_PTR id)
{
    if (id == kFieldsTimer && m_area.Picture().HasPicture()) {
        CString size;
        size.Format(u"%d X %d", m_param.sensorWidth, m_param.sensorHeight);
        SetDlgItemText(IDC_ADJUST_SENSOR_SIZE, size);
        const CRect image = m_area.ImageRect();
        const int values[] = {image.left, image.top, image.Width(), image.Height()};
        for (size_t i = 0; i < std::size(kFields); ++i)
            SetDlgItemText(kFields[i], Number(values[i]));
    } else if (id == kWaitTimer) {
        ++m_waiting;
        CString title;
        title.Format(pelion::Trans(u"@#Waiting for recieve image... %d secs@@1-35-090219"), m_waiting);
        SetWindowText(title);
    } else if (id == kSizeTimer && m_target.cx > 0) {
        CRect window;
        GetWindowRect(&window);
        if (window.Size() != m_target)
            SetWindowPos(nullptr, 0, 0, m_target.cx, m_target.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWqdDialog::OnTimer(id);
}

LRESULT CDlgHdVideoPosAdjust::OnGetImage(WPARAM, LPARAM lParam)
{
    const auto* reply = wq::NoticeObject<wq::GenericGetImageTag>(lParam);
    // Every window that asked for a camera's picture hears every reply: only the answer to this
    // dialog's own request counts.
    if (reply != nullptr && m_request != GUID_NULL && reply->guid != m_request)
        return 0;
    KillTimer(kWaitTimer);
    SetWindowText(pelion::Trans(u"@#Size Adjustment@@1-35-090219"));
    if (reply != nullptr && reply->data != nullptr && reply->dataSize > 0 &&
        m_area.Picture().LoadFromBuffer(reinterpret_cast<const BYTE*>(reply->data), reply->dataSize))
        LayoutForPicture();
    return 0;
}

void CDlgHdVideoPosAdjust::LayoutForPicture()
{
    if (!m_area.Picture().HasPicture())
        return;
    {
        CClientDC dc(&m_area);
        m_area.Picture().UpdateSizeFromDC(&dc);
    }
    const CSize fitted = pelion::VideoAdjustGrid::FitPicture(
        m_area.Picture().m_Width, m_area.Picture().m_Height, ::GetSystemMetrics(SM_CXSCREEN),
        ::GetSystemMetrics(SM_CYSCREEN) - 50);
    const int w = fitted.cx;
    const int h = fitted.cy;
    m_area.SetWindowPos(nullptr, 16, 16, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    GetDlgItem(IDC_ADJUST_PLACEHOLDER)->SetWindowPos(nullptr, 16, 16, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    m_target = CSize(w + 32, h + 80);
    SetWindowPos(nullptr, 0, 0, m_target.cx, m_target.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const int row = h + 26;
    for (int id : kRowLabels)
        PlaceOnRow(*this, id, row, 0);
    for (int id : kFields)
        PlaceOnRow(*this, id, row, 0);
    PlaceOnRow(*this, IDC_ADJUST_SENSOR_LABEL, row, 8);
    PlaceOnRow(*this, IDC_ADJUST_SENSOR_SIZE, row, 8);
    CRect client, button;
    GetClientRect(&client);
    GetDlgItem(IDOK)->GetWindowRect(&button);
    GetDlgItem(IDCANCEL)->SetWindowPos(nullptr, client.Width() - button.Width() - 16, client.Height() - 32, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetDlgItem(IDOK)->SetWindowPos(nullptr, client.Width() - 2 * button.Width() - 32, client.Height() - 32, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int workWidth = ::GetSystemMetrics(SM_CXSCREEN);
    SetWindowPos(nullptr, (workWidth - client.Width()) / 2, 0, client.Width(), client.Height() + 26,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    Invalidate();
}

BOOL CDlgHdVideoPosAdjust::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYUP &&
        (msg->wParam == VK_UP || msg->wParam == VK_DOWN || msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT))
        m_area.ArrowKey(static_cast<UINT>(msg->wParam));
    return CWqdDialog::PreTranslateMessage(msg);
}

void CDlgHdVideoPosAdjust::OnOK()
{
    KillTimer(kWaitTimer);
    m_result = m_area.ImageRect();
    EndDialog(IDOK);
}

void CDlgHdVideoPosAdjust::OnCancel()
{
    KillTimer(kWaitTimer);
    EndDialog(IDCANCEL);
}

void CDlgHdVideoPosAdjust::OnDestroy()
{
    if (m_registered)
        m_kernel.RemoveReg(GetSafeHwnd(), wq::wm_BK_MSG_GENERIC_GETIMAGE);
    m_registered = false;
    CWqdDialog::OnDestroy();
}
