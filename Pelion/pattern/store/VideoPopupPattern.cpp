/*
 * Converts an alarm pop-up's pattern to and from a `wq:video_pattern_popup` element. This form has
 * no block table and no stream address: an element's id is the viewer's own position, and parsing
 * fills in a placeholder connection. When writing, the text the pattern was once read from can be
 * passed along; its speed and channel texts are then reused wherever they still mean the same as
 * the model, so unchanged values keep their spelling. Both directions find the element through the
 * same lookup.
 */
#include "Pelion/pattern/store/VideoPopupPattern.h"

#include <map>

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "TarselCommon/xml/GenericXml.h"

using namespace wq;
using namespace wq::pattern;
using namespace Generic;

namespace {

/** The texts of a pop-up as it was read: its pattern speed and the channel of each block. */
struct ReadTexts {
    // Kept as written, not as parsed, so that the writer can repeat it unchanged.
    std::u16string patternSpeed;
    std::map<int32_t, std::u16string> channels; //< block position -> channel text (a later line wins)
};

/** The first `wq:video_pattern_popup` element of the text; null when there is none. */
std::unique_ptr<CXmlNode> PopupElement(CXml& document, const std::u16string& text)
{
    // The caller supplies the document and keeps it in scope while it works with the returned
    // element. The conditions below depend on their order: the search runs only on text that was
    // parsed, and the count is read only from a result that exists.
    std::unique_ptr<CXmlNodes> found;
    if (!document.LoadXml(text) || !(found = document.SelectNodes(u"//wq:video_pattern_popup"))
        || found->GetCount() < 1)
        return nullptr;
    return found->GetItem(0);
}

// Gives empty texts when there is nothing to read or no pop-up element in it; the writer then
// falls back to its own texts throughout.
ReadTexts TextsOf(const std::u16string& text)
{
    ReadTexts texts;
    CXml document;
    std::unique_ptr<CXmlNode> element = text.empty() ? nullptr : PopupElement(document, text);
    if (!element)
        return texts;
    texts.patternSpeed = element->GetAttribute(u"pattern_speed");
    std::unique_ptr<CXmlNodes> children = element->GetChildren();
    for (int32_t i = 0; children && i < children->GetCount(); ++i) {
        std::unique_ptr<CXmlNode> child = children->GetItem(i);
        if (!child || child->IsNull())
            continue;
        const std::u16string name = child->GetName();
        if (EqualsNoCase(name, u"wq:playlive") || EqualsNoCase(name, u"wq:playback"))
            texts.channels[ReadInt(child->GetAttribute(u"id"))] = child->GetAttribute(u"channel");
    }
    return texts;
}

/** The kept text when it still says `speed` (a text of no speed reads as high), else the letter. */
std::u16string PatternSpeedText(int32_t speed, const std::u16string& kept)
{
    // The meanings are compared, not the spellings: a kept text that still reads as `speed` is
    // repeated as it stood, and after a change of speed the letter is written instead.
    int32_t read = 0;
    ReadSpeedLetter(kept, read);
    return !kept.empty() && read == speed ? EscapeAttribute(kept) : SpeedLetter(speed);
}

std::u16string ChannelTextOf(const ChannelId& channel, int32_t block, const ReadTexts& kept)
{
    // Looked up by block, then compared by value. If the block now shows another channel, the old
    // text no longer matches and a new one is made from the model.
    auto found = kept.channels.find(block);
    if (found != kept.channels.end() && ReadChannelText(found->second) == channel)
        return EscapeAttribute(found->second);
    return ChannelText(channel);
}

} // namespace

std::u16string VideoPopupPatternToXml(const PatternInfo& pattern) { return VideoPopupPatternToXml(pattern, u""); }

std::u16string VideoPopupPatternToXml(const PatternInfo& pattern, const std::u16string& readFrom)
{
    const ReadTexts kept = TextsOf(readFrom);
    std::u16string text = u"<wq:video_pattern_popup pattern_id='" + EscapeAttribute(pattern.layout)
                          + u"' pattern_speed='" + PatternSpeedText(pattern.speed, kept.patternSpeed) + u"' duration='"
                          + IntText(pattern.duration) + u"'>";
    // Turns the id table around for the region links: viewerIds {3, 1, 2} gives 3 -> 1, 1 -> 2 and
    // 2 -> 3, so a region linked to viewer 3 is written with id 1.
    std::map<int32_t, int32_t> blockOf; // viewer number -> block position (a later entry wins)
    for (size_t j = 0; j < pattern.viewerIds.size(); ++j)
        blockOf[pattern.viewerIds[j]] = int32_t(j + 1);
    const size_t blocks = pattern.BlockCount();
    // Viewers are written under their own position, without going through viewerIds. The smaller
    // of the two counts ends the loop, so a short viewer list is not read past its end.
    for (size_t k = 1; k <= blocks && k <= pattern.viewers.size(); ++k) {
        const ViewerInfo& viewer = pattern.viewers[k - 1];
        const std::u16string id = IntText(int64_t(k));
        if (viewer.GetViewerType() == ViewerInfo::kTypeStream) {
            const std::u16string channel = ChannelTextOf(viewer.Connection().channel, int32_t(k), kept);
            if (viewer.IsLive())
                text += u"<wq:playlive id='" + id + u"' channel='" + channel + u"' />";
            else
                text += u"<wq:playback id='" + id + u"' channel='" + channel + u"' seek_time='"
                        + FixedText(viewer.GetSeekTime(), 6) + u"' direction='" + (viewer.IsForward() ? u"F" : u"B")
                        + u"' speed='" + ViewerInfo::PopupSpeedText(viewer.GetSpeed()) + u"' />";
            for (const ViewerRoi& roi : viewer.Rois()) {
                // A link to a viewer that no block shows is written as 0.
                auto found = blockOf.find(roi.linkedViewer);
                text += u"<wq:playroi id='" + IntText(found == blockOf.end() ? 0 : found->second) + u"' src_id='" + id
                        + u"' type='" + IntText(roi.type) + u"' channel='" + IntText(roi.channel) + u"' params='"
                        + RoiRectText(roi) + u"' />\n";
            }
        } else if (viewer.GetViewerType() == ViewerInfo::kTypeMap) {
            text += u"<wq:playmap id='" + id + u"' url='" + EscapeAttribute(viewer.GetMapUrl()) + u"' />";
        }
    }
    return text + u"</wq:video_pattern_popup>";
}

