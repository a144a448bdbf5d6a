#pragma once

// Fuzz entry for what a workstation takes from the network-pattern group: the datagram's checks
// and the control message its body carries. The first byte picks the form of the rest:
//  - even: the rest is a datagram as it arrives (size, MAC, sender, stamp checks);
//  - odd: the rest is a body on the channel the second byte picks, sent by a configured
//    workstation under the site's key, so that the body reaches the control readers.
// A refusal (a check that fails, a body that is not XML) is an expected outcome. A crash, a
// sanitizer report or an exception is a finding, and so is a viewer command that, composed again
// as this workstation composes its own, does not read back as it was read. The seeds are the
// messages the workstations compose.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "wqnp/wqnp_client.h"
#include "wqnp/wqnp_control.h"
#include "wqnp/wqnp_datagram.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

namespace wq::fuzz {

namespace wqnp_detail {

inline const std::vector<uint8_t>& SiteKey()
{
    static const std::vector<uint8_t> key = {'f', 'u', 'z', 'z', '-', 's', 'i', 't', 'e', '-', 'k', 'e', 'y', '-', '0', '1'};
    return key;
}
inline constexpr uint32_t kSender = 0x0A000005; // 10.0.0.5, a configured workstation

inline const char* ChannelOf(uint8_t selector)
{
    switch (selector % 3) {
    case 0: return kWQNPPatternChannel;
    case 1: return kWQNPViewerChannel;
    default: return "wqnp.other";
    }
}

/** Attribute values are read with their white space normalised (XML does so): a composed
 *  value reads back with tabs and line breaks as blanks. */
inline std::string Normalised(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

/** Each viewer command, composed again into a message of this workstation, reads back whole. */
inline void CheckComposedAgain(const ViewerControlMessage& message)
{
    for (const WQNPControlPtr& command : message.commands()) {
        const ViewerControlMessage composed(message.ip(), message.monitor(), message.viewer(), command);
        const ViewerControlMessage read(composed.xml());
        bool same = read.valid() && read.commands().size() == 1 && Normalised(read.ip()) == Normalised(message.ip()) &&
                    read.monitor() == message.monitor() && read.viewer() == message.viewer();
        if (same) {
            const auto& back = read.commands().front()->attributes();
            same = back.size() == command->attributes().size() && read.commands().front()->name() == command->name();
            for (auto a = back.begin(), b = command->attributes().begin(); same && a != back.end(); ++a, ++b)
                same = a->first == b->first && a->second == Normalised(b->second);
        }
        if (!same) {
            std::fprintf(stderr, "a composed viewer command does not read back:\n%s\n", composed.xml().c_str());
            std::abort();
        }
    }
}

/** One receiving workstation for the whole run, its clock moving on by a millisecond per input
 *  so that every sent datagram is new. */
struct Receiver {
    WQNPClient client;
    uint64_t nowUs = 1'800'000'000'000'000ULL;

    Receiver() : client(Settings())
    {
        client.viewerCommandReceived.connect([](ViewerControlMessagePtr message) { CheckComposedAgain(*message); });
    }

    static WQNPSettings Settings()
    {
        WQNPSettings settings;
        settings.key = SiteKey();
        settings.workstations = {kSender, 0x0A000006};
        settings.localAddress = 0x0A000006;
        return settings;
    }
};

inline Receiver& TheReceiver()
{
    static Receiver* receiver = new Receiver(); // lives as long as the process
    return *receiver;
}

inline std::string Body(const std::string& inner)
{
    return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + kMessageNamespaceUri + "'>" +
           inner + "</wq:msgbody>";
}

} // namespace wqnp_detail

inline void SetUpWQNP() { InitializeXmlLibrary(); }

inline void FuzzWQNPDatagram(const uint8_t* data, size_t size)
{
    using namespace wqnp_detail;
    if (size == 0)
        return;
    Receiver& receiver = TheReceiver();
    receiver.nowUs += 1000;
    if ((data[0] & 1) == 0) {
        receiver.client.dispatch(data + 1, size - 1, receiver.nowUs);
        return;
    }
    if (size < 2)
        return;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<uint8_t> datagram;
    if (PackWQNPDatagram(ChannelOf(data[1]), body, kSender, receiver.nowUs, SiteKey(), datagram))
        receiver.client.dispatch(datagram.data(), datagram.size(), receiver.nowUs);
}

/** Pattern and viewer controls with every command, a datagram as it travels, and a body that
 *  is not XML. */
inline std::vector<std::string> WQNPSeeds()
{
    using namespace wqnp_detail;
    const auto onChannel = [](uint8_t channel, const std::string& body) {
        return std::string{'\1', static_cast<char>(channel)} + body;
    };
    std::vector<std::string> seeds;
    seeds.push_back(onChannel(0, Body("<wq:pattern_control ip='10.0.0.6' monitor='2'><wq:layout id='3'/>"
                                      "<wq:pattern id='1'/><wq:tour/><wq:_1x1/><wq:move direction='left'/>"
                                      "<wq:speed quality='H'/><wq:hint subject='a &amp; b'/></wq:pattern_control>")));
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> viewer[] = {
        {"connect", {{"ip", "192.168.0.9"}, {"port", "60002"}, {"channel", "3:0"}, {"cam_id", "12"}}},
        {"focus", {{"block", "4"}}},
        {"playback", {{"direction", "F"}, {"speed", "2"}}},
        {"seek", {{"time", "1700000000.5"}}},
        {"set_preset", {{"id", "2"}, {"name", "gate <north>"}}},
        {"ptz", {{"pan", "-5"}, {"tilt", "3"}, {"zoom", "0"}}},
        {"manual_record", {{"seconds", "30"}}},
    };
    for (const auto& [name, attributes] : viewer) {
        auto command = std::make_shared<WQNPControl>(name);
        for (const auto& [key, value] : attributes)
            command->setAttribute(key, value);
        seeds.push_back(onChannel(1, ViewerControlMessage("10.0.0.6", 1, 7, command).xml()));
    }
    seeds.push_back(onChannel(1, ViewerControlMessage("10.0.0.6", 1, 2, std::make_shared<WQNPControl>("live")).xml()));
    seeds.push_back(onChannel(2, "<not xml"));
    std::vector<uint8_t> datagram;
    PackWQNPDatagram(kWQNPViewerChannel, seeds[1].substr(2), kSender, 1'800'000'000'000'000ULL, SiteKey(), datagram);
    seeds.push_back('\0' + std::string(datagram.begin(), datagram.end()));
    return seeds;
}

} // namespace wq::fuzz
