/*
 * Fills the page's lists from the camera profile, shows the channel's stored settings in them,
 * reacts to list changes and hands the shown texts back for saving. LoadProfile comes first: it
 * fills the lists and keeps the JPEG rates in m_jpegRates, and LoadStreams then selects the stored
 * values. RefreshJpegRates turns m_jpegRates into the visible JPEG rate list, both at the end of a
 * load and after changes to the lists it depends on. SaveStreams reads nothing but the controls,
 * so what is shown is what gets written.
 */
#include "Pelion/settings/camera/video/CPageSamsung2Video33.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kSamsung33SelChange = 1; // CBN_SELCHANGE

// ShareResolution copies a position, not a text, between these lists, so the same index has to
// mean the same size in each of them.
constexpr int kSamsung33Resolutions[] = {IDC_SAMSUNG33_JPEG_RESOLUTION, IDC_SAMSUNG33_MPEG4_RESOLUTION,
                                         IDC_SAMSUNG33_H264_RESOLUTION};

// Gives -1 both when the control is missing and when nothing is selected, so callers need one test
// for the two cases.
int Samsung33Selected(const CWnd& page, int list)
{
    const auto* box = static_cast<const CComboBox*>(page.GetDlgItem(list));
    return box != nullptr ? box->GetCurSel() : -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageSamsung2Video33, CSamsung2VideoPage)
END_MESSAGE_MAP()

CPageSamsung2Video33::CPageSamsung2Video33(wq::TarselBackground* controller)
    : CSamsung2VideoPage(IDD_SAMSUNG2_VIDEO33, controller, u"@#%s seconds@@1-65-090828")
{
}

CPageSamsung2Video33::~CPageSamsung2Video33() = default;

// The lists are emptied before the channel is checked, so a channel of another type, or a profile
// without a video tag, leaves an empty page rather than the previous camera's entries.
void CPageSamsung2Video33::LoadProfile()
{
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_SAMSUNG33_VIDEO_SYSTEM, IDC_SAMSUNG33_BANDWIDTH,
                           IDC_SAMSUNG33_JPEG_RESOLUTION, IDC_SAMSUNG33_JPEG_QUALITY, IDC_SAMSUNG33_JPEG_FPS,
                           IDC_SAMSUNG33_MPEG4_RESOLUTION, IDC_SAMSUNG33_MPEG4_QUALITY, IDC_SAMSUNG33_MPEG4_FPS,
                           IDC_SAMSUNG33_H264_RESOLUTION, IDC_SAMSUNG33_H264_FPS, IDC_SAMSUNG33_H264_QUALITY})
        Fill(list, {});
    m_jpegRates.clear();
    const auto* samsung = dynamic_cast<const wq::CEleChannelSamsung*>(Channel());
    const auto video = samsung != nullptr ? ProfileTag(*samsung, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    // Taken from the channel's stored setting, not from the profile. Any text other than NTSC, an
    // empty one included, selects the pal_fps lists.
    const bool ntsc = samsung->videoSetting.video_system.CompareNoCase(u"NTSC") == 0;
    const WCHAR* rates = ntsc ? u"ntsc_fps" : u"pal_fps";
    Fill(kVideoFormatList, Samsung33Combinations(SplitList(TagText(video, u"video_codecs"))));
    Fill(IDC_SAMSUNG33_VIDEO_SYSTEM, SplitList(TagText(video, u"video_system")));
    Fill(IDC_SAMSUNG33_BANDWIDTH, SplitList(TagText(video, u"bandwidth")));
    const auto jpeg = ProfileTag(*samsung, u"wq:video", u"wq:mjpeg_setting");
    Fill(IDC_SAMSUNG33_JPEG_RESOLUTION, SplitList(TagText(jpeg, u"resolution")));
    Fill(IDC_SAMSUNG33_JPEG_QUALITY, SplitList(TagText(jpeg, u"quality")));
    // Kept aside instead of filled in, because the JPEG rates on offer also depend on the codec
    // combination and on the other streams; RefreshJpegRates builds the list later. The MPEG-4 and
    // H.264 rates go straight into theirs.
    m_jpegRates = SplitList(TagText(jpeg, rates));
    const auto mpeg4 = ProfileTag(*samsung, u"wq:video", u"wq:mpeg4_setting");
    Fill(IDC_SAMSUNG33_MPEG4_RESOLUTION, SplitList(TagText(mpeg4, u"resolution")));
    Fill(IDC_SAMSUNG33_MPEG4_QUALITY, SplitList(TagText(mpeg4, u"quality")));
    Fill(IDC_SAMSUNG33_MPEG4_FPS, SplitList(TagText(mpeg4, rates)));
    const auto h264 = ProfileTag(*samsung, u"wq:video", u"wq:h264_setting");
    Fill(IDC_SAMSUNG33_H264_RESOLUTION, SplitList(TagText(h264, u"resolution")));
    Fill(IDC_SAMSUNG33_H264_QUALITY, SplitList(TagText(h264, u"quality")));
    Fill(IDC_SAMSUNG33_H264_FPS, SplitList(TagText(h264, rates)));
}

