#include "Pelion/settings/camera/video/CPageMobotixVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kMobotixSelChange = 1; // CBN_SELCHANGE
constexpr WORD kMobotixEditChange = 0x300; // EN_CHANGE

constexpr int kMobotixLists[] = {IDC_MOBOTIX_CAMERA_SELECTION, IDC_MOBOTIX_DISPLAY_LEFT, IDC_MOBOTIX_DISPLAY_RIGHT,
                                 IDC_MOBOTIX_SIZE,             IDC_MOBOTIX_FPS,          IDC_MOBOTIX_QUALITY,
                                 IDC_MOBOTIX_IMAGE_QUALITY};

CString MobotixKey(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageMobotixVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageMobotixVideo::CPageMobotixVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_MOBOTIX_VIDEO, controller, u"@#%s secs@@1-65-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageMobotixVideo::~CPageMobotixVideo() = default;

HINSTANCE CPageMobotixVideo::TemplateModule() const { return VideoPagesModuleL(); }

BOOL CPageMobotixVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    if (CWnd* custom = GetDlgItem(IDC_MOBOTIX_CUSTOM_SIZE))
        custom->SendMessage(EM_LIMITTEXT, 9);
    return TRUE;
}

void CPageMobotixVideo::LoadProfile()
{
    // Every load starts from nothing of the camera shown before: its lists, its lens count and
    // its size limits.
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    for (const int list : kMobotixLists)
        Fill(list, {});
    m_lensCount = 0;
    m_customLimits = {0, 0};
    m_noLensChoice = false;
    m_profileLoaded = false;
    const wq::CEleChannel* channel = Channel();
    if (dynamic_cast<const wq::CEleChannelMobotix*>(channel) == nullptr)
        return;
    const auto video = ProfileTag(*channel, u"wq:video");
    if (video == nullptr)
        return;
    m_lensCount = LeadingNumber(TagText(ProfileTag(*channel, u"wq:other"), u"lens"));
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg"});
    const std::vector<CString> lenses = SplitList(TagText(video, u"camera_selection"));
    m_noLensChoice = lenses.empty();
    Fill(IDC_MOBOTIX_CAMERA_SELECTION, m_noLensChoice ? std::vector<CString>{u"Auto"} : lenses);
    const std::vector<CString> modes = SplitList(TagText(video, u"display_mode"));
    Fill(IDC_MOBOTIX_DISPLAY_LEFT, modes);
    Fill(IDC_MOBOTIX_DISPLAY_RIGHT, modes);
    Fill(IDC_MOBOTIX_FPS, SplitList(TagText(video, u"fps")));
    Fill(IDC_MOBOTIX_QUALITY, SplitList(TagText(video, u"quality")));
    Fill(IDC_MOBOTIX_IMAGE_QUALITY, SplitList(TagText(video, u"image_quality")));
    const CString sizes = TagText(video, u"resolution");
    std::vector<CString> sizeItems = SplitList(sizes);
    m_customLimits = MobotixCustomLimits(sizes);
    sizeItems.emplace_back(kMobotixCustomSize);
    Fill(IDC_MOBOTIX_SIZE, sizeItems);
    m_profileLoaded = true;
    ApplyLensControls();
}

void CPageMobotixVideo::ApplyLensControls()
{
    if (!m_noLensChoice)
        return;
    for (const int id : {IDC_MOBOTIX_CAMERA_SELECTION_LABEL, IDC_MOBOTIX_CAMERA_SELECTION,
                         IDC_MOBOTIX_DISPLAY_RIGHT_LABEL, IDC_MOBOTIX_DISPLAY_RIGHT})
        EnableControl(id, false);
}

void CPageMobotixVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* mobotix = dynamic_cast<wq::CEleChannelMobotix*>(&channel);
    if (mobotix == nullptr)
        return;
    const CMapStringToString& video = mobotix->video;
    m_loadedVideo = MobotixKey(video, u"video_codecs");
    m_loadedRecording = MobotixKey(video, u"record_codec");
    ApplyCodecControls();
    if (m_profileLoaded) {
        // A value the camera holds is shown as held, even where its model's list lacks it.
        SelectOrAdd(IDC_MOBOTIX_CAMERA_SELECTION, MobotixKey(video, u"camera_selection"));
        SelectOrAdd(IDC_MOBOTIX_DISPLAY_LEFT, MobotixKey(video, u"display_mode_left"));
        SelectOrAdd(IDC_MOBOTIX_DISPLAY_RIGHT, MobotixKey(video, u"display_mode_right"));
        SelectOrAdd(IDC_MOBOTIX_FPS, MobotixKey(video, u"fps"));
        SelectOrAdd(IDC_MOBOTIX_QUALITY, MobotixKey(video, u"quality"));
        SelectOrAdd(IDC_MOBOTIX_IMAGE_QUALITY, MobotixKey(video, u"image_quality"));
        const CString width = MobotixKey(video, u"width");
        const CString height = MobotixKey(video, u"height");
        if (MobotixKey(video, u"enabled_custom_size").CompareNoCase(u"Y") == 0)
            Select(IDC_MOBOTIX_SIZE, kMobotixCustomSize);
        else if (!width.IsEmpty() || !height.IsEmpty())
            SelectOrAdd(IDC_MOBOTIX_SIZE, width + u"x" + height);
    }
    SetDlgItemText(IDC_MOBOTIX_CUSTOM_SIZE,
                   MobotixKey(video, u"custom_size_width") + u"x" + MobotixKey(video, u"custom_size_height"));
    FollowSize();
}

