/*
 * Shows and edits a Sanyo camera's video settings, where a choice in one list decides what the
 * lists after it may offer. LoadProfile first empties the page and reads the camera profile, then
 * LoadStreams selects the stored values and runs the change handlers. Control flows from aspect
 * ratio to scan mode, resolution, frame rate and last the bit rate and GOP ranges. With both
 * codecs running and linking tables in the profile, a change in one stream also filters the other.
 * SaveStreams puts changed values into the channel, while the two codec lists ask the user and
 * send the video section at once.
 */
#include "Pelion/settings/camera/video/CPageSanyoVideo.h"

#include "Pelion/settings/camera/video/SanyoVideoRules.h"
#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kSanyoSelChange = 1;      // CBN_SELCHANGE
constexpr WORD kSanyoEditChange = 0x300; // EN_CHANGE
// Stands in the range labels from LoadProfile until UpdateRange finds real limits for the selected
// size and rate.
constexpr const WCHAR* kSanyoUnknownRange = u"(min ~ max)";

// A new choice in these lists changes no other control; OnStreamCommand just marks the page
// modified. The video system is among them, so choosing another one does not refill the scan modes
// or resolutions by itself.
constexpr int kSanyoPlainLists[] = {IDC_SANYO_MJPEG_QUALITY, IDC_SANYO_H264_QUALITY, IDC_SANYO_MJPEG_PROTOCOL,
                                    IDC_SANYO_H264_PROTOCOL, IDC_SANYO_VIDEO_SYSTEM};

} // namespace

// Gathers the control ids and key names of one stream, so that the same handlers serve both. The
// hidden count and the guard are working state that the filters and OnFrameRateChanged change as
// they run.
struct CPageSanyoVideo::Stream {
    bool mjpeg;
    const WCHAR* tag;    //< its profile tag below "wq:video"
    const WCHAR* codec;  //< in the dual tables' keys
    const WCHAR* prefix; //< of its keys in the video section ("jpeg_")
    int group, resolution, fps, protocol, priority, quality, bitrate, range;
    int hidden = 0;     //< resolutions the other stream's choice hides before the shown ones
    bool guard = true;  //< off while the other stream's change runs this stream's handlers

    // Joins the prefix and a setting's name into a key of the video section: "h264_" and "fps"
    // give "h264_fps".
    CString Key(const WCHAR* name) const { return CString(prefix) + name; }
};

BEGIN_MESSAGE_MAP(CPageSanyoVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageSanyoVideo::CPageSanyoVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_SANYO_VIDEO, controller, u"@#%s seconds@@1-65-090828",
                       u"@#Would you like to change [Video Codec] to %s?@@1-95-100324", kFlexWATCHVideoBlock,
                       CameraPageLayout{.placeholder = IDC_FLEX_PREVIEW, .link = IDC_FLEX_LINK, .status = 0}),
      m_mjpeg(new Stream{true, u"wq:mjpeg_setting", u"jpeg", u"jpeg_", IDC_SANYO_MJPEG_GROUP,
                         IDC_SANYO_MJPEG_RESOLUTION, IDC_SANYO_MJPEG_FPS, IDC_SANYO_MJPEG_PROTOCOL,
                         IDC_SANYO_MJPEG_PRIORITY, IDC_SANYO_MJPEG_QUALITY, IDC_SANYO_MJPEG_BITRATE,
                         IDC_SANYO_MJPEG_RANGE}),
      m_h264(new Stream{false, u"wq:h264_setting", u"h264", u"h264_", IDC_SANYO_H264_GROUP, IDC_SANYO_H264_RESOLUTION,
                        IDC_SANYO_H264_FPS, IDC_SANYO_H264_PROTOCOL, IDC_SANYO_H264_PRIORITY, IDC_SANYO_H264_QUALITY,
                        IDC_SANYO_H264_BITRATE, IDC_SANYO_H264_RANGE})
{
}

// Defined here because the header only declares Stream, and unique_ptr needs the complete type to
// delete it.
CPageSanyoVideo::~CPageSanyoVideo() = default;

HINSTANCE CPageSanyoVideo::TemplateModule() const { return VideoPagesModuleL(); }

CPageSanyoVideo::Stream& CPageSanyoVideo::Other(const Stream& stream) { return stream.mjpeg ? *m_h264 : *m_mjpeg; }

// Returns null both when no channel is set and when the channel is of another kind, so one test by
// the caller covers both.
wq::CEleChannelSanyo* CPageSanyoVideo::Sanyo() const { return dynamic_cast<wq::CEleChannelSanyo*>(Channel()); }

// Reads what the channel object currently holds, including values that this page has already set
// in it. Without a Sanyo channel the result is empty, which callers treat as nothing stored.
CString CPageSanyoVideo::Stored(const WCHAR* key) const
{
    const wq::CEleChannelSanyo* sanyo = Sanyo();
    return sanyo != nullptr ? sanyo->GetValue(CString(u"video"), CString(key)) : CString();
}

