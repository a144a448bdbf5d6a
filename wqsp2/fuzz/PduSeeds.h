#pragma once

// Valid PDUs for the stream-protocol fuzz entry, each prefixed with the selector byte that
// FuzzPdu reads: the starting corpus of `make fuzz` and the seeds of the unit suite's smoke test.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "wqsp2/tests/PduBuilder.h"
#include "wqsp2/wqcp2_query_resp.h"

namespace wq::fuzz {

inline std::vector<testing::Bytes> PduSeeds()
{
    using testing::Bytes;
    using testing::PduBuilder;
    const std::string xml = "<wq:wqsp xmlns:wq=\"urn:x\"><wq:channels><wq:channel id=\"1:0\"/></wq:channels>"
                            "<wq:points channel=\"1:0\"><wq:point id=\"1\" name=\"a\"/></wq:points></wq:wqsp>";
    std::vector<Bytes> seeds = {
        PduBuilder().u8(2).respHeader(138, 200, static_cast<uint32_t>(24 + xml.size())).raw(Bytes(20, 1))
            .u32(static_cast<uint32_t>(xml.size())).text(xml),
        PduBuilder().u8(6).respHeader(194, 200, 25).u8(1).u32(1).u32(1262304000).u32(0).channel(1, 0).u32(3).text("abc"),
        PduBuilder().u8(6).respHeader(194, 200, 31).u8(1).u32(10).u32(1262304000).u32(0).channel(1, 0)
            .u32(5).u32(0).u8(1).u32(0),
        PduBuilder().u8(3).respHeader(144, 200, static_cast<uint32_t>(4 + xml.size())).u32(static_cast<uint32_t>(xml.size())).text(xml),
        PduBuilder().u8(16).reqHeader(19, 24).u32(8).u32(1).u32(1262304000).u32(1262304000).u8('A').u32(3).text("1:0"),
        PduBuilder().u8(17).reqHeader(13, 25).u32(1).text("a").raw(Bytes(20, 0)),
    };
    // The query results, as their own marshal writes them (selectors 25 and 26).
    WQCP2QueryRespData records(200);
    records.tid = testing::kTid;
    auto alarm = boost::make_shared<amf_rec_t>();
    alarm->type = {{19, 1}, {20, 3}};
    alarm->ackable = true;
    alarm->indexes = {{1, "door"}};
    records.alarms = {alarm};
    records.events = {alarm};
    auto clip = boost::make_shared<cmf_rec_t>();
    clip->channel_id = {2, 1};
    clip->type = 'M';
    records.clips = {clip};
    const PduBytes recordsPdu = records.marshal();
    seeds.push_back(PduBuilder().u8(25).raw(testing::ToBytes(recordsPdu)));
    WQCP2QueryQuantizedRespData counts(200);
    counts.tid = testing::kTid;
    auto count = boost::make_shared<amf_quantized_rec_t>();
    count->channel = {1, 0};
    count->total = 4;
    counts.alarms = {count};
    auto clipCount = boost::make_shared<cmf_quantized_rec_t>();
    clipCount->channels = {{1, 0}, {2, 0}};
    clipCount->totals = {{'M', 3}, {'E', 1}};
    counts.clips = {clipCount};
    seeds.push_back(PduBuilder().u8(26).raw(testing::ToBytes(counts.marshal())));
    return seeds;
}

/** The seeds as byte strings, for the fuzz programs' seed folder. */
inline std::vector<std::string> PduSeedTexts()
{
    std::vector<std::string> texts;
    for (const auto& seed : PduSeeds())
        texts.emplace_back(seed.begin(), seed.end());
    return texts;
}

} // namespace wq::fuzz
