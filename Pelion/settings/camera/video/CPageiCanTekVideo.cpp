/*
 * Edits one M-JPEG stream whose lists depend on each other. LoadProfile reads the tables of
 * allowed values, LoadStreams puts the stored values in, and OnStreamCommand refills the dependent
 * lists after a change. The video rates are refilled before the frame rates, because
 * FillFrameRates reads the video rate that is shown at that moment. The codec lists are put back
 * to the loaded pair when they are changed.
 */
#include "Pelion/settings/camera/video/CPageiCanTekVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kICanTekSelChange = 1; // CBN_SELCHANGE

} // namespace

BEGIN_MESSAGE_MAP(CPageiCanTekVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageiCanTekVideo::CPageiCanTekVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_ICANTEK_VIDEO, controller, u"@#%s secs@@1-iCanTek Video-100401",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageiCanTekVideo::~CPageiCanTekVideo() = default;

HINSTANCE CPageiCanTekVideo::TemplateModule() const { return VideoPagesModuleL(); }

BOOL CPageiCanTekVideo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The codecs are not chosen on this page: a change of either list is neither asked about nor
    // saved, so the lists go back to what the camera holds rather than show a choice that does
    // nothing.
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == kICanTekSelChange && (id == kVideoFormatList || id == kRecordingFormatList)) {
        // While m_filling is set nothing is put back, yet the message still counts as handled and
        // does not reach the base class.
        if (!m_filling)
            ApplyCodecControls();
        return TRUE;
    }
    return CCameraVideoPage::OnCommand(wParam, lParam);
}

void CPageiCanTekVideo::LoadProfile()
{
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    Fill(IDC_ICANTEK_RESOLUTION, {});
    Fill(IDC_ICANTEK_VIDEO_RATE, {});
    Fill(IDC_ICANTEK_FPS, {});
    // The tables are reset along with the lists, before the early returns. With empty tables
    // SelectedResolution gives -1 for whatever is selected.
    m_tables = {};
    const wq::CEleChannel* channel = Channel();
    if (dynamic_cast<const wq::CEleChanneliCanTek*>(channel) == nullptr)
        return;
    const auto video = ProfileTag(*channel, u"wq:video");
    if (video == nullptr)
        return;
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg"});
    const auto mjpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    m_tables.resolutions = SplitList(TagText(mjpeg, u"resolution"));
    // This value is cut at '/', unlike the other three, which go through SplitList.
    m_tables.maxRates = SplitEntries(TagText(mjpeg, u"resolution_maxbitrate"), u'/');
    m_tables.rates = SplitList(TagText(mjpeg, u"bitrate"));
    m_tables.frameRates = SplitList(TagText(mjpeg, u"fps_depend"));
    // The list is filled from the same vector that the rate rules receive, so a position in the
    // list can serve as an index into the tables.
    Fill(IDC_ICANTEK_RESOLUTION, m_tables.resolutions);
}

void CPageiCanTekVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* icantek = dynamic_cast<wq::CEleChanneliCanTek*>(&channel);
    if (icantek == nullptr)
        return;
    m_loadedVideo = icantek->video.video_codecs;
    m_loadedRecording = icantek->video.record_codec;
    ApplyCodecControls();
    const wq::CEleChanneliCanTek_mjpeg_setting& mjpeg = icantek->video.mjpeg_setting;
    // Skipped when neither dimension is stored, since the join would otherwise add a bare "x" as a
    // choice.
    if (!mjpeg.width.IsEmpty() || !mjpeg.height.IsEmpty())
        SelectOrAdd(IDC_ICANTEK_RESOLUTION, mjpeg.width + u"x" + mjpeg.height);
    // The stored rates first, then the lists their resolution and rate allow.
    Fill(IDC_ICANTEK_VIDEO_RATE, {});
    // The stored rate becomes the single item, so FillVideoRates reads it as the previous choice
    // and can select it again among the allowed rates. If the tables give no rates for the
    // resolution, it stays as the one choice. The frame rate below is treated the same way.
    SelectOrAdd(IDC_ICANTEK_VIDEO_RATE, mjpeg.bitrate);
    FillVideoRates();
    Fill(IDC_ICANTEK_FPS, {});
    SelectOrAdd(IDC_ICANTEK_FPS, mjpeg.fps);
    FillFrameRates();
}

// Gives the selected resolution as a table index, or -1 for none. With three profile sizes the
// valid positions are 0 to 2; a stored size added behind them sits at 3, has no table row and
// gives -1.
int CPageiCanTekVideo::SelectedResolution() const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(IDC_ICANTEK_RESOLUTION));
    const int selected = box != nullptr ? box->GetCurSel() : -1;
    // A stored size the profile does not list was added after the profile's items.
    return selected < static_cast<int>(m_tables.resolutions.size()) ? selected : -1;
}

// The shown rate is read before the list is refilled, because the refill replaces the items. It is
// selected again if still allowed, otherwise the first rate is taken. Without a result from the
// tables the list is left untouched.
void CPageiCanTekVideo::FillVideoRates()
{
    const CString previous = Shown(IDC_ICANTEK_VIDEO_RATE);
    if (const auto rates = ICanTekVideoRates(m_tables, SelectedResolution())) {
        Fill(IDC_ICANTEK_VIDEO_RATE, *rates);
        SelectOrFirst(IDC_ICANTEK_VIDEO_RATE, previous);
    }
}

// Takes the video rate from its list, so that list must already hold its final choice when this
// runs.
void CPageiCanTekVideo::FillFrameRates()
{
    const CString previous = Shown(IDC_ICANTEK_FPS);
    if (const auto rates = ICanTekFrameRates(m_tables, SelectedResolution(), Shown(IDC_ICANTEK_VIDEO_RATE))) {
        Fill(IDC_ICANTEK_FPS, *rates);
        SelectOrFirst(IDC_ICANTEK_FPS, previous);
    }
}

void CPageiCanTekVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    // For any codec other than JPEG, or on a page that is not editable, the enabled state stays as
    // it was. The video list is enabled here although OnCommand undoes a change made in it.
    if (IsEditable() != FALSE && Shown(kVideoFormatList).CompareNoCase(u"jpeg") == 0) {
        EnableControl(kVideoFormatList, true);
        EnableControl(kRecordingFormatList, false);
        EnableGroup(IDC_ICANTEK_JPEG_GROUP, true);
    }
}

void CPageiCanTekVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_ICANTEK_FORMAT_GROUP, IDC_ICANTEK_JPEG_GROUP})
        EnableGroup(group, editable);
}

bool CPageiCanTekVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kICanTekSelChange)
        return false;
    if (id == IDC_ICANTEK_RESOLUTION) {
        FillVideoRates();
        FillFrameRates();
        MarkModified();
        return true;
    }
    // A frame rate change refills its own list too; the new choice is read first and so is carried
    // through the refill.
    if (id == IDC_ICANTEK_VIDEO_RATE || id == IDC_ICANTEK_FPS) {
        FillFrameRates();
        MarkModified();
        return true;
    }
    return false;
}

uint32_t CPageiCanTekVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* icantek = dynamic_cast<wq::CEleChanneliCanTek*>(&channel);
    if (icantek == nullptr)
        return 0;
    // Just the M-JPEG setting is handed over, so the stored codecs are not touched. The video
    // section is reported as changed only when the write returns true.
    const bool written = WriteICanTekVideo(Shown(IDC_ICANTEK_RESOLUTION), Shown(IDC_ICANTEK_FPS),
                                           Shown(IDC_ICANTEK_VIDEO_RATE), icantek->video.mjpeg_setting);
    return written ? kVideoSection : 0;
}
