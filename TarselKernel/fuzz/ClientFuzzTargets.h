#pragma once

// Fuzz entries for the kernel's recorder transports as they take in what a recorder sends, and
// for its XML language files.
//  - Pipe: the input is a sequence of reply-pipe messages, each given as a 16-bit little-endian
//    length and its bytes (as one read of the pipe returns them). Each is split into header and
//    body and matched to a transaction in flight.
//  - Broker: the input is a sequence of broker frames in their wire form (58-byte header, name,
//    payload), read one after another as the client's thread receives them; atomic messages,
//    multi-part replies and image blocks become records.
//  - Language: the bytes are a kernel language file.
// Both transports have one transaction in flight whose wire id the seeds use, so that the parts
// of a reply reach the paths of a known request. Every record made is taken out again, as the
// unit does. A crash, a sanitizer report or an exception is a finding.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TarselKernel/units/CMsgBrokerClient.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "TarselKernel/util/KernelSpareClasses.h"
#include "messaging/fuzz/BrokerMessageFuzzTarget.h"
#include "messaging/message.h"
#include "platform/afx/CString.h"
#include "platform/msxml/fuzz/XmlSeeds.h"
#include "platform/win/Guid.h"
#include "xutil/exception.h"

namespace wq::fuzz {

/** The wire id of the transaction in flight: the seeds' broker transaction. */
inline GUID TransactionInFlight()
{
    GUID wire = GUID_NULL;
    win::GuidFromString(kSeedTid, wire);
    return wire;
}

namespace detail {

/** Takes every record out of the client, as the unit does on its own thread. */
inline void DrainRecords(CBaseClient& client)
{
    ReceivedXmlRecord record;
    while (client.PopXmlRecord(record))
        (void)record.body.GetLength();
    static std::vector<char> buffer(CBaseClient::kMaxImageBytes);
    GUID id = GUID_NULL;
    int length = 0;
    while (client.HasDataRecord())
        if (!client.PopDataRecord(id, buffer.data(), static_cast<int>(buffer.size()), length))
            client.DiscardDataRecord();
}

inline void StartTransaction(CBaseClient& client)
{
    const GUID request = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
    client.AddTransaction(TransactionInFlight(), request, u"Query.Vantor.Global.SystemBasic", u"<wq:msgbody/>");
}

} // namespace detail

inline void FuzzPipeMessages(const uint8_t* data, size_t size)
{
    CNamedPipeClient client(nullptr);
    detail::StartTransaction(client);
    size_t at = 0;
    for (int n = 0; n < 64 && at + 2 <= size; ++n) {
        const size_t length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        client.HandleMessage(std::string(reinterpret_cast<const char*>(data + at + 2), length));
        at += 2 + length;
    }
    detail::DrainRecords(client);
}

inline void FuzzBrokerFrames(const uint8_t* data, size_t size)
{
    CMsgBrokerClient client(nullptr);
    detail::StartTransaction(client);
    size_t at = 0;
    for (int n = 0; n < 64 && size - at >= WQMBHeader::kSize; ++n) {
        const WQMBHeader lengths = WQMBHeader::Lengths(data + at);
        if (!lengths.acceptable())
            break; // the connection is closed here
        const size_t body = size_t{lengths.nameLength} + lengths.payloadLength;
        if (body > size - at - WQMBHeader::kSize)
            break;
        try {
            if (auto frame = demarshal(data + at, data + at + WQMBHeader::kSize, body))
                client.HandleFrame(*frame);
        } catch (const BaseException&) {
            break; // the connection is closed here
        }
        at += WQMBHeader::kSize + body;
    }
    detail::DrainRecords(client);
}

inline void FuzzKernelLanguageFile(const uint8_t* data, size_t size)
{
    static const int fd = ::memfd_create("wq-fuzz-language", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        return;
    const CString path(("/proc/self/fd/" + std::to_string(fd)).c_str());
    CMultiLanguageMap map;
    map.InitialLanguageSupport(path);
    (void)map.GetString(u"Support", u"N");
    (void)map.IsSupportMultiLanguage();
}

/** What a simulated recorder writes on the reply pipe: replies to the request in flight, a
 *  notification, an error and a bare body, as one sequence. */
inline std::vector<std::string> PipeSeeds()
{
    const std::string tid = kSeedTid;
    const std::string messages[] = {
        tid + ",Query.Vantor.Global.SystemBasic,REPLY,ATOMIC" + XmlDocumentSeeds()[0],
        tid + ",Query.Vantor.Global.ChannelList,REPLY,PROGRESS" + XmlDocumentSeeds()[1],
        "00000000-0000-0000-0000-000000000000,Notification.Vantor.Global.SysConfigChanged,NOTIFICATION,ATOMIC<n/>",
        tid + ",Control.Vantor.Account.LogoutSystem,REPLY," + XmlDocumentSeeds()[2],
        "<wq:msgbody/>",
    };
    std::vector<std::string> seeds;
    std::string all;
    for (const std::string& message : messages) {
        std::string framed;
        framed += static_cast<char>(message.size() & 0xFF);
        framed += static_cast<char>(message.size() >> 8);
        framed += message;
        seeds.push_back(framed);
        all += framed;
    }
    seeds.push_back(all);
    return seeds;
}

/** Broker exchanges as a recorder sends them: an atomic notification; a multi-part reply
 *  (begin, progress parts with XML and with an image block, end); a reply that fails in its
 *  begin part; a single end part. */
inline std::vector<std::string> BrokerReplySeeds()
{
    const WQMBMessageID query("Query.Vantor.Global.SystemBasic");
    const WQMBMessageID snapshot("Query.Vantor.Channel.Snapshot");
    const WQMBMessageID note("Notification.Vantor.Global.SysConfigChanged.Extra");
    auto reply = [](const WQMBMessageID& id) { return std::make_shared<WQMBReply>(id, kPartyRecorder); };
    const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(60, '\x11') + "\xFF\xD9";
    const std::string body = XmlDocumentSeeds()[1];
    return {
        BrokerFrame(std::make_shared<WQMBNotification>(note, kPartyRecorder), "<n/>", kStateAtomic),
        BrokerFrame(reply(query), "<wq:msgbody result='success'/>", kStateBegin) +
            BrokerFrame(reply(query), body, kStateProgress) + BrokerFrame(reply(query), body, kStateProgress) +
            BrokerFrame(reply(query), "<wq:msgbody/>", kStateEnd),
        BrokerFrame(reply(snapshot), "<wq:msgbody/>", kStateBegin) +
            BrokerFrame(reply(snapshot), jpeg, kStateProgress, kBodyJpeg) +
            BrokerFrame(reply(snapshot), "<wq:msgbody/>", kStateEnd),
        BrokerFrame(reply(query), "<wq:msgbody result='error' code='5'/>", kStateBegin) +
            BrokerFrame(reply(query), XmlDocumentSeeds()[2], kStateEnd),
        BrokerFrame(reply(query), body, kStateEnd),
    };
}

/** Language files: the table element with its texts, a file with a byte-order mark, one with the
 *  table further down. */
inline std::vector<std::string> KernelLanguageSeeds()
{
    return {
        "<wq:pelion xmlns:wq='urn:wq'><wq:language Support='Y' Cancel='Abbrechen' OK='OK'/></wq:pelion>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><wq:language Support='n' Title='\xC3\x9C" "bersicht'/>",
        "<root><other a='1'/><wq:language Support='y'/><wq:language Support='N'/></root>",
    };
}

} // namespace wq::fuzz
