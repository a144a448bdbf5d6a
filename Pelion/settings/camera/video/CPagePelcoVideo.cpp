#include "Pelion/settings/camera/video/CPagePelcoVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kPelcoSelChange = 1;     // CBN_SELCHANGE
constexpr WORD kPelcoEditChange = 0x300; // EN_CHANGE

CString PelcoText(const CWnd& page, int id)
{
    CString text;
    if (id != 0 && page.GetDlgItem(id) != nullptr)
        page.GetDlgItemText(id, text);
    return text;
}

CString PelcoSizeText(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

bool PelcoUses(const CString& format, const WCHAR* codec)
{
    CString lower = format;
    lower.MakeLower();
    return lower.Find(codec) >= 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CPagePelcoVideo, CCheckedCodecVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPagePelcoVideo::CPagePelcoVideo(wq::TarselBackground* controller)
    : CCheckedCodecVideoPage(IDD_PELCO_VIDEO, controller, u"@#%s secs@@1-67-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-67-090508"),
      m_jpeg{u"jpeg", IDC_PELCO_JPEG_GROUP, IDC_PELCO_JPEG_SIZE, IDC_PELCO_JPEG_FPS, IDC_PELCO_JPEG_BITRATE, 0, 0, 0},
      m_mpeg4{u"mpeg4",          IDC_PELCO_MPEG4_GROUP,     IDC_PELCO_MPEG4_SIZE, IDC_PELCO_MPEG4_FPS,
              IDC_PELCO_MPEG4_BITRATE, IDC_PELCO_MPEG4_GOV, IDC_PELCO_MPEG4_GOV_VALUE, IDC_PELCO_MPEG4_QOS},
      m_h264{u"h264",          IDC_PELCO_H264_GROUP,     IDC_PELCO_H264_SIZE, IDC_PELCO_H264_FPS,
             IDC_PELCO_H264_BITRATE, IDC_PELCO_H264_GOV, IDC_PELCO_H264_GOV_VALUE, IDC_PELCO_H264_QOS}
{
}

CPagePelcoVideo::~CPagePelcoVideo() = default;

HINSTANCE CPagePelcoVideo::TemplateModule() const { return VideoPagesModuleE(); }

void CPagePelcoVideo::LoadProfile()
{
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_PELCO_RATE_CONTROL, IDC_PELCO_GOP_STRUCTURE,
                           IDC_PELCO_PROFILE})
        Fill(list, {});
    for (const Group* group : {&m_jpeg, &m_mpeg4, &m_h264})
        for (const int list : {group->size, group->fps, group->bitrate})
            Fill(list, {});
}

const CPagePelcoVideo::Group* CPagePelcoVideo::GroupOf(const CString& codec) const
{
    for (const Group* group : {&m_jpeg, &m_mpeg4, &m_h264})
        if (codec.CompareNoCase(group->codec) == 0)
            return group;
    return nullptr;
}

bool CPagePelcoVideo::Editable(int control) const
{
    const CWnd* item = GetDlgItem(control);
    return item != nullptr && item->IsWindowEnabled() && item->IsWindowVisible();
}

void CPagePelcoVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return;
    // Nothing of the camera shown before: the model's table and lists from scratch.
    m_model = channel.vmodel;
    m_kind = PelcoTableKindOf(m_model);
    m_capabilityTable = BuildPelcoCapabilityTable(m_kind);
    LoadProfile();
    Fill(kVideoFormatList, PelcoVideoFormats(m_kind));
    Fill(IDC_PELCO_RATE_CONTROL, {u"CBR"});
    Fill(IDC_PELCO_GOP_STRUCTURE, {u"IP", u"BBrBP"});
    Fill(IDC_PELCO_PROFILE, {u"Baseline", u"Main", u"High"});
    m_loadedVideo = pelco->video.video_codecs;
    m_loadedRecording = pelco->video.record_codec;
    ApplyCodecControls();
    FillStreamChoices(channel);
}

