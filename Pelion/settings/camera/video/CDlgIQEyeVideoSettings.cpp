/*
 * Edits the video settings of one IQEye stream, the main or one of two sub-streams, in a dialog
 * whose template is built in code. SetTarget names the stream and the three channels before the
 * dialog opens; OnInitDialog then fills the lists and slider ranges from the main channel's
 * profile and shows the edited stream's stored values over them. While the dialog is open, each
 * slider writes its position into a read-only text field when a drag ends. OK takes the values
 * from those fields and the lists, not from the sliders, and hands them to CommitIQEyeStream with
 * the video records of all three streams; Cancel leaves the records untouched.
 */
#include "Pelion/settings/camera/video/CDlgIQEyeVideoSettings.h"

#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;
using namespace wq::mfc;

namespace {

// Pairs each slider with the field that shows its value. OnHScroll and ShowStreamValues both
// search this table, and OnOK reads the fields, so a slider without an entry here could be moved
// without its value being stored.
constexpr std::pair<int, int> kStreamSliders[] = {{IDC_IQEYE_JPEG_FPS, IDC_IQEYE_JPEG_FPS_TEXT},
                                                  {IDC_IQEYE_H264_FPS, IDC_IQEYE_H264_FPS_TEXT},
                                                  {IDC_IQEYE_BITRATE, IDC_IQEYE_BITRATE_TEXT},
                                                  {IDC_IQEYE_INTERVAL, IDC_IQEYE_INTERVAL_TEXT}};

// Builds the dialog template and returns the module it is registered in. The item list is put
// together on every call, but the static at the end registers only that of the first call; later
// calls return the same handle.
HINSTANCE StreamSettingsModule()
{
    // The value fields cannot be typed into, so a number in them is either the stored one or one
    // the slider reached within its range.
    constexpr DWORD readOnly = ES_AUTOHSCROLL | 0x0800; // ES_READONLY
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    std::vector<DialogItem> items;
    // Adds a label and its list as one row. The label sits 2 units lower to line up with the text
    // in the box, and the height of 100 is that of the opened list, not of the closed box.
    const auto combo = [&](const WCHAR* label, int labelId, int id, int x, int y, DWORD style) {
        items.push_back(LText(label, labelId, x, y + 2, 70, 10));
        items.push_back(ComboBox(id, x + 72, y, 90, 100, list | style));
    };
    // Adds a label, a slider and its value field, as wide together as a list row: the slider
    // covers 72 to 134 and the field 136 to 162, where a list covers 72 to 162.
    const auto slide = [&](const WCHAR* label, int labelId, int id, int text, int x, int y) {
        items.push_back(LText(label, labelId, x, y + 2, 70, 10));
        items.push_back(Control(u"", id, u"msctls_trackbar32", WS_TABSTOP, x + 72, y, 62, 14));
        items.push_back(EditText(text, x + 136, y, 26, 13, readOnly));
    };
    items.push_back(GroupBox(u"@#JPEG setting@@1-64-090324", IDC_IQEYE_JPEG_GROUP, 7, 4, 346, 56));
    combo(u"@#Video Size:@@1-64-090219", 1950, IDC_IQEYE_JPEG_SIZE, 14, 18, WS_DISABLED);
    combo(u"@#DownSampling:@@1-64-090219", 2014, IDC_IQEYE_DOWNSAMPLING, 184, 18, 0);
    slide(u"@#Frame Rate:@@1-64-090219", 1961, IDC_IQEYE_JPEG_FPS, IDC_IQEYE_JPEG_FPS_TEXT, 14, 38);
    combo(u"@#Quality:@@1-64-090219", 1962, IDC_IQEYE_QUALITY, 184, 38, 0);
    items.push_back(Hidden(ComboBox(IDC_IQEYE_CROPPING, 14, 60, 90, 100, list)));
    items.push_back(GroupBox(u"@#H.264 setting@@1-64-090324", IDC_IQEYE_H264_GROUP, 7, 64, 346, 92));
    combo(u"@#Video Size:@@1-64-090324", 2139, IDC_IQEYE_H264_SIZE, 14, 78, WS_DISABLED);
    combo(u"@#Rate Control Mode:@@1-64-090324", 1967, IDC_IQEYE_RATE_CONTROL, 184, 78, 0);
    slide(u"@#Frame Rate:@@1-64-090324", 1971, IDC_IQEYE_H264_FPS, IDC_IQEYE_H264_FPS_TEXT, 14, 96);
    combo(u"@#Preference:@@1-64-090324", 1969, IDC_IQEYE_PREFERENCE, 184, 96, 0);
    slide(u"@#Bitrate:@@1-64-090324", 1968, IDC_IQEYE_BITRATE, IDC_IQEYE_BITRATE_TEXT, 14, 114);
    combo(u"@#Deblocking:@@1-64-090324", 1970, IDC_IQEYE_DEBLOCKING, 184, 114, 0);
    slide(u"@#I Interval:@@1-64-090324", 1966, IDC_IQEYE_INTERVAL, IDC_IQEYE_INTERVAL_TEXT, 14, 132);
    items.push_back(LText(u"@#Change H.264 settings will also apply to other main's or sub's H.264 settings@@1-64-100319",
                          CDlgIQEyeVideoSettings::kNote, 7, 162, 346, 10));
    items.push_back(DefPushButton(u"OK", IDOK, 248, 178, 50, 14));
    items.push_back(PushButton(u"Cancel", IDCANCEL, 303, 178, 50, 14));
    static const HINSTANCE module = RegisterResourceModule(
        u"PelionIQEyeStreamSettings",
        {DialogEx(CDlgIQEyeVideoSettings::kTemplate, u"@#Video Settings@@1-64-090324",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 360, 198, std::move(items))});
    return module;
}

// The text a control shows. For a drop-down list this is the selected item, and it is empty when
// nothing is selected.
CString StreamText(const CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgIQEyeVideoSettings, CWqdDialog)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgIQEyeVideoSettings::CDlgIQEyeVideoSettings(CWnd* parent) : CWqdDialog(kTemplate, parent) {}

CDlgIQEyeVideoSettings::~CDlgIQEyeVideoSettings() = default;

// Must run before the dialog is opened: it only stores the index and the channels, and the edited
// stream is worked out from them by FillFromProfile during OnInitDialog.
void CDlgIQEyeVideoSettings::SetTarget(int stream, wq::CEleChannelIQEye* main, wq::CEleChannelIQEye* sub1,
                                       wq::CEleChannelIQEye* sub2)
{
    m_stream = stream;
    m_streams[0] = main;
    m_streams[1] = sub1;
    m_streams[2] = sub2;
}

// Replaces the three channels but keeps the stream index, and points m_edited at the new object so
// that OK writes there. The controls are not loaded again: what the user has entered stays and is
// committed to the new channel.
void CDlgIQEyeVideoSettings::SetChannels(wq::CEleChannelIQEye* main, wq::CEleChannelIQEye* sub1,
                                         wq::CEleChannelIQEye* sub2)
{
    m_streams[0] = main;
    m_streams[1] = sub1;
    m_streams[2] = sub2;
    if (m_stream >= 0 && m_stream < 3)
        m_edited = m_streams[m_stream];
}

// Null for an index outside 0 to 2 as well as for a stream that was set to null, so callers need
// one test for both.
wq::CEleChannelIQEye* CDlgIQEyeVideoSettings::StreamAt(int index) const
{
    return index >= 0 && index < 3 ? m_streams[index] : nullptr;
}

INT_PTR CDlgIQEyeVideoSettings::DoModal()
{
    // The template lives in a module of its own, so that module has to be in scope while the base
    // class looks the template up. Create does the same for the modeless case.
    ResourceScope scope(StreamSettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgIQEyeVideoSettings::Create(UINT templateId, CWnd* parent)
{
    ResourceScope scope(StreamSettingsModule());
    return CWqdDialog::Create(templateId, parent);
}

BOOL CDlgIQEyeVideoSettings::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    // The order matters: the lists need their items before a stored value can be selected, and the
    // sliders need their ranges before a position is set. A trackbar starts with the range 0 to
    // 100, so a stored bitrate of 4000 would be cut to 100 if it were set first.
    FillFromProfile();
    ShowStreamValues();
    return TRUE;
}

// Also 0 when the slider does not exist.
int CDlgIQEyeVideoSettings::SliderPosition(int slider) const
{
    const CWnd* control = GetDlgItem(slider);
    return control != nullptr ? static_cast<int>(const_cast<CWnd*>(control)->SendMessage(TBM_GETPOS)) : 0;
}

// Moves a slider as a drag in progress would. TBM_SETPOS does not notify the parent, so the scroll
// message is sent by hand. The value field does not follow yet, because OnHScroll acts on the end
// of a scroll only.
void CDlgIQEyeVideoSettings::Drag(int slider, int position)
{
    if (CWnd* control = GetDlgItem(slider)) {
        control->SendMessage(TBM_SETPOS, TRUE, position);
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
}

// Finishes the drag: the closing message makes OnHScroll copy the new position into the value
// field, which is what OnOK reads.
void CDlgIQEyeVideoSettings::EndDrag(int slider, int position)
{
    Drag(slider, position);
    if (CWnd* control = GetDlgItem(slider))
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

// Reads the position from the slider itself, because the end-of-scroll message carries none and
// the scroll message has only 16 bits for it. The bar is null when the message does not come from
// a control.
void CDlgIQEyeVideoSettings::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (const auto& [slider, text] : kStreamSliders)
        if (slider == id) {
            CString value;
            value.Format(u"%d", SliderPosition(slider));
            SetDlgItemText(text, value);
        }
}

HBRUSH CDlgIQEyeVideoSettings::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base class runs first, so that a text colour it sets does not replace the red of the
    // note; its brush is kept for the background.
    const HBRUSH brush = CWqdDialog::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == kNote)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

// The choices come from the main channel's profile even when a sub-stream is edited. m_edited is
// set before the first early return, so the stored values can still be shown and saved when there
// is no ready profile.
void CDlgIQEyeVideoSettings::FillFromProfile()
{
    m_edited = StreamAt(m_stream);
    const auto fill = [this](int list, const std::vector<CString>& items) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(list));
        if (box == nullptr)
            return;
        box->ResetContent();
        for (const CString& item : items)
            box->AddString(item);
        box->SetCurSel(-1);
    };
    // Every list is emptied up front, so an early return below leaves no items of an earlier fill
    // behind. The JPEG size list gets no items from the profile at all; ShowStreamValues adds the
    // stored size to it.
    for (const int list : {IDC_IQEYE_QUALITY, IDC_IQEYE_DOWNSAMPLING, IDC_IQEYE_JPEG_SIZE, IDC_IQEYE_H264_SIZE,
                           IDC_IQEYE_DEBLOCKING, IDC_IQEYE_PREFERENCE, IDC_IQEYE_RATE_CONTROL, IDC_IQEYE_CROPPING})
        fill(list, {});
    const wq::CEleChannelIQEye* main = m_streams[0];
    if (main == nullptr || main->profile == nullptr || !main->profile->IsReady())
        return;
    std::shared_ptr<wq::CCameraProfileTag> video, jpeg, h264;
    if (!main->profile->GetSubTag(u"wq:video", video) || video == nullptr)
        return;
    // A null tag or a missing attribute gives an empty text, so the JPEG tag needs no null test of
    // its own below.
    const auto attribute = [](const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name) {
        CString value;
        if (tag != nullptr)
            tag->attributes.Lookup(name, value);
        return value;
    };
    fill(IDC_IQEYE_CROPPING, SplitList(attribute(video, u"sensor_size")));
    if (video->GetSubTag(u"wq:mjpeg_setting", jpeg)) {
        fill(IDC_IQEYE_DOWNSAMPLING, SplitList(attribute(jpeg, u"downsampling")));
        fill(IDC_IQEYE_QUALITY, SplitList(attribute(jpeg, u"quality")));
    }
    if (!video->GetSubTag(u"wq:h264_setting", h264) || h264 == nullptr)
        return;
    fill(IDC_IQEYE_H264_SIZE, SplitList(attribute(h264, u"resolution")));
    fill(IDC_IQEYE_RATE_CONTROL, SplitList(attribute(h264, u"rate_control_mode")));
    fill(IDC_IQEYE_PREFERENCE, SplitList(attribute(h264, u"preference")));
    fill(IDC_IQEYE_DEBLOCKING, SplitList(attribute(h264, u"deblocking")));
    // A range is written as low~high: "1~30" gives the slider a minimum of 1 and a maximum of 30.
    // The last number of each entry is the distance between tick marks, so the frame-rate slider
    // has one every 5 positions.
    for (const auto& [slider, key, frequency] : {std::tuple{IDC_IQEYE_H264_FPS, u"fps", 5},
                                                 std::tuple{IDC_IQEYE_BITRATE, u"bitrate", 1000},
                                                 std::tuple{IDC_IQEYE_INTERVAL, u"I_interval", 10000}}) {
        const CString range = attribute(h264, key);
        if (CWnd* control = GetDlgItem(slider)) {
            control->SendMessage(TBM_SETRANGEMIN, FALSE, LeadingNumber(wq::TarselUtility::GetProfileLValue(range, u'~')));
            control->SendMessage(TBM_SETRANGEMAX, FALSE, LeadingNumber(wq::TarselUtility::GetProfileRValue(range, u'~')));
            control->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
        }
    }
    // The sizes' highest Motion JPEG frame rates, for the frame-rate slider.
    m_sizes = SplitList(attribute(video, u"sensor_size"));
    m_rates = SplitList(attribute(video, u"fps"));
}

