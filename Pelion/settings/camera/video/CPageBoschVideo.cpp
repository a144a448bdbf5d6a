/*
 * Shows the video record of a Bosch channel in a dialog page, mends what the user types and writes
 * the result back. LoadStreams fills the controls and keeps a copy of the checked texts, which
 * ValidateStreams later compares with what is shown; SaveStreams then gathers the texts for
 * WriteBoschVideo. The two size lists run in step with m_jpegSizes and m_mpeg4Sizes, so an item's
 * index leads back to its size. User input arrives in OnStreamCommand, which hands it to the mode,
 * interval and range helpers. Codec choices take their own path through SendCodecChange, which
 * saves, sends and reloads the page.
 */
#include "Pelion/settings/camera/video/CPageBoschVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kBoschSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kBoschKillFocus = 0x0200;  // EN_KILLFOCUS
constexpr WORD kBoschEditChange = 0x0300; // EN_CHANGE

// An up-down control, the edit it steps and the inclusive range it steps through.
struct BoschSpin {
    int spin, edit, low, high;
};
// The 4 to 31 of the two frame qualities is also the range ApplyFrameQualityMode tests, so the two
// must change together.
constexpr BoschSpin kBoschSpins[] = {{IDC_BOSCH_QUALITY_SPIN, IDC_BOSCH_QUALITY, 1, 32},
                                     {IDC_BOSCH_FPS_SPIN, IDC_BOSCH_FPS, 1, 30},
                                     {IDC_BOSCH_I_QUALITY_SPIN, IDC_BOSCH_I_QUALITY, 4, 31},
                                     {IDC_BOSCH_P_QUALITY_SPIN, IDC_BOSCH_P_QUALITY, 4, 31}};
// The most characters a user can type into each edit. EM_LIMITTEXT does not cut text set by the
// program, so a longer stored value still shows in full.
constexpr std::pair<int, int> kBoschTextLimits[] = {
    {IDC_BOSCH_QUALITY, 2}, {IDC_BOSCH_FPS, 2},      {IDC_BOSCH_INTERVAL, 2},   {IDC_BOSCH_I_QUALITY, 2},
    {IDC_BOSCH_P_QUALITY, 2}, {IDC_BOSCH_TARGET_RATE, 5}, {IDC_BOSCH_MAX_RATE, 5}, {IDC_BOSCH_I_DISTANCE, 5}};

CString BoschText(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageBoschVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageBoschVideo::CPageBoschVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_BOSCH_VIDEO, controller, u"@#%s secs@@1-12-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-12-090219")
{
}

CPageBoschVideo::~CPageBoschVideo() = default;

HINSTANCE CPageBoschVideo::TemplateModule() const { return VideoPagesModuleB(); }

BOOL CPageBoschVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    Fill(kVideoFormatList, {u"jpeg"});
    Fill(kRecordingFormatList, {u"jpeg"});
    FillSizes(IDC_BOSCH_JPEG_SIZE, BoschJpegSizes());
    Fill(IDC_BOSCH_I_MODE, {u"Auto", u"Manual"});
    Fill(IDC_BOSCH_P_MODE, {u"Auto", u"Manual"});
    for (const auto& [id, limit] : kBoschTextLimits)
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, limit);
    for (const BoschSpin& spin : kBoschSpins)
        if (CWnd* control = GetDlgItem(spin.spin)) {
            // The buddy is set by handle, so the pairing does not depend on the tab order of the
            // dialog template.
            control->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(spin.edit)->GetSafeHwnd()));
            control->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(spin.low), spin.high);
        }
    return TRUE;
}

// Refills a size list together with its vector of sizes. Clearing the vector also drops a stored
// size that SelectSize added for the camera shown before.
void CPageBoschVideo::FillSizes(int list, const std::vector<BoschSizeItem>& items)
{
    std::vector<CString> shown;
    std::vector<CString>& sizes = list == IDC_BOSCH_JPEG_SIZE ? m_jpegSizes : m_mpeg4Sizes;
    sizes.clear();
    for (const BoschSizeItem& item : items) {
        shown.emplace_back(item.shown);
        sizes.emplace_back(item.size);
    }
    Fill(list, shown);
}