std::shared_ptr<wq::CCameraProfileTag> CPageSanyoVideo::Tag(const Stream& stream) const
{
    const wq::CEleChannelSanyo* sanyo = Sanyo();
    return sanyo != nullptr ? ProfileTag(*sanyo, u"wq:video", stream.tag) : nullptr;
}

CString CPageSanyoVideo::TagValue(const Stream& stream, const CString& key) const
{
    return TagText(Tag(stream), key.GetString());
}

// Must run before LoadStreams, which selects values in the lists filled here. Resolutions and
// frame rates are left empty, since they depend on the video system, scan mode and aspect ratio
// that are selected later.
void CPageSanyoVideo::LoadProfile()
{
    // Nothing of the camera shown before survives: without this camera's ready profile the lists
    // stay empty and the save keeps what the camera holds.
    for (const int list : {IDC_SANYO_VIDEO_SYSTEM, IDC_SANYO_ASPECT_RATIO, IDC_SANYO_SCAN_MODE, IDC_SANYO_VIDEO_FORMAT,
                           IDC_SANYO_RECORDING_FORMAT})
        Fill(list, {});
    for (Stream* stream : {m_mjpeg.get(), m_h264.get()}) {
        for (const int list : {stream->resolution, stream->fps, stream->protocol, stream->priority, stream->quality})
            Fill(list, {});
        SetDlgItemText(stream->range, kSanyoUnknownRange);
        // A count left from the previous camera would shift the positions that the dual tables are
        // looked up with.
        stream->hidden = 0;
        stream->guard = true;
    }
    SetDlgItemText(IDC_SANYO_GOP_RANGE, kSanyoUnknownRange);
    m_ntscScanModes.clear();
    m_palScanModes.clear();
    m_scanModeLists = false;
    m_tableMode = false;
    m_profileLoaded = false;
    const wq::CEleChannelSanyo* sanyo = Sanyo();
    const auto video = sanyo != nullptr ? ProfileTag(*sanyo, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    // SaveStreams writes nothing while this is false, and LoadStreams then shows the stored values
    // without running the handlers that need the profile.
    m_profileLoaded = true;
    // A setting the profile does not list is disabled instead of being offered as an empty list.
    const auto fill = [&](int list, const CString& text) {
        const std::vector<CString> items = SplitList(text);
        if (items.empty())
            EnableControl(list, false);
        else
            Fill(list, items);
    };
    fill(IDC_SANYO_ASPECT_RATIO, TagText(video, u"aspect_ratio"));
    fill(IDC_SANYO_VIDEO_FORMAT, TagText(video, u"video_codecs"));
    // The recording choices are fixed, not read from the profile, and are offered only if the
    // profile names video codecs at all.
    if (Items(IDC_SANYO_VIDEO_FORMAT).empty())
        EnableControl(IDC_SANYO_RECORDING_FORMAT, false);
    else
        Fill(IDC_SANYO_RECORDING_FORMAT, {u"jpeg", u"h264"});
    const std::vector<CString> systems = SplitList(TagText(video, u"video_format"));
    // Without systems in the profile both standard names are filled in so that the stored one can
    // still be shown, but the list is locked.
    Fill(IDC_SANYO_VIDEO_SYSTEM, systems.empty() ? std::vector<CString>{u"NTSC", u"PAL"} : systems);
    if (systems.empty())
        EnableControl(IDC_SANYO_VIDEO_SYSTEM, false);
    // Both systems need their scan modes here; with just one of them the list is disabled and the
    // flag stays false, which SanyoModeOf also takes into account.
    m_scanModeLists = !TagText(video, u"NTSC_interlace").IsEmpty() && !TagText(video, u"PAL_interlace").IsEmpty();
    if (!m_scanModeLists)
        EnableControl(IDC_SANYO_SCAN_MODE, false);
    for (Stream* stream : {m_mjpeg.get(), m_h264.get()}) {
        const auto tag = Tag(*stream);
        fill(stream->priority, TagText(tag, u"mode"));
        fill(stream->quality, TagText(tag, u"quality"));
        fill(stream->protocol, TagText(tag, u"streaming_protocol"));
        // The attributes are read through the tag below, so a stream without a tag has to stop
        // here.
        if (tag == nullptr)
            continue;
        const CString map = CString(u"map_") + stream->codec + u"_";
        const CString pointer = CString(u"pointer_") + stream->codec + u"_";
        // One attribute whose name starts with, say, "map_jpeg_" or "pointer_h264_" is enough to
        // turn table mode on, and it then holds for both streams. Find must return 0, so the same
        // text further inside a name does not count.
        POSITION position = tag->attributes.GetStartPosition();
        while (position != nullptr) {
            CString key, value;
            tag->attributes.GetNextAssoc(position, key, value);
            if (key.Find(map) == 0 || key.Find(pointer) == 0)
                m_tableMode = true;
        }
    }
}

// The system, aspect ratio and codec are selected before OnAspectRatioChanged runs, because the
// handlers read them back from the controls rather than from the channel.
void CPageSanyoVideo::LoadStreams(wq::CEleChannel& channel)
{
    if (dynamic_cast<wq::CEleChannelSanyo*>(&channel) == nullptr)
        return;
    m_loadedVideo = Stored(u"video_codecs");
    m_loadedRecording = Stored(u"record_codec");
    // A value the camera holds is shown as held, even where its model's list lacks it.
    SelectOrAdd(IDC_SANYO_ASPECT_RATIO, Stored(u"aspect_ratio"));
    SelectOrAdd(IDC_SANYO_VIDEO_FORMAT, m_loadedVideo);
    SelectOrAdd(IDC_SANYO_RECORDING_FORMAT, m_loadedRecording);
    SelectOrAdd(IDC_SANYO_VIDEO_SYSTEM, Stored(u"video_format"));
    for (Stream* stream : {m_mjpeg.get(), m_h264.get()}) {
        const CString width = Stored(stream->Key(u"width"));
        const CString height = Stored(stream->Key(u"height"));
        // With neither part stored, the joined text would be a bare "x" and would be added to the
        // list as if it were a size. The text selected here is also what FillResolutionCombos
        // later tries to keep when it fills the real list.
        if (!width.IsEmpty() || !height.IsEmpty())
            SelectOrAdd(stream->resolution, width + u"x" + height);
        SelectOrAdd(stream->fps, Stored(stream->Key(u"fps")));
        SelectOrAdd(stream->priority, Stored(stream->Key(u"mode")));
        SelectOrAdd(stream->quality, Stored(stream->Key(u"quality")));
        SelectOrAdd(stream->protocol, Stored(stream->Key(u"streaming_protocol")));
        // The camera's bit rates are shown as it holds them.
        SetDlgItemText(stream->bitrate, Stored(stream->Key(u"bitrate")));
    }
    SetDlgItemText(IDC_SANYO_GOP, Stored(u"h264_gop"));
    if (m_profileLoaded)
        OnAspectRatioChanged();
    ForceHttpForLargest();
    // Comes last, so that enabling follows the codec and priorities the lists ended up with.
    ApplyGroups();
}

// Reads the scan modes of one aspect ratio, row 0 for 16:9 and row 1 for 4:3. If both video
// systems have modes in that row, the list offers those of the stored system; otherwise it holds
// just the stored mode.
void CPageSanyoVideo::LoadScanModeLists(int row)
{
    const wq::CEleChannelSanyo* sanyo = Sanyo();
    const auto video = sanyo != nullptr ? ProfileTag(*sanyo, u"wq:video") : nullptr;
    m_ntscScanModes = SanyoScanModes(TagText(video, u"NTSC_interlace"), row);
    m_palScanModes = SanyoScanModes(TagText(video, u"PAL_interlace"), row);
    // The stored video system decides here, not the one shown in the list. Any stored text other
    // than NTSC, an empty one included, takes the PAL modes.
    const std::vector<CString>& modes =
        Stored(u"video_format").CompareNoCase(u"NTSC") == 0 ? m_ntscScanModes : m_palScanModes;
    const CString stored = Stored(u"interlace");
    if (!m_ntscScanModes.empty() && !m_palScanModes.empty()) {
        Fill(IDC_SANYO_SCAN_MODE, modes);
        SelectOrFirst(IDC_SANYO_SCAN_MODE, stored);
        return;
    }
    if (modes.empty())
        EnableControl(IDC_SANYO_SCAN_MODE, false);
    Fill(IDC_SANYO_SCAN_MODE, {});
    SelectOrAdd(IDC_SANYO_SCAN_MODE, stored);
}

// Refills both streams' sizes for the shown system, scan mode and aspect ratio. If one of these is
// missing or gives no known mode, the lists stay as they are.
void CPageSanyoVideo::FillResolutionCombos()
{
    const CString system = Shown(IDC_SANYO_VIDEO_SYSTEM);
    const CString scan = Shown(IDC_SANYO_SCAN_MODE);
    const CString codec = Shown(IDC_SANYO_VIDEO_FORMAT);
    if (scan.IsEmpty() || system.IsEmpty() || (codec != u"jpeg" && codec != u"h264" && codec != u"jpeg-h264"))
        return;
    const auto mode = SanyoModeOf(system, scan, Shown(IDC_SANYO_ASPECT_RATIO), m_scanModeLists);
    if (!mode)
        return;
    const CString key = u"resolution_" + system + u"_" + mode->ratio;
    for (Stream* stream : {m_mjpeg.get(), m_h264.get()}) {
        // Read before the refill, which replaces the list's items. A blank list falls back to the
        // size stored in the camera.
        CString current = Shown(stream->resolution);
        if (current.IsEmpty())
            current = Stored(stream->Key(u"width")) + u"x" + Stored(stream->Key(u"height"));
        const CString list = TagValue(*stream, key);
        if (list.IsEmpty()) {
            EnableControl(stream->resolution, false);
            continue;
        }
        // The largest size is offered only to the M-JPEG stream at 4:3.
        const bool largest = stream->mjpeg && key.Find(u"_43") >= 0;
        Fill(stream->resolution, SanyoResolutions(list, largest));
        // A largest size that is no longer offered is not searched for; the empty text makes the
        // first entry the choice.
        if (!largest && current.CompareNoCase(kSanyoLargestSize) == 0)
            SelectOrFirst(stream->resolution, CString());
        else
            SelectOrFirst(stream->resolution, current);
    }
}

// Offers the rates that belong to the selected resolution. The resolution list must already be
// filled and selected, because its position, not its text, picks the entry in the profile's
// "_range" table.
void CPageSanyoVideo::FillFrameRatesForStream(Stream& stream)
{
    // With both streams running on linked tables, the other stream limits the rates as well, so
    // the plain table is not used.
    if (Shown(IDC_SANYO_VIDEO_FORMAT) == u"jpeg-h264" && m_tableMode) {
        FilterFrameRatesByOtherStream(stream);
        return;
    }
    const CString system = Shown(IDC_SANYO_VIDEO_SYSTEM);
    const CString scan = Shown(IDC_SANYO_SCAN_MODE);
    if (scan.IsEmpty() || system.IsEmpty())
        return;
    const auto mode = SanyoModeOf(system, scan, Shown(IDC_SANYO_ASPECT_RATIO), m_scanModeLists);
    if (!mode)
        return;
    CString current = Shown(stream.fps);
    if (current.IsEmpty())
        current = Stored(stream.Key(u"fps"));
    const auto* resolutions = static_cast<const CComboBox*>(GetDlgItem(stream.resolution));
    const auto rates = SanyoFrameRatesAt(TagValue(stream, u"fps_" + system + u"_" + mode->ratio + u"_range"),
                                         resolutions != nullptr ? resolutions->GetCurSel() : -1);
    if (!rates) {
        EnableControl(stream.fps, false);
        return;
    }
    Fill(stream.fps, *rates);
    SelectOrFirst(stream.fps, current);
}

// Narrows the target's sizes to those the other stream's current size and rate leave open. The
// target's own full list is cut down by a row of its dual table, and that row is found from the
// other stream's selected positions.
void CPageSanyoVideo::FilterResolutionsByOtherStream(Stream& target)
{
    const CString system = Shown(IDC_SANYO_VIDEO_SYSTEM);
    const auto mode = SanyoDualModeOf(system, Shown(IDC_SANYO_SCAN_MODE));
    if (!mode) {
        // An unknown video system disables the list, while a known one with a scan mode that has
        // no dual tables leaves it untouched.
        if (system != u"NTSC" && system != u"PAL")
            EnableControl(target.resolution, false);
        return;
    }
    const Stream& source = Other(target);
    const std::vector<CString> items = SplitList(TagValue(target, u"resolution_" + system + u"_" + mode->ratio));
    const auto* sourceResolutions = static_cast<const CComboBox*>(GetDlgItem(source.resolution));
    const auto* sourceRates = static_cast<const CComboBox*>(GetDlgItem(source.fps));
    // Positions in a shortened list differ from those in the full one, so the source's hidden
    // count goes along with its selection. With 2 sizes hidden, position 0 on screen is the third
    // size of the full list.
    const auto row = SanyoDualRow(TagValue(target, CString(u"pointer_") + target.codec + u"_" + mode->dual + u"_map"),
                                  TagValue(target, CString(u"map_") + target.codec + u"_" + mode->dual + u"_res_fps"),
                                  sourceResolutions != nullptr ? sourceResolutions->GetCurSel() : -1,
                                  sourceRates != nullptr ? sourceRates->GetCurSel() : -1, source.hidden);
    if (items.empty() || !row) {
        EnableControl(target.resolution, false);
        return;
    }
    const auto [base, offset] = SanyoBaseAndOffset(target.mjpeg, mode->dual);
    const SanyoFiltered filtered = SanyoFilterResolutions(*row, items, base, offset);
    target.hidden = filtered.hidden;
    const CString kept = Shown(target.resolution);
    Fill(target.resolution, filtered.items);
    // The size on screen is kept if still offered, then the stored one is tried, and the first
    // entry is the last resort.
    if (!Select(target.resolution, kept))
        SelectOrFirst(target.resolution,
                      Stored(target.Key(u"width")) + u"x" + Stored(target.Key(u"height")));
}

// Does for rates what FilterResolutionsByOtherStream does for sizes, but also needs the target's
// own selected size. That size list therefore has to be filtered before this runs.
void CPageSanyoVideo::FilterFrameRatesByOtherStream(Stream& target)
{
    const CString system = Shown(IDC_SANYO_VIDEO_SYSTEM);
    const auto mode = SanyoDualModeOf(system, Shown(IDC_SANYO_SCAN_MODE));
    if (!mode) {
        EnableControl(target.fps, false);
        return;
    }
    const Stream& source = Other(target);
    const std::vector<CString> rates = SplitList(TagValue(target, u"fps_" + system + u"_" + mode->ratio));
    const auto* sourceResolutions = static_cast<const CComboBox*>(GetDlgItem(source.resolution));
    const auto* sourceRates = static_cast<const CComboBox*>(GetDlgItem(source.fps));
    const auto row = SanyoDualRow(TagValue(target, CString(u"pointer_") + target.codec + u"_" + mode->dual + u"_map"),
                                  TagValue(target, CString(u"map_") + target.codec + u"_" + mode->dual + u"_res_fps"),
                                  sourceResolutions != nullptr ? sourceResolutions->GetCurSel() : -1,
                                  sourceRates != nullptr ? sourceRates->GetCurSel() : -1, source.hidden);
    if (rates.empty() || !row) {
        EnableControl(target.fps, false);
        return;
    }
    const auto [base, offset] = SanyoBaseAndOffset(target.mjpeg, mode->dual);
    // Frame rates need the base alone; the cast marks the offset as unused on purpose.
    static_cast<void>(offset);
    const auto* resolutions = static_cast<const CComboBox*>(GetDlgItem(target.resolution));
    const SanyoFiltered filtered =
        SanyoFilterFrameRates(*row, rates, base, resolutions != nullptr ? resolutions->GetCurSel() : -1);
    // Replaces the count set by the resolution filter, so the latest filter run decides what the
    // next lookup for the other stream uses.
    target.hidden = filtered.hidden;
    const CString kept = Shown(target.fps);
    Fill(target.fps, filtered.items);
    // Unlike for resolutions, there is no fallback to the first entry. If the list ends up without
    // a selection, UpdateRange leaves the limits alone and SaveStreams keeps the stored rate.
    if (!Select(target.fps, kept))
        Select(target.fps, Stored(target.Key(u"fps")));
}

// Looks up the limits for the selected size and rate and shows them beside the edit. The label is
// also where ValidateStreams reads the limits from, so its "low~high" text is data as well as
// display.
void CPageSanyoVideo::UpdateRange(Stream& stream, bool clamp)
{
    const auto mode = SanyoModeOf(Shown(IDC_SANYO_VIDEO_SYSTEM), Shown(IDC_SANYO_SCAN_MODE),
                                  Shown(IDC_SANYO_ASPECT_RATIO), m_scanModeLists);
    // For NTSC with ratio "43" the bit rate limits come from "bitrate_NTSC_43_min" and
    // "bitrate_NTSC_43_max", at row i for the size and column j for the rate.
    const CString stem = mode ? Shown(IDC_SANYO_VIDEO_SYSTEM) + u"_" + mode->ratio : CString(u"-");
    const auto* resolutions = static_cast<const CComboBox*>(GetDlgItem(stream.resolution));
    const auto* rates = static_cast<const CComboBox*>(GetDlgItem(stream.fps));
    const int i = resolutions != nullptr ? resolutions->GetCurSel() : -1;
    const int j = rates != nullptr ? rates->GetCurSel() : -1;
    if (i < 0 || j < 0)
        return;
    const auto apply = [&](const CString& name, int rangeText, int edit) {
        const auto range = SanyoRange(TagValue(stream, name + u"_" + stem + u"_min"),
                                      TagValue(stream, name + u"_" + stem + u"_max"), i, j);
        // The label keeps its old text but is disabled. For the GOP, ValidateStreams takes a
        // disabled label to mean that there is nothing to check.
        if (!range) {
            EnableControl(rangeText, false);
            return;
        }
        const CString text = range->first + u"~" + range->second;
        SetDlgItemText(rangeText, text);
        EnableControl(rangeText, true);
        CString value;
        GetDlgItemText(edit, value);
        // A change of the user's moves a value the new range does not hold to its low end; a
        // load shows the camera's value as it holds it.
        if (clamp && !SanyoInRange(value, text))
            SetDlgItemText(edit, range->first);
    };
    apply(u"bitrate", stream.range, stream.bitrate);
    // The GOP edit exists once and belongs to H.264, so the M-JPEG stream must not touch it.
    if (!stream.mjpeg)
        apply(u"gop", IDC_SANYO_GOP_RANGE, IDC_SANYO_GOP);
}

// Lets the user edit either the quality or the bit rate, whichever the priority names. An empty
// priority locks both, and any other text leaves them as they are.
void CPageSanyoVideo::ApplyPriority(const Stream& stream)
{
    if (IsEditable() == FALSE)
        return;
    const CString priority = Shown(stream.priority);
    if (priority.CompareNoCase(u"QUALITY") == 0) {
        EnableControl(stream.quality, true);
        EnableControl(stream.bitrate, false);
    } else if (priority.CompareNoCase(u"BITRATE") == 0) {
        EnableControl(stream.quality, false);
        EnableControl(stream.bitrate, true);
    } else if (priority.IsEmpty()) {
        EnableControl(stream.quality, false);
        EnableControl(stream.bitrate, false);
    }
}

// Enables the groups of the codecs in use. The priorities are applied after the groups, because
// enabling a whole group would otherwise undo the lock on quality or bit rate. A codec text that
// is none of the three changes nothing.
void CPageSanyoVideo::ApplyGroups()
{
    if (IsEditable() == FALSE)
        return;
    const CString format = Shown(IDC_SANYO_VIDEO_FORMAT);
    const bool jpeg = format.CompareNoCase(u"jpeg") == 0;
    const bool h264 = format.CompareNoCase(u"h264") == 0;
    const bool both = format.CompareNoCase(u"jpeg-h264") == 0;
    if (!jpeg && !h264 && !both)
        return;
    EnableGroup(IDC_SANYO_MJPEG_GROUP, jpeg || both);
    EnableGroup(IDC_SANYO_H264_GROUP, h264 || both);
    if (jpeg || both)
        ApplyPriority(*m_mjpeg);
    if (h264 || both)
        ApplyPriority(*m_h264);
    // With one codec there is nothing to choose for recording, so the list opens only when both
    // run.
    EnableControl(IDC_SANYO_RECORDING_FORMAT, both);
}

void CPageSanyoVideo::ForceHttpForLargest()
{
    // The search for "jpeg" matches both "jpeg" and "jpeg-h264", that is, whenever the M-JPEG
    // stream runs.
    if (Shown(m_mjpeg->resolution) == kSanyoLargestSize && Shown(IDC_SANYO_VIDEO_FORMAT).Find(u"jpeg") >= 0 &&
        Shown(IDC_SANYO_ASPECT_RATIO) == u"4:3")
        Select(m_mjpeg->protocol, u"HTTP");
}

// Starts the whole chain of dependent lists. Scan modes must be reloaded first, since the mode
// they select is part of the keys for sizes, rates and ranges. An aspect ratio other than these
// two keeps the present scan modes.
void CPageSanyoVideo::OnAspectRatioChanged()
{
    const CString aspect = Shown(IDC_SANYO_ASPECT_RATIO);
    if (aspect == u"16:9" || aspect == u"4:3")
        LoadScanModeLists(aspect == u"16:9" ? 0 : 1);
    OnScanModeChanged();
    ForceHttpForLargest();
}

// Both size lists are refilled before either stream's handler runs, because in table mode each
// stream's handler also looks at the other's selection.
void CPageSanyoVideo::OnScanModeChanged()
{
    FillResolutionCombos();
    OnResolutionChanged(*m_mjpeg);
    OnResolutionChanged(*m_h264);
}

// The rates depend on the size, so they are refilled first, and the rate handler then works with
// the selection that results.
void CPageSanyoVideo::OnResolutionChanged(Stream& stream)
{
    FillFrameRatesForStream(stream);
    OnFrameRateChanged(stream);
    if (stream.mjpeg)
        ForceHttpForLargest();
}

void CPageSanyoVideo::OnFrameRateChanged(Stream& stream)
{
    Stream& other = Other(stream);
    if (Shown(IDC_SANYO_VIDEO_FORMAT) == u"jpeg-h264" && m_tableMode) {
        FilterResolutionsByOtherStream(other);
        // The other stream's handlers run once, not back into this stream's.
        if (other.guard) {
            // The flag cleared is that of the stream that started the change. For an M-JPEG
            // change, the H.264 handlers run, filter the M-JPEG sizes in return, find the M-JPEG
            // guard off and go no further; without it the two would call each other endlessly.
            stream.guard = false;
            OnResolutionChanged(other);
            stream.guard = true;
        }
    }
    // Left to the end, because the filtering above can change the size or rate that selects the
    // limits.
    UpdateRange(stream, !m_filling);
}

// Handles a new codec choice, with the user's consent. The groups follow the new codec before the
// question is asked, and declining puts both the list and the groups back.
void CPageSanyoVideo::OnVideoFormatChanged()
{
    wq::CEleChannelSanyo* sanyo = Sanyo();
    if (sanyo == nullptr)
        return;
    ApplyGroups();
    const CString format = Shown(IDC_SANYO_VIDEO_FORMAT);
    // Choosing the codec the camera already has needs no question and does not mark the page
    // modified.
    if (format.IsEmpty() || format.CompareNoCase(Stored(u"video_codecs")) == 0)
        return;
    const CString question = wq::ele::Fill(wq::ele::Tr(u"@#Would you like to change [Video Codec] to %s?@@1-95-100324"),
                                           {format});
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                   nullptr) != IDYES) {
        SelectOrAdd(IDC_SANYO_VIDEO_FORMAT, Stored(u"video_codecs"));
        ApplyGroups();
        return;
    }
    // Without a video system or scan mode the streams cannot be chosen: the new codec waits for
    // the next save.
    if (Shown(IDC_SANYO_VIDEO_SYSTEM).IsEmpty() || Shown(IDC_SANYO_SCAN_MODE).IsEmpty()) {
        MarkModified();
        return;
    }
    FillResolutionCombos();
    // Running both streams records M-JPEG to begin with; a single codec records itself, so "h264"
    // gives "h264".
    const CString recording = format == u"jpeg-h264" ? CString(u"jpeg") : format;
    Select(IDC_SANYO_RECORDING_FORMAT, recording);
    sanyo->SetValue(CString(u"video"), CString(u"record_codec"), recording);
    OnResolutionChanged(*m_mjpeg);
    OnResolutionChanged(*m_h264);
    // Once the channel holds the new codec, SaveStreams sees no difference there and will not
    // write it again.
    sanyo->SetValue(CString(u"video"), CString(u"video_codecs"), format);
    m_loadedVideo = format;
    m_loadedRecording = recording;
    // The video section as the camera now holds it, at once; the page stays modified so that
    // the next save writes the rest.
    Controller()->UpdateVantorLensetup(*sanyo, kVideoSection);
    ApplyGroups();
    MarkModified();
}

