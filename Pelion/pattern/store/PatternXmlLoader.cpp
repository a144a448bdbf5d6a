/*
 * Converts one pattern between its model object and a `wq:pattern` element, in both directions.
 * Loading sets the layout first, makes the viewers for its blocks, then hands the child elements
 * one after another to a reader that fills those viewers in. Elements name a block position, and
 * the block table turns that position into a viewer number, so the table has to come before the
 * elements that rely on it. On both paths viewer number n sits at index n-1 of the pattern's
 * viewer list.
 */
#include "Pelion/pattern/store/PatternXmlLoader.h"

#include <algorithm>

#include "Pelion/pattern/model/PatternInfo.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "TarselCommon/xml/GenericXml.h"

using namespace wq;
using namespace wq::pattern;
using namespace Generic;

namespace {

// The value is escaped because free text such as a name or a URL can hold a quote, which would end
// the attribute early.
std::u16string Attr(const std::u16string& name, const std::u16string& value)
{
    return name + u"='" + EscapeAttribute(value) + u"'";
}

/** Reads the block table and the elements that use it. */
class PatternReader {
public:
    // The block count is taken once, here, so the pattern must already have its layout and its
    // viewers.
    explicit PatternReader(PatternInfo& pattern) : m_pattern(pattern), m_blocks(pattern.BlockCount()) {}

    /** The viewer shown at a 1-based block position, or null. */
    ViewerInfo* ViewerOfBlock(int32_t position)
    {
        // 0 marks "no viewer" and has to be tested before the subtraction; viewer number 1 is
        // index 0.
        const int32_t number = NumberOfBlock(position);
        return number == 0 ? nullptr : &m_pattern.viewers[size_t(number - 1)];
    }

    /** The viewer number shown at a 1-based block position; 0 when the table does not say. */
    int32_t NumberOfBlock(int32_t position) const
    {
        // After one table element, positions 1 to 16 can be looked up and 17 gives 0. Before any
        // table has been read, every position gives 0.
        if (position < 1 || size_t(position) > m_table.size())
            return 0;
        const int32_t number = m_table[size_t(position - 1)];
        // An entry counts only when it names an existing viewer: with 4 blocks and 4 viewers,
        // entry 4 is returned as it is, while 5 or -1 becomes 0. A result other than 0 can
        // therefore index the viewer list directly.
        return number >= 1 && size_t(number) <= std::min(m_blocks, m_pattern.viewers.size()) ? number : 0;
    }

