/*
 * Fills the stream lists from the camera profile, shows a channel's stored values in them and
 * writes the shown values back. LoadProfile has to run before LoadStreams, because
 * ApplyVideoFormat, OnResolutionChange and OnFrameRateChange all work from the tags, tables and
 * JPEG rates it keeps. User changes arrive through OnStreamCommand, which refills the affected
 * lists and marks the page. A refill looks for the value to select in the rates shown just before
 * or in m_stored and m_storedFps, which KeepStored renews after each load and save. Codec changes
 * take a separate path through ProposeRecordingCodec, BeforeCodecQuestion and SendCodecChange.
 */
#include "Pelion/settings/camera/video/CPageSonyVideoV2.h"

#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kSonySelChange = 1; // CBN_SELCHANGE
constexpr WORD kSonyClicked = 0;   // BN_CLICKED
constexpr uint32_t kSonyObjectDetection = 0x10;

// LoadProfile empties exactly these lists before it reads the profile. A list added to the page
// belongs here too, or it would still offer the previous camera's entries when the new one has no
// profile.
constexpr int kSonyLists[] = {CCameraVideoPage::kVideoFormatList,
                              CCameraVideoPage::kRecordingFormatList,
                              IDC_SONY_JPEG_SIZE,
                              IDC_SONY_JPEG_FPS,
                              IDC_SONY_JPEG_QUALITY,
                              IDC_SONY_JPEG_BANDWIDTH,
                              IDC_SONY_MPEG4_SIZE,
                              IDC_SONY_MPEG4_FPS,
                              IDC_SONY_MPEG4_BITRATE,
                              IDC_SONY_H264_SIZE,
                              IDC_SONY_H264_FPS,
                              IDC_SONY_H264_BITRATE};

CString SonySize(const CString& width, const CString& height)
{
    // "640" and "480" give "640x480". Two empty parts give an empty string instead of a bare "x",
    // so a stream without a stored size has an empty entry in m_stored.
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

bool SonyContainsH264(const CString& format)
{
    // MakeLower changes the string in place, so it works on a copy. The search finds the codec
    // inside a pair as well: "jpeg-h264" and "H264" both match.
    CString lower = format;
    return lower.MakeLower().Find(u"h264") >= 0;
}

/** A stream's index among the page's three: JPEG 0, MPEG-4 1, H.264 2. */
int SonyStreamOf(int list)
{
    switch (list) {
    case IDC_SONY_JPEG_SIZE:
    case IDC_SONY_JPEG_FPS:
        return 0;
    case IDC_SONY_MPEG4_SIZE:
    case IDC_SONY_MPEG4_FPS:
        return 1;
    // Takes the two H.264 lists and also any id not named above, so callers must pass a size or
    // frame-rate list, never a quality or bit-rate one.
    default:
        return 2;
    }
}

} // namespace

// Only the colour message is mapped here; the notifications of the stream controls are told apart
// by id and code in OnStreamCommand.
BEGIN_MESSAGE_MAP(CPageSonyVideoV2, CCameraVideoPage)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageSonyVideoV2::CPageSonyVideoV2(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_SONY_VIDEO, controller, u"@#%s secs@@1-21-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-21-090219"),
      m_pairs{{u"jpeg-mpeg4", u"wq:jpeg-mpeg4_setting", u"jpeg", u"mpeg4", u"wq:mpeg4_setting", IDC_SONY_JPEG_SIZE,
               IDC_SONY_MPEG4_SIZE, IDC_SONY_MPEG4_FPS, nullptr, {}},
              {u"jpeg-h264", u"wq:jpeg-h264_setting", u"jpeg", u"h264", u"wq:h264_setting", IDC_SONY_JPEG_SIZE,
               IDC_SONY_H264_SIZE, IDC_SONY_H264_FPS, nullptr, {}},
              {u"mpeg4-h264", u"wq:mpeg4-h264_setting", u"mpeg4", u"h264", u"wq:h264_setting", IDC_SONY_MPEG4_SIZE,
               IDC_SONY_H264_SIZE, IDC_SONY_H264_FPS, nullptr, {}}}
{
}

CPageSonyVideoV2::~CPageSonyVideoV2() = default;

HINSTANCE CPageSonyVideoV2::TemplateModule() const { return VideoPagesModuleA(); }