void CPageSamsung2Video33::LoadStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return;
    const wq::CEleChannelSamsung_video_setting& video = samsung->videoSetting;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    // A stored value the lists lack is shown as stored.
    SelectOrAdd(IDC_SAMSUNG33_VIDEO_SYSTEM, video.video_system);
    SelectOrAdd(IDC_SAMSUNG33_BANDWIDTH, video.bandwidth);
    SelectOrAdd(IDC_SAMSUNG33_JPEG_RESOLUTION, video.mjpeg_setting.resolution);
    SelectOrAdd(IDC_SAMSUNG33_JPEG_QUALITY, video.mjpeg_setting.quality);
    // Right after LoadProfile this list is still empty, so the stored rate becomes its one entry
    // until RefreshJpegRates rebuilds the list and tries to keep that rate.
    SelectOrAdd(IDC_SAMSUNG33_JPEG_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_SAMSUNG33_MPEG4_RESOLUTION, video.mpeg4_setting.resolution);
    SelectOrAdd(IDC_SAMSUNG33_MPEG4_QUALITY, video.mpeg4_setting.quality);
    SelectOrAdd(IDC_SAMSUNG33_MPEG4_FPS, video.mpeg4_setting.fps);
    SelectOrAdd(IDC_SAMSUNG33_H264_RESOLUTION, video.h264_setting.resolution);
    SelectOrAdd(IDC_SAMSUNG33_H264_QUALITY, video.h264_setting.quality);
    SelectOrAdd(IDC_SAMSUNG33_H264_FPS, video.h264_setting.fps);
    // Has to come last: it reads the selected MPEG-4 resolution, the selected H.264 rate and the
    // shown JPEG rate, which the lines above set.
    RefreshJpegRates(true);
}

void CPageSamsung2Video33::RefreshJpegRates(bool onLoad)
{
    const CString format = Shown(kVideoFormatList);
    // A codec choice or a load builds the list for any combination; later changes only for the
    // JPEG and H.264 pair.
    if (!onLoad && format.CompareNoCase(u"jpeg-mpeg4") == 0)
        return;
    // The resolution and the H.264 rate are passed as list positions, -1 when nothing is selected.
    // The MPEG-4 list can speak for the shared resolution.
    const auto rates = Samsung33JpegRates(format, m_jpegRates, Samsung33Selected(*this, IDC_SAMSUNG33_MPEG4_RESOLUTION),
                                          Samsung33Selected(*this, IDC_SAMSUNG33_H264_FPS));
    if (!rates || m_jpegRates.empty())
        return;
    // Read before Fill replaces the entries, so the user's rate can be selected again in the new
    // list.
    const CString shown = Shown(IDC_SAMSUNG33_JPEG_FPS);
    Fill(IDC_SAMSUNG33_JPEG_FPS, *rates);
    SelectOrFirst(IDC_SAMSUNG33_JPEG_FPS, shown);
}

