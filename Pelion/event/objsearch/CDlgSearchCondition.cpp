/*
 * Runs the setup of an object search as a modal exchange: the opener fills the public members, the
 * dialog shows them, and OnOK writes the checked values back into the same members. Controls are
 * prepared in OnInitDialog, and the stream and its regions follow when the window is shown. The
 * player's timestamp message then moves the start picker, while a change by the operator seeks the
 * player; m_updating separates the two directions. The mode decides whether one region is used or
 * three.
 */
#include "Pelion/event/objsearch/CDlgSearchCondition.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/helpers/TimeHelpers.h"
#include "Pelion/event/helpers/SearchPickers.h"
#include "Pelion/pattern/player/CSmartSearchPlayer.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "platform/mfc/Gdi.h"

#include <algorithm>
#include <cwctype>

using namespace pelion::event::res;

namespace {

const UINT kTimestampMessage = viewer_msg::UpdateTimestamp();

// The translation of a key is also the name of its region: AddRegion and StoreRegion must use the
// same key to meet the same region.
constexpr const char16_t* kObjectAreaKey = u"@#OBJECT_AREA@@1-77-090820";
constexpr const char16_t* kDetectionAreaKey = u"@#DETECTION_AREA@@1-77-0908020";
constexpr const char16_t* kMinObjectKey = u"@#MIN_OBJECT@@1-77-090820";
constexpr const char16_t* kMaxObjectKey = u"@#MAX_OBJECT@@1-77-090820";

} // namespace

// ---- the legend ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMyStatic, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CMyStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_fill);
    CString text;
    GetWindowText(text);
    // This window is given no font, so the parent's is borrowed and the old one selected back
    // before the context ends.
    CFont* old = nullptr;
    if (CWnd* parent = GetParent(); parent != nullptr && parent->GetFont() != nullptr)
        old = dc.SelectObject(parent->GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, DT_CENTER | DT_TOP | DT_SINGLELINE);
    if (old != nullptr)
        dc.SelectObject(old);
}

// ---- the dialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgSearchCondition, CWqdDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_HSCROLL()
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_CONDITION_START, &CDlgSearchCondition::OnStartTimeChange)
    ON_REGISTERED_MESSAGE(kTimestampMessage, &CDlgSearchCondition::OnPlayerTimestamp)
END_MESSAGE_MAP()

bool CDlgSearchCondition::StoredRegion::IsSet() const
{
    // One -1 is enough to make the whole rectangle unset. The exact comparison works because -1 is
    // stored exactly in a float.
    return std::none_of(rect.begin(), rect.end(), [](float v) { return v == -1.f; });
}

CDlgSearchCondition::CDlgSearchCondition(int mode, int sensitivity, CWnd* parent)
    : EventDialog(IDD_SEARCH_CONDITION, parent), m_player(std::make_shared<CSmartSearchPlayer>()), m_mode(mode)
{
    m_sensitivity.Format(u"%d", sensitivity);
}

CDlgSearchCondition::~CDlgSearchCondition()
{
    // Needed after Cancel, which does not pass through OnOK: the player is held by a shared
    // pointer and could otherwise outlive its listener.
    if (m_player)
        m_player->AddListenerWindow(this, false);
}

void CDlgSearchCondition::SetChannel(const CString& address, int port, const CString& channelId)
{
    m_address = address;
    m_port = port;
    m_channelId = channelId;
}

void CDlgSearchCondition::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CONDITION_SLIDER, m_slider);
    DDX_Control(dx, IDC_CONDITION_SENSITIVITY, m_sensitivityField);
    DDX_Control(dx, IDC_CONDITION_START, m_startPicker);
    DDX_Control(dx, IDC_CONDITION_END, m_endPicker);
    DDX_Text(dx, IDC_CONDITION_SENSITIVITY, m_sensitivity);
    // Read as text, so an empty field reaches Validate and its message instead of failing as a
    // number here.
    DDX_Text(dx, IDC_CONDITION_MIN_INTERVAL, m_minInterval);
    DDX_Text(dx, IDC_CONDITION_HITS, m_hits);
}

