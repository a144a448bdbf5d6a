/*
 * Fills the simulator's reply table with a fixed channel list and a detail reply computed from
 * each request, whose channel_id is read back and put into the answer. Both give names and model,
 * so the list and NameOf have to be changed together. The replies must be set before the kernel
 * asks for them. The rights go into the CAuthManager instance, outside the recorder.
 */
#include "Pelion/shell/tests/SimCameras.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "messaging/message.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/ReplyTable.h"

namespace pelion::shell::test {

namespace {

wq::sim::Reply Content(std::string text)
{
    wq::sim::Reply reply;
    reply.content = std::move(text);
    return reply;
}

std::string NameOf(const std::string& id)
{
    // Any id other than the first two, even an unknown one, is answered as "Yard 2".
    return id == "1:0" ? "Door" : id == "2:0" ? "Yard" : "Yard 2";
}

} // namespace

void ListSimCameras(wq::sim::RecorderSim& recorder)
{
    recorder.replies().set("Query.Vantor.Global.ChannelList",
                           Content("<wq:global><wq:channel_list><wq:channel channel_id='1:0' channel_name='Door' "
                                   "vmodel='Axis:241Q'/><wq:channel channel_id='2:0' channel_name='Yard' "
                                   "vmodel='Axis:241Q'><wq:channel channel_id='2:1' channel_name='Yard 2' "
                                   "vmodel='Axis:241Q'/></wq:channel></wq:channel_list></wq:global>"));
    recorder.replies().setComputed("Query.Vantor.Camera-Axis.ChannelDetail", [](const wq::WQMBMessage& m) {
        const std::string id = wq::sim::AttributeOf(m.payloadText(), "query_channel_detail", "channel_id");
        return Content("<wq:channel_detail channel_id='" + id + "' vmodel='Axis:241Q' channel_name='" + NameOf(id) +
                       "'><wq:common enabled='Y'/></wq:channel_detail>");
    });
    for (const char16_t* id : {u"1:0", u"2:0", u"2:1"})
        wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", id, u"CAMERA_VIEW_LIVE", 1);
}

} // namespace pelion::shell::test
