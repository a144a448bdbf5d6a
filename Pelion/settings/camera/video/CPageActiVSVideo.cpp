/*
 * Fills the page's lists from the camera's profile, selects the stored values in them, refills
 * dependent lists as choices change and writes the shown values back. LoadStreams relies on the
 * lists and m_tables that LoadProfile fills. Streams are numbered 0 JPEG, 1 MPEG-4 and 2 H.264
 * throughout; Ids and Stored turn that number into controls and stored values. m_loadedVideo and
 * m_loadedRecording hold the codec pair last loaded, which can differ from what the lists show
 * while a change is pending. A codec change runs through SendCodecChange, which saves and sends
 * under the old codec before it stores the new pair and reloads.
 */
#include "Pelion/settings/camera/video/CPageActiVSVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceV.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kActiSelChange = 1; // CBN_SELCHANGE

/** The profile tags of the single codecs' streams, in stream order. */
constexpr const WCHAR* kActiStreamTags[] = {u"wq:mjpeg_setting", u"wq:mpeg4_setting", u"wq:h264_setting"};
// Both a suffix of the profile's tag names and, by position, the system index of m_tables, so the
// order here must match the loops in LoadProfile.
constexpr const WCHAR* kActiSystems[] = {u"NTSC", u"PAL"};
constexpr const WCHAR* kActiModes[] = {u"constant", u"variable"};

// Gives null both for a null channel and for a channel of another type, so one test in the caller
// covers the two cases.
const wq::CEleChannelActi* ActiOf(const wq::CEleChannel* channel)
{
    return dynamic_cast<const wq::CEleChannelActi*>(channel);
}

bool ActiSame(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

} // namespace

BEGIN_MESSAGE_MAP(CPageActiVSVideo, CCameraVideoPage)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageActiVSVideo::CPageActiVSVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_ACTI_VIDEO, controller, u"@#%s secs@@1-8-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-8-090219")
{
}

CPageActiVSVideo::~CPageActiVSVideo() = default;

HINSTANCE CPageActiVSVideo::TemplateModule() const { return VideoPagesModuleV(); }

// The stream number is not checked: it must be 0, 1 or 2, or the access runs past the array.
const CPageActiVSVideo::StreamIds& CPageActiVSVideo::Ids(int stream)
{
    // A zero marks a list the JPEG group does not have. Code that walks these ids has to skip
    // zeros, and code that compares a command id with them has to rule out id 0 first.
    static const StreamIds ids[] = {
        {IDC_ACTI_JPEG_METHOD, IDC_ACTI_JPEG_RESOLUTION, IDC_ACTI_JPEG_MODE, IDC_ACTI_JPEG_FPS, IDC_ACTI_JPEG_QUALITY, 0,
         0, 0},
        {IDC_ACTI_MPEG4_METHOD, IDC_ACTI_MPEG4_RESOLUTION, IDC_ACTI_MPEG4_MODE, IDC_ACTI_MPEG4_FPS,
         IDC_ACTI_MPEG4_QUALITY, IDC_ACTI_MPEG4_BITRATE_MODE, IDC_ACTI_MPEG4_MAX_BITRATE, IDC_ACTI_MPEG4_BITRATE},
        {IDC_ACTI_H264_METHOD, IDC_ACTI_H264_RESOLUTION, IDC_ACTI_H264_MODE, IDC_ACTI_H264_FPS, IDC_ACTI_H264_QUALITY,
         IDC_ACTI_H264_BITRATE_MODE, IDC_ACTI_H264_MAX_BITRATE, IDC_ACTI_H264_BITRATE}};
    return ids[stream];
}

// Returns copies of what the channel holds, not what the lists show. A channel that is not an Acti
// one gives five empty strings, and JPEG leaves its bit-rate mode and maximum empty.
CPageActiVSVideo::StoredStream CPageActiVSVideo::Stored(int stream) const
{
    const wq::CEleChannelActi* acti = ActiOf(Channel());
    if (acti == nullptr)
        return {};
    const wq::CEleChannelActi_video_setting& video = acti->video;
    if (stream == 0)
        return {video.mjpeg_setting.resolution, video.mjpeg_setting.fps, video.mjpeg_setting.frame_rate_mode, {}, {}};
    // MPEG-4 and H.264 share one settings type, so a single reference serves both streams.
    const wq::CEleChannelActi_h264_setting& values = stream == 1 ? video.mpeg4_setting : video.h264_setting;
    return {values.resolution, values.fps, values.frame_rate_mode, values.bitrate_mode, values.max_bitrate};
}