int CPageSonyVideoV2::Selected(int list) const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    // A missing control gives -1, the same value GetCurSel returns when nothing is selected, so
    // callers need to handle just one "no index" case.
    return box != nullptr ? box->GetCurSel() : -1;
}

// Returns a pointer into m_pairs, valid as long as the page, or null for a single codec or an
// unlisted name. The order within the name counts: "jpeg-h264" is found, "h264-jpeg" is not.
CPageSonyVideoV2::Pair* CPageSonyVideoV2::PairOf(const CString& format)
{
    for (Pair& pair : m_pairs)
        if (format.CompareNoCase(pair.codec) == 0)
            return &pair;
    return nullptr;
}

// Clears everything first and reads the profile second, so the early return for a missing channel
// or video tag leaves empty lists, null tags and the default generation behind.
void CPageSonyVideoV2::LoadProfile()
{
    // Nothing of the camera shown before stays: lists, tags, tables, generation.
    for (const int list : kSonyLists)
        Fill(list, {});
    m_mjpeg = m_mpeg4 = m_h264 = nullptr;
    for (Pair& pair : m_pairs) {
        pair.tag = nullptr;
        pair.table.clear();
    }
    m_jpegRates.clear();
    // Generation 3 turns on the H.264 warning and 5 the frame-rate chain. The default of 4
    // triggers neither while the profile has not told the real one.
    m_generation = 4;
    const wq::CEleChannel* channel = Channel();
    if (channel == nullptr || ProfileTag(*channel, u"wq:video") == nullptr)
        return;
    m_mjpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    m_mpeg4 = ProfileTag(*channel, u"wq:video", u"wq:mpeg4_setting");
    m_h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting");
    // A model that does not offer a pair may leave its tag null, which is why each use of pair.tag
    // is preceded by a null test.
    for (Pair& pair : m_pairs)
        pair.tag = ProfileTag(*channel, u"wq:video", pair.tagName);

    Fill(kVideoFormatList, SplitList(TagText(ProfileTag(*channel, u"wq:video"), u"video_codecs")));
    // Offers all recording codecs for now; ApplyCodecControls narrows the list once the channel's
    // video codec is known.
    Fill(kRecordingFormatList, SonyCodecTexts());
    // Kept apart from the list control because LimitRates cuts it down again for each new limit.
    // Starting from the control's own entries would lose rates for good after the first low limit.
    m_jpegRates = SplitList(TagText(m_mjpeg, u"fps"));
    Fill(IDC_SONY_JPEG_SIZE, SplitList(TagText(m_mjpeg, u"resolution")));
    Fill(IDC_SONY_JPEG_FPS, m_jpegRates);
    Fill(IDC_SONY_JPEG_QUALITY, SonyQualities(TagText(m_mjpeg, u"quality")));
    std::vector<CString> bandwidths = SplitList(TagText(m_mjpeg, u"bandwidth"));
    // The profile's "0.0" is offered as "Unlimited"; LoadStreams makes the same replacement when
    // it looks for the stored value.
    for (CString& bandwidth : bandwidths)
        if (bandwidth.CompareNoCase(u"0.0") == 0)
            bandwidth = u"Unlimited";
    Fill(IDC_SONY_JPEG_BANDWIDTH, bandwidths);
    Fill(IDC_SONY_MPEG4_SIZE, SplitList(TagText(m_mpeg4, u"resolution")));
    Fill(IDC_SONY_MPEG4_FPS, SplitList(TagText(m_mpeg4, u"fps")));
    Fill(IDC_SONY_MPEG4_BITRATE, SplitList(TagText(m_mpeg4, u"max_bit_rate")));
    Fill(IDC_SONY_H264_SIZE, SplitList(TagText(m_h264, u"resolution")));
    Fill(IDC_SONY_H264_FPS, SplitList(TagText(m_h264, u"fps")));
    Fill(IDC_SONY_H264_BITRATE, SplitList(TagText(m_h264, u"max_bit_rate")));
    for (Pair& pair : m_pairs) {
        if (pair.tag == nullptr)
            continue;
        // The child's position becomes the table key, and OnFrameRateChange looks it up with the
        // index selected in the key size list. A child without the stream sub-tag gets no entry,
        // which later means that no chain limit applies.
        for (size_t i = 0; i < pair.tag->children.size(); ++i) {
            std::shared_ptr<wq::CCameraProfileTag> stream;
            if (pair.tag->children[i] != nullptr && pair.tag->children[i]->GetSubTag(pair.subTag, stream) && stream)
                pair.table[static_cast<int>(i)] = SplitList(TagText(stream, u"fps"));
        }
    }
    m_generation = LeadingNumber(TagText(ProfileTag(*channel, u"wq:other"), u"generation"));
}

