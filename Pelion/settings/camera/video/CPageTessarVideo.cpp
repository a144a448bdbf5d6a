/*
 * Shows and saves the video settings of a Tessar channel, with lists that depend on the video
 * standard and, on models with a multiplexer mode, on that mode too. LoadProfile caches the
 * profile's lists per stream and standard; LoadStreams then selects the stored values and has the
 * Fill functions pick the matching cached list. MPEG-4 and H.264 are each rated by quality or by
 * bit rate, and ApplyRating enables the controls of the chosen kind. User changes come in through
 * OnStreamCommand; ValidateStreams checks typed bit rates, and SaveStreams passes the shown values
 * to WriteTessarVideo.
 */
#include "Pelion/settings/camera/video/CPageTessarVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kTessarSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kTessarClicked = 0;         // BN_CLICKED
constexpr WORD kTessarEditChange = 0x0300; // EN_CHANGE
// The order JPEG, MPEG-4, H.264 is shared with kTessarRateLists, m_resolutions, m_rates and
// m_present, which are walked with the same index.
constexpr int kTessarResolutionLists[] = {IDC_TESSAR_JPEG_RESOLUTION, IDC_TESSAR_MPEG4_RESOLUTION,
                                          IDC_TESSAR_H264_RESOLUTION};
constexpr int kTessarRateLists[] = {IDC_TESSAR_JPEG_FPS, IDC_TESSAR_MPEG4_FPS, IDC_TESSAR_H264_FPS};
// Emptied by LoadProfile on each load. The codec, video mode and multiplexer lists are not
// included, because it clears those in a loop of their own.
constexpr int kTessarStreamLists[] = {
    kTessarResolutionLists[0], kTessarRateLists[0], IDC_TESSAR_JPEG_QUALITY, kTessarResolutionLists[1],
    kTessarRateLists[1],       IDC_TESSAR_MPEG4_QUALITY, IDC_TESSAR_VALUE,   IDC_TESSAR_MPEG4_BITRATE_LIST,
    IDC_TESSAR_GOV,            kTessarResolutionLists[2], kTessarRateLists[2], IDC_TESSAR_H264_QUALITY,
    IDC_TESSAR_H264_BITRATE_LIST};
/** The lists whose change only marks the page. */
constexpr int kTessarPlainLists[] = {IDC_TESSAR_JPEG_RESOLUTION, IDC_TESSAR_JPEG_QUALITY, IDC_TESSAR_JPEG_FPS,
                                     IDC_TESSAR_MPEG4_RESOLUTION, IDC_TESSAR_VALUE,       IDC_TESSAR_MPEG4_BITRATE_LIST,
                                     IDC_TESSAR_MPEG4_FPS,       IDC_TESSAR_GOV,          IDC_TESSAR_H264_RESOLUTION,
                                     IDC_TESSAR_H264_QUALITY,    IDC_TESSAR_H264_BITRATE_LIST, IDC_TESSAR_H264_FPS};

// The control ids of one stream's rating: the two radio buttons, the quality list, the bit rate as
// a list and as an edit field, and the text with the permitted range.
struct TessarRating {
    int byQuality, byBitRate, quality, list, edit, range;
};
// Index 0 is MPEG-4 and 1 is H.264, as in m_bitRates. The three-stream arrays count JPEG first, so
// there the same streams are 1 and 2.
constexpr TessarRating kTessarRatings[2] = {
    {IDC_TESSAR_MPEG4_BY_QUALITY, IDC_TESSAR_MPEG4_BY_BITRATE, IDC_TESSAR_MPEG4_QUALITY, IDC_TESSAR_MPEG4_BITRATE_LIST,
     IDC_TESSAR_MPEG4_BITRATE, IDC_TESSAR_MPEG4_RANGE},
    {IDC_TESSAR_H264_BY_QUALITY, IDC_TESSAR_H264_BY_BITRATE, IDC_TESSAR_H264_QUALITY, IDC_TESSAR_H264_BITRATE_LIST,
     IDC_TESSAR_H264_BITRATE, IDC_TESSAR_H264_RANGE},
};