// Text without a pop-up element gives a pattern with an empty layout. Otherwise elements with an
// id outside the viewer list are skipped and the rest are still read.
PatternInfo ParseVideoPopupPattern(const std::u16string& text, size_t viewerCount)
{
    CXml document;
    std::unique_ptr<CXmlNode> element = PopupElement(document, text);
    if (!element)
        return PatternInfo(u"");
    PatternInfo pattern(element->GetAttribute(u"pattern_id"));
    pattern.kind = PatternInfo::kKindAlarmPopup;
    // The caller's count is set before BlockCount is asked, and the viewers are made before the
    // children are read, because viewerOf can only find viewers that exist.
    pattern.SetViewerCount(viewerCount);
    pattern.AddViewers(pattern.BlockCount());
    ReadSpeedLetter(element->GetAttribute(u"pattern_speed"), pattern.speed);
    pattern.duration = ReadInt(element->GetAttribute(u"duration"));

    // Takes the attribute's name because streams and maps give their viewer in `id`, while a
    // region gives it in `src_id` and uses `id` for the linked viewer.
    auto viewerOf = [&](const CXmlNode& node, const char16_t* attribute) -> ViewerInfo* {
        const int32_t id = ReadInt(node.GetAttribute(attribute));
        return id >= 1 && size_t(id) <= pattern.viewers.size() ? &pattern.viewers[size_t(id - 1)] : nullptr;
    };
    std::unique_ptr<CXmlNodes> children = element->GetChildren();
    for (int32_t i = 0; children && i < children->GetCount(); ++i) {
        std::unique_ptr<CXmlNode> child = children->GetItem(i);
        if (!child || child->IsNull())
            continue;
        const std::u16string name = child->GetName();
        if (EqualsNoCase(name, u"wq:playlive") || EqualsNoCase(name, u"wq:playback")) {
            ViewerInfo* viewer = viewerOf(*child, u"id");
            if (viewer == nullptr)
                continue;
            viewer->SetViewerType(ViewerInfo::kTypeStream);
            // The element carries only a channel, so the address and port set here are
            // placeholders and not a real stream source.
            viewer->SetConnection(kPopupPlaceholderAddress, kPopupPlaceholderPort,
                                  ReadChannelText(child->GetAttribute(u"channel")));
            const bool live = EqualsNoCase(name, u"wq:playlive");
            viewer->SetLive(live);
            // Seek time, direction and speed are read for playback only; on a live element they
            // would be ignored.
            if (live)
                continue;
            viewer->SetSeekTime(ReadDouble(child->GetAttribute(u"seek_time")));
            viewer->SetForward(EqualsNoCase(child->GetAttribute(u"direction"), u"F"));
            // The speed text is first turned into a code and then into a factor. When that fails,
            // the viewer keeps the speed it was created with.
            double factor = 0;
            if (SpeedFactorOfCode(SpeedCodeFromText(child->GetAttribute(u"speed")), factor))
                viewer->SetSpeed(factor);
        } else if (EqualsNoCase(name, u"wq:playroi")) {
            ViewerInfo* viewer = viewerOf(*child, u"src_id");
            if (viewer == nullptr)
                continue;
            ViewerRoi roi;
            // There is no table to translate through, so the position is stored as the viewer
            // number directly.
            roi.linkedViewer = ReadInt(child->GetAttribute(u"id"));
            const std::u16string type = child->GetAttribute(u"type");
            // A missing type leaves the region's default in place instead of overwriting it with
            // the number read from an empty text.
            if (!type.empty())
                roi.type = ReadInt(type);
            roi.channel = ReadInt(child->GetAttribute(u"channel"));
            // The rectangle is in `params` here but in `param` in a `wq:pattern` element; each
            // reader has to match its own writer.
            ReadRoiRect(child->GetAttribute(u"params"), roi);
            viewer->Rois().push_back(roi);
        } else if (EqualsNoCase(name, u"wq:playmap")) {
            ViewerInfo* viewer = viewerOf(*child, u"id");
            if (viewer == nullptr)
                continue;
            viewer->SetViewerType(ViewerInfo::kTypeMap);
            viewer->SetMapUrl(child->GetAttribute(u"url"));
        }
    }
    return pattern;
}