CString CPageActiVSVideo::StoredSystem() const
{
    const wq::CEleChannelActi* acti = ActiOf(Channel());
    return acti != nullptr ? acti->video.video_system : CString();
}

// Empties every list and table first, so a missing channel or a profile without a video section
// leaves the page blank. The values read here are only the choices on offer; LoadStreams selects
// among them afterwards.
void CPageActiVSVideo::LoadProfile()
{
    // Nothing of the camera shown before: no choices, no tables.
    Fill(IDC_ACTI_VIDEO_SYSTEM, {});
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    for (int stream = 0; stream < 3; ++stream) {
        const StreamIds& ids = Ids(stream);
        for (const int list : {ids.method, ids.resolution, ids.mode, ids.fps, ids.quality, ids.bitrateMode,
                               ids.maxBitrate, ids.bitrate})
            if (list != 0)
                Fill(list, {});
    }
    // Cleared together with the lists, since the early return below would otherwise leave the
    // previous camera's rates to be looked up.
    m_tables.Clear();
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    Fill(IDC_ACTI_VIDEO_SYSTEM, SplitList(TagText(video, u"video_system")));
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    // The recording list starts with the full set of codec values; ApplyCodecControls narrows it
    // when the loaded video codec has a recording list of its own.
    Fill(kRecordingFormatList, ActiCodecValues());
    for (int stream = 0; stream < 3; ++stream) {
        const auto tag = ProfileTag(*channel, u"wq:video", kActiStreamTags[stream]);
        // Four tables for each stream. Stream 1, system 1 and mode 0 read resolution_PAL and
        // fps_PAL_constant of wq:mpeg4_setting. The resolutions depend on the system alone, so
        // both modes get the same ones and only the rates differ.
        for (int system = 0; system < 2; ++system)
            for (int mode = 0; mode < 2; ++mode)
                m_tables.single[stream][system][mode].Fill(
                    TagText(tag, CString(u"resolution_") + kActiSystems[system]),
                    TagText(tag, CString(u"fps_") + kActiSystems[system] + u"_" + kActiModes[mode]));
        const StreamIds& ids = Ids(stream);
        Fill(ids.mode, SplitList(TagText(tag, u"frame_rate_mode")));
        Fill(ids.method, SplitList(TagText(tag, u"streaming_method")));
        // JPEG quality is given as a range that is expanded into items, while the other two codecs
        // list their qualities. JPEG also has no bit-rate lists, so the rest of the loop is
        // skipped.
        if (stream == 0) {
            Fill(ids.quality, ProfileRangeItems(TagText(tag, u"quality")));
            continue;
        }
        Fill(ids.maxBitrate, SplitList(TagText(tag, u"max_bitrate")));
        Fill(ids.bitrate, SplitList(TagText(tag, u"bitrate")));
        Fill(ids.quality, SplitList(TagText(tag, u"quality")));
        Fill(ids.bitrateMode, SplitList(TagText(tag, u"bitrate_mode")));
    }
    constexpr const WCHAR* duals[][2] = {{u"wq:jpeg-mpeg4_setting", u"mpeg4"}, {u"wq:jpeg-h264_setting", u"h264"}};
    // Format 0 pairs JPEG with MPEG-4 and format 1 with H.264, the same numbers that ActiDualOf is
    // compared with elsewhere. Format 1 with system 0 reads resolution_NTSC_jpeg,
    // resolution_NTSC_h264, fps_NTSC_constant_jpeg and fps_NTSC_constant_h264. Only constant rates
    // are read for the pairs, so these tables have no mode index.
    for (int format = 0; format < 2; ++format) {
        const auto tag = ProfileTag(*channel, u"wq:video", duals[format][0]);
        const CString second = duals[format][1];
        for (int system = 0; system < 2; ++system) {
            const CString at = kActiSystems[system];
            m_tables.dual[format][system].Fill(
                TagText(tag, u"resolution_" + at + u"_jpeg"), TagText(tag, u"resolution_" + at + u"_" + second),
                TagText(tag, u"fps_" + at + u"_constant_jpeg"), TagText(tag, u"fps_" + at + u"_constant_" + second));
        }
    }
}

