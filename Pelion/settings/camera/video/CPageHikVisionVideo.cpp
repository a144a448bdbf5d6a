/*
 * Shows the one video stream of a channel, lets its values be changed and writes them back.
 * HikVisionStreamControls works the controls through a page and a set of control ids, while the
 * page finds the channel, knows whether it is editable and reports edits. Choices come from the
 * profile through Fill, stored values through Show, and the edited ones return through Shown to
 * SaveStreams. Empty and Fill have to run before Show, which adds to the lists they prepare. The
 * text in m_userDefine links these steps: a bandwidth list showing it means a custom bit rate.
 */
#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/camera/video/VideoPageRulesC.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kHikVideoSelChange = 1; // CBN_SELCHANGE
constexpr WORD kHikVideoEditChange = 0x0300; // EN_CHANGE
// Sent when a slider move is over; the notices before it have already brought the position.
constexpr UINT kHikVideoEndTrack = 8; // TB_ENDTRACK

CString HikVideoNumber(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

} // namespace

// ---- the stream controls ---------------------------------------------------------------------

void HikVisionStreamControls::Empty()
{
    // Clears the lists only; the slider, its text and the custom bit rate keep what they show
    // until Show replaces it.
    for (const int list : {m_ids.gov, m_ids.quality, m_ids.resolution, m_ids.fps, m_ids.bitrateType, m_ids.bandwidth})
        m_page.Fill(list, {});
}

void HikVisionStreamControls::Fill(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* resolutionKey,
                                   int ticks)
{
    if (tag == nullptr)
        return;
    // Lookup writes only when it finds the name, so a missing attribute gives an empty text.
    const auto text = [&](const WCHAR* name) {
        CString value;
        tag->attributes.Lookup(name, value);
        return value;
    };
    m_page.Fill(m_ids.resolution, SplitList(text(resolutionKey)));
    m_page.Fill(m_ids.fps, SplitList(text(u"fps")));
    m_page.Fill(m_ids.quality, SplitList(text(u"quality")));
    m_page.Fill(m_ids.bandwidth, SplitList(text(u"bitrate")));
    m_page.Fill(m_ids.bitrateType, SplitList(text(u"bitrate_type")));
    // An interval that gives no range leaves the slider's old one. The range has to be in place
    // before Show sets the position, which the slider holds within it.
    if (auto* slider = static_cast<CSliderCtrl*>(m_page.GetDlgItem(m_ids.slider))) {
        // The range as the profile gives it, a low above the high included.
        if (const auto range = HikVisionIntervalRange(text(u"i_interval")))
            slider->SetRange(range->first, range->second, FALSE);
        slider->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(ticks));
    }
}

void HikVisionStreamControls::Show(const wq::CEleChannelHikVisionMpeg4Settings& stream, const CString& userDefine,
                                   bool enabled)
{
    m_page.SelectOrAdd(m_ids.resolution, stream.resolution);
    m_page.SelectOrAdd(m_ids.fps, stream.fps);
    m_page.SelectOrAdd(m_ids.quality, stream.quality);
    // The user-define entry has to be in the list before it can be selected below. AddString does
    // not look for an equal entry, so Show counts on a freshly filled list.
    if (auto* bandwidth = static_cast<CComboBox*>(m_page.GetDlgItem(m_ids.bandwidth)))
        bandwidth->AddString(userDefine);
    m_page.SetDlgItemText(m_ids.custom, stream.custom_bitrate);
    // Anything but N, an empty value included, counts as a custom bit rate. N selects the stored
    // listed rate, added where the profile lacks it.
    if (stream.enable_custom_bitrate.CompareNoCase(u"N") != 0)
        m_page.Select(m_ids.bandwidth, userDefine);
    else
        m_page.SelectOrAdd(m_ids.bandwidth, stream.bitrate);
    // Follows the selection, because it reads the shown bandwidth to decide about the custom edit.
    OnBandwidth(userDefine, enabled);
    m_page.SelectOrAdd(m_ids.bitrateType, stream.bitrate_type);
    if (auto* slider = static_cast<CSliderCtrl*>(m_page.GetDlgItem(m_ids.slider)))
        slider->SetPos(LeadingNumber(stream.i_interval));
    // Keeps the stored interval even where the slider stops at its limit. Shown reads this text,
    // so a slider nobody moved does not alter the value.
    m_page.SetDlgItemText(m_ids.sliderText, stream.i_interval);
    m_page.SelectOrAdd(m_ids.gov, stream.gov_structure);
    // The camera reports its GOP structure; the page never changes it.
    m_page.EnableControl(m_ids.gov, false);
}

bool HikVisionStreamControls::UserDefineShown(const CString& userDefine) const
{
    // An empty text is turned down first, because a bandwidth list with nothing selected would
    // otherwise match it.
    return !userDefine.IsEmpty() && m_page.Shown(m_ids.bandwidth).CompareNoCase(userDefine) == 0;
}