void CPageMobotixVideo::FollowSize()
{
    const bool custom = Shown(IDC_MOBOTIX_SIZE).CompareNoCase(kMobotixCustomSize) == 0;
    ShowControl(IDC_MOBOTIX_CUSTOM_SIZE, custom);
    EnableControl(IDC_MOBOTIX_CUSTOM_SIZE, custom && IsEditable() != FALSE);
}

void CPageMobotixVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() != FALSE && Shown(kVideoFormatList).CompareNoCase(u"jpeg") == 0) {
        EnableControl(kVideoFormatList, true);
        EnableControl(kRecordingFormatList, false);
        EnableGroup(IDC_MOBOTIX_JPEG_GROUP, true);
        FollowSize();
    }
}

void CPageMobotixVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_MOBOTIX_FORMAT_GROUP, IDC_MOBOTIX_CAMERA_GROUP, IDC_MOBOTIX_JPEG_GROUP})
        EnableGroup(group, editable);
    if (editable && Channel() != nullptr) {
        ApplyLensControls();
        ApplyCodecControls();
    }
    FollowSize();
}

bool CPageMobotixVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kMobotixEditChange && id == IDC_MOBOTIX_CUSTOM_SIZE) {
        MarkModified();
        return true;
    }
    if (code != kMobotixSelChange)
        return false;
    if (id == IDC_MOBOTIX_SIZE) {
        FollowSize();
        MarkModified();
        return true;
    }
    if (id == IDC_MOBOTIX_DISPLAY_LEFT) {
        // One lens: the right lens shows what the left one does.
        if (m_lensCount == 1) {
            const auto* left = static_cast<const CComboBox*>(GetDlgItem(IDC_MOBOTIX_DISPLAY_LEFT));
            if (auto* right = static_cast<CComboBox*>(GetDlgItem(IDC_MOBOTIX_DISPLAY_RIGHT)); left != nullptr && right != nullptr)
                right->SetCurSel(left->GetCurSel());
        }
        MarkModified();
        return true;
    }
    for (const int list : kMobotixLists)
        if (list == id) {
            MarkModified();
            return true;
        }
    return false;
}

bool CPageMobotixVideo::ValidateStreams()
{
    // The custom size is checked only while it is the size chosen: a hidden edit never blocks a
    // save.
    if (!m_profileLoaded || Shown(IDC_MOBOTIX_SIZE).CompareNoCase(kMobotixCustomSize) != 0)
        return true;
    CString custom;
    GetDlgItemText(IDC_MOBOTIX_CUSTOM_SIZE, custom);
    const auto limited = [](const WCHAR* key, int limit) {
        CString number;
        number.Format(u"%d", limit);
        CString message = wq::ele::Tr(key);
        message.Replace(u"%d", number);
        return message;
    };
    CString message;
    switch (MobotixCustomCheck(custom, m_customLimits)) {
    case MobotixCustomRefusal::None:
        return true;
    case MobotixCustomRefusal::Format:
        message = wq::ele::Tr(u"@#Custom size format is invalid!@@2-0-091102");
        break;
    case MobotixCustomRefusal::Width:
        message = limited(u"@#Custom size width range is 1 to %d@@2-0-091102", m_customLimits.first);
        break;
    case MobotixCustomRefusal::Height:
        message = limited(u"@#Custom size height range is 1 to %d@@2-0-091102", m_customLimits.second);
        break;
    }
    wq::_MessageBox::Show(this, message.GetString(), wq::CAppTitle::GetTitle().GetString(), MB_OK);
    if (CWnd* edit = GetDlgItem(IDC_MOBOTIX_CUSTOM_SIZE))
        edit->SetFocus();
    return false;
}

uint32_t CPageMobotixVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* mobotix = dynamic_cast<wq::CEleChannelMobotix*>(&channel);
    // Streams that were not loaded from this camera's profile are never written.
    if (mobotix == nullptr || !m_profileLoaded)
        return 0;
    MobotixVideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    if (!m_noLensChoice)
        shown.cameraSelection = Shown(IDC_MOBOTIX_CAMERA_SELECTION);
    shown.displayLeft = Shown(IDC_MOBOTIX_DISPLAY_LEFT);
    shown.displayRight = Shown(IDC_MOBOTIX_DISPLAY_RIGHT);
    shown.size = Shown(IDC_MOBOTIX_SIZE);
    GetDlgItemText(IDC_MOBOTIX_CUSTOM_SIZE, shown.custom);
    shown.fps = Shown(IDC_MOBOTIX_FPS);
    shown.quality = Shown(IDC_MOBOTIX_QUALITY);
    shown.imageQuality = Shown(IDC_MOBOTIX_IMAGE_QUALITY);
    return WriteMobotixVideo(shown, mobotix->video) ? kVideoSection : 0;
}