void CPageBoschVideo::SelectSize(int list, const CString& width, const CString& height)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box == nullptr || (width.IsEmpty() && height.IsEmpty()))
        return;
    // Sizes are compared without spaces, as "704x576", while an added item reads "704 x 576".
    const CString size = width + u"x" + height;
    std::vector<CString>& sizes = list == IDC_BOSCH_JPEG_SIZE ? m_jpegSizes : m_mpeg4Sizes;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].CompareNoCase(size) == 0) {
            box->SetCurSel(static_cast<int>(i));
            return;
        }
    // A size the camera holds but the list does not offer is shown as held, not replaced.
    sizes.push_back(size);
    // The new size goes to the end of the vector, so the new item must land at the end of the list
    // too; a sorted combo box would break the pairing by index.
    box->SetCurSel(box->AddString(width + u" x " + height));
}

CString CPageBoschVideo::SelectedSize(int list) const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    const std::vector<CString>& sizes = list == IDC_BOSCH_JPEG_SIZE ? m_jpegSizes : m_mpeg4Sizes;
    const int item = box != nullptr ? box->GetCurSel() : -1;
    // GetCurSel gives -1 when nothing is selected, which ends as an empty size here.
    return item >= 0 && static_cast<size_t>(item) < sizes.size() ? sizes[static_cast<size_t>(item)] : CString();
}

// Shows the record of a Bosch channel; another kind of channel leaves the page as it is. The order
// matters: the video system comes before the interval and the MPEG-4 resolutions that depend on
// it, and the modes come before the calls that read them.
void CPageBoschVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* bosch = dynamic_cast<wq::CEleChannelBosch*>(&channel);
    if (bosch == nullptr)
        return;
    const wq::CEleChannelBosch_video_setting& video = bosch->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    // Nothing of the camera shown before: a codec another camera held is no longer offered.
    Fill(kVideoFormatList, {u"jpeg"});
    Fill(kRecordingFormatList, {u"jpeg"});
    // Runs after the two lists are cut back to "jpeg", because it adds the loaded codecs where the
    // lists lack them.
    ApplyCodecControls();
    m_videoSystem = video.video_system;
    FillSizes(IDC_BOSCH_JPEG_SIZE, BoschJpegSizes());
    SelectSize(IDC_BOSCH_JPEG_SIZE, video.mjpeg_setting.width, video.mjpeg_setting.height);
    SetDlgItemText(IDC_BOSCH_QUALITY, video.mjpeg_setting.quality);
    SetDlgItemText(IDC_BOSCH_FPS, video.mjpeg_setting.fps);
    SetDlgItemText(IDC_BOSCH_TARGET_RATE, video.mpeg4_setting.target_data_rate);
    SetDlgItemText(IDC_BOSCH_INTERVAL, video.mpeg4_setting.encoding_interval);
    ShowInterval(false);
    FillSizes(IDC_BOSCH_RESOLUTION, BoschMpeg4Resolutions(m_videoSystem));
    SelectSize(IDC_BOSCH_RESOLUTION, video.mpeg4_setting.width, video.mpeg4_setting.height);
    SetDlgItemText(IDC_BOSCH_MAX_RATE, video.mpeg4_setting.max_data_rate);
    SetDlgItemText(IDC_BOSCH_I_DISTANCE, video.mpeg4_setting.i_frame_distance);
    SetDlgItemText(IDC_BOSCH_I_QUALITY, video.mpeg4_setting.i_frame_quality);
    SetDlgItemText(IDC_BOSCH_P_QUALITY, video.mpeg4_setting.p_frame_quality);
    // The record has no separate mode: a stored quality of "0" means automatic, so "0" shows Auto
    // and "12" shows Manual.
    Select(IDC_BOSCH_I_MODE, video.mpeg4_setting.i_frame_quality == u"0" ? u"Auto" : u"Manual");
    Select(IDC_BOSCH_P_MODE, video.mpeg4_setting.p_frame_quality == u"0" ? u"Auto" : u"Manual");
    ApplyFrameQualityMode(IDC_BOSCH_I_MODE, IDC_BOSCH_I_QUALITY, IDC_BOSCH_I_QUALITY_SPIN, false);
    ApplyFrameQualityMode(IDC_BOSCH_P_MODE, IDC_BOSCH_P_QUALITY, IDC_BOSCH_P_QUALITY_SPIN, false);
    // Taken from the edits once all are filled, so that ValidateStreams compares like with like.
    // The index of a text is the index of its rule.
    m_loadedEdits.clear();
    for (const BoschEditRule& rule : BoschEditRules())
        m_loadedEdits.emplace_back(BoschText(*this, rule.control));
}