void CPageSamsung2Video33::ShareResolution(int from)
{
    const int index = Samsung33Selected(*this, from);
    if (index < 0)
        return;
    // A list too short for the index keeps its own selection: index 2 moves a list of three
    // entries but not one of two. SetCurSel raises no CBN_SELCHANGE, so these moves do not
    // re-enter OnStreamCommand.
    for (const int list : kSamsung33Resolutions)
        if (list != from)
            if (auto* box = static_cast<CComboBox*>(GetDlgItem(list)); box != nullptr && index < box->GetCount())
                box->SetCurSel(index);
}

// Returns kVideoSection when WriteSamsung33Video reports true, otherwise 0. The video system is
// left out because the page only displays it.
uint32_t CPageSamsung2Video33::SaveStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return 0;
    Samsung33VideoShown shown;
    shown.bandwidth = Shown(IDC_SAMSUNG33_BANDWIDTH);
    shown.jpegResolution = Shown(IDC_SAMSUNG33_JPEG_RESOLUTION);
    shown.jpegQuality = Shown(IDC_SAMSUNG33_JPEG_QUALITY);
    shown.jpegFps = Shown(IDC_SAMSUNG33_JPEG_FPS);
    shown.mpeg4Resolution = Shown(IDC_SAMSUNG33_MPEG4_RESOLUTION);
    shown.mpeg4Fps = Shown(IDC_SAMSUNG33_MPEG4_FPS);
    shown.mpeg4Quality = Shown(IDC_SAMSUNG33_MPEG4_QUALITY);
    shown.h264Resolution = Shown(IDC_SAMSUNG33_H264_RESOLUTION);
    shown.h264Fps = Shown(IDC_SAMSUNG33_H264_FPS);
    shown.h264Quality = Shown(IDC_SAMSUNG33_H264_QUALITY);
    return WriteSamsung33Video(shown, samsung->videoSetting) ? kVideoSection : 0;
}

void CPageSamsung2Video33::EnableStreams(bool editable)
{
    for (const int group : {IDC_SAMSUNG33_FORMAT_GROUP, IDC_SAMSUNG33_JPEG_GROUP, IDC_SAMSUNG33_MPEG4_GROUP,
                            IDC_SAMSUNG33_H264_GROUP})
        EnableGroup(group, editable);
    // The order matters here: the groups are switched first, then this list is turned off again,
    // and ApplyCodecControls has the last word on the controls it sets.
    EnableControl(IDC_SAMSUNG33_VIDEO_SYSTEM, false);
    if (editable)
        ApplyCodecControls();
}

bool CPageSamsung2Video33::OnStreamCommand(int id, WORD code)
{
    if (code != kSamsung33SelChange)
        return false;
    switch (id) {
    case IDC_SAMSUNG33_JPEG_RESOLUTION:
    case IDC_SAMSUNG33_H264_RESOLUTION:
        // Sharing goes first because RefreshJpegRates reads the position of the MPEG-4 list, which
        // this call may just have moved.
        ShareResolution(id);
        RefreshJpegRates(false);
        break;
    case IDC_SAMSUNG33_MPEG4_RESOLUTION:
        // The MPEG-4 list moves the others; the JPEG rates stay as they are.
        ShareResolution(id);
        break;
    case IDC_SAMSUNG33_H264_FPS: RefreshJpegRates(false); break;
    case IDC_SAMSUNG33_VIDEO_SYSTEM:
    case IDC_SAMSUNG33_JPEG_QUALITY:
    case IDC_SAMSUNG33_JPEG_FPS:
    case IDC_SAMSUNG33_MPEG4_FPS:
    case IDC_SAMSUNG33_MPEG4_QUALITY:
    case IDC_SAMSUNG33_H264_QUALITY: break;
    default: return false;
    }
    MarkModified();
    return true;
}
