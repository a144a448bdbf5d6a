/*
 * Shows the video record of a DynaColor channel, with choices taken from the camera's profile.
 * LoadProfile fills the lists, LoadStreams selects the stored values in them, and SaveStreams
 * hands the shown values to WriteDynaColorStreams. Sixteen lists are handled by position, so
 * kDynaStreamLists, DynaStored and the shown values share one order. The frame rates follow the
 * selected resolution through RebuildFrameRates, and the recording choices follow the video format
 * through DynaColorRecordingOf.
 */
#include "Pelion/settings/camera/video/CPageDynaColorVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kDynaSelChange = 1; // CBN_SELCHANGE

/** The sixteen stream lists, in the order the camera stores their values. */
constexpr int kDynaStreamLists[16] = {
    IDC_DYNA_JPEG_METHOD,  IDC_DYNA_JPEG_RESOLUTION,  IDC_DYNA_JPEG_FPS,  IDC_DYNA_JPEG_COMPRESS,
    IDC_DYNA_MPEG4_METHOD, IDC_DYNA_MPEG4_RESOLUTION, IDC_DYNA_MPEG4_FPS, IDC_DYNA_MPEG4_COMPRESS,
    IDC_DYNA_MPEG4_GOV,    IDC_DYNA_MPEG4_MODE,       IDC_DYNA_H264_METHOD, IDC_DYNA_H264_RESOLUTION,
    IDC_DYNA_H264_FPS,     IDC_DYNA_H264_COMPRESS,    IDC_DYNA_H264_GOV,  IDC_DYNA_H264_MODE};

// Gives pointers into the record, not copies, so they hold only as long as `video` does. The order
// must match kDynaStreamLists: four JPEG values, six MPEG-4 and six H.264. Index 8, for example,
// is the MPEG-4 gov in both.
std::array<const CString*, 16> DynaStored(const wq::CEleChannelDynaColor_video_setting& video)
{
    const auto& jpeg = video.mjpeg_setting;
    const auto& mpeg4 = video.mpeg4_setting;
    const auto& h264 = video.h264_setting;
    return {&jpeg.streaming_protocol, &jpeg.resolution,  &jpeg.fps,           &jpeg.compress,
            &mpeg4.streaming_protocol, &mpeg4.resolution, &mpeg4.fps,          &mpeg4.compress,
            &mpeg4.gov,                &mpeg4.mode,       &h264.streaming_protocol, &h264.resolution,
            &h264.fps,                 &h264.compress,    &h264.gov,           &h264.mode};
}

} // namespace