// Shows the stored values in dependency order: codecs and groups, bit rates, resolutions, then the
// frame rates that depend on the resolutions.
void CPageActiVSVideo::LoadStreams(wq::CEleChannel& channel)
{
    // Hidden before the type check, so a channel of another type does not keep the last camera's
    // warning. ApplyCodecControls shows it again when it applies.
    ShowControl(IDC_ACTI_MOTION_WARNING, false);
    // A load starts from nothing of the camera shown before: its motion-disabling codecs too.
    m_motionDisabling.clear();
    const auto* acti = ActiOf(&channel);
    if (acti == nullptr)
        return;
    // Read before ApplyCodecControls runs, because the motion warning is decided there from this
    // list.
    if (const auto other = ProfileTag(channel, u"wq:other"))
        m_motionDisabling = SplitList(TagText(other, u"motion_disable_codec"));
    const wq::CEleChannelActi_video_setting& video = acti->video;
    Select(IDC_ACTI_VIDEO_SYSTEM, video.video_system);
    Select(IDC_ACTI_JPEG_METHOD, video.mjpeg_setting.streaming_method);
    Select(IDC_ACTI_MPEG4_METHOD, video.mpeg4_setting.streaming_method);
    Select(IDC_ACTI_H264_METHOD, video.h264_setting.streaming_method);
    Select(IDC_ACTI_JPEG_MODE, video.mjpeg_setting.frame_rate_mode);
    Select(IDC_ACTI_JPEG_QUALITY, video.mjpeg_setting.quality);
    Select(IDC_ACTI_MPEG4_MODE, video.mpeg4_setting.frame_rate_mode);
    Select(IDC_ACTI_H264_MODE, video.h264_setting.frame_rate_mode);
    // Set before the calls below: ApplyCodecControls and ApplyBitRateModes read these members, not
    // the element's codecs.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    for (int stream = 1; stream < 3; ++stream) {
        const StreamIds& ids = Ids(stream);
        const wq::CEleChannelActi_h264_setting& values = stream == 1 ? video.mpeg4_setting : video.h264_setting;
        SelectOrAdd(ids.bitrateMode, values.bitrate_mode);
        SelectOrAdd(ids.bitrate, values.bitrate);
        SelectOrAdd(ids.maxBitrate, values.max_bitrate);
        SelectOrAdd(ids.quality, values.quality);
    }
    ApplyBitRateModes();

    FillResolutionCombos(video.video_system, m_loadedVideo);
    for (int stream = 0; stream < 3; ++stream)
        Select(Ids(stream).resolution, Stored(stream).resolution);
    // Uses the stored mode and resolution rather than the shown ones. A codec without a
    // single-stream table leaves the lists as they are, and the pair's tables fill them in the
    // next step.
    for (int stream = 0; stream < 3; ++stream) {
        const StoredStream stored = Stored(stream);
        FillFrameRates(video.video_system, m_loadedVideo, stored.mode, stored.resolution, stream);
    }
    if (ActiDualOf(m_loadedVideo) >= 0)
        FillDualFrameRates(video.video_system, m_loadedVideo, video.mjpeg_setting.resolution,
                           ActiDualOf(m_loadedVideo) == 0 ? video.mpeg4_setting.resolution
                                                          : video.h264_setting.resolution);
    // The rates are selected last, because each fill above replaces the items of its list and the
    // selection with them.
    for (int stream = 0; stream < 3; ++stream)
        SelectOrAdd(Ids(stream).fps, Stored(stream).fps);
}

// A single codec refills only its own stream's list; a pair refills the JPEG list and its
// partner's. The other lists keep their items.
void CPageActiVSVideo::FillResolutionCombos(const CString& system, const CString& codec)
{
    const int stream = ActiStreamOf(codec);
    if (stream >= 0) {
        // Asking for one fixed mode is enough, since LoadProfile gives both modes of a system the
        // same resolutions.
        if (const ResolutionRateTable* table = m_tables.Single(codec, system, u"Constant"))
            Fill(Ids(stream).resolution, table->resolutions);
    } else if (const DualResolutionRateTable* table = m_tables.Dual(codec, system)) {
        Fill(IDC_ACTI_JPEG_RESOLUTION, table->jpegResolutions);
        Fill(ActiDualOf(codec) == 0 ? IDC_ACTI_MPEG4_RESOLUTION : IDC_ACTI_H264_RESOLUTION, table->secondResolutions);
    }
    // Whatever the tables offer, each list shows the resolution the camera holds.
    for (int each = 0; each < 3; ++each)
        SelectOrAdd(Ids(each).resolution, Stored(each).resolution);
}