BOOL CDlgSearchCondition::OnInitDialog()
{
    // The base call comes first: its data exchange attaches the slider, pickers and edit field
    // used below.
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    SetWindowText(pelion::Trans(m_mode == kMissingObject ? u"@#Missing Object Search Settings@@1-78-090816"
                                                         : u"@#Foreign Object Search Settings@@1-78-090816"));

    for (CDateTimeCtrl* picker : {&m_startPicker, &m_endPicker})
        pelion::event::SetupSearchPicker(*picker);
    m_startPicker.SetTime(&m_start);
    m_endPicker.SetTime(&m_end);

    m_slider.SetRange(1, 32, TRUE);
    // -1 stands for no sensitivity chosen yet. The base call has already shown that text, so the
    // default 28 has to be written to the field again.
    if (m_sensitivity.CompareNoCase(u"-1") != 0) {
        m_slider.SetPos(std::atoi(m_sensitivity.ToUtf8().c_str()));
    } else {
        m_slider.SetPos(kDefaultSensitivity);
        m_sensitivity.Format(u"%d", kDefaultSensitivity);
        UpdateData(FALSE);
    }

    if (CWnd* frame = GetDlgItem(IDC_VIEWER_FRAME)) {
        CRect place;
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        place.DeflateRect(1, 1);
        m_player->CreatePanel(place, this, 0);
    }

    struct Legend {
        int place;
        const char16_t* key;
        COLORREF colour;
    };
    const Legend legends[] = {
        {IDC_LEGEND_FIRST, m_mode == kForeignObject ? kDetectionAreaKey : kObjectAreaKey, RGB(255, 255, 0)},
        {IDC_LEGEND_MIN, kMinObjectKey, RGB(0, 255, 255)},
        {IDC_LEGEND_MAX, kMaxObjectKey, RGB(0, 128, 255)},
    };
    for (size_t i = 0; i < m_legends.size(); ++i) {
        CWnd* place = GetDlgItem(legends[i].place);
        if (place == nullptr)
            continue;
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_legends[i].SetFillColour(legends[i].colour);
        m_legends[i].Create(pelion::Trans(legends[i].key), WS_CHILD | WS_VISIBLE, rect, this);
        // A missing-object search has a single region, so the minimum and maximum legends have
        // nothing to explain.
        if (m_mode == kMissingObject && i > 0) {
            place->ShowWindow(SW_HIDE);
            m_legends[i].ShowWindow(SW_HIDE);
        }
    }

    m_player->AddListenerWindow(this, true);
    m_player->EnableContextMenu(false);
    return TRUE;
}

void CDlgSearchCondition::OnShowWindow(BOOL show, UINT status)
{
    CWqdDialog::OnShowWindow(show, status);
    if (show)
        OpenChannel();
}

void CDlgSearchCondition::AddRegion(const char16_t* key, const Rect& rect, COLORREF first, COLORREF second)
{
    CViewerWnd* viewer = m_player->Viewer();
    if (viewer == nullptr)
        return;
    viewer->AddRoiCopy(pelion::event::SearchRegion(pelion::Trans(key).GetString(), rect.data(), first, second,
                                                   /*adjustable*/ true));
}

void CDlgSearchCondition::OpenChannel()
{
    int channel = 0, sub = 0;
    // Without a usable channel no region is made and `created` stays false, so OK leaves the
    // stored rectangles as they were.
    if (m_address.IsEmpty() || m_port == -1 || m_channelId.IsEmpty() ||
        !wq::CCameraUtility::ParseChannelId(m_channelId.GetString(), channel, sub))
        return;
    CViewerWnd* viewer = m_player->Viewer();
    if (viewer == nullptr)
        return;
    m_player->OpenStream(m_address.GetString(), m_port, channel, static_cast<uint8_t>(sub), true);
    // The regions stay movable and resizable here: placing them is what this dialog is for.
    viewer->EnableRoiEdit(true);
    if (m_mode == kMissingObject) {
        const Rect area = m_objectArea.IsSet() ? m_objectArea.rect : kObjectAreaDefault;
        AddRegion(kObjectAreaKey, area, RGB(255, 255, 0), RGB(225, 225, 0));
        m_objectArea.created = true;
    } else {
        // The three regions are taken together or not at all: with a stored detection area but an
        // unset minimum, all three use the defaults, which lie side by side at 0.1 to 0.45, 0.5 to
        // 0.6 and 0.65 to 0.85 across the picture.
        const bool stored = m_detectionArea.IsSet() && m_minObject.IsSet() && m_maxObject.IsSet();
        AddRegion(kDetectionAreaKey, stored ? m_detectionArea.rect : kDetectionAreaDefault, RGB(255, 255, 0),
                  RGB(225, 225, 0));
        AddRegion(kMinObjectKey, stored ? m_minObject.rect : kMinObjectDefault, RGB(0, 255, 255), RGB(0, 225, 225));
        AddRegion(kMaxObjectKey, stored ? m_maxObject.rect : kMaxObjectDefault, RGB(0, 128, 255), RGB(0, 96, 225));
        m_detectionArea.created = m_minObject.created = m_maxObject.created = true;
    }
    m_player->SetPlayRange(pelion::event::LocalSecondsOf(m_start), -1);
}