// Just the format is lowered, so the codec must be passed in lower case. It is found within pairs
// too: "MPEG4-H264" contains both "mpeg4" and "h264".
bool TessarContains(const CString& format, const WCHAR* codec)
{
    CString lower = format;
    lower.MakeLower();
    return lower.Find(codec) >= 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageTessarVideo, CCheckedCodecVideoPage)
END_MESSAGE_MAP()

CPageTessarVideo::CPageTessarVideo(wq::TarselBackground* controller)
    : CCheckedCodecVideoPage(IDD_TESSAR_VIDEO, controller, u"@#%s secs@@1-79-090512",
                             u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageTessarVideo::~CPageTessarVideo() = default;

HINSTANCE CPageTessarVideo::TemplateModule() const { return VideoPagesModuleE(); }

BOOL CPageTessarVideo::OnInitDialog()
{
    CCheckedCodecVideoPage::OnInitDialog();
    // The controls exist only once the base call has created the dialog. The limit of six
    // characters applies to typing; a longer stored value set by the program is still shown whole.
    for (const int edit : {IDC_TESSAR_MPEG4_BITRATE, IDC_TESSAR_H264_BITRATE})
        if (CWnd* control = GetDlgItem(edit))
            control->SendMessage(EM_LIMITTEXT, 6);
    return TRUE;
}

// Resets the page and caches what the profile offers. The resolution and frame-rate lists stay
// empty here, because which cached list applies depends on the video mode, and that is known once
// LoadStreams has selected it.
void CPageTessarVideo::LoadProfile()
{
    // Every load starts from nothing: a camera whose profile is not ready keeps nothing of the
    // camera shown before (flags, limits and lists as at construction).
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_TESSAR_VIDEO_MODE, IDC_TESSAR_MUX})
        Fill(list, {});
    for (const int list : kTessarStreamLists)
        Fill(list, {});
    for (auto& stream : m_resolutions)
        for (auto& list : stream)
            list.clear();
    for (auto& stream : m_rates)
        for (auto& list : stream)
            list.clear();
    for (auto& list : m_quadResolutions)
        list.clear();
    m_quadMode = false;
    m_jpegRateSelectable = false;
    m_govSupported = false;
    m_bitRates = {};
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video != nullptr) {
        const WCHAR* children[] = {u"wq:mjpeg_setting", u"wq:mpeg4_setting", u"wq:h264_setting"};
        const WCHAR* resolutionKeys[] = {u"resolution_NTSC", u"resolution_PAL", u"resolution_VGA"};
        const WCHAR* rateKeys[] = {u"fps_NTSC", u"fps_PAL", u"fps_VGA"};
        Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
        Fill(IDC_TESSAR_VIDEO_MODE, SplitList(TagText(video, u"video_mode")));
        const std::vector<CString> mux = SplitList(TagText(video, u"quadmuxmode"));
        // Any entry in "quadmuxmode" puts the page into quad mode, where the JPEG resolutions
        // depend on the video mode and the multiplexer mode together.
        m_quadMode = !mux.empty();
        Fill(IDC_TESSAR_MUX, mux);
        for (size_t stream = 0; stream < 3; ++stream) {
            const auto tag = ProfileTag(*channel, u"wq:video", children[stream]);
            // The second index is the standard in the order of the key arrays: 0 NTSC, 1 PAL, 2
            // VGA. The Fill functions use the result of TessarStandard as this index, so the
            // orders must agree.
            for (size_t standard = 0; standard < 3; ++standard) {
                m_resolutions[stream][standard] = SplitList(TagText(tag, resolutionKeys[standard]));
                m_rates[stream][standard] = SplitList(TagText(tag, rateKeys[standard]));
            }
        }
        const auto jpeg = ProfileTag(*channel, u"wq:video", children[0]);
        const auto mpeg4 = ProfileTag(*channel, u"wq:video", children[1]);
        const auto h264 = ProfileTag(*channel, u"wq:video", children[2]);
        Fill(IDC_TESSAR_JPEG_QUALITY, SplitList(TagText(jpeg, u"quality")));
        // This order is the index that FillQuadResolutionList gets from TessarQuadList: NTSC with
        // MUX 0 and QUAD 1, PAL with MUX 2 and QUAD 3.
        const WCHAR* quadKeys[] = {u"resolution_NTSC_MUX", u"resolution_NTSC_QUAD", u"resolution_PAL_MUX",
                                   u"resolution_PAL_QUAD"};
        for (size_t i = 0; i < 4; ++i)
            m_quadResolutions[i] = SplitList(TagText(jpeg, quadKeys[i]));
        // Rates for a single standard are enough: a profile with just "fps_PAL" makes the JPEG
        // rate selectable.
        for (const auto& rates : m_rates[0])
            m_jpegRateSelectable = m_jpegRateSelectable || !rates.empty();
        Fill(IDC_TESSAR_MPEG4_QUALITY, SplitList(TagText(mpeg4, u"quality")));
        std::vector<CString> values = PanasonicRangeRates(TagText(mpeg4, u"customize_quality"));
        // Without a range in the profile the list still gets one entry, "0", so it is not empty.
        Fill(IDC_TESSAR_VALUE, values.empty() ? std::vector<CString>{u"0"} : values);
        m_bitRates[0] = TessarBitRateOf(TagText(mpeg4, u"bitrate"));
        m_bitRates[1] = TessarBitRateOf(TagText(h264, u"bitrate"));
        const std::vector<CString> gov = SplitList(TagText(mpeg4, u"gov"));
        m_govSupported = !gov.empty();
        Fill(IDC_TESSAR_GOV, gov);
        Fill(IDC_TESSAR_H264_QUALITY, SplitList(TagText(h264, u"quality")));
    }
    // Stands after the profile block on purpose, as does the loop below: with no profile it still
    // runs and disables the list from the reset flags.
    EnableControl(IDC_TESSAR_MUX, m_quadMode && IsEditable() != FALSE);
    for (size_t i = 0; i < 2; ++i) {
        const TessarRating& rating = kTessarRatings[i];
        const TessarBitRate& rate = m_bitRates[i];
        Fill(rating.list, rate.items);
        // The profile decides how a bit rate is entered. Either the list or the edit field with
        // its range text is visible, never both.
        ShowControl(rating.list, !rate.typed);
        ShowControl(rating.edit, rate.typed);
        CString range;
        // Limits of 64 and 4096 give "(64~4096)". Without limits the text is empty, which also
        // wipes the range of the camera shown before.
        if (rate.limits)
            range.Format(u"(%d~%d)", rate.minimum, rate.maximum);
        SetDlgItemText(rating.range, range);
        ShowControl(rating.range, rate.typed);
    }
}

