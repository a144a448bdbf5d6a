#include "Pelion/settings/kit/CBasicPage.h"

#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Keyboard.h"

using wq::TarselUtility;
using namespace pelion::settings;

namespace {


constexpr COLORREF kPageColour = RGB(180, 205, 231);
constexpr UINT kErrorBox = 16; // MB_ICONERROR

} // namespace

BEGIN_MESSAGE_MAP(CBasicPage, CPropertyPage)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CBasicPage::CBasicPage(UINT templateId, wq::TarselBackground* controller)
    : CPropertyPage(templateId), m_controller(controller)
{
}

CBasicPage::~CBasicPage() = default;

wq::TarselBackground* CBasicPage::Controller()
{
    if (m_controller == nullptr)
        m_controller = wq::TarselBackground::GetInstance();
    return m_controller;
}

void CBasicPage::UseFields(std::vector<FieldRow> rows) { m_fields = std::make_unique<PageFields>(*this, std::move(rows)); }

bool CBasicPage::Validate()
{
    if (!m_fields)
        return true;
    m_fields->Read();
    return m_fields->Validate(0, [this](int label, const CString& detail) { return ReportRefusal(label, detail); });
}

void CBasicPage::EnableControls(BOOL editable)
{
    m_editable = editable;
    if (m_fields)
        m_fields->Enable(editable != FALSE);
}

void CBasicPage::ClearModified()
{
    m_modified = false;
    m_secondaryModified = false;
}

void CBasicPage::SetViewerHosts(CConfigViewerHost* first, CConfigViewerHost* second, CConfigViewerHost* third)
{
    m_hosts[0] = first;
    m_hosts[1] = second;
    m_hosts[2] = third;
}

void CBasicPage::AttachViewerHost(CConfigViewerHost* host, CWnd* placeholder)
{
    if (host != nullptr && placeholder != nullptr)
        host->Attach(placeholder);
}

BOOL CBasicPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    wq::CGuiProfiler::GetInstance()->applyFont(this, m_font);
    if (m_fields)
        m_fields->Init();
    return TRUE;
}

void CBasicPage::OnDestroy()
{
    Default();
    if (m_font.GetSafeHandle() != nullptr)
        m_font.DeleteObject();
}

BOOL CBasicPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_fields) {
        const FieldChange change = m_fields->OnCommand(wParam, lParam);
        if (change != FieldChange::None)
            NoteFieldChange(change, m_fields->Row(LOWORD(wParam)));
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CBasicPage::OnSliderScroll(UINT code, CScrollBar* bar)
{
    if (!m_fields || bar == nullptr)
        return;
    const FieldChange change = m_fields->OnScroll(bar->GetSafeHwnd(), code);
    if (change != FieldChange::None)
        NoteFieldChange(change, m_fields->Row(::GetDlgCtrlID(bar->GetSafeHwnd())));
}

void CBasicPage::NoteFieldChange(FieldChange change, const FieldRow* row)
{
    // A change sent at once leaves nothing of itself to save; the page keeps what other edits
    // left to save, so their Apply is not lost.
    if (change == FieldChange::Immediate && row != nullptr && SendImmediate(*row))
        return;
    MarkModified();
}

void CBasicPage::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    OnSliderScroll(code, bar);
    CPropertyPage::OnHScroll(code, position, bar);
}

void CBasicPage::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    OnSliderScroll(code, bar);
    CPropertyPage::OnVScroll(code, position, bar);
}