// The codec, system and mode choose the table, while the stream only says which list is filled.
// Without a table, or without an entry for the resolution, the list keeps its items.
void CPageActiVSVideo::FillFrameRates(const CString& system, const CString& codec, const CString& mode,
                                      const CString& resolution, int stream)
{
    const ResolutionRateTable* table = m_tables.Single(codec, system, mode);
    if (table == nullptr)
        return;
    if (const std::optional<CString> entry = table->Lookup(resolution))
        Fill(Ids(stream).fps, ProfileRateItems(*entry));
}

// Each half of the pair is looked up by its own resolution, so one half can be refilled while the
// other finds no entry and stays as it was.
void CPageActiVSVideo::FillDualFrameRates(const CString& system, const CString& codec, const CString& jpegResolution,
                                          const CString& secondResolution)
{
    const DualResolutionRateTable* table = m_tables.Dual(codec, system);
    if (table == nullptr)
        return;
    const bool withMpeg4 = ActiDualOf(codec) == 0;
    if (const std::optional<CString> entry = table->Lookup(jpegResolution, u"jpeg"))
        Fill(IDC_ACTI_JPEG_FPS, ProfileRateItems(*entry));
    if (const std::optional<CString> entry = table->Lookup(secondResolution, withMpeg4 ? u"mpeg4" : u"h264"))
        Fill(withMpeg4 ? IDC_ACTI_MPEG4_FPS : IDC_ACTI_H264_FPS, ProfileRateItems(*entry));
    // The stream the pair does not use keeps its list and shows the rate the camera holds.
    const int unused = withMpeg4 ? 2 : 1;
    SelectOrAdd(Ids(unused).fps, Stored(unused).fps);
}

// Runs for a new frame-rate mode as well as for a new resolution, as both can change the rates on
// offer. With JPEG and H.264 loaded, dual is 1 and second is 2: a change in stream 0 or 2 refills
// both lists of the pair, while stream 1 takes the single-codec path.
void CPageActiVSVideo::OnResolutionChange(int stream)
{
    const int dual = ActiDualOf(m_loadedVideo);
    const int second = dual == 0 ? 1 : 2;
    if (dual >= 0 && (stream == 0 || stream == second)) {
        FillDualFrameRates(StoredSystem(), m_loadedVideo, Shown(IDC_ACTI_JPEG_RESOLUTION), Shown(Ids(second).resolution));
        // The refill dropped the selection, so the stored rate is asked for again.
        SelectOrFirst(IDC_ACTI_JPEG_FPS, Stored(0).fps);
        SelectOrFirst(Ids(second).fps, Stored(second).fps);
    } else {
        const StreamIds& ids = Ids(stream);
        FillFrameRates(Shown(IDC_ACTI_VIDEO_SYSTEM), Shown(kVideoFormatList), Shown(ids.mode), Shown(ids.resolution),
                       stream);
        SelectOrFirst(ids.fps, Stored(stream).fps);
    }
    MarkModified();
}

// The frame-rate modes depend on how many streaming methods the camera offers and on the one
// chosen. When the rule gives no list, the modes shown stay.
void CPageActiVSVideo::OnStreamingMethodChange(int stream)
{
    const StreamIds& ids = Ids(stream);
    if (const auto modes = ActiFrameRateModes(Items(ids.method).size(), Shown(ids.method))) {
        Fill(ids.mode, *modes);
        SelectOrFirst(ids.mode, u"");
    }
    MarkModified();
}

// A control for which the rule gives no state keeps the one it has; only a definite on or off is
// applied.
void CPageActiVSVideo::ApplyBitRateStates(int stream, const CString& mode, const CString& maximum, bool allowed)
{
    const StreamIds& ids = Ids(stream);
    const BitRateStates states = ActiBitRateStates(mode, maximum, allowed);
    for (const auto& [control, state] : {std::pair{ids.quality, states.quality}, std::pair{ids.maxBitrate, states.maximum},
                                         std::pair{ids.bitrate, states.bitrate}})
        if (state.has_value())
            EnableControl(control, *state);
}