// Selects the codecs, then the video mode and multiplexer mode, then fills the lists that depend
// on them, and last sets which controls are enabled. The Fill functions read the shown modes, so
// they cannot run earlier.
void CPageTessarVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* tessar = dynamic_cast<wq::CEleChannelTessar*>(&channel);
    if (tessar == nullptr)
        return;
    const wq::CEleChannelTessar_video_setting& video = tessar->video;
    // The frame has filled the profile's lists (LoadProfile) before this.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    RestoreCodecSelection();
    // Stored values are shown as the camera holds them, added where the lists lack them.
    SelectOrAdd(IDC_TESSAR_VIDEO_MODE, video.video_mode);
    SelectOrAdd(IDC_TESSAR_MUX, video.quadmuxmode);
    const CString* resolutions[] = {&video.mjpeg_setting.resolution, &video.mpeg4_setting.resolution,
                                    &video.h264_setting.resolution};
    const CString* rates[] = {&video.mjpeg_setting.fps, &video.mpeg4_setting.fps, &video.h264_setting.fps};
    for (size_t i = 0; i < 3; ++i) {
        // Puts the stored value in as the sole entry, so that the Fill functions below find it as
        // the current selection and keep it if the new list offers it. An empty value leaves the
        // list empty.
        Fill(kTessarResolutionLists[i], resolutions[i]->IsEmpty() ? std::vector<CString>{} : std::vector{*resolutions[i]});
        Select(kTessarResolutionLists[i], *resolutions[i]);
        Fill(kTessarRateLists[i], rates[i]->IsEmpty() ? std::vector<CString>{} : std::vector{*rates[i]});
        Select(kTessarRateLists[i], *rates[i]);
    }
    // In quad mode just the JPEG resolutions are refilled; the other resolution and rate lists
    // keep the stored entry set above.
    if (m_quadMode) {
        FillQuadResolutionList();
    } else {
        FillResolutionLists();
        FillFrameRateLists();
    }
    for (size_t i = 0; i < 3; ++i) {
        // Needed a second time: where the profile's list lacks the stored value, the refill has
        // moved the selection to the first entry. Adding the value here stops the page from
        // showing a setting the camera does not have.
        SelectOrAdd(kTessarResolutionLists[i], *resolutions[i]);
        SelectOrAdd(kTessarRateLists[i], *rates[i]);
    }
    SelectOrAdd(IDC_TESSAR_JPEG_QUALITY, video.mjpeg_setting.quality);
    SelectOrAdd(IDC_TESSAR_MPEG4_QUALITY, video.mpeg4_setting.quality);
    SelectOrAdd(IDC_TESSAR_VALUE, video.mpeg4_setting.customize_quality);
    SelectOrAdd(IDC_TESSAR_MPEG4_BITRATE_LIST, video.mpeg4_setting.bitrate);
    // The stored rate goes into the list and the edit field alike. LoadProfile has already made
    // one of them visible, and BitRateControl and SaveStreams follow the same flag.
    SetDlgItemText(IDC_TESSAR_MPEG4_BITRATE, video.mpeg4_setting.bitrate);
    SelectOrAdd(IDC_TESSAR_GOV, video.mpeg4_setting.gov);
    SelectOrAdd(IDC_TESSAR_H264_QUALITY, video.h264_setting.quality);
    SelectOrAdd(IDC_TESSAR_H264_BITRATE_LIST, video.h264_setting.bitrate);
    SetDlgItemText(IDC_TESSAR_H264_BITRATE, video.h264_setting.bitrate);
    const CString* enables[] = {&video.mpeg4_setting.enable_bitrate, &video.h264_setting.enable_bitrate};
    for (size_t i = 0; i < 2; ++i) {
        const int number = LeadingNumber(*enables[i]);
        // "1" checks the bit-rate button and "0" the quality one. An empty value or a larger
        // number leaves both buttons alone.
        if (enables[i]->IsEmpty() || number > 1)
            continue;
        Check(kTessarRatings[i].byBitRate, number == 1);
        Check(kTessarRatings[i].byQuality, number == 0);
    }
    for (size_t i = 0; i < 3; ++i)
        m_present[i] = !resolutions[i]->IsEmpty();
    // Comes last because it reads the radio buttons and the MPEG-4 quality, which are set just
    // above.
    ApplyRateControlState();
}