// Cuts the new list from the JPEG rates whichever stream it is for. The refill replaces the
// entries, so each path that leads here selects a rate again afterwards.
void CPageSonyVideoV2::LimitRates(int list, int maximum) { Fill(list, LimitFrameRates(m_jpegRates, maximum)); }

// The attribute runs parallel to the size list: its entry at the selected index is the limit for
// that size. The size must therefore be selected before the call. If ParallelLimit yields nothing,
// the rate list stays untouched.
void CPageSonyVideoV2::ParallelLimitInto(const Tag& tag, const WCHAR* attribute, int sizes, int rates)
{
    const auto limit = ParallelLimit(SplitList(TagText(tag, attribute)), Items(sizes).size(), Selected(sizes));
    if (limit)
        LimitRates(rates, *limit);
}

// Looks up the child whose "res" equals the key size now shown and takes the dependent stream's
// sizes and rate limit from it. The caller has to select the key size first. Without a matching
// child both dependent lists stay as they are.
void CPageSonyVideoV2::ChildStep(const Pair& pair, const CString& chosenSize)
{
    if (pair.tag == nullptr)
        return;
    const CString key = Shown(pair.keySizes);
    // The loop does not stop at a match, so when several children carry the same size the lists of
    // the last one remain.
    for (const auto& child : pair.tag->children) {
        std::shared_ptr<wq::CCameraProfileTag> stream;
        // The null test has to come first, since the later conditions read the child; GetSubTag
        // fills stream, which is then tested on its own.
        if (child == nullptr || TagText(child, u"res").CompareNoCase(key) != 0 || !child->GetSubTag(pair.subTag, stream) ||
            stream == nullptr)
            continue;
        Fill(pair.dependentSizes, SplitList(TagText(stream, u"res")));
        SelectOrFirst(pair.dependentSizes, chosenSize);
        // Only the first entry counts here: entries 30 and 15 limit the rates to 30. The whole
        // list is also held in pair.table, for the chain on generation 5.
        const std::vector<CString> limits = SplitList(TagText(stream, u"fps"));
        if (!limits.empty())
            LimitRates(pair.dependentRates, LeadingNumber(limits.front()));
    }
}

// Derives the lists for the video format now shown and proposes the stored sizes and rates in
// them. Single codecs, "general" pairs and pairs with children each take their own branch; an
// unknown format changes nothing.
void CPageSonyVideoV2::ApplyVideoFormat()
{
    // Without any stream tag there is nothing to derive from, and the values LoadStreams has put
    // into the lists stay visible.
    if (m_mjpeg == nullptr && m_mpeg4 == nullptr && m_h264 == nullptr)
        return;
    const CString format = Shown(kVideoFormatList);
    struct Single {
        const WCHAR* codec;
        const Tag* tag;
        int sizes, rates, stream;
    };
    const Single singles[] = {{u"jpeg", &m_mjpeg, IDC_SONY_JPEG_SIZE, IDC_SONY_JPEG_FPS, 0},
                              {u"mpeg4", &m_mpeg4, IDC_SONY_MPEG4_SIZE, IDC_SONY_MPEG4_FPS, 1},
                              {u"h264", &m_h264, IDC_SONY_H264_SIZE, IDC_SONY_H264_FPS, 2}};
    for (const Single& single : singles)
        if (format.CompareNoCase(single.codec) == 0) {
            // A single codec keeps its full size list; just its rates are limited, by the size
            // selected at this moment.
            ParallelLimitInto(*single.tag, u"max_fps", single.sizes, single.rates);
            SelectOrFirst(single.rates, m_storedFps[single.stream]);
            return;
        }
    Pair* pair = PairOf(format);
    if (pair == nullptr || pair->tag == nullptr)
        return;
    const int keyStream = SonyStreamOf(pair->keySizes);
    const int dependentStream = SonyStreamOf(pair->dependentSizes);
    // In a "general" pair the two size lists do not depend on each other. The attribute names are
    // built from the codec names, so jpeg-mpeg4 reads "jpeg_res" and "mpeg4_res". The rate lists
    // are left alone.
    if (TagText(pair->tag, u"format").CompareNoCase(u"general") == 0) {
        Fill(pair->keySizes, SplitList(TagText(pair->tag, CString(pair->first) + u"_res")));
        Fill(pair->dependentSizes, SplitList(TagText(pair->tag, CString(pair->second) + u"_res")));
        SelectOrFirst(pair->keySizes, m_stored[keyStream]);
        SelectOrFirst(pair->dependentSizes, m_stored[dependentStream]);
        return;
    }
    std::vector<CString> keys;
    // In the other pairs each child stands for one size of the key stream, so the children's "res"
    // values together form the key size list.
    for (const auto& child : pair->tag->children)
        if (child != nullptr)
            keys.push_back(TagText(child, u"res"));
    Fill(pair->keySizes, keys);
    // The order matters: ChildStep reads the key size selected here, and it refills the rates from
    // which the following line then selects.
    SelectOrFirst(pair->keySizes, m_stored[keyStream]);
    ChildStep(*pair, m_stored[dependentStream]);
    SelectOrFirst(pair->dependentRates, m_storedFps[dependentStream]);
}