// Works out the frame rate from the interval text and the video system. The rate is refreshed on
// each call, but the interval itself is rewritten only when `mend` is set.
void CPageBoschVideo::ShowInterval(bool mend)
{
    const BoschInterval interval = BoschEncodingInterval(BoschText(*this, IDC_BOSCH_INTERVAL), m_videoSystem);
    if (interval.replaced && mend)
        SetDlgItemText(IDC_BOSCH_INTERVAL, interval.interval);
    SetDlgItemText(IDC_BOSCH_INTERVAL_RATE, interval.rate);
}

// Matches a quality edit and its spin control to the mode shown. Only a user's choice rewrites the
// quality; loading and enabling pass false and leave the stored text alone.
void CPageBoschVideo::ApplyFrameQualityMode(int modeList, int edit, int spin, bool fromUser)
{
    const bool manual = Shown(modeList) == u"Manual";
    const bool automatic = Shown(modeList) == u"Auto";
    // Coming from Auto the edit holds "0", which is outside 4 to 31, so Manual starts at "4"; a
    // text such as "12" is kept.
    if (fromUser && manual && !DigitsInRange(BoschText(*this, edit), 4, 31))
        SetDlgItemText(edit, u"4");
    // Writes the value that LoadStreams reads back as Auto.
    if (fromUser && automatic)
        SetDlgItemText(edit, u"0");
    // With no mode shown the edit stays as the group left it.
    if (!manual && !automatic)
        return;
    const bool on = manual && IsEditable() != FALSE;
    EnableControl(edit, on);
    EnableControl(spin, on);
}

// The formats are selected first, since the groups are switched after them. The page has two
// stream groups, hence the 0 in the last place.
void CPageBoschVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    ApplyCodecGroups(IDC_BOSCH_JPEG_GROUP, IDC_BOSCH_MPEG4_GROUP, 0);
}

// Switches whole groups first and then narrows them. The mode calls must come last, or a quality
// edit in Auto would stay enabled by its group.
void CPageBoschVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_BOSCH_FORMAT_GROUP, IDC_BOSCH_JPEG_GROUP, IDC_BOSCH_MPEG4_GROUP})
        EnableGroup(group, editable);
    if (!editable)
        return;
    ApplyCodecGroups(IDC_BOSCH_JPEG_GROUP, IDC_BOSCH_MPEG4_GROUP, 0);
    ApplyFrameQualityMode(IDC_BOSCH_I_MODE, IDC_BOSCH_I_QUALITY, IDC_BOSCH_I_QUALITY_SPIN, false);
    ApplyFrameQualityMode(IDC_BOSCH_P_MODE, IDC_BOSCH_P_QUALITY, IDC_BOSCH_P_QUALITY_SPIN, false);
}

// Replaces the text of a checked edit with what its rule makes of it. Writing only on a difference
// avoids needless change notices from the edit.
void CPageBoschVideo::CheckEdit(int id)
{
    const BoschEditRule* rule = BoschEditRuleOf(id);
    if (rule == nullptr)
        return;
    const CString text = BoschText(*this, id);
    const CString checked = BoschCheckedEdit(*rule, text);
    if (checked != text)
        SetDlgItemText(id, checked);
    // The two rates depend on each other, so leaving either one checks the pair. Both are read
    // again here, because the lines above may just have replaced one of them.
    if (id == IDC_BOSCH_TARGET_RATE || id == IDC_BOSCH_MAX_RATE) {
        const CString maximum = BoschText(*this, IDC_BOSCH_MAX_RATE);
        const CString raised = BoschRaisedMaxRate(BoschText(*this, IDC_BOSCH_TARGET_RATE), maximum);
        if (raised != maximum)
            SetDlgItemText(IDC_BOSCH_MAX_RATE, raised);
    }
}