// ---- codecs and groups ----------------------------------------------------------------------

void CPageTessarVideo::RestoreCodecSelection()
{
    // A format that GroupsOfFormat does not know leaves the recording list as it was.
    if (GroupsOfFormat(m_loadedVideo).known)
        Fill(kRecordingFormatList, FormatRecordingCodecs(m_loadedVideo));
    Select(kVideoFormatList, m_loadedVideo);
    Select(kRecordingFormatList, m_loadedRecording);
    // On a read-only page the codecs are still selected, but nothing is enabled from here on.
    if (IsEditable() == FALSE)
        return;
    const CodecGroups groups = GroupsOfFormat(Shown(kVideoFormatList));
    if (!groups.known)
        return;
    EnableControl(kVideoFormatList, true);
    EnableControl(kRecordingFormatList, groups.recording);
    EnableGroup(IDC_TESSAR_JPEG_GROUP, groups.jpeg);
    EnableGroup(IDC_TESSAR_MPEG4_GROUP, groups.mpeg4);
    EnableGroup(IDC_TESSAR_H264_GROUP, groups.h264);
    // EnableGroup treats the group as a whole, so the exceptions have to follow it: the JPEG rate
    // stays disabled without profile rates, and GOV where the profile lists none.
    if (groups.jpeg)
        EnableControl(IDC_TESSAR_JPEG_FPS, m_jpegRateSelectable);
    if (groups.mpeg4)
        EnableControl(IDC_TESSAR_GOV, m_govSupported);
}