    // Unknown elements are ignored, as are stream, region and map elements whose block has no
    // viewer. A later stream or map element for the same block overwrites the type, while regions
    // add up.
    void Visit(CXmlNode& child)
    {
        const std::u16string name = child.GetName();
        if (EqualsNoCase(name, u"wq:table")) {
            // Adds 16 entries per element whichever attributes are present, so `_1` of the second
            // element is block 17. Adding fewer for a short element would shift the blocks that
            // follow.
            for (int k = 1; k <= 16; ++k)
                m_table.push_back(ReadInt(child.GetAttribute(u"_" + IntText(k))));
        } else if (EqualsNoCase(name, u"wq:fulfilled") || EqualsNoCase(name, u"wq:show_roi")) {
            const bool fulfilled = EqualsNoCase(name, u"wq:fulfilled");
            // The flag attributes are numbered by viewer, not by block: when block 2 shows viewer
            // 3, its flag is read from `_3`.
            for (size_t i = 0; i < m_blocks; ++i) {
                ViewerInfo* viewer = ViewerOfBlock(int32_t(i + 1));
                if (viewer == nullptr)
                    continue;
                // The index is in range here, because ViewerOfBlock has already found a viewer
                // through this same entry.
                const std::u16string value = child.GetAttribute(u"_" + IntText(m_table[i]));
                if (fulfilled)
                    viewer->SetFulfilled(value == u"Y");
                else
                    viewer->SetShowRoi(value != u"N");
            }
        } else if (EqualsNoCase(name, u"wq:playlive") || EqualsNoCase(name, u"wq:playback")) {
            ViewerInfo* viewer = ViewerOfBlock(ReadInt(child.GetAttribute(u"id")));
            if (viewer == nullptr)
                return;
            int32_t port = ReadInt(child.GetAttribute(u"port"));
            // Ports outside 1 to 65535 get the default port, so 0 and 70000 both end up as
            // kDefaultStreamPort.
            if (port <= 0 || port > 65535)
                port = PatternXmlLoader::kDefaultStreamPort;
            viewer->SetViewerType(ViewerInfo::kTypeStream);
            viewer->SetConnection(child.GetAttribute(u"vantorip"), port, ReadChannelText(child.GetAttribute(u"channel")));
            const bool live = EqualsNoCase(name, u"wq:playlive");
            viewer->SetLive(live);
            if (!live) {
                viewer->SetSeekTime(ReadDouble(child.GetAttribute(u"seek_time")));
                const std::u16string direction = child.GetAttribute(u"direction");
                // Anything other than F, in either case, means backward.
                viewer->SetForward(EqualsNoCase(direction, u"F"));
                const double speed = ReadDouble(child.GetAttribute(u"speed"));
                // A speed of 0 is replaced by normal speed, 1.0.
                viewer->SetSpeed(speed == 0 ? 1.0 : speed);
            }
        } else if (EqualsNoCase(name, u"wq:playroi")) {
            ViewerInfo* viewer = ViewerOfBlock(ReadInt(child.GetAttribute(u"src_id")));
            if (viewer == nullptr)
                return;
            ViewerRoi roi;
            roi.type = ReadInt(child.GetAttribute(u"type"));
            roi.channel = ReadInt(child.GetAttribute(u"channel"));
            // The linked position goes through the table too, so the region keeps a viewer number,
            // or 0 when that position has none.
            roi.linkedViewer = NumberOfBlock(ReadInt(child.GetAttribute(u"id")));
            ReadRoiRect(child.GetAttribute(u"param"), roi);
            viewer->Rois().push_back(roi);
        } else if (EqualsNoCase(name, u"wq:playmap")) {
            ViewerInfo* viewer = ViewerOfBlock(ReadInt(child.GetAttribute(u"id")));
            if (viewer == nullptr)
                return;
            viewer->SetViewerType(ViewerInfo::kTypeMap);
            viewer->SetMapUrl(child.GetAttribute(u"url"));
        }
    }

private:
    PatternInfo& m_pattern;
    size_t m_blocks;
    std::vector<int32_t> m_table; //< entry k-1: the viewer number shown in block k
};

} // namespace

bool PatternXmlLoader::Load(const std::u16string& xml)
{
    CXml document;
    if (!document.LoadXml(xml))
        return false;
    std::unique_ptr<CXmlNodes> found = document.SelectNodes(u"//wq:pattern");
    if (!found || found->GetCount() < 1)
        return false;
    std::unique_ptr<CXmlNode> element = found->GetItem(0);
    PatternInfo& pattern = *m_pattern;
    // From here on the pattern is changed; the failing exits above come before this. The layout is
    // set before BlockCount is asked, because that count sizes the viewer list.
    pattern.layout = element->GetAttribute(u"pattern_id");
    const size_t blocks = pattern.BlockCount();
    pattern.kind = PatternInfo::kKindPattern;
    pattern.SetViewerCount(blocks);
    pattern.name = element->GetAttribute(u"name");
    ReadSpeedLetter(element->GetAttribute(u"pattern_speed"), pattern.speed);
    pattern.duration = ReadInt(element->GetAttribute(u"duration"));
    pattern.AddViewers(blocks);

    PatternReader reader(pattern);
    std::unique_ptr<CXmlNodes> children = element->GetChildren();
    for (int32_t i = 0; children && i < children->GetCount(); ++i) {
        std::unique_ptr<CXmlNode> child = children->GetItem(i);
        if (child && !child->IsNull())
            reader.Visit(*child);
    }
    return true;
}

