// The configuration of 1,000 channels of every vendor in turn read from their channel-detail replies and
// written back as the update sections of every bit, beside parsing the same replies alone with
// the same DOM in the same run. Creating the channels through the factory (which reads each text
// once more to choose the class) is measured apart.

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"

namespace {

using namespace wq;

constexpr int kChannels = 1000;

std::u16string N(int n)
{
    return CString(std::to_string(n).c_str()).str();
}

std::u16string Windows(const std::u16string& attributes, int count)
{
    std::u16string x = u"<wq:motion sensitivity='50' level='2'>";
    for (int i = 0; i < count; ++i)
        x += u"<wq:motion_group id='" + N(i) + u"' win_id='" + N(i) + u"' " + attributes + u"/>";
    return x + u"</wq:motion>";
}

/** A model of every vendor that the factory serves without a unit's control type (Halden's
 *  classes need one), so that the measure covers every section engine table. */
constexpr const char16_t* kVendors[] = {
    u"Axis:P1344",  u"ACTi:ACM-4200", u"Tessar:TS-1",  u"Bosch:NBC",      u"HikVision:DS-2CD", u"DynaColor:Z1",
    u"Arecont:AV1300", u"Sony:SNC",   u"Quiron:Q1",    u"Infinova:V1",    u"Vivotek:IP8",      u"IQeye:703",
    u"Pelco:IX",    u"Samsung:SNB",   u"Toshiba:IKS",  u"Panasonic:BB",   u"Mobotix:M12",      u"Zavio:F3",
    u"Lilin:LR",    u"FlexWATCH:FW",  u"Sanyo:VCC",    u"iCanTek:IC",
};
constexpr int kVendorCount = static_cast<int>(std::size(kVendors));

/** One channel's detail reply; the vendor rotates with the channel number. */
std::u16string Detail(int c)
{
    const std::u16string vmodel = kVendors[c % kVendorCount];
    std::u16string x = u"<wq:channel_detail channel_id='" + N(c) + u":0' channel_name='Camera " + N(c) +
                       u"' uc_id='" + N(5000 + c) + u"' vmodel='" + vmodel + u"'>";
    x += u"<wq:common rec_schedule='1' pre_recording_id='3' post_recording_id='5' audio='N'/>";
    x += u"<wq:network ip_addr='10.0." + N(c / 250) + u"." + N(c % 250) +
         u"' mac_addr='00:11:22:33:44:55' cam_id='" + N(c) + u"' http_port='80' rtsp_port='554' dhcp='N'/>";
    x += u"<wq:image brightness='50' contrast='50' saturation='50' sharpness='3' white_balance='auto' "
         u"exposure='auto' mirror='N' flip='N'/>";
    x += u"<wq:video compression='30' record_codec='h264' video_codecs='h264' video_system='PAL' video_format='1' "
         u"video_mode='1' quadmuxmode='0' enabled='Y'>"
         u"<wq:h264_setting resolution='1280x720' fps='25' quality='3' bitrate='2048' gov='30' mode='cbr'/>"
         u"<wq:mpeg4_setting resolution='640x480' fps='25' quality='3' bitrate='1024' gov='30' mode='vbr'/>"
         u"<wq:mjpeg_setting resolution='320x240' fps='5' quality='4' max_frame_size='64'/></wq:video>";
    x += Windows(u"enabled='Y' top='0' bottom='100' left='0' right='100' sensitivity='50' threshold='10'", 4);
    x += u"<wq:tampering enabled='Y' level='3'/>";
    x += u"<wq:dio><wq:sensor_in point='1' name='Door' enabled='Y' mode='NO'/>"
         u"<wq:alarm_out point='1' name='Siren' enabled='Y' mode='NOP' pulse='500'/></wq:dio>";
    return x + u"</wq:channel_detail>";
}

const std::vector<std::u16string>& Replies()
{
    static const std::vector<std::u16string> replies = [] {
        std::vector<std::u16string> all;
        for (int c = 1; c <= kChannels; ++c)
            all.push_back(Detail(c));
        return all;
    }();
    return replies;
}

std::vector<std::unique_ptr<CEleChannel>> Create()
{
    std::vector<std::unique_ptr<CEleChannel>> channels;
    for (const auto& reply : Replies()) {
        channels.push_back(CEleChannel::CreateChannelByXml(reply.c_str(), nullptr));
        if (!channels.back()) {
            std::fprintf(stderr, "no channel for %s\n", CString(reply.c_str()).ToUtf8().c_str());
            std::exit(1);
        }
    }
    return channels;
}

void BM_DomParseAlone(benchmark::State& state)
{
    const auto& replies = Replies();
    for (auto _ : state) {
        for (const auto& reply : replies) {
            CXMLParser parser;
            benchmark::DoNotOptimize(parser.LoadXML(reply.c_str()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_DomParseAlone)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteBack(benchmark::State& state)
{
    const auto& replies = Replies();
    std::vector<std::unique_ptr<CEleChannel>> channels = Create();
    size_t bytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < channels.size(); ++i) {
            channels[i]->SetXML(replies[i].c_str());
            bytes += channels[i]->GetXML(CEleChannel::kAllSections, u"update").GetLength();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_ReadAndWriteBack)->Unit(benchmark::kMillisecond);

void BM_CreateThroughFactory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Create());
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_CreateThroughFactory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