void CPagePelcoVideo::FillStreamChoices(const wq::CEleChannel& channel)
{
    const auto& video = static_cast<const wq::CEleChannelPelco&>(channel).video;
    const CodecGroups groups = GroupsOfFormat(m_loadedVideo);
    const auto show = [&](const Group& group, bool used, const CString& width, const CString& height,
                          const CString& fps, const CString& bitrate, const CString& gov, const CString& qos) {
        PelcoGroupShown shown;
        if (used)
            shown = PelcoLoadGroup(m_capabilityTable, m_loadedVideo, group.codec, PelcoSizeText(width, height), fps,
                                   bitrate, gov);
        Show(group, shown);
        if (group.qos != 0)
            SetDlgItemText(group.qos, used ? qos : CString());
    };
    show(m_jpeg, groups.jpeg, video.mjpeg_setting.width, video.mjpeg_setting.height, video.mjpeg_setting.fps,
         video.mjpeg_setting.bitrate, {}, {});
    show(m_mpeg4, groups.mpeg4, video.mpeg4_setting.width, video.mpeg4_setting.height, video.mpeg4_setting.fps,
         video.mpeg4_setting.bitrate, video.mpeg4_setting.i_frame_interval, video.mpeg4_setting.qos);
    show(m_h264, groups.h264, video.h264_setting.width, video.h264_setting.height, video.h264_setting.fps,
         video.h264_setting.bitrate, video.h264_setting.i_frame_interval, video.h264_setting.qos);
    if (groups.h264) {
        SelectOrAdd(IDC_PELCO_RATE_CONTROL, video.h264_setting.rate_control);
        SelectOrAdd(IDC_PELCO_GOP_STRUCTURE, video.h264_setting.gop_structure);
        SelectOrAdd(IDC_PELCO_PROFILE, video.h264_setting.profile);
    }
    ApplyFormatGroups();
}

PelcoGroupShown CPagePelcoVideo::Read(const Group& group) const
{
    PelcoGroupShown shown;
    shown.sizes = Items(group.size);
    shown.rates = Items(group.fps);
    shown.bitRates = Items(group.bitrate);
    shown.size = Shown(group.size);
    shown.rate = Shown(group.fps);
    shown.bitRate = Shown(group.bitrate);
    if (group.gov != 0) {
        const CWnd* slider = GetDlgItem(group.gov);
        shown.govMin = slider != nullptr ? static_cast<int>(slider->SendMessage(TBM_GETRANGEMIN)) : 0;
        shown.govMax = slider != nullptr ? static_cast<int>(slider->SendMessage(TBM_GETRANGEMAX)) : 0;
        shown.govPosition = slider != nullptr ? static_cast<int>(slider->SendMessage(TBM_GETPOS)) : 0;
        shown.gov = PelcoText(*this, group.govValue);
    }
    return shown;
}

void CPagePelcoVideo::Show(const Group& group, const PelcoGroupShown& shown)
{
    const bool filling = m_filling;
    m_filling = true;
    Fill(group.size, shown.sizes);
    Select(group.size, shown.size);
    Fill(group.fps, shown.rates);
    Select(group.fps, shown.rate);
    Fill(group.bitrate, shown.bitRates);
    Select(group.bitrate, shown.bitRate);
    if (group.gov != 0) {
        if (CWnd* slider = GetDlgItem(group.gov)) {
            slider->SendMessage(TBM_SETRANGEMIN, FALSE, shown.govMin);
            slider->SendMessage(TBM_SETRANGEMAX, TRUE, shown.govMax);
            slider->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(PelcoTickFrequency(shown.govMin, shown.govMax)), 0);
            slider->SendMessage(TBM_SETPOS, TRUE, shown.govPosition);
        }
        SetDlgItemText(group.govValue, shown.gov);
    }
    m_filling = filling;
}

void CPagePelcoVideo::ApplyFormatGroups()
{
    if (IsEditable() == FALSE)
        return;
    const CodecGroups groups = GroupsOfFormat(m_loadedVideo);
    if (!groups.known)
        return;
    EnableGroup(m_jpeg.box, groups.jpeg);
    EnableGroup(m_mpeg4.box, groups.mpeg4);
    EnableGroup(m_h264.box, groups.h264);
    // The IXE models stream no MPEG-4.
    if (m_kind != PelcoTableKind::Default)
        EnableGroup(m_mpeg4.box, false);
    // The IXS0C streaming H.264 alone has a fixed GOP structure and profile.
    if (wq::CCameraUtility::IsPelcoIXS0C(m_model.GetString()) && m_loadedVideo.CompareNoCase(u"h264") == 0) {
        EnableControl(IDC_PELCO_GOP_STRUCTURE, false);
        EnableControl(IDC_PELCO_PROFILE, false);
    }
}

void CPagePelcoVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    Fill(kRecordingFormatList, FormatRecordingCodecs(m_loadedVideo));
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
}

void CPagePelcoVideo::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    Fill(kRecordingFormatList, FormatRecordingCodecs(format));
    SelectOrFirst(kRecordingFormatList, recording);
    if (IsSingleCodec(format))
        Select(kRecordingFormatList, format);
}

void CPagePelcoVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_PELCO_FORMAT_GROUP, m_jpeg.box, m_mpeg4.box, m_h264.box})
        EnableGroup(group, editable);
    ApplyFormatGroups();
}

void CPagePelcoVideo::OnGroupListChange(const Group& group, int list)
{
    const CString partnerCodec = PelcoPartner(m_loadedVideo, group.codec);
    const Group* partner = partnerCodec.IsEmpty() ? nullptr : GroupOf(partnerCodec);
    const auto rebuild = [&](const Group& target, int kind) {
        PelcoGroupShown shown = Read(target);
        if (kind == 0)
            PelcoRebuildRates(m_capabilityTable, m_loadedVideo, target.codec, shown);
        else if (kind == 1)
            PelcoRebuildBitRates(m_capabilityTable, m_loadedVideo, target.codec, shown);
        else
            PelcoRebuildGovRange(m_capabilityTable, m_loadedVideo, target.codec, shown);
        Show(target, shown);
    };
    const int kind = list == group.size ? 0 : list == group.fps ? 1 : 2;
    rebuild(group, kind);
    if (partner == nullptr)
        return;
    // A bit rate narrows the other GOV range only between MPEG-4 and H.264.
    if (kind == 2 && partner->gov == 0)
        return;
    rebuild(*partner, kind);
}

bool CPagePelcoVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kPelcoEditChange && (id == IDC_PELCO_H264_QOS || id == IDC_PELCO_MPEG4_QOS)) {
        MarkModified();
        return true;
    }
    if (code != kPelcoSelChange)
        return false;
    if (id == IDC_PELCO_JPEG_BITRATE || id == IDC_PELCO_RATE_CONTROL || id == IDC_PELCO_GOP_STRUCTURE ||
        id == IDC_PELCO_PROFILE) {
        MarkModified();
        return true;
    }
    for (const Group* group : {&m_jpeg, &m_mpeg4, &m_h264})
        if (id == group->size || id == group->fps || (id == group->bitrate && group->gov != 0)) {
            MarkModified();
            OnGroupListChange(*group, id);
            return true;
        }
    return false;
}

void CPagePelcoVideo::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCheckedCodecVideoPage::OnHScroll(code, position, bar);
    if (bar == nullptr || code != SB_ENDSCROLL || m_filling)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (const Group* group : {&m_mpeg4, &m_h264})
        if (id == group->gov) {
            CString value;
            value.Format(u"%d", static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)));
            SetDlgItemText(group->govValue, value);
            MarkModified();
        }
}

bool CPagePelcoVideo::ValidateStreams()
{
    // Only the Qos of a group the loaded format streams, and only where the user can type it.
    if (PelcoUses(m_loadedVideo, u"h264") && Editable(IDC_PELCO_H264_QOS) &&
        !PelcoQosLegal(PelcoText(*this, IDC_PELCO_H264_QOS)))
        return Refuse(IDC_PELCO_H264_QOS_LABEL);
    if (PelcoUses(m_loadedVideo, u"mpeg4") && Editable(IDC_PELCO_MPEG4_QOS) &&
        !PelcoQosLegal(PelcoText(*this, IDC_PELCO_MPEG4_QOS)))
        return Refuse(IDC_PELCO_MPEG4_QOS_LABEL);
    return true;
}

uint32_t CPagePelcoVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (pelco == nullptr)
        return 0;
    const auto stream = [&](const Group& group) {
        PelcoStreamShown shown;
        shown.size = Shown(group.size);
        shown.fps = Shown(group.fps);
        shown.bitrate = Shown(group.bitrate);
        shown.gov = PelcoText(*this, group.govValue);
        shown.qos = PelcoText(*this, group.qos);
        return shown;
    };
    PelcoVideoShown shown{stream(m_jpeg), stream(m_mpeg4), stream(m_h264)};
    shown.h264.rateControl = Shown(IDC_PELCO_RATE_CONTROL);
    shown.h264.gopStructure = Shown(IDC_PELCO_GOP_STRUCTURE);
    shown.h264.profile = Shown(IDC_PELCO_PROFILE);
    return WritePelcoVideo(m_loadedVideo, shown, pelco->video) ? kVideoSection : 0;
}

bool CPagePelcoVideo::WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording)
{
    auto* camera = dynamic_cast<wq::CEleChannelPelco*>(&channel);
    if (camera == nullptr)
        return false;
    camera->video.video_codecs = video;
    camera->video.record_codec = recording;
    return true;
}

GUID CPagePelcoVideo::SendCodecRequest(wq::CEleChannel& channel)
{
    return Controller()->UpdateVantorPelcoCameraChangeCodec(channel);
}