void CDlgIQEyeVideoSettings::ShowStreamValues()
{
    if (m_edited == nullptr)
        return;
    const wq::CEleChannelIQEye_video_setting& video = m_edited->video;
    // Selects the first item equal to the text in any case. Without `add`, an item that merely
    // begins with the text matches too, so a stored "High" selects "High quality", and a text that
    // is not found leaves the list without a selection. With `add`, only a full match counts and a
    // missing text is appended.
    const auto select = [this](int list, const CString& text, bool add) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(list));
        if (box == nullptr || text.IsEmpty())
            return;
        for (int i = 0; i < box->GetCount(); ++i) {
            CString item;
            box->GetLBText(i, item);
            if (item.CompareNoCase(text) == 0 || (!add && item.GetLength() >= text.GetLength() &&
                                                  item.Left(text.GetLength()).CompareNoCase(text) == 0)) {
                box->SetCurSel(i);
                return;
            }
        }
        if (add)
            box->SetCurSel(box->AddString(text));
    };
    // The JPEG frame-rate range is set here and not with the other ranges, because its upper limit
    // depends on the window size of the edited stream, for example "1280x720". The range again
    // comes before the position.
    const CString window = video.width + u"x" + video.height;
    if (CWnd* control = GetDlgItem(IDC_IQEYE_JPEG_FPS)) {
        control->SendMessage(TBM_SETRANGEMIN, FALSE, 1);
        control->SendMessage(TBM_SETRANGEMAX, FALSE, IQEyeFrameLimit(m_sizes, m_rates, window));
        control->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(video.mjpeg_setting.fps));
    }
    SetDlgItemText(IDC_IQEYE_JPEG_FPS_TEXT, video.mjpeg_setting.fps);
    select(IDC_IQEYE_JPEG_SIZE, video.mjpeg_setting.width + u"x" + video.mjpeg_setting.height, true);
    select(IDC_IQEYE_DOWNSAMPLING, video.mjpeg_setting.downsampling, false);
    select(IDC_IQEYE_QUALITY, video.mjpeg_setting.quality, false);
    select(IDC_IQEYE_H264_SIZE, video.h264_setting.resolution, false);
    select(IDC_IQEYE_RATE_CONTROL, video.h264_setting.rate_control_mode, false);
    select(IDC_IQEYE_PREFERENCE, video.h264_setting.preference, false);
    select(IDC_IQEYE_DEBLOCKING, video.h264_setting.deblocking, false);
    // The slider takes only the leading number, and a trackbar forces it into its range, while the
    // field shows the stored text as it is. Since OnOK reads the field, a value the user does not
    // touch is committed unchanged even when the slider cannot represent it.
    for (const auto& [slider, value] : {std::pair{IDC_IQEYE_H264_FPS, &video.h264_setting.fps},
                                        {IDC_IQEYE_BITRATE, &video.h264_setting.bitrate},
                                        {IDC_IQEYE_INTERVAL, &video.h264_setting.I_interval}}) {
        if (CWnd* control = GetDlgItem(slider))
            control->SendMessage(TBM_SETPOS, TRUE, LeadingNumber(*value));
        for (const auto& [s, text] : kStreamSliders)
            if (s == slider)
                SetDlgItemText(text, *value);
    }
    // Which groups are enabled follows from the stream's codecs and from whether it is the main
    // stream.
    const IQEyeStreamGroups groups = IQEyeStreamGroupsOf(video.video_codecs, m_stream == 0);
    const auto group = [this](int box, bool on) {
        if (CWnd* control = GetDlgItem(box))
            wq::TarselUtility::EnableGroupboxControls(control->GetSafeHwnd(), on ? TRUE : FALSE);
    };
    group(IDC_IQEYE_JPEG_GROUP, groups.jpeg);
    group(IDC_IQEYE_H264_GROUP, groups.h264);
    if (CWnd* note = GetDlgItem(kNote))
        note->ShowWindow(groups.note ? SW_SHOW : SW_HIDE);
    // Has to follow the group calls, which would otherwise override it. Without a value the
    // quality list keeps the state its group gave it.
    if (groups.quality.has_value())
        if (CWnd* quality = GetDlgItem(IDC_IQEYE_QUALITY))
            quality->EnableWindow(*groups.quality ? TRUE : FALSE);
    // The sizes are shown for information only. They are disabled last because enabling a group
    // can switch them on again.
    for (const int size : {IDC_IQEYE_JPEG_SIZE, IDC_IQEYE_H264_SIZE})
        if (CWnd* control = GetDlgItem(size))
            control->EnableWindow(FALSE);
}