BOOL CBasicPage::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CPropertyPage::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    // Tab alone walks the page and on to its host's buttons; with Ctrl it turns the pages.
    if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        CWnd* first = GetNextDlgTabItem(nullptr, FALSE);
        CWnd* focus = CWnd::GetFocus();
        if (focus == nullptr || !IsChild(focus)) {
            if (first != nullptr)
                first->SetFocus();
            return TRUE;
        }
        if (GetNextDlgTabItem(focus, FALSE) == first) {
            // The last tab stop: the focus goes on to the buttons of the window around the pages.
            CWnd* parent = GetParent();
            CWnd* grand = parent != nullptr ? parent->GetParent() : nullptr;
            CWnd* container = grand != nullptr ? grand->GetParent() : nullptr;
            for (CWnd* holder : {container, grand}) {
                if (auto* host = dynamic_cast<PageHostWindow*>(holder)) {
                    host->FocusFirstTabStop();
                    return TRUE;
                }
            }
            return CDialog::PreTranslateMessage(msg);
        }
        if (first != nullptr && first->IsWindowVisible())
            return CDialog::PreTranslateMessage(msg);
        return CPropertyPage::PreTranslateMessage(msg);
    }
    if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN)
        return CDialog::PreTranslateMessage(msg);
    if (key == VK_CAPITAL)
        return TRUE;
    if (key == 'O' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        CWnd* parent = GetParent();
        CWnd* grand = parent != nullptr ? parent->GetParent() : nullptr;
        CWnd* container = grand != nullptr ? grand->GetParent() : nullptr;
        return container != nullptr ? container->PreTranslateMessage(msg) : FALSE;
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

CString CBasicPage::GetControlText(int id) const { return TarselUtility::GetCtrlWindowText(GetSafeHwnd(), id); }

BOOL CBasicPage::ReportIllegalValue(int labelId, const CString& detail)
{
    CString label = GetControlText(labelId);
    label.Remove(u':');
    CString message;
    message.Format(Trans(u"@#%s is illegal!@@2-0-090219").GetString(), label.GetString());
    if (!detail.IsEmpty()) {
        CString more;
        more.Format(u" (%s)", detail.GetString());
        message += more;
    }
    wq::_MessageBox::Show(this, message.GetString(), wq::CAppTitle::GetTitle().GetString(), kErrorBox);
    return FALSE;
}

void CBasicPage::EnableGroupBox(HWND groupBox, BOOL enable) { TarselUtility::EnableGroupboxControls(groupBox, enable); }

void CBasicPage::FillCombo(const std::vector<CString>& items, CComboBox* combo)
{
    TarselUtility::SetComboDataP(items, combo);
}

void CBasicPage::FillComboRange(const CString& from, const CString& to, CComboBox* combo, unsigned step)
{
    TarselUtility::SetComboDataPByNumberRange(from, to, combo, step);
}

void CBasicPage::FillComboRangeDesc(const CString& from, const CString& to, CComboBox* combo, unsigned step)
{
    TarselUtility::SetComboDataPByNumberRangeDesc(from, to, combo, step);
}

void CBasicPage::FillComboPointRange(const CString& from, const CString& to, CComboBox* combo)
{
    TarselUtility::SetComboDataPByNumberPointRange(from, to, combo);
}

void CBasicPage::FillComboWithData(const std::vector<CString>& texts, const std::vector<CString>& values,
                                   CComboBox* combo)
{
    TarselUtility::SetComboDataAndItem(texts, values, combo);
}

void CBasicPage::FillComboRangeDescUnit(const CString& from, const CString& to, CComboBox* combo, unsigned step,
                                        const CString& highText, const CString& lowText)
{
    TarselUtility::SetComboDataPByNumberRangeDescTrans2(from, to, combo, step, highText, lowText);
}

void CBasicPage::RemoveComboItems(const std::vector<CString>& items, CComboBox* combo, const CString& except)
{
    TarselUtility::SetComboDataPDelete(items, combo, except);
}

void CBasicPage::FillComboTranslated(const std::vector<CString>& items, CComboBox* combo, const CString& match,
                                     const CString& replacement)
{
    TarselUtility::SetComboDataPTrans(items, combo, match, replacement);
}

void CBasicPage::SetupRecordSchedule(wq::CEleChannel* channel, BOOL enable, CScheduleCombo* combo, CWnd* editButton,
                                     CWnd* newButton)
{
    SetupRecordSchedule(channel, enable, TRUE, combo, editButton, newButton);
}

void CBasicPage::SetupRecordSchedule(wq::CEleChannel* channel, BOOL enable, BOOL on, CScheduleCombo* combo,
                                     CWnd* editButton, CWnd* newButton)
{
    if (channel == nullptr || combo == nullptr || combo->GetSafeHwnd() == nullptr)
        return;
    const BOOL enabled = enable && on ? TRUE : FALSE;
    wq::CVantorUnit* unit = channel->GetVantorUnit();
    combo->Initialize(unit, editButton, Controller());
    combo->EnableWindow(enabled);
    if (newButton != nullptr)
        newButton->EnableWindow(enabled);
    // Without storage nothing can be recorded: the list says so and cannot be changed.
    const bool noVolume = (unit == nullptr || unit->GetChannelRecordVolume(channel->channel_id) == nullptr) &&
                          channel->assigned_volume.IsEmpty();
    if (noVolume) {
        combo->SelectSchedule0();
        combo->EnableWindow(FALSE);
        if (editButton != nullptr)
            editButton->EnableWindow(FALSE);
        if (newButton != nullptr)
            newButton->EnableWindow(FALSE);
    }
    CString schedule;
    channel->common.Lookup(u"rec_schedule", schedule);
    combo->SelectScheduleById(schedule, enabled && !noVolume);
}

void CBasicPage::FillComboFromProfile(int labelId, CComboBox* combo, const CString& choices)
{
    CWnd* label = GetDlgItem(labelId);
    if (choices.IsEmpty()) {
        if (combo != nullptr)
            combo->EnableWindow(FALSE);
        if (label != nullptr)
            label->EnableWindow(FALSE);
        return;
    }
    TarselUtility::SetComboDataP(TarselUtility::GetProfileCombination(choices, u","), combo);
    if (combo != nullptr)
        combo->EnableWindow(m_editable);
    if (label != nullptr)
        label->EnableWindow(m_editable);
}

const CString& CBasicPage::AuthorizationFailureCode()
{
    static const CString code = [] {
        CString text(u"AE");
        text += WCHAR(1);
        return text;
    }();
    return code;
}

CString CBasicPage::ConnectStatusText(const CString& status)
{
    // The recorder's words, and the codes of older recorders.
    const auto is = [&status](const WCHAR* word, const CString& code) {
        return status.CompareNoCase(word) == 0 || status.CompareNoCase(code) == 0;
    };
    if (is(u"SUCCESS", u"SFO"))
        return Trans(u"@#camera online@@1-51-090803");
    if (is(u"FAILURE", u"FO"))
        return Trans(u"@#camera connection fail@@1-51-090803");
    if (is(u"AUTH", AuthorizationFailureCode()))
        return Trans(u"@#camera authorization fail@@1-51-090803");
    if (is(u"OFFLINE", u"O"))
        return Trans(u"@#camera offline or busy@@1-51-090803");
    if (is(u"NONE", u"NSFO"))
        return Trans(u"@#camera unhandled error@@1-51-090803");
    return CString();
}

void CBasicPage::ShowConnectStatus(const CString& status, CWnd* dialog, int controlId)
{
    if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr || dialog->GetDlgItem(controlId) == nullptr)
        return;
    dialog->SetDlgItemText(controlId, ConnectStatusText(status).GetString());
}