// Derives the lists again after the user picks a size, as ApplyVideoFormat does, but starts from
// the rates on screen. The arrays are ordered like SonyStreamOf: JPEG, MPEG-4, H.264.
void CPageSonyVideoV2::OnResolutionChange(int sizes)
{
    const int rates[] = {IDC_SONY_JPEG_FPS, IDC_SONY_MPEG4_FPS, IDC_SONY_H264_FPS};
    // Read before any refill, because the rates of the other stream may be replaced as well and
    // their selection would be lost.
    CString remembered[3];
    for (int i = 0; i < 3; ++i)
        remembered[i] = Shown(rates[i]);
    const int stream = SonyStreamOf(sizes);
    const CString format = Shown(kVideoFormatList);
    const Tag* singleTags[] = {&m_mjpeg, &m_mpeg4, &m_h264};
    const WCHAR* names[] = {u"jpeg", u"mpeg4", u"h264"};
    if (format.CompareNoCase(names[stream]) == 0) {
        ParallelLimitInto(*singleTags[stream], u"max_fps", sizes, rates[stream]);
    } else if (Pair* pair = PairOf(format); pair != nullptr && pair->tag != nullptr) {
        // Both are false when the changed list belongs to a stream outside the pair; then nothing
        // is derived and the page is just marked.
        const bool first = sizes == pair->keySizes;
        const bool second = sizes == pair->dependentSizes;
        if (first || second) {
            if (TagText(pair->tag, u"format").CompareNoCase(u"general") == 0) {
                // The changed stream has its own limits, such as "jpeg_max_fps" or "mpeg4_max_fps"
                // for jpeg-mpeg4. The other stream of a "general" pair is not affected.
                const CString attribute = CString(first ? pair->first : pair->second) + u"_max_fps";
                ParallelLimitInto(pair->tag, attribute.GetString(), sizes, rates[stream]);
            } else {
                // A new key size brings its child's sizes (the stored one when offered); a new
                // dependent size stays chosen after its list is rebuilt.
                ChildStep(*pair, first ? m_stored[SonyStreamOf(pair->dependentSizes)] : Shown(sizes));
            }
        }
    }
    SelectOrFirst(rates[stream], m_storedFps[stream]);
    // Puts back the rates shown before the change. If the new limit took one away, say 30 after a
    // limit of 15, SelectOrFirst falls back to the first entry.
    for (int i = 0; i < 3; ++i)
        SelectOrFirst(rates[i], remembered[i]);
    MarkModified();
}