// Goes by the codec that was loaded, not by the one selected in the list, so a format the user has
// merely picked does not enable a stream's rating controls yet.
bool CPageTessarVideo::StreamUsed(bool h264) const { return TessarContains(m_loadedVideo, h264 ? u"h264" : u"mpeg4"); }

int CPageTessarVideo::BitRateControl(bool h264) const
{
    const TessarRating& rating = kTessarRatings[h264 ? 1 : 0];
    return m_bitRates[h264 ? 1 : 0].typed ? rating.edit : rating.list;
}

void CPageTessarVideo::ApplyCustomize()
{
    // The value list and its label have a use with the quality "Customize" alone and are hidden
    // for the others.
    const bool customize = Shown(IDC_TESSAR_MPEG4_QUALITY).CompareNoCase(u"Customize") == 0;
    ShowControl(IDC_TESSAR_VALUE, customize);
    ShowControl(IDC_TESSAR_VALUE_LABEL, customize);
}

// Enables the controls of the chosen rating and disables those of the other. Disabling is
// unconditional, while enabling needs an editable page and a stream that the loaded format uses,
// so a read-only page can only lose enabled controls here.
void CPageTessarVideo::ApplyRating(bool h264, bool byBitRate)
{
    const TessarRating& rating = kTessarRatings[h264 ? 1 : 0];
    const bool editable = IsEditable() != FALSE && StreamUsed(h264);
    ApplyCustomize();
    // Customized quality exists for MPEG-4 alone; for H.264 this is false and the value list is
    // not touched.
    const bool customize = !h264 && Shown(IDC_TESSAR_MPEG4_QUALITY).CompareNoCase(u"Customize") == 0;
    if (byBitRate) {
        EnableControl(rating.quality, false);
        if (!h264)
            EnableControl(IDC_TESSAR_VALUE, false);
        if (editable)
            EnableControl(BitRateControl(h264), true);
    } else {
        if (editable) {
            EnableControl(rating.quality, true);
            if (!h264)
                EnableControl(IDC_TESSAR_VALUE, customize);
        }
        EnableControl(BitRateControl(h264), false);
    }
}

void CPageTessarVideo::ApplyRateControlState()
{
    for (const bool h264 : {false, true}) {
        const TessarRating& rating = kTessarRatings[h264 ? 1 : 0];
        // With neither button checked there is no choice to apply, and the stream's controls stay
        // as they are.
        if (Checked(rating.byBitRate) || Checked(rating.byQuality))
            ApplyRating(h264, Checked(rating.byBitRate));
    }
}

void CPageTessarVideo::ApplyCodecControls()
{
    // The order matters: restoring the codecs enables whole groups, and the rating step then
    // disables the quality or bit-rate control not in use. The other way round, both would end up
    // enabled.
    RestoreCodecSelection();
    ApplyRateControlState();
}

void CPageTessarVideo::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (!GroupsOfFormat(format).known)
        return;
    Fill(kRecordingFormatList, FormatRecordingCodecs(format));
    // The empty text matches no codec, so the first recording codec of the new format is proposed.
    SelectOrFirst(kRecordingFormatList, CString());
}

// Changes just the two codec fields of the channel and leaves the other video settings alone.
// False means that the channel is not a Tessar one and nothing was written.
bool CPageTessarVideo::WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording)
{
    auto* tessar = dynamic_cast<wq::CEleChannelTessar*>(&channel);
    if (tessar == nullptr)
        return false;
    tessar->video.video_codecs = video;
    tessar->video.record_codec = recording;
    return true;
}

GUID CPageTessarVideo::SendCodecRequest(wq::CEleChannel& channel)
{
    return Controller()->UpdateVantorTessarCameraChangeCodec(channel);
}

// ---- lists by standard ----------------------------------------------------------------------

