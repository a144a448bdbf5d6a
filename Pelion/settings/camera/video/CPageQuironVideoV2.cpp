/*
 * Carries the video settings of a CEleChannelQuiron to the dialog's lists and back. LoadProfile
 * picks the lists from the camera model and LoadStreams selects what the channel holds, so m_lists
 * has to be filled before the streams are loaded. SaveStreams gathers the shown stream values and
 * hands them to WriteQuironVideo, leaving the codecs out. The codecs travel through
 * SendCodecChange, which sends pending stream values before the codec request. The loaded codec
 * pair is what ApplyCodecControls puts back into the two codec lists.
 */
#include "Pelion/settings/camera/video/CPageQuironVideoV2.h"

#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kQuironSelChange = 1; // CBN_SELCHANGE

} // namespace

BEGIN_MESSAGE_MAP(CPageQuironVideoV2, CCameraVideoPage)
END_MESSAGE_MAP()

CPageQuironVideoV2::CPageQuironVideoV2(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_QUIRON_VIDEO, controller, u"@#%s secs@@1-16-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-16-090219")
{
}

CPageQuironVideoV2::~CPageQuironVideoV2() = default;

HINSTANCE CPageQuironVideoV2::TemplateModule() const { return VideoPagesModuleA(); }

BOOL CPageQuironVideoV2::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    // These four lists are the same for every model, so they are filled here and LoadProfile
    // leaves them alone.
    Fill(kVideoFormatList, {u"jpeg", u"mpeg4", u"jpeg-mpeg4"});
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4"});
    Fill(IDC_QUIRON_MPEG4_SIZE, {u"640x480", u"320x240"});
    Fill(IDC_QUIRON_MPEG4_BITRATE, {u"2048", u"1536", u"1024", u"768", u"512", u"384", u"256", u"128", u"64"});
    return TRUE;
}

void CPageQuironVideoV2::LoadProfile()
{
    // The lists follow the camera model, not its profile.
    const wq::CEleChannel* channel = Channel();
    // Without a channel the model name is empty, but m_lists is still replaced, so the lists of an
    // earlier camera do not linger.
    m_lists = QuironListsFor(channel != nullptr ? channel->vmodel : CString());
    auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_QUIRON_COMPRESSION));
    if (ratios != nullptr) {
        ratios->ResetContent();
        // The number behind each ratio goes into the item data, because loading and saving compare
        // numbers and not the text. The index comes from AddString and not from i, as a sorted
        // list may insert elsewhere. ratioValues must run parallel to ratios.
        for (size_t i = 0; i < m_lists.ratios.size(); ++i)
            ratios->SetItemData(ratios->AddString(m_lists.ratios[i]), static_cast<DWORD_PTR>(m_lists.ratioValues[i]));
        ratios->SetCurSel(-1);
    }
    Fill(IDC_QUIRON_MONITOR, m_lists.monitorSizes);
    // The full set of rates for now; LoadStreams narrows it once a monitor size is selected.
    Fill(IDC_QUIRON_MONITOR_FPS, m_lists.frameRates);
}

void CPageQuironVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron*>(&channel);
    if (quiron == nullptr)
        return;
    const wq::CEleChannelQuiron_video_setting& video = quiron->video;
    // Both fields must be set before ApplyCodecControls, which reads them and not the channel.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    // The channel keeps width and height apart while the lists hold joined text: "640" and "480"
    // become "640x480". An empty width would give a text such as "x480", so the selection is
    // skipped then.
    const CString jpegSize = video.mjpeg_setting.width + u"x" + video.mjpeg_setting.height;
    const CString mpeg4Size = video.mpeg4_setting.width + u"x" + video.mpeg4_setting.height;
    if (!video.mjpeg_setting.width.IsEmpty())
        SelectOrAdd(IDC_QUIRON_MONITOR, jpegSize);
    if (!video.mpeg4_setting.width.IsEmpty())
        SelectOrAdd(IDC_QUIRON_MPEG4_SIZE, mpeg4Size);

    // The ratio whose value the camera holds; a value the model's list lacks is shown as held.
    auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_QUIRON_COMPRESSION));
    const CString& stored = video.mjpeg_setting.compression;
    // A stored value that is not all digits selects no ratio.
    if (ratios != nullptr && IsDigits(stored)) {
        const int value = LeadingNumber(stored);
        int chosen = -1;
        for (int i = 0; i < ratios->GetCount() && chosen < 0; ++i)
            if (static_cast<int>(ratios->GetItemData(i)) == value)
                chosen = i;
        // With 35 stored and no entry of that value, "35" is added with item data 35, so saving
        // the untouched page yields 35 again.
        if (chosen < 0) {
            chosen = ratios->AddString(stored);
            ratios->SetItemData(chosen, static_cast<DWORD_PTR>(value));
        }
        ratios->SetCurSel(chosen);
    }
    // The rates depend on the shown monitor size, so this comes after the size is selected and
    // before the stored rate is.
    Fill(IDC_QUIRON_MONITOR_FPS, QuironFrameRates(m_lists, Shown(IDC_QUIRON_MONITOR)));
    SelectOrAdd(IDC_QUIRON_MONITOR_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_QUIRON_MPEG4_BITRATE, video.mpeg4_setting.bitrate);
}