// Takes the stored modes and maximums, so it belongs to loading and enabling. A choice made in the
// lists goes straight to ApplyBitRateStates from OnStreamCommand.
void CPageActiVSVideo::ApplyBitRateModes()
{
    const bool editable = IsEditable() != FALSE;
    for (int stream = 1; stream < 3; ++stream) {
        const CodecGroups groups = GroupsOfFormat(m_loadedVideo);
        // The codec groups count only for a known format; with an unknown one neither stream is
        // allowed its bit-rate controls.
        const bool streams = ActiKnownFormat(m_loadedVideo) && (stream == 1 ? groups.mpeg4 : groups.h264);
        const StoredStream stored = Stored(stream);
        ApplyBitRateStates(stream, stored.bitrateMode, stored.maxBitrate, streams && editable);
    }
}

// Follows the codec stored in the element, not the one picked in the list, so the warning speaks
// of what the camera streams now.
void CPageActiVSVideo::ShowMotionWarning()
{
    const wq::CEleChannelActi* acti = ActiOf(Channel());
    ShowControl(IDC_ACTI_MOTION_WARNING, acti != nullptr && Contains(m_motionDisabling, acti->video.video_codecs));
}

// Puts the loaded pair back into the lists. The recording items are filled before the selection,
// which would otherwise be lost with the old items.
void CPageActiVSVideo::ApplyCodecControls()
{
    if (const auto recording = ActiRecordingList(m_loadedVideo))
        Fill(kRecordingFormatList, *recording);
    Select(kVideoFormatList, m_loadedVideo);
    Select(kRecordingFormatList, m_loadedRecording);
    // An unknown format leaves the three groups enabled or disabled as they were.
    if (ActiKnownFormat(Shown(kVideoFormatList)))
        ApplyCodecGroups(IDC_ACTI_JPEG_GROUP, IDC_ACTI_MPEG4_GROUP, IDC_ACTI_H264_GROUP);
    ShowMotionWarning();
}

// Changes the recording list only. The proposed codec reaches the element when SendCodecChange
// reads it from there.
void CPageActiVSVideo::ProposeRecordingCodec()
{
    const auto proposal = ActiProposeRecording(Shown(kVideoFormatList), m_loadedRecording);
    if (!proposal)
        return;
    Fill(kRecordingFormatList, proposal->items);
    Select(kRecordingFormatList, proposal->selected);
    EnableControl(kRecordingFormatList, proposal->enabled && IsEditable() != FALSE);
}

// Switches whole groups first; when the page is editable, the two calls at the end then apply the
// limits of the loaded codec and bit-rate modes. In the reverse order the group switch would undo
// them.
void CPageActiVSVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_ACTI_FORMAT_GROUP, IDC_ACTI_JPEG_GROUP, IDC_ACTI_MPEG4_GROUP, IDC_ACTI_H264_GROUP})
        EnableGroup(group, editable);
    EnableControl(kVideoFormatList, editable);
    EnableControl(kRecordingFormatList, editable);
    // The camera's video system is shown, never changed from here.
    EnableControl(IDC_ACTI_VIDEO_SYSTEM, false);
    if (!editable)
        return;
    ApplyCodecControls();
    ApplyBitRateModes();
}