// Follows the same ask, set and send steps as the video codec, but touches no stream list, since
// recording does not limit what the streams may be set to.
void CPageSanyoVideo::OnRecordingFormatChanged()
{
    wq::CEleChannelSanyo* sanyo = Sanyo();
    if (sanyo == nullptr)
        return;
    const CString recording = Shown(IDC_SANYO_RECORDING_FORMAT);
    if (recording.IsEmpty() || recording.Compare(Stored(u"record_codec")) == 0)
        return;
    const CString question = wq::ele::Fill(
        wq::ele::Tr(u"@#Would you like to change [Record Codec] to %s?@@1-95-100324"), {recording});
    if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                   nullptr) != IDYES) {
        SelectOrAdd(IDC_SANYO_RECORDING_FORMAT, Stored(u"record_codec"));
        return;
    }
    sanyo->SetValue(CString(u"video"), CString(u"record_codec"), recording);
    m_loadedRecording = recording;
    Controller()->UpdateVantorLensetup(*sanyo, kVideoSection);
    RefreshSchedule();
    MarkModified();
}

void CPageSanyoVideo::ApplyCodecControls()
{
    SelectOrAdd(IDC_SANYO_VIDEO_FORMAT, Stored(u"video_codecs"));
    ApplyGroups();
}

// Opens or locks everything first; when the page is editable, ApplyGroups then closes what the
// codec and priorities do not allow. The reverse order would reopen those controls.
void CPageSanyoVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_SANYO_FORMAT_GROUP, IDC_SANYO_MJPEG_GROUP, IDC_SANYO_H264_GROUP})
        EnableGroup(group, editable);
    EnableControl(IDC_SANYO_VIDEO_SYSTEM, editable);
    if (editable && Channel() != nullptr)
        ApplyGroups();
}

