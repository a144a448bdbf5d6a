#pragma once

// Fuzz entry for what a drop hands the program: the bytes of the transfer format as the drop
// target takes them (an archived wide string). The first byte picks the reader:
//  - even: a pattern cell, which reads cameras, maps, whole viewers and regions from it and acts
//    on a cell (here one that records what it was asked);
//  - odd: the spooler, which reads alarms and search hits and turns each hit's time into the
//    clip range it exports.
// A refusal (no text, no items) is an expected outcome; a crash, a sanitizer report or an
// exception is a finding. The seeds are the payloads the cells, the element trees, the alarm
// lists and the thumbnails write.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/dnd/DropActions.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

namespace drop_detail {

/** A cell of display 1 that counts what a drop asks of it. */
class CountingCell final : public IDropCell {
public:
    size_t calls = 0;

    std::optional<int32_t> DisplayNumber() override { return 1; }
    int32_t ViewerId() override { return 4; }
    void RestartAutoToLive() override { ++calls; }
    void SetPlayRange(double, bool, double, bool) override { ++calls; }
    void OpenStream(const std::u16string& address, int32_t, wq::ChannelId) override { calls += 1 + address.empty(); }
    void FocusViewer() override { ++calls; }
    void SwapViewers(int32_t) override { ++calls; }
    void LoadViewer(const ViewerInfo& info) override { calls += 1 + info.GetMapUrl().empty(); }
    void OpenMap(const std::u16string& url) override { calls += 1 + url.empty(); }
    bool MakeRoiViewerOf(int32_t viewer, int32_t region) override { return viewer == 2 && region == 1; }
    void ShowError(const std::u16string&) override { ++calls; }
};

inline std::string Archived(char selector, const std::u16string& text)
{
    const std::vector<uint8_t> bytes = viewer_dnd::ArchiveString(text);
    return std::string(1, selector) + std::string(bytes.begin(), bytes.end());
}

/** A payload as the element trees write their one element. */
inline std::u16string TreeBody(const std::u16string& element)
{
    return u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='" + Utf8ToUtf16(kMessageNamespaceUri) +
           u"'>" + element + u"</wq:msgbody>";
}

} // namespace drop_detail

inline void FuzzDrop(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::optional<std::u16string> text = viewer_dnd::ReadArchivedString(std::vector<uint8_t>(data + 1, data + size));
    if (!text)
        return;
    if ((data[0] & 1) == 0) {
        drop_detail::CountingCell cell;
        viewer_dnd::ApplyDrop(cell, viewer_dnd::ParseDropXml(*text));
        return;
    }
    const spooler_drag::Items items = spooler_drag::Parse(*text);
    for (const spooler_drag::VideoSearchClip& hit : items.searches) {
        try {
            const TimeValue trigger = hit.trigger.LocalToTimeValue(); // as the spooler window does
            (void)TimeValue(trigger.seconds - 10, 0);
        } catch (...) {
            // no valid time: nothing to export
        }
    }
}

inline std::vector<std::string> DropSeeds()
{
    using namespace drop_detail;
    ViewerInfo live(3);
    live.SetViewerType(ViewerInfo::kTypeStream);
    live.SetConnection(u"10.1.1.1", 60001, ChannelId{2, 0});
    ViewerInfo playback = live;
    playback.SetLive(false);
    playback.SetSeekTime(1500000000.5);
    ViewerInfo map(5);
    map.SetViewerType(ViewerInfo::kTypeMap);
    map.SetMapUrl(u"/maps/floor 1.htm?a='b'&c");
    ViewerInfo region(6);
    region.SetViewerType(ViewerInfo::kTypeRoi);
    viewer_dnd::SubWindowSource sub;
    sub.address = u"10.1.1.2";
    sub.port = 60002;
    sub.channelNumber = 3;
    sub.regionNumber = 2;
    sub.live = false;
    sub.timestamp = 1500000000;
    spooler_drag::VideoSearchClip hit{u"10.1.1.3", u"4:0", {}};
    hit.trigger = spooler_drag::ReadTimeText(u"2024-03-31 02:30:00");
    return {
        Archived(0, viewer_dnd::BuildSwapPayload(1, live)),
        Archived(0, viewer_dnd::BuildSwapPayload(2, playback)),
        Archived(0, viewer_dnd::BuildSwapPayload(2, map)),
        Archived(0, viewer_dnd::BuildSwapPayload(1, region)),
        Archived(0, viewer_dnd::BuildRoiPayload(1, 2, 1)),
        Archived(0, viewer_dnd::BuildSubWindowPayload(sub)),
        Archived(0, viewer_dnd::BuildChannelPayload(u"10.1.1.4", 60002, ChannelId{7, 0})),
        Archived(0, TreeBody(u"<wq:channel vantor_ip='10.1.1.5' vantor_stream_port='60002' channel_id='1:0'/>")),
        Archived(0, TreeBody(u"<wq:map url='file:///maps/site&amp;yard.htm'/>")),
        Archived(1, spooler_drag::Payload({spooler_drag::AlarmClipElement({u"10.1.1.6", u"77", u"2"}),
                                           spooler_drag::AlarmClipElement({u"10.1.1.6", u"78", u""})})),
        Archived(1, spooler_drag::ThumbnailPayload(spooler_drag::VideoSearchClipElement(hit))),
    };
}

} // namespace wq::fuzz