// Returns true once a selection change has been dealt with; false leaves the command to the
// caller.
bool CPageActiVSVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kActiSelChange)
        return false;
    if (id == IDC_ACTI_VIDEO_SYSTEM) {
        // The resolutions are refilled first, because OnResolutionChange looks up the frame rates
        // by the resolution then shown.
        FillResolutionCombos(Shown(IDC_ACTI_VIDEO_SYSTEM), Shown(kVideoFormatList));
        for (int stream = 0; stream < 3; ++stream)
            OnResolutionChange(stream);
        return true;
    }
    for (int stream = 0; stream < 3; ++stream) {
        const StreamIds& ids = Ids(stream);
        if (id == ids.resolution || id == ids.mode) {
            OnResolutionChange(stream);
            return true;
        }
        if (id == ids.method) {
            OnStreamingMethodChange(stream);
            return true;
        }
        // The test for 0 keeps a command with id 0 from matching the JPEG entry, whose bit-rate
        // ids are all 0.
        if (id != 0 && id == ids.bitrateMode) {
            ApplyBitRateStates(stream, Shown(ids.bitrateMode), Shown(ids.maxBitrate), IsEditable() != FALSE);
            MarkModified();
            return true;
        }
        if (id != 0 && id == ids.maxBitrate) {
            // The bit rate can be chosen only while the maximum is UNLIMITED, in upper or lower
            // case. Any other maximum turns the list off even on a read-only page, whereas turning
            // it on requires an editable one.
            if (!ActiSame(Shown(ids.maxBitrate), u"UNLIMITED"))
                EnableControl(ids.bitrate, false);
            else if (IsEditable() != FALSE)
                EnableControl(ids.bitrate, true);
            MarkModified();
            return true;
        }
        if (id == ids.fps || id == ids.quality || (id != 0 && id == ids.bitrate)) {
            MarkModified();
            return true;
        }
    }
    return false;
}

// Gathers what the lists show and reports the video section only when WriteActiVideo returns true.
// The codec pair is not part of what is handed over; SendCodecChange stores it.
uint32_t CPageActiVSVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* acti = dynamic_cast<wq::CEleChannelActi*>(&channel);
    if (acti == nullptr)
        return 0;
    ActiVideoShown shown;
    shown.videoSystem = Shown(IDC_ACTI_VIDEO_SYSTEM);
    // In the same order as Ids, so that one stream number addresses both the controls and the
    // values.
    ActiStreamShown* streams[] = {&shown.jpeg, &shown.mpeg4, &shown.h264};
    for (int stream = 0; stream < 3; ++stream) {
        const StreamIds& ids = Ids(stream);
        ActiStreamShown& values = *streams[stream];
        values.streamingMethod = Shown(ids.method);
        values.resolution = Shown(ids.resolution);
        values.frameRateMode = Shown(ids.mode);
        values.fps = Shown(ids.fps);
        values.quality = Shown(ids.quality);
        if (stream > 0) {
            values.bitrateMode = Shown(ids.bitrateMode);
            values.maxBitrate = Shown(ids.maxBitrate);
            values.bitrate = Shown(ids.bitrate);
        }
    }
    return WriteActiVideo(shown, acti->video) ? kVideoSection : 0;
}

// The order matters: the settings are saved and sent while the element still holds the old codec,
// and only then is the new pair stored and sent as a codec change.
void CPageActiVSVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* acti = dynamic_cast<wq::CEleChannelActi*>(&channel);
    if (acti == nullptr)
        return;
    // Read once at the start, so the same pair is stored, sent and remembered even though the
    // reload refills both lists.
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // Leaving a codec under which the camera detects no motion: its windows go off, sent with the
    // change (the stored codec is still the one left).
    if (m_videoFormatAsked && Contains(m_motionDisabling, acti->video.video_codecs)) {
        ShowControl(IDC_ACTI_MOTION_WARNING, true);
        ResetActiMotionWindows(acti->motion);
        channel.modified_sections |= wq::CEleChannel::kSectionMotion;
    } else {
        ShowControl(IDC_ACTI_MOTION_WARNING, false);
    }
    const CString system = Shown(IDC_ACTI_VIDEO_SYSTEM);
    // With nothing selected, the stored system is kept rather than overwritten with an empty one.
    if (!system.IsEmpty())
        acti->video.video_system = system;
    SaveToChannel(&channel);
    // A pair sets the video section even when the save found no change, so the send below takes
    // place.
    if (ActiDualOf(video) >= 0)
        channel.modified_sections |= kVideoSection;
    if (channel.modified_sections != 0)
        SendNow(channel);
    acti->video.video_codecs = video;
    acti->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorActiCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelActi::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    // Reloading selects the lists from the element, which now holds the new pair. The page is
    // marked unmodified after that, as its values have been handed on.
    LoadFromChannel(&channel);
    ClearModified();
}

// The base class runs first because it supplies the brush; the red is set afterwards so that its
// own text colour cannot replace it.
HBRUSH CPageActiVSVideo::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const HBRUSH brush = CCameraVideoPage::OnCtlColor(dc, wnd, ctlColor);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_ACTI_MOTION_WARNING)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}