// Returns true for a command the page has dealt with and false for the rest. Typing in a checked
// edit only marks the page modified; mending waits until the focus leaves, so that a half-typed
// number is not replaced.
bool CPageBoschVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kBoschSelChange) {
        if (id == IDC_BOSCH_I_MODE || id == IDC_BOSCH_P_MODE) {
            const bool iFrame = id == IDC_BOSCH_I_MODE;
            ApplyFrameQualityMode(id, iFrame ? IDC_BOSCH_I_QUALITY : IDC_BOSCH_P_QUALITY,
                                  iFrame ? IDC_BOSCH_I_QUALITY_SPIN : IDC_BOSCH_P_QUALITY_SPIN, true);
            MarkModified();
            return true;
        }
        if (id == IDC_BOSCH_JPEG_SIZE || id == IDC_BOSCH_RESOLUTION) {
            MarkModified();
            return true;
        }
        return false;
    }
    if (code == kBoschKillFocus && BoschEditRuleOf(id) != nullptr) {
        CheckEdit(id);
        return true;
    }
    if (code == kBoschEditChange) {
        if (id == IDC_BOSCH_INTERVAL) {
            // The interval is mended on each change, because the frame rate beside it follows the
            // typing.
            ShowInterval(true);
            MarkModified();
            return true;
        }
        if (BoschEditRuleOf(id) != nullptr) {
            MarkModified();
            return true;
        }
    }
    return false;
}

// Reads the control's own style bits. Unlike IsWindowVisible this ignores hidden parents, so an
// edit still counts as editable while the page around it is hidden.
bool CPageBoschVideo::ControlEditable(int id) const
{
    const CWnd* control = GetDlgItem(id);
    if (control == nullptr)
        return false;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control->GetSafeHwnd(), GWL_STYLE));
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

bool CPageBoschVideo::ValidateStreams()
{
    // The edits are mended when they lose the focus; one the user changed and can still edit
    // that holds a value out of range (typed and saved at once) is refused rather than sent. What
    // the camera holds, unchanged, never blocks a save (it is written back as it was).
    const std::vector<BoschEditRule>& rules = BoschEditRules();
    for (size_t i = 0; i < rules.size(); ++i) {
        const CString text = BoschText(*this, rules[i].control);
        // Without a loaded text to compare with, an edit counts as changed and is checked.
        const bool changed = i >= m_loadedEdits.size() || text != m_loadedEdits[i];
        if (changed && ControlEditable(rules[i].control) && !DigitsInRange(text, rules[i].minimum, rules[i].maximum))
            return Refuse(rules[i].label);
    }
    return true;
}

// Returns kVideoSection when WriteBoschVideo reports true, otherwise 0. The codecs are not
// gathered here; SendCodecChange puts them in the record.
uint32_t CPageBoschVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* bosch = dynamic_cast<wq::CEleChannelBosch*>(&channel);
    if (bosch == nullptr)
        return 0;
    BoschVideoShown shown;
    shown.jpegSize = SelectedSize(IDC_BOSCH_JPEG_SIZE);
    shown.mpeg4Size = SelectedSize(IDC_BOSCH_RESOLUTION);
    shown.quality = BoschText(*this, IDC_BOSCH_QUALITY);
    shown.fps = BoschText(*this, IDC_BOSCH_FPS);
    shown.targetRate = BoschText(*this, IDC_BOSCH_TARGET_RATE);
    shown.interval = BoschText(*this, IDC_BOSCH_INTERVAL);
    shown.maxRate = BoschText(*this, IDC_BOSCH_MAX_RATE);
    shown.iFrameDistance = BoschText(*this, IDC_BOSCH_I_DISTANCE);
    shown.iManual = Shown(IDC_BOSCH_I_MODE) == u"Manual";
    shown.pManual = Shown(IDC_BOSCH_P_MODE) == u"Manual";
    shown.iQuality = BoschText(*this, IDC_BOSCH_I_QUALITY);
    shown.pQuality = BoschText(*this, IDC_BOSCH_P_QUALITY);
    return WriteBoschVideo(shown, bosch->video) ? kVideoSection : 0;
}

// Sends a codec change in two steps, the page's other values and then the codecs, and reloads the
// page from the record.
void CPageBoschVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* bosch = dynamic_cast<wq::CEleChannelBosch*>(&channel);
    if (bosch == nullptr)
        return;
    // Both choices are read before anything is saved or sent, and these copies are used from here
    // on.
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    // Set only after the first send, so the record keeps its former codecs until the page's values
    // have gone out.
    bosch->video.video_codecs = video;
    bosch->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorBoschCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelBosch::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    // Comes after the reload, so that a mark made while the edits are refilled does not stay.
    ClearModified();
}