bool PatternXmlLoader::Save(std::u16string& xml, bool allLive)
{
    const PatternInfo& pattern = *m_pattern;
    const size_t blocks = pattern.BlockCount();
    std::u16string text = u"<wq:pattern " + Attr(u"name", pattern.name) + u" " + Attr(u"pattern_id", pattern.layout)
                          + u" pattern_speed='" + SpeedLetter(pattern.speed) + u"' duration='" + IntText(pattern.duration)
                          + u"' >\n";
    // The block table first: the reader places every later element through it.
    for (size_t group = 0; group * 16 < std::min(blocks, pattern.viewerIds.size()); ++group) {
        text += u"<wq:table ";
        // With 20 blocks and 20 ids, group 0 writes `_1` to `_16` and group 1 writes `_1` to `_4`,
        // which stand for blocks 17 to 20.
        for (size_t k = group * 16; k < std::min({group * 16 + 16, blocks, pattern.viewerIds.size()}); ++k)
            text += u"_" + IntText(int64_t(k - group * 16 + 1)) + u"='" + IntText(pattern.viewerIds[k]) + u"' ";
        text += u"/>\n";
    }
    auto viewerOfBlock = [&](size_t k) -> const ViewerInfo* {
        // A block past the end of the id list falls back to the viewer of its own position. An id
        // outside the viewer list gives null, and the block is then left out.
        const int32_t number = k < pattern.viewerIds.size() ? pattern.viewerIds[k] : int32_t(k + 1);
        return number >= 1 && size_t(number) <= pattern.viewers.size() ? &pattern.viewers[size_t(number - 1)] : nullptr;
    };
    for (size_t k = 0; k < blocks; ++k) {
        const ViewerInfo* viewer = viewerOfBlock(k);
        if (viewer == nullptr)
            continue;
        const std::u16string id = IntText(int64_t(k + 1));
        if (viewer->GetViewerType() == ViewerInfo::kTypeStream) {
            const ConnectionInfo& connection = viewer->Connection();
            const std::u16string common = u"id='" + id + u"' " + Attr(u"vantorip", connection.address) + u" port='"
                                          + IntText(connection.port) + u"' channel='" + ChannelText(connection.channel)
                                          + u"'";
            // With allLive a playback viewer becomes a playlive element, and its seek time,
            // direction and speed are dropped.
            if (allLive || viewer->IsLive())
                text += u"<wq:playlive " + common + u"/>\n";
            else
                text += u"<wq:playback " + common + u" seek_time='" + FixedText(viewer->GetSeekTime(), 6)
                        + u"' direction='" + (viewer->IsForward() ? u"F" : u"B") + u"' speed='"
                        + FixedText(viewer->GetSpeed(), 6) + u"'/>\n";
            // The reverse of the lookup in Visit: the linked viewer number is turned into its
            // block position for `id`, while `src_id` is the block whose viewer holds the region.
            for (const ViewerRoi& roi : viewer->Rois())
                text += u"<wq:playroi id='" + IntText(pattern.BlockOfViewer(roi.linkedViewer)) + u"' src_id='" + id
                        + u"' type='" + IntText(roi.type) + u"' channel='" + IntText(roi.channel) + u"' param='"
                        + RoiRectText(roi) + u"' />\n";
        } else if (viewer->GetViewerType() == ViewerInfo::kTypeMap) {
            text += u"<wq:playmap id='" + id + u"' " + Attr(u"url", viewer->GetMapUrl()) + u" />\n";
        }
    }
    std::u16string fulfilled = u"<wq:fulfilled ";
    std::u16string showRoi = u"<wq:show_roi ";
    for (const ViewerInfo& viewer : pattern.viewers) {
        // Only flags that differ from what Visit assumes for a missing attribute are written,
        // under the viewer's number.
        if (viewer.IsFulfilled())
            fulfilled += u"_" + IntText(viewer.GetViewerId()) + u"='Y' ";
        if (!viewer.IsShowRoi())
            showRoi += u"_" + IntText(viewer.GetViewerId()) + u"='N' ";
    }
    text += fulfilled + u"/>\n" + showRoi + u"/>\n</wq:pattern>\n";
    xml = std::move(text);
    return true;
}