// With the user-define entry chosen, bandwidth holds that entry's text and not a rate, so
// userDefine has to be asked before bandwidth is used. The custom text is read even while its edit
// is hidden.
HikVisionStreamShown HikVisionStreamControls::Shown(const CString& userDefine) const
{
    HikVisionStreamShown shown;
    shown.gov = m_page.Shown(m_ids.gov);
    shown.resolution = m_page.Shown(m_ids.resolution);
    shown.quality = m_page.Shown(m_ids.quality);
    shown.fps = m_page.Shown(m_ids.fps);
    shown.bandwidth = m_page.Shown(m_ids.bandwidth);
    shown.bitrateType = m_page.Shown(m_ids.bitrateType);
    shown.custom = m_page.GetControlText(m_ids.custom);
    shown.iInterval = m_page.GetControlText(m_ids.sliderText);
    shown.userDefine = UserDefineShown(userDefine);
    return shown;
}

// The custom edit is visible only with the user-define entry and usable only if the page is
// editable as well. Hiding it keeps its text.
void HikVisionStreamControls::OnBandwidth(const CString& userDefine, bool enabled)
{
    const bool own = UserDefineShown(userDefine);
    m_page.ShowControl(m_ids.custom, own);
    m_page.EnableControl(m_ids.custom, own && enabled);
}

void HikVisionStreamControls::OnSlider()
{
    if (auto* slider = static_cast<CSliderCtrl*>(m_page.GetDlgItem(m_ids.slider)))
        m_page.SetDlgItemText(m_ids.sliderText, HikVideoNumber(slider->GetPos()));
}

void HikVisionStreamControls::Enable(bool enabled, const CString& userDefine)
{
    // The custom edit is not in this list because its state also depends on the bandwidth, which
    // OnBandwidth settles at the end. Id 0 stands for a control that the set lacks.
    for (const int id : {m_ids.codec, m_ids.quality, m_ids.resolution, m_ids.slider, m_ids.sliderText, m_ids.fps,
                         m_ids.bitrateType, m_ids.bandwidth})
        if (id != 0)
            m_page.EnableControl(id, enabled);
    m_page.EnableControl(m_ids.gov, false);
    OnBandwidth(userDefine, enabled);
}

// The slider is left out because its moves arrive as WM_HSCROLL and not as commands.
bool HikVisionStreamControls::Owns(int id) const
{
    for (const int own : {m_ids.gov, m_ids.quality, m_ids.resolution, m_ids.fps, m_ids.bitrateType, m_ids.bandwidth,
                          m_ids.custom})
        if (own == id)
            return true;
    return false;
}

// ---- the page ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageHikVisionVideo, CCameraVideoPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageHikVisionVideo::CPageHikVisionVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_HIKVISION_VIDEO, controller, u"@#%s seconds@@1-65-090828", u""),
      m_stream(*this, kHikVisionMainStream)
{
}

CPageHikVisionVideo::~CPageHikVisionVideo() = default;

HINSTANCE CPageHikVisionVideo::TemplateModule() const { return VideoPagesModuleC(); }

BOOL CPageHikVisionVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    // Fixed in the language of this moment, as the list shows it.
    m_userDefine = wq::ele::Tr(u"@#User Define@@1-83-090915");
    return TRUE;
}

void CPageHikVisionVideo::LoadProfile()
{
    // Emptied before the channel's type is checked, so another kind of channel shows no choices of
    // the camera before it.
    m_stream.Empty();
    const auto* hik = dynamic_cast<const wq::CEleChannelHikVision*>(Channel());
    if (hik == nullptr)
        return;
    // The channel's codec picks the profile tag: mpeg4 gives wq:mpeg4_setting.
    const CString setting = u"wq:" + hik->video.video_codecs + u"_setting";
    m_stream.Fill(ProfileTag(*hik, u"wq:video", setting.GetString()), u"resolution", 20);
}

void CPageHikVisionVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    if (hik == nullptr)
        return;
    SetDlgItemText(kHikVisionMainStream.codec, hik->video.video_codecs);
    // The values come from mpeg4_setting whichever codec is shown above, and SaveStreams writes
    // them to the same place.
    m_stream.Show(hik->video.mpeg4_setting, m_userDefine, IsEditable() != FALSE);
}

uint32_t CPageHikVisionVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* hik = dynamic_cast<wq::CEleChannelHikVision*>(&channel);
    if (hik == nullptr)
        return 0;
    const HikVisionStreamShown shown = m_stream.Shown(m_userDefine);
    // An unchanged stream returns 0 and leaves the settings untouched, so no video section is
    // reported for it.
    if (!HikVisionStreamDiffers(shown, hik->video.mpeg4_setting))
        return 0;
    WriteHikVisionStream(shown, hik->video.mpeg4_setting);
    return kVideoSection;
}

void CPageHikVisionVideo::EnableStreams(bool editable) { m_stream.Enable(editable, m_userDefine); }

bool CPageHikVisionVideo::OnStreamCommand(int id, WORD code)
{
    if (!m_stream.Owns(id) || (code != kHikVideoSelChange && code != kHikVideoEditChange))
        return false;
    // A new bandwidth choice may bring up the custom edit or hide it; the other controls need no
    // rule and only mark the page.
    if (id == kHikVisionMainStream.bandwidth)
        m_stream.OnBandwidth(m_userDefine, IsEditable() != FALSE);
    MarkModified();
    return true;
}

void CPageHikVisionVideo::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraVideoPage::OnHScroll(code, position, bar);
    // Each notice but the closing one updates the text, so it follows the slider while it is
    // dragged.
    if (bar == nullptr || code == kHikVideoEndTrack || bar->GetDlgCtrlID() != kHikVisionMainStream.slider)
        return;
    m_stream.OnSlider();
    MarkModified();
}