// Returns true for a control this page handles. Typed numbers are accepted as they come and
// checked later in ValidateStreams.
bool CPageSanyoVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kSanyoEditChange) {
        if (id == IDC_SANYO_MJPEG_BITRATE || id == IDC_SANYO_H264_BITRATE || id == IDC_SANYO_GOP) {
            MarkModified();
            return true;
        }
        return false;
    }
    if (code != kSanyoSelChange)
        return false;
    switch (id) {
    case IDC_SANYO_ASPECT_RATIO:
        OnAspectRatioChanged();
        break;
    case IDC_SANYO_SCAN_MODE:
        OnScanModeChanged();
        break;
    case IDC_SANYO_VIDEO_FORMAT:
        OnVideoFormatChanged();
        // Returns past the common MarkModified, because the user may decline; the codec handlers
        // mark the page themselves when the change stands.
        return true;
    case IDC_SANYO_RECORDING_FORMAT:
        OnRecordingFormatChanged();
        return true;
    case IDC_SANYO_MJPEG_RESOLUTION:
        OnResolutionChanged(*m_mjpeg);
        break;
    case IDC_SANYO_H264_RESOLUTION:
        OnResolutionChanged(*m_h264);
        break;
    case IDC_SANYO_MJPEG_FPS:
        OnFrameRateChanged(*m_mjpeg);
        break;
    case IDC_SANYO_H264_FPS:
        OnFrameRateChanged(*m_h264);
        break;
    case IDC_SANYO_MJPEG_PRIORITY:
        ApplyPriority(*m_mjpeg);
        break;
    case IDC_SANYO_H264_PRIORITY:
        ApplyPriority(*m_h264);
        break;
    default:
        if (std::find(std::begin(kSanyoPlainLists), std::end(kSanyoPlainLists), id) == std::end(kSanyoPlainLists))
            return false;
        break;
    }
    MarkModified();
    return true;
}