void CPageTessarVideo::FillResolutionLists()
{
    const int standard = TessarStandard(Shown(IDC_TESSAR_VIDEO_MODE));
    for (size_t i = 0; i < 3; ++i) {
        // Read before Fill replaces the entries. After a change from NTSC to PAL, a resolution
        // known to both stays selected, and one that is missing gives way to the first entry.
        const CString kept = Shown(kTessarResolutionLists[i]);
        // A video mode that names no known standard gives a negative number. The test keeps it
        // from being used as an index, and the list is emptied instead.
        Fill(kTessarResolutionLists[i], standard >= 0 ? m_resolutions[i][size_t(standard)] : std::vector<CString>{});
        SelectOrFirst(kTessarResolutionLists[i], kept);
    }
}

void CPageTessarVideo::FillFrameRateLists()
{
    const int standard = TessarStandard(Shown(IDC_TESSAR_VIDEO_MODE));
    for (size_t i = 0; i < 3; ++i) {
        const CString kept = Shown(kTessarRateLists[i]);
        // Follows the same rule as the resolutions, with the rates cached for the standard.
        Fill(kTessarRateLists[i], standard >= 0 ? m_rates[i][size_t(standard)] : std::vector<CString>{});
        SelectOrFirst(kTessarRateLists[i], kept);
    }
}

void CPageTessarVideo::FillQuadResolutionList()
{
    // Needs both modes: the pair gives an index from 0 to 3 into m_quadResolutions, or a negative
    // number if it has no list, which empties the resolutions.
    const int list = TessarQuadList(Shown(IDC_TESSAR_VIDEO_MODE), Shown(IDC_TESSAR_MUX));
    const CString kept = Shown(IDC_TESSAR_JPEG_RESOLUTION);
    Fill(IDC_TESSAR_JPEG_RESOLUTION, list >= 0 ? m_quadResolutions[size_t(list)] : std::vector<CString>{});
    SelectOrFirst(IDC_TESSAR_JPEG_RESOLUTION, kept);
}

// ---- the user's changes ---------------------------------------------------------------------

bool CPageTessarVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kTessarClicked) {
        for (size_t i = 0; i < 2; ++i)
            if (id == kTessarRatings[i].byQuality || id == kTessarRatings[i].byBitRate) {
                // The row in kTessarRatings tells the stream, so i == 1 stands for H.264, and the
                // id tells which of its two buttons was clicked.
                ApplyRating(i == 1, id == kTessarRatings[i].byBitRate);
                MarkModified();
                return true;
            }
        return false;
    }
    if (code == kTessarEditChange && (id == IDC_TESSAR_MPEG4_BITRATE || id == IDC_TESSAR_H264_BITRATE)) {
        MarkModified();
        return true;
    }
    if (code != kTessarSelChange)
        return false;
    if (id == IDC_TESSAR_VIDEO_MODE) {
        // A new standard replaces the lists that depend on it: in quad mode the JPEG resolutions
        // alone, otherwise the resolutions and rates of all three streams.
        if (m_quadMode) {
            FillQuadResolutionList();
        } else {
            FillResolutionLists();
            FillFrameRateLists();
        }
    } else if (id == IDC_TESSAR_MUX) {
        FillQuadResolutionList();
    } else if (id == IDC_TESSAR_MPEG4_QUALITY) {
        ApplyCustomize();
        // ApplyCustomize has set the visibility; whether the list can be used is a separate
        // matter. It also needs an editable page, MPEG-4 in the loaded format, and the rating by
        // quality.
        if (IsEditable() != FALSE && StreamUsed(false) && Checked(IDC_TESSAR_MPEG4_BY_QUALITY))
            EnableControl(IDC_TESSAR_VALUE, Shown(IDC_TESSAR_MPEG4_QUALITY).CompareNoCase(u"Customize") == 0);
    } else {
        // The lists with an effect on others have their own branches above, so the MPEG-4 quality
        // is not among the plain ones. An id found in neither place is not handled here.
        bool plain = false;
        for (const int list : kTessarPlainLists)
            plain = plain || id == list;
        if (!plain)
            return false;
    }
    MarkModified();
    return true;
}

void CPageTessarVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_TESSAR_FORMAT_GROUP, IDC_TESSAR_JPEG_GROUP, IDC_TESSAR_MPEG4_GROUP, IDC_TESSAR_H264_GROUP})
        EnableGroup(group, editable);
    EnableControl(IDC_TESSAR_VIDEO_MODE, editable);
    // The multiplexer list goes by quad mode as well, so an editable page does not enable it on a
    // model that has no such modes.
    EnableControl(IDC_TESSAR_MUX, editable && m_quadMode);
}

bool CPageTessarVideo::ValidateStreams()
{
    // Only a bit rate the user types and the stream is rated by: the quality chosen, a stream the
    // format does not stream or the camera lacks leaves it out.
    for (const bool h264 : {false, true}) {
        // Two numberings meet here: the rating index is 0 or 1, while m_present has JPEG first and
        // needs 1 or 2.
        const size_t i = h264 ? 1 : 0;
        const TessarRating& rating = kTessarRatings[i];
        const CWnd* edit = GetDlgItem(rating.edit);
        // The enabled state covers the format as well, since ApplyRating enables the field just
        // for streams that the loaded format uses. A missing field is passed over before it is
        // asked for its state.
        if (!m_present[h264 ? 2 : 1] || !m_bitRates[i].typed || !Checked(rating.byBitRate) || edit == nullptr ||
            !edit->IsWindowEnabled())
            continue;
        // The first illegal value ends the check with Refuse, so when both rates are wrong the
        // MPEG-4 one is reported.
        if (!TessarBitRateLegal(m_bitRates[i], GetControlText(rating.edit)))
            return Refuse(IDC_TESSAR_BITRATE_LABEL);
    }
    return true;
}

uint32_t CPageTessarVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* tessar = dynamic_cast<wq::CEleChannelTessar*>(&channel);
    if (tessar == nullptr)
        return 0;
    const wq::CEleChannelTessar_video_setting& video = tessar->video;
    TessarVideoShown shown;
    shown.videoMode = Shown(IDC_TESSAR_VIDEO_MODE);
    shown.mux = Shown(IDC_TESSAR_MUX);
    shown.jpegResolution = Shown(IDC_TESSAR_JPEG_RESOLUTION);
    // When the profile offers no JPEG rates the user cannot choose one, so the stored rate is
    // handed back unchanged.
    shown.jpegFps = m_jpegRateSelectable ? Shown(IDC_TESSAR_JPEG_FPS) : video.mjpeg_setting.fps;
    shown.jpegQuality = Shown(IDC_TESSAR_JPEG_QUALITY);
    shown.mpeg4Resolution = Shown(IDC_TESSAR_MPEG4_RESOLUTION);
    shown.mpeg4Fps = Shown(IDC_TESSAR_MPEG4_FPS);
    shown.mpeg4EnableBitrate = Checked(IDC_TESSAR_MPEG4_BY_BITRATE) ? u"1" : u"0";
    shown.mpeg4Quality = Shown(IDC_TESSAR_MPEG4_QUALITY);
    shown.customizeQuality = Shown(IDC_TESSAR_VALUE);
    shown.mpeg4Bitrate =
        m_bitRates[0].typed ? GetControlText(IDC_TESSAR_MPEG4_BITRATE) : Shown(IDC_TESSAR_MPEG4_BITRATE_LIST);
    shown.gov = Shown(IDC_TESSAR_GOV);
    shown.h264Resolution = Shown(IDC_TESSAR_H264_RESOLUTION);
    shown.h264Fps = Shown(IDC_TESSAR_H264_FPS);
    shown.h264EnableBitrate = Checked(IDC_TESSAR_H264_BY_BITRATE) ? u"1" : u"0";
    shown.h264Quality = Shown(IDC_TESSAR_H264_QUALITY);
    shown.h264Bitrate =
        m_bitRates[1].typed ? GetControlText(IDC_TESSAR_H264_BITRATE) : Shown(IDC_TESSAR_H264_BITRATE_LIST);
    shown.jpeg = m_present[0];
    shown.mpeg4 = m_present[1];
    shown.h264 = m_present[2];
    // The section bit is returned only if WriteTessarVideo reports true; with 0 the caller gets no
    // section from this page.
    return WriteTessarVideo(shown, tessar->video) ? kVideoSection : 0;
}