void CPageQuironVideoV2::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    ApplyCodecGroups(IDC_QUIRON_JPEG_GROUP, IDC_QUIRON_MPEG4_GROUP, 0);
}

void CPageQuironVideoV2::EnableStreams(bool editable)
{
    for (const int group : {IDC_QUIRON_FORMAT_GROUP, IDC_QUIRON_JPEG_GROUP, IDC_QUIRON_MPEG4_GROUP})
        EnableGroup(group, editable);
}

// True means the change was handled here. The two codec lists are not among these ids, so their
// changes give false and are left to the caller.
bool CPageQuironVideoV2::OnStreamCommand(int id, WORD code)
{
    if (code != kQuironSelChange)
        return false;
    if (id == IDC_QUIRON_MONITOR) {
        // Read before the refill, so that the rate can be chosen again if the new size still
        // offers it.
        const CString previous = Shown(IDC_QUIRON_MONITOR_FPS);
        Fill(IDC_QUIRON_MONITOR_FPS, QuironFrameRates(m_lists, Shown(IDC_QUIRON_MONITOR)));
        SelectOrFirst(IDC_QUIRON_MONITOR_FPS, previous);
        MarkModified();
        return true;
    }
    for (const int plain : {IDC_QUIRON_COMPRESSION, IDC_QUIRON_MONITOR_FPS, IDC_QUIRON_MPEG4_SIZE, IDC_QUIRON_MPEG4_BITRATE})
        if (id == plain) {
            MarkModified();
            return true;
        }
    return false;
}

uint32_t CPageQuironVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron*>(&channel);
    if (quiron == nullptr)
        return 0;
    QuironVideoShown shown;
    shown.jpegSize = Shown(IDC_QUIRON_MONITOR);
    shown.mpeg4Size = Shown(IDC_QUIRON_MPEG4_SIZE);
    const auto* ratios = static_cast<const CComboBox*>(GetDlgItem(IDC_QUIRON_COMPRESSION));
    // With no ratio selected, compression keeps the initial value that QuironVideoShown gives it.
    if (ratios != nullptr && ratios->GetCurSel() >= 0)
        shown.compression = static_cast<int>(ratios->GetItemData(ratios->GetCurSel()));
    shown.jpegFps = Shown(IDC_QUIRON_MONITOR_FPS);
    shown.mpeg4Bitrate = Shown(IDC_QUIRON_MPEG4_BITRATE);
    return WriteQuironVideo(shown, quiron->video) ? kVideoSection : 0;
}

void CPageQuironVideoV2::SendCodecChange(wq::CEleChannel& channel)
{
    auto* quiron = dynamic_cast<wq::CEleChannelQuiron*>(&channel);
    if (quiron == nullptr)
        return;
    // Both choices are copied up front, since the lists may be set anew before this method ends.
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The stream values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    // The stream request is spared when saving left no section modified.
    if (channel.modified_sections != 0)
        SendNow(channel);
    // The request below is given only the channel, so the new codecs have to be in it beforehand.
    quiron->video.video_codecs = video;
    quiron->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorQuironCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelQuiron::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}