bool CPageSanyoVideo::ValidateStreams()
{
    // Only what the streams in use let the user edit is checked: a bit rate while its priority
    // is the bit rate, the GOP while its range is known.
    const CString format = Shown(IDC_SANYO_VIDEO_FORMAT);
    struct Check {
        bool used;
        int range, edit;
        const WCHAR* message;
    };
    // In "jpeg-h264" both searches succeed, so one pass checks both streams. The GOP counts as
    // known while its range label is enabled, which UpdateRange controls.
    const Check checks[] = {
        {format.Find(u"jpeg") >= 0 && Shown(m_mjpeg->priority).CompareNoCase(u"BITRATE") == 0, m_mjpeg->range,
         m_mjpeg->bitrate, u"@#M-JPEG bit rate value range is %s !@@1-95-100324"},
        {format.Find(u"h264") >= 0 && Shown(m_h264->priority).CompareNoCase(u"BITRATE") == 0, m_h264->range,
         m_h264->bitrate, u"@#H.264 bit rate value range is %s !@@1-95-100324"},
        {format.Find(u"h264") >= 0 && GetDlgItem(IDC_SANYO_GOP_RANGE) != nullptr &&
             GetDlgItem(IDC_SANYO_GOP_RANGE)->IsWindowEnabled() != FALSE,
         IDC_SANYO_GOP_RANGE, IDC_SANYO_GOP, u"@#GOP value range is %s !@@1-95-100324"},
    };
    for (const Check& check : checks) {
        if (!check.used)
            continue;
        CString range, value;
        GetDlgItemText(check.range, range);
        GetDlgItemText(check.edit, value);
        // The limits are read back from the label, so the user is held to the range that is on
        // screen.
        if (SanyoInRange(value, range))
            continue;
        const CString message = wq::ele::Fill(wq::ele::Tr(check.message), {range});
        wq::_MessageBox::Show(this, message.GetString());
        // The first value out of range ends the check with the cursor in its edit; later ones come
        // up on the next attempt.
        if (CWnd* edit = GetDlgItem(check.edit))
            edit->SetFocus();
        return false;
    }
    return true;
}