bool CBasicPage::IsOwnChannel(const wq::CEleChannel* other)
{
    if (other == nullptr || !wq::CCameraUtility::IsRuntimeSupportedChannel(other->GetChannelClass()) ||
        m_channel == nullptr)
        return false;
    const wq::CVantorUnit* mine = Controller()->GetVantorUnit(m_channel->recorder_guid);
    const wq::CVantorUnit* theirs = Controller()->GetVantorUnit(other->recorder_guid);
    return mine != nullptr && theirs != nullptr && mine->GetIp().CompareNoCase(theirs->GetIp()) == 0 &&
           m_channel->channel_id.CompareNoCase(other->channel_id) == 0;
}

CString CBasicPage::OnConnectStatus(const wq::CEleChannel* other, CWnd* dialog, int controlId)
{
    if (!IsOwnChannel(other))
        return u"SUCCESS";
    // The camera's connection state is one of the channel's state attributes.
    CString status;
    other->state_attributes.Lookup(u"connect.status", status);
    ShowConnectStatus(status, dialog, controlId);
    return status;
}

HBRUSH CBasicPage::CtlColorStatic(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (ctlColor != CTLCOLOR_STATIC)
        return CWnd::OnCtlColor(dc, wnd, ctlColor);
    // One brush for the whole process, made on the user-interface thread and kept to the end.
    static const HBRUSH brush = CreateSolidBrush(kPageColour);
    SetBkColor(dc->GetSafeHdc(), kPageColour);
    return brush;
}
