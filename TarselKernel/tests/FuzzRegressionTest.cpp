// The kernel's fuzz entries in the ordinary test build (each entry's seeds, seeded random
// mutations of them and every input a fuzz run once found), and a check that the seeds reach the
// transaction paths they are meant for.

#include "TarselKernel/fuzz/ClientFuzzTargets.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

const fuzz::FuzzEntry kEntries[] = {
    {"kernel_pipe_fuzzer", &fuzz::FuzzPipeMessages, &fuzz::PipeSeeds},
    {"kernel_broker_reply_fuzzer", &fuzz::FuzzBrokerFrames, &fuzz::BrokerReplySeeds},
    {"kernel_language_fuzzer", &fuzz::FuzzKernelLanguageFile, &fuzz::KernelLanguageSeeds},
};

TEST(KernelFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    for (const fuzz::FuzzEntry& entry : kEntries) {
        SCOPED_TRACE(entry.program);
        EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 3u);
    }
}

/** The records that the broker client makes of one seed exchange. */
struct Outcome {
    std::vector<ReceivedXmlRecord> xml;
    std::vector<GUID> data;
};

Outcome BrokerOutcome(const std::string& frames)
{
    CMsgBrokerClient client(nullptr);
    const GUID request = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
    client.AddTransaction(fuzz::TransactionInFlight(), request, u"Query", u"<q/>");
    const auto* bytes = reinterpret_cast<const uint8_t*>(frames.data());
    for (size_t at = 0; at < frames.size();) {
        const WQMBHeader lengths = WQMBHeader::Lengths(bytes + at);
        const size_t body = size_t{lengths.nameLength} + lengths.payloadLength;
        client.HandleFrame(*demarshal(bytes + at, bytes + at + WQMBHeader::kSize, body));
        at += WQMBHeader::kSize + body;
    }
    Outcome outcome;
    ReceivedXmlRecord record;
    while (client.PopXmlRecord(record))
        outcome.xml.push_back(record);
    std::vector<char> buffer(CBaseClient::kMaxImageBytes);
    GUID id = GUID_NULL;
    int length = 0;
    while (client.PopDataRecord(id, buffer.data(), static_cast<int>(buffer.size()), length))
        outcome.data.push_back(id);
    EXPECT_EQ(client.TransactionCount(), 0u) << "every exchange of the seeds ends its transaction";
    return outcome;
}

TEST(KernelFuzzRegressionTest, SeedsReachTheTransactionPaths)
{
    const GUID request = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
    const std::vector<std::string> seeds = fuzz::BrokerReplySeeds();
    ASSERT_EQ(seeds.size(), 5u);
    const Outcome multiPart = BrokerOutcome(seeds[1]);
    ASSERT_EQ(multiPart.xml.size(), 2u); // the progress parts; the end part adds nothing
    EXPECT_EQ(multiPart.xml[0].id, request);
    EXPECT_EQ(multiPart.xml[0].headerText2, CString(u"PROGRESS"));
    const Outcome image = BrokerOutcome(seeds[2]);
    ASSERT_EQ(image.data.size(), 1u);
    EXPECT_EQ(image.data[0], request);
    const Outcome failed = BrokerOutcome(seeds[3]);
    ASSERT_EQ(failed.xml.size(), 1u);
    EXPECT_TRUE(failed.xml[0].failed);

    CNamedPipeClient pipe(nullptr);
    pipe.AddTransaction(fuzz::TransactionInFlight(), request, u"Query", u"<q/>");
    const std::string reply = fuzz::PipeSeeds()[0].substr(2);
    pipe.HandleMessage(reply);
    ReceivedXmlRecord record;
    ASSERT_TRUE(pipe.PopXmlRecord(record));
    EXPECT_EQ(record.id, request);
    EXPECT_EQ(record.headerText2, CString(u"ATOMIC"));
}

} // namespace
} // namespace wq