BEGIN_MESSAGE_MAP(CPageDynaColorVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageDynaColorVideo::CPageDynaColorVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_DYNACOLOR_VIDEO, controller, u"@#%s seconds@@1-65-090828",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219"),
      m_streams{Stream{IDC_DYNA_JPEG_RESOLUTION, IDC_DYNA_JPEG_FPS, {}, 0},
                Stream{IDC_DYNA_MPEG4_RESOLUTION, IDC_DYNA_MPEG4_FPS, {}, 0},
                Stream{IDC_DYNA_H264_RESOLUTION, IDC_DYNA_H264_FPS, {}, 0}}
{
}

CPageDynaColorVideo::~CPageDynaColorVideo() = default;

HINSTANCE CPageDynaColorVideo::TemplateModule() const { return VideoPagesModuleL(); }

// Empties each list and the frame-rate limits before looking for a profile, so that an early
// return leaves no choices of a camera shown before.
void CPageDynaColorVideo::LoadProfile()
{
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    Fill(IDC_DYNA_TV_SYSTEM, {});
    for (const int list : kDynaStreamLists)
        Fill(list, {});
    for (Stream& stream : m_streams) {
        stream.maxRates.clear();
        stream.listed = 0;
    }
    const auto* dyna = dynamic_cast<const wq::CEleChannelDynaColor*>(Channel());
    if (dyna == nullptr)
        return;
    const auto video = ProfileTag(*dyna, u"wq:video");
    if (video == nullptr)
        return;
    // The stored format decides which resolutions and maximum rates are read. Whatever is not
    // NTSC, an empty text included, takes the PAL entries.
    const bool ntsc = dyna->video.video_format.CompareNoCase(u"NTSC") == 0;
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(IDC_DYNA_TV_SYSTEM, SplitList(TagText(video, u"video_system")));
    struct Tag {
        const WCHAR* name;
        int method, compress, gov, mode;
    };
    // In the order of m_streams, because the loop below uses one index for both. A 0 marks a list
    // that JPEG does not have.
    const Tag tags[] = {{u"wq:mjpeg_setting", IDC_DYNA_JPEG_METHOD, IDC_DYNA_JPEG_COMPRESS, 0, 0},
                        {u"wq:mpeg4_setting", IDC_DYNA_MPEG4_METHOD, IDC_DYNA_MPEG4_COMPRESS, IDC_DYNA_MPEG4_GOV,
                         IDC_DYNA_MPEG4_MODE},
                        {u"wq:h264_setting", IDC_DYNA_H264_METHOD, IDC_DYNA_H264_COMPRESS, IDC_DYNA_H264_GOV,
                         IDC_DYNA_H264_MODE}};
    for (size_t i = 0; i < std::size(tags); ++i) {
        const auto tag = ProfileTag(*dyna, u"wq:video", tags[i].name);
        Stream& stream = m_streams[i];
        Fill(tags[i].method, SplitList(TagText(tag, u"streaming_protocol")));
        const std::vector<CString> resolutions = SplitList(TagText(tag, ntsc ? u"ntsc_resolution" : u"pal_resolution"));
        Fill(stream.resolution, resolutions);
        // Counts the profile's own resolutions. LoadStreams may add a stored one to the list
        // later, and RebuildFrameRates uses this count to tell it apart.
        stream.listed = resolutions.size();
        stream.maxRates = SplitList(TagText(tag, ntsc ? u"max_ntsc_fps" : u"max_pal_fps"));
        Fill(tags[i].compress, SplitList(TagText(tag, u"compress")));
        if (tags[i].gov != 0) {
            std::vector<CString> govs = RangeItemsDescending(TagText(tag, u"gov"));
            // RangeItemsDescending puts the highest value first; the list shows the lowest first.
            std::reverse(govs.begin(), govs.end());
            Fill(tags[i].gov, govs);
            Fill(tags[i].mode, SplitList(TagText(tag, u"mode")));
        }
    }
}

// Needs the lists of LoadProfile in place. The stored values are selected before the frame rates
// are rebuilt, since the rebuild reads the resolution and rate then shown.
void CPageDynaColorVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(&channel);
    if (dyna == nullptr)
        return;
    const wq::CEleChannelDynaColor_video_setting& video = dyna->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    SelectOrAdd(IDC_DYNA_TV_SYSTEM, video.video_format);
    // A value the camera holds is shown as held, even where its model's list lacks it.
    const std::array<const CString*, 16> stored = DynaStored(video);
    for (size_t i = 0; i < stored.size(); ++i)
        SelectOrAdd(kDynaStreamLists[i], *stored[i]);
    for (Stream& stream : m_streams)
        RebuildFrameRates(stream, true);
}

// Refills the frame rates of a stream from the maximum of its selected resolution and tries to
// keep the rate shown. With `keepShown` a rate missing from the new list is added to it; without,
// the first rate is taken instead.
void CPageDynaColorVideo::RebuildFrameRates(Stream& stream, bool keepShown)
{
    // Read before the list is refilled, which would lose the selection.
    const CString shown = Shown(stream.fps);
    const auto* resolutions = static_cast<const CComboBox*>(GetDlgItem(stream.resolution));
    const int selected = resolutions != nullptr ? resolutions->GetCurSel() : -1;
    // A stored size the profile does not list has no maximum of its own.
    if (selected < 0 || static_cast<size_t>(selected) >= stream.listed || stream.maxRates.size() != stream.listed)
        return;
    const auto rates = DynaColorFrameRates(stream.maxRates[static_cast<size_t>(selected)]);
    if (!rates)
        return;
    Fill(stream.fps, *rates);
    bool found = false;
    // FlexSameRate decides the match instead of a plain text comparison, and the item is then
    // selected by index, in the spelling of the new list.
    for (size_t i = 0; i < rates->size() && !found; ++i)
        if (FlexSameRate((*rates)[i], shown)) {
            static_cast<CComboBox*>(GetDlgItem(stream.fps))->SetCurSel(static_cast<int>(i));
            found = true;
        }
    if (found)
        return;
    // If "30" is shown and the new list lacks it, a load still shows "30", while a resolution
    // picked by the user moves to the first rate offered.
    if (keepShown)
        SelectOrAdd(stream.fps, shown);
    else
        SelectOrFirst(stream.fps, shown);
}