// Writes into the channels' video records only; nothing is sent from here. Without an edited
// stream the dialog just closes.
void CDlgIQEyeVideoSettings::OnOK()
{
    if (m_edited != nullptr) {
        IQEyeVideoShown shown;
        shown.h264Fps = StreamText(*this, IDC_IQEYE_H264_FPS_TEXT);
        shown.bitrate = StreamText(*this, IDC_IQEYE_BITRATE_TEXT);
        shown.iInterval = StreamText(*this, IDC_IQEYE_INTERVAL_TEXT);
        shown.rateControl = StreamText(*this, IDC_IQEYE_RATE_CONTROL);
        shown.preference = StreamText(*this, IDC_IQEYE_PREFERENCE);
        shown.deblocking = StreamText(*this, IDC_IQEYE_DEBLOCKING);
        shown.downsampling = StreamText(*this, IDC_IQEYE_DOWNSAMPLING);
        shown.jpegFps = StreamText(*this, IDC_IQEYE_JPEG_FPS_TEXT);
        shown.quality = StreamText(*this, IDC_IQEYE_QUALITY);
        wq::CEleChannelIQEye* others[2] = {};
        // Collects the two streams not being edited, in order: for stream 1 these are the main
        // stream and the second sub-stream. The array has two places, so this relies on m_stream
        // being 0 to 2, where exactly one index is skipped.
        for (int i = 0, n = 0; i < 3; ++i)
            if (i != m_stream)
                others[n++] = StreamAt(i);
        // The other streams' records go along because, as the dialog's note tells the user, a
        // change of H.264 settings applies to them as well. A stream that does not exist is passed
        // as null.
        CommitIQEyeStream(shown, m_edited->video, others[0] != nullptr ? &others[0]->video : nullptr,
                          others[1] != nullptr ? &others[1]->video : nullptr);
    }
    CWqdDialog::OnOK();
}