// Copies changed settings into the channel and returns the section to send, or 0 if nothing
// differs. Without a loaded profile nothing is written, since the lists then do not reflect what
// the camera can do.
uint32_t CPageSanyoVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* sanyo = dynamic_cast<wq::CEleChannelSanyo*>(&channel);
    if (sanyo == nullptr || !m_profileLoaded)
        return 0;
    bool written = false;
    // The comparison ignores case, so a stored "ntsc" shown as "NTSC" is not a change.
    const auto write = [&](const CString& key, const CString& shown) {
        // A list showing nothing, or an empty edit, keeps what the camera holds.
        if (shown.IsEmpty() || shown.CompareNoCase(sanyo->GetValue(CString(u"video"), key)) == 0)
            return;
        sanyo->SetValue(CString(u"video"), key, shown);
        written = true;
    };
    write(u"aspect_ratio", Shown(IDC_SANYO_ASPECT_RATIO));
    write(u"video_codecs", Shown(IDC_SANYO_VIDEO_FORMAT));
    write(u"record_codec", Shown(IDC_SANYO_RECORDING_FORMAT));
    write(u"video_format", Shown(IDC_SANYO_VIDEO_SYSTEM));
    write(u"interlace", Shown(IDC_SANYO_SCAN_MODE));
    for (const Stream* stream : {m_mjpeg.get(), m_h264.get()}) {
        const CString size = Shown(stream->resolution);
        // Both sides of the "x" must have text. "640x480" has it at 3 and splits into "640" and
        // "480"; "x480" fails because the position is 0, and "640x" because nothing follows.
        if (const int x = size.Find(u'x'); x > 0 && x + 1 < size.GetLength()) {
            const CString width = size.Left(x);
            const CString height = size.Mid(x + 1);
            if (width.CompareNoCase(Stored(stream->Key(u"width"))) != 0 ||
                height.CompareNoCase(Stored(stream->Key(u"height"))) != 0) {
                // Width and height are set together even if just one differs, so the channel holds
                // the complete size that was chosen.
                sanyo->SetValue(CString(u"video"), stream->Key(u"width"), width);
                sanyo->SetValue(CString(u"video"), stream->Key(u"height"), height);
                written = true;
            }
        }
        write(stream->Key(u"fps"), Shown(stream->fps));
        write(stream->Key(u"mode"), Shown(stream->priority));
        write(stream->Key(u"quality"), Shown(stream->quality));
        CString bitrate;
        GetDlgItemText(stream->bitrate, bitrate);
        // Trimming turns an edit holding only blanks into an empty text, which keeps the stored
        // bit rate.
        write(stream->Key(u"bitrate"), bitrate.Trim());
        if (!stream->mjpeg) {
            CString gop;
            GetDlgItemText(IDC_SANYO_GOP, gop);
            write(u"h264_gop", gop.Trim());
        }
        write(stream->Key(u"streaming_protocol"), Shown(stream->protocol));
    }
    return written ? kVideoSection : 0;
}