// On generation 5 the rate of a pair's key stream limits the rate of its dependent stream. On the
// other generations a new rate just marks the page.
void CPageSonyVideoV2::OnFrameRateChange(int rates)
{
    if (m_generation == 5) {
        const bool jpeg = rates == IDC_SONY_JPEG_FPS;
        for (Pair& pair : m_pairs) {
            // A JPEG rate drives jpeg-mpeg4 and jpeg-h264, where JPEG is the key stream. An MPEG-4
            // rate drives mpeg4-h264 alone, because in jpeg-mpeg4 it is the dependent one. The
            // codec comparison below then leaves at most one pair.
            const bool chains = jpeg ? pair.keySizes == IDC_SONY_JPEG_SIZE : pair.keySizes == IDC_SONY_MPEG4_SIZE;
            if (!chains || m_loadedVideo.CompareNoCase(pair.codec) != 0)
                continue;
            // Table keys start at 0, so an index of -1 for "nothing selected" finds no entry and
            // ends the search without a change.
            const auto entries = pair.table.find(Selected(pair.keySizes));
            if (entries == pair.table.end())
                break;
            // Every index is checked: a short table, entry or chain leaves the rates as they are.
            const auto limit = ChainLimit(entries->second, Selected(pair.dependentSizes), Selected(rates));
            if (!limit)
                break;
            // Has to be read before LimitRates replaces the entries; the rate is selected again if
            // the shorter list still has it.
            const CString remembered = Shown(pair.dependentRates);
            LimitRates(pair.dependentRates, *limit);
            SelectOrFirst(pair.dependentRates, remembered);
            break;
        }
    }
    MarkModified();
}

void CPageSonyVideoV2::ShowWarningFor(const CString& format)
{
    // Both conditions are needed: on generation 3 "jpeg-h264" shows the warning and "jpeg-mpeg4"
    // hides it, while other generations hide it for any format.
    ShowControl(IDC_SONY_H264_WARNING, SonyContainsH264(format) && m_generation == 3);
}

// Shows the stored values first, then narrows the lists. ApplyVideoFormat reads the selected
// format and sizes, so it must follow the selections, and the frame-rate chain in turn needs the
// rates it leaves.
void CPageSonyVideoV2::LoadStreams(wq::CEleChannel& channel)
{
    auto* sony = dynamic_cast<wq::CEleChannelSony*>(&channel);
    // Hidden before the type test, so a channel that is not a Sony one does not keep a warning
    // from the camera shown earlier.
    ShowControl(IDC_SONY_H264_WARNING, false);
    if (sony == nullptr)
        return;
    const wq::CEleChannelSony_video_setting& video = sony->videoSetting;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    // Must precede ApplyVideoFormat, which proposes from m_stored and m_storedFps; with the old
    // contents it would select the previous channel's sizes.
    KeepStored(video);
    ApplyCodecControls();

    SelectOrAdd(IDC_SONY_JPEG_SIZE, m_stored[0]);
    SelectOrAdd(IDC_SONY_JPEG_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_SONY_JPEG_QUALITY, video.mjpeg_setting.quality);
    const CString& bandwidth = video.mjpeg_setting.bandwidth;
    // Tries the stored text as it is. A stored "0.0" is not in the list, since LoadProfile renamed
    // it, and is selected as "Unlimited"; any other missing value is added under its own text.
    if (!Select(IDC_SONY_JPEG_BANDWIDTH, bandwidth))
        SelectOrAdd(IDC_SONY_JPEG_BANDWIDTH, bandwidth.CompareNoCase(u"0.0") == 0 ? CString(u"Unlimited") : bandwidth);
    const auto stream = [&](int sizes, int rates, int bitrate, int on, int off, const CString& size,
                            const wq::CEleChannelSony_mpeg4_setting& values) {
        SelectOrAdd(sizes, size);
        SelectOrAdd(rates, values.fps);
        SelectOrAdd(bitrate, values.max_bit_rate);
        // Only "Y" or "N" sets the two buttons, always as opposites. Any other value, such as an
        // empty one, touches neither.
        if (values.adaptive_rate_control.CompareNoCase(u"Y") == 0 || values.adaptive_rate_control.CompareNoCase(u"N") == 0) {
            const bool adaptive = values.adaptive_rate_control.CompareNoCase(u"Y") == 0;
            Check(on, adaptive);
            Check(off, !adaptive);
        }
    };
    stream(IDC_SONY_MPEG4_SIZE, IDC_SONY_MPEG4_FPS, IDC_SONY_MPEG4_BITRATE, IDC_SONY_MPEG4_ADAPTIVE_ON,
           IDC_SONY_MPEG4_ADAPTIVE_OFF, m_stored[1], video.mpeg4_setting);
    stream(IDC_SONY_H264_SIZE, IDC_SONY_H264_FPS, IDC_SONY_H264_BITRATE, IDC_SONY_H264_ADAPTIVE_ON,
           IDC_SONY_H264_ADAPTIVE_OFF, m_stored[2], video.h264_setting);
    ApplyVideoFormat();
    // The loaded codec matches one pair at most, so of these two calls at most one limits a list:
    // the first for a JPEG pair, the second for mpeg4-h264.
    OnFrameRateChange(IDC_SONY_JPEG_FPS);
    OnFrameRateChange(IDC_SONY_MPEG4_FPS);
}