// Shows the loaded codecs and enables the stream groups that go with the video format. The format
// is selected first, because the recording choices are worked out from what is shown.
void CPageDynaColorVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    const DynaColorRecording recording = DynaColorRecordingOf(Shown(kVideoFormatList), false);
    // For a format without known rules the recording codec is shown as stored, and the groups keep
    // their state.
    if (!recording.known) {
        SelectOrAdd(kRecordingFormatList, m_loadedRecording);
        return;
    }
    Fill(kRecordingFormatList, recording.choices);
    Select(kRecordingFormatList, m_loadedRecording);
    const bool editable = IsEditable() != FALSE;
    EnableControl(kVideoFormatList, editable);
    // The recording list opens only where the format leaves a choice.
    EnableControl(kRecordingFormatList, editable && recording.pick);
    EnableGroup(IDC_DYNA_JPEG_GROUP, editable && recording.jpeg);
    EnableGroup(IDC_DYNA_MPEG4_GROUP, editable && recording.mpeg4);
    EnableGroup(IDC_DYNA_H264_GROUP, editable && recording.h264);
}

// Offers the recording codecs that suit a newly picked video format, preferring the same codec and
// otherwise the first choice. The stream groups are left alone here; ApplyCodecControls switches
// them.
void CPageDynaColorVideo::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    const DynaColorRecording recording = DynaColorRecordingOf(format, true);
    if (!recording.known)
        return;
    Fill(kRecordingFormatList, recording.choices);
    SelectOrFirst(kRecordingFormatList, format);
    EnableControl(kRecordingFormatList, recording.pick && IsEditable() != FALSE);
}

// Sends the page's values first and the codecs in a request of their own.
void CPageDynaColorVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(&channel);
    if (dyna == nullptr)
        return;
    // Read up front, as the closing reload selects from the record again.
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    SaveToChannel(&channel);
    SendNow(channel);
    // Written after SendNow, so the first request goes out with the former codecs still in the
    // record.
    dyna->video.video_codecs = video;
    dyna->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorDynaColorCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelDynaColor::video));
    // Takes the loaded codecs and the controls from the record again, whatever it holds after the
    // answer.
    LoadFromChannel(&channel);
}

void CPageDynaColorVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_DYNA_FORMAT_GROUP, IDC_DYNA_JPEG_GROUP, IDC_DYNA_MPEG4_GROUP, IDC_DYNA_H264_GROUP})
        EnableGroup(group, editable);
    // The TV system is the camera's own: shown, never chosen here.
    EnableControl(IDC_DYNA_TV_SYSTEM, false);
    // Narrows the groups just enabled to those the video format uses.
    if (editable && Channel() != nullptr)
        ApplyCodecControls();
}

bool CPageDynaColorVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kDynaSelChange)
        return false;
    // Resolutions are looked for first because they are also in kDynaStreamLists; the other way
    // round, a new resolution would be marked modified without its frame rates being rebuilt.
    for (Stream& stream : m_streams)
        if (stream.resolution == id) {
            RebuildFrameRates(stream, false);
            MarkModified();
            return true;
        }
    for (const int list : kDynaStreamLists)
        if (list == id) {
            MarkModified();
            return true;
        }
    return false;
}

// Collects the sixteen values by index, in the order DynaStored uses. The codecs and the TV system
// are not among them.
uint32_t CPageDynaColorVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(&channel);
    if (dyna == nullptr)
        return 0;
    DynaColorStreamsShown shown;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = Shown(kDynaStreamLists[i]);
    return WriteDynaColorStreams(shown, dyna->video) ? kVideoSection : 0;
}