void CDlgSearchCondition::OnStartTimeChange(NMHDR*, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    // FollowPlayerTime is setting the picker; seeking now would send the player after its own
    // time.
    if (m_updating)
        return;
    SYSTEMTIME start{};
    m_startPicker.GetTime(&start);
    m_start = start;
    // From the chosen start on, with no end.
    if (CViewerWnd* viewer = m_player->Viewer())
        viewer->SeekTo(pelion::event::LocalSecondsOf(start), -1);
}

LRESULT CDlgSearchCondition::OnPlayerTimestamp(WPARAM, LPARAM)
{
    FollowPlayerTime();
    return 0;
}

void CDlgSearchCondition::FollowPlayerTime()
{
    // Raised before the picker is touched and lowered last, so a change notice sent in between is
    // ignored.
    m_updating = true;
    m_start = pelion::SecondsToLocalSystemTime(m_player->GetTime());
    if (m_startPicker.GetSafeHwnd() != nullptr)
        m_startPicker.SetTime(&m_start);
    m_player->Pause();
    m_updating = false;
}

void CDlgSearchCondition::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    CWqdDialog::OnHScroll(code, pos, bar);
    // Only the end of a scroll counts, so the field does not change during a drag. Typing in the
    // field does not move the slider.
    if (m_slider.GetSafeHwnd() == nullptr || code != SB_ENDSCROLL)
        return;
    m_sensitivity.Format(u"%d", m_slider.GetPos());
    m_sensitivityField.SetWindowText(m_sensitivity);
}

void CDlgSearchCondition::ShowInvalid(const CString& what)
{
    CString text;
    text.Format(pelion::Trans(u"@#%s is invalid@@2-78-090822"), what.GetString());
    wq::_MessageBox::Show(this, text, MB_OK);
}

bool CDlgSearchCondition::Validate()
{
    // Works on m_sensitivity, m_minInterval and m_hits, so UpdateData(TRUE) has to run first.
    const std::u16string digits = m_sensitivity.GetString();
    const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char16_t c) {
        return c >= u'0' && c <= u'9';
    });
    // At most four digits keeps the conversion in range: "28" and "0028" give 28, while "00028",
    // "-5" and an empty text become 0 and are refused with the values outside 1 to 32.
    const int value = allDigits && digits.size() <= 4 ? std::atoi(m_sensitivity.ToUtf8().c_str()) : 0;
    if (value < 1 || value > 32) {
        CString label;
        GetDlgItemText(IDC_CONDITION_SENSITIVITY_LABEL, label);
        ShowInvalid(label);
        return false;
    }
    // The pickers are attached in the data exchange but their times are not moved by it, so they
    // are fetched here.
    m_startPicker.GetTime(&m_start);
    m_endPicker.GetTime(&m_end);
    const CString caption = pelion::Trans(u"@#Invalid parameter@@2-78-090821");
    // Equal times are refused too, and an end that cannot be converted counts as 0 and fails here.
    if (pelion::event::LocalSecondsOf(m_end) <= pelion::event::LocalSecondsOf(m_start)) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#The end time should be later than the start time@@2-78-090821"),
                              caption, MB_OK | MB_ICONERROR);
        return false;
    }
    if (m_minInterval.IsEmpty() || m_hits.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#The parameter(s) should not be empty@@2-78-090922"), caption,
                              MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void CDlgSearchCondition::StoreRegion(const char16_t* key, StoredRegion& region)
{
    CViewerWnd* viewer = m_player->Viewer();
    if (viewer == nullptr || !region.created)
        return;
    const std::u16string name = pelion::Trans(key).GetString();
    // The first region of that name wins; if there is none, the old rectangle stays.
    for (const ViewerRoi& roi : viewer->GetRois())
        if (roi.name == name) {
            region.rect = {roi.left, roi.top, roi.right, roi.bottom};
            return;
        }
}

void CDlgSearchCondition::OnOK()
{
    if (!UpdateData(TRUE) || !Validate())
        return;
    // Regions are read before the player is stopped; those of the other mode stay untouched.
    if (m_mode == kMissingObject) {
        StoreRegion(kObjectAreaKey, m_objectArea);
    } else {
        StoreRegion(kDetectionAreaKey, m_detectionArea);
        StoreRegion(kMinObjectKey, m_minObject);
        StoreRegion(kMaxObjectKey, m_maxObject);
    }
    // Detached before stopping, since a late timestamp would overwrite the m_start just checked.
    m_player->AddListenerWindow(this, false);
    m_player->Stop();
    EndDialog(IDOK);
}