// Returns the codec controls to what was loaded. The recording list is refilled before the
// selection, and the groups and the warning follow the video format once it is selected.
void CPageSonyVideoV2::ApplyCodecControls()
{
    if (const auto choices = SonyRecordingChoices(m_loadedVideo))
        Fill(kRecordingFormatList, *choices);
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    ApplyCodecGroups(IDC_SONY_JPEG_GROUP, IDC_SONY_MPEG4_GROUP, IDC_SONY_H264_GROUP);
    ShowWarningFor(Shown(kVideoFormatList));
}

// With a single codec the recorded one has no alternative: "jpeg" leaves just "jpeg" in a disabled
// list. A pair offers its choices and prefers the loaded recording codec. An unknown format leaves
// the list and the warning as they were.
void CPageSonyVideoV2::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (IsSingleCodec(format)) {
        Fill(kRecordingFormatList, {format});
        Select(kRecordingFormatList, format);
        EnableControl(kRecordingFormatList, false);
    } else if (const auto choices = SonyRecordingChoices(format)) {
        Fill(kRecordingFormatList, *choices);
        SelectOrFirst(kRecordingFormatList, m_loadedRecording);
        EnableControl(kRecordingFormatList, IsEditable() != FALSE);
    } else {
        return;
    }
    ShowWarningFor(format);
}

void CPageSonyVideoV2::BeforeCodecQuestion()
{
    // The stream lists depend on the video format alone, so without a change of it there is
    // nothing to derive.
    if (m_videoFormatAsked)
        ApplyVideoFormat();
}

void CPageSonyVideoV2::SendCodecChange(wq::CEleChannel& channel)
{
    auto* sony = dynamic_cast<wq::CEleChannelSony*>(&channel);
    if (sony == nullptr)
        return;
    // The camera detects no objects while it streams H.264: its windows go off with the codec.
    if (m_videoFormatAsked && SonyContainsH264(Shown(kVideoFormatList))) {
        // The change goes into the channel itself, and the section bit is added with OR so that
        // other pending sections survive. Both happen before the base call, which is what sends
        // the change.
        for (auto& position : sony->odSetting.positions)
            for (auto& window : position.windows)
                window.enable = u"N";
        channel.modified_sections |= kSonyObjectDetection;
    }
    // Read before the base call, since that works on the same channel and the test below needs the
    // state from before the change.
    const bool h264Stored = !sony->videoSetting.h264_setting.width.IsEmpty();
    CCameraVideoPage::SendCodecChange(channel);
    if (m_videoFormatAsked && h264Stored && Selected(IDC_SONY_H264_SIZE) < 0 && !Items(IDC_SONY_H264_SIZE).empty()) {
        // The empty text matches no wanted size, so the first one offered is taken. The page is
        // marked because this size is not yet stored in the channel.
        SelectOrFirst(IDC_SONY_H264_SIZE, CString());
        MarkModified();
    }
}

void CPageSonyVideoV2::EnableStreams(bool editable)
{
    for (const int id : {kVideoFormatList, kRecordingFormatList})
        EnableControl(id, editable);
    for (const int group : {IDC_SONY_JPEG_GROUP, IDC_SONY_MPEG4_GROUP, IDC_SONY_H264_GROUP})
        EnableGroup(group, editable);
}

bool CPageSonyVideoV2::OnStreamCommand(int id, WORD code)
{
    if (code == kSonySelChange) {
        switch (id) {
        case IDC_SONY_JPEG_SIZE:
        case IDC_SONY_MPEG4_SIZE:
        case IDC_SONY_H264_SIZE:
            OnResolutionChange(id);
            return true;
        case IDC_SONY_JPEG_FPS:
        case IDC_SONY_MPEG4_FPS:
            OnFrameRateChange(id);
            return true;
        case IDC_SONY_JPEG_QUALITY:
        case IDC_SONY_JPEG_BANDWIDTH:
        case IDC_SONY_MPEG4_BITRATE:
        // The H.264 rate is not passed to OnFrameRateChange: H.264 is the dependent stream in both
        // pairs that contain it, so its rate limits no other list.
        case IDC_SONY_H264_FPS:
        case IDC_SONY_H264_BITRATE:
            MarkModified();
            return true;
        // Unhandled ids, the two codec lists among them, are reported back as false.
        default:
            return false;
        }
    }
    if (code == kSonyClicked)
        for (const int radio : {IDC_SONY_MPEG4_ADAPTIVE_ON, IDC_SONY_MPEG4_ADAPTIVE_OFF, IDC_SONY_H264_ADAPTIVE_ON,
                                IDC_SONY_H264_ADAPTIVE_OFF})
            if (radio == id) {
                MarkModified();
                return true;
            }
    return false;
}

// Collects the control texts and leaves the comparison and conversion to WriteSonyVideo, which
// works directly on the channel's setting. The result is the section bit, or 0 when nothing was
// written or the channel is of another type.
uint32_t CPageSonyVideoV2::SaveStreams(wq::CEleChannel& channel)
{
    auto* sony = dynamic_cast<wq::CEleChannelSony*>(&channel);
    if (sony == nullptr)
        return 0;
    const auto adaptive = [this](int on, int off) {
        // With neither button checked the value is empty, which differs from "N": it tells that
        // the page shows no choice at all.
        return Checked(on) ? CString(u"Y") : Checked(off) ? CString(u"N") : CString();
    };
    SonyVideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    shown.jpegSize = Shown(IDC_SONY_JPEG_SIZE);
    shown.jpegFps = Shown(IDC_SONY_JPEG_FPS);
    shown.jpegQuality = Shown(IDC_SONY_JPEG_QUALITY);
    shown.jpegBandwidth = Shown(IDC_SONY_JPEG_BANDWIDTH);
    shown.mpeg4Size = Shown(IDC_SONY_MPEG4_SIZE);
    shown.mpeg4Fps = Shown(IDC_SONY_MPEG4_FPS);
    shown.mpeg4BitRate = Shown(IDC_SONY_MPEG4_BITRATE);
    shown.mpeg4Adaptive = adaptive(IDC_SONY_MPEG4_ADAPTIVE_ON, IDC_SONY_MPEG4_ADAPTIVE_OFF);
    shown.h264Size = Shown(IDC_SONY_H264_SIZE);
    shown.h264Fps = Shown(IDC_SONY_H264_FPS);
    shown.h264BitRate = Shown(IDC_SONY_H264_BITRATE);
    shown.h264Adaptive = adaptive(IDC_SONY_H264_ADAPTIVE_ON, IDC_SONY_H264_ADAPTIVE_OFF);
    const bool written = WriteSonyVideo(shown, sony->videoSetting);
    // What the lists now propose from is what the channel holds.
    KeepStored(sony->videoSetting);
    return written ? kVideoSection : 0;
}

// Uses the indexes of SonyStreamOf, so m_stored[1] and m_storedFps[1] both belong to MPEG-4.
void CPageSonyVideoV2::KeepStored(const wq::CEleChannelSony_video_setting& video)
{
    m_stored[0] = SonySize(video.mjpeg_setting.width, video.mjpeg_setting.height);
    m_stored[1] = SonySize(video.mpeg4_setting.width, video.mpeg4_setting.height);
    m_stored[2] = SonySize(video.h264_setting.width, video.h264_setting.height);
    m_storedFps[0] = video.mjpeg_setting.fps;
    m_storedFps[1] = video.mpeg4_setting.fps;
    m_storedFps[2] = video.h264_setting.fps;
}

HBRUSH CPageSonyVideoV2::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const HBRUSH brush = CCameraVideoPage::OnCtlColor(dc, wnd, ctlColor);
    // Coloured after the base call, so that a text colour set there does not replace the red. The
    // brush stays the one the base chose.
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_SONY_H264_WARNING)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

CCameraVideoPage::VideoSectionAccess CPageSonyVideoV2::VideoSection() const
{
    return VideoSectionOf(&wq::CEleChannelSony::videoSetting);
}
