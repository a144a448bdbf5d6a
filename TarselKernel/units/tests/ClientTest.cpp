/*
 * Drives the two recorder clients from the outside and checks what they hand to the unit. The
 * broker client talks to a fake broker whose frames a test writes one at a time, and the pipe
 * client talks to a simulator or is fed message texts directly. A request enters the client's
 * transaction table under its wire identifier, and a reply is matched there and comes out as a
 * record carrying the request's id and body. The connected clients work on threads of their own,
 * so tests poll with a time limit instead of expecting a result at once. Where transaction age
 * matters, a test clock replaces real time.
 */
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "TarselKernel/units/CMsgBrokerClient.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"
#include "messaging/message.h"
#include "messaging/tests/FakeBroker.h"
#include "platform/ipc/NamedPipe.h"
#include "platform/win/WinError.h"
#include "testing/recorder-sim/PipeRecorder.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using namespace std::chrono_literals;

// Polls the condition every 2 ms and gives up with false once the limit has passed. The condition
// is tested before the time, so it runs at least once, and it is not called again after it returns
// true. That lets callers pass conditions with side effects, such as popping a record.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

/** One request as the fake broker reads it off the wire. */
std::shared_ptr<WQMBMessage> ReadRequest(testing::FakeBroker& broker)
{
    const auto header = broker.read(WQMBHeader::kSize);
    // A short read means the connection ended or stalled, and the lengths could not be taken from
    // it. Callers assert on the null pointer before they use the request.
    if (header.size() != WQMBHeader::kSize)
        return nullptr;
    const auto lengths = WQMBHeader::Lengths(header.data());
    // The header has a fixed size and states how long the name and the payload behind it are. A
    // name of 31 bytes and a payload of 4 make one read of 35. The cast does the addition in
    // size_t.
    const auto body = broker.read(size_t(lengths.nameLength) + lengths.payloadLength);
    return demarshal(header.data(), body.data(), body.size());
}

// Plays the recorder's side: the frame goes from recorder to workstation, and any type other than
// a notification is built as a reply. The caller's transaction identifier decides which request,
// if any, the client matches it to.
void SendFrame(testing::FakeBroker& broker, uint8_t type, const std::string& name, const WQMBTransactionID& tid,
               uint8_t state, uint8_t bodyType, const std::string& payload)
{
    std::shared_ptr<WQMBMessage> m;
    if (type == kMsgNotification)
        m = std::make_shared<WQMBNotification>(WQMBMessageID(name), kPartyRecorder);
    else
        m = std::make_shared<WQMBReply>(WQMBMessageID(name), kPartyRecorder);
    m->setTid(tid);
    m->setMsgState(state);
    m->setSeq(1);
    m->setReceiverType(kPartyWorkstation);
    m->setBodyType(bodyType);
    // The payload is copied without a terminator, and its length travels separately, so binary
    // image data passes unchanged.
    WQMBBytes bytes(new char[payload.size()]);
    std::memcpy(bytes.get(), payload.data(), payload.size());
    m->setPayload(bytes, static_cast<uint32_t>(payload.size()));
    const auto [length, wire] = marshal(*m);
    broker.send(wire.get(), length);
}

/** A broker client connected to a fake broker that the test plays frame by frame. */
class BrokerClientTest : public ::testing::Test {
protected:
    // The broker has its port as soon as it is constructed, so the client can start first and be
    // accepted afterwards. Waiting for IsConnected matters because the client's own thread
    // completes the connection. An assertion failing here keeps the test body from running.
    void SetUp() override
    {
        client.Start(u"127.0.0.1", broker.port());
        ASSERT_TRUE(broker.accept());
        ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    }
    /** Queues a request and returns (its GUID, the wire request). */
    std::pair<GUID, std::shared_ptr<WQMBMessage>> Request(const char16_t* name, const char16_t* body)
    {
        // ReadRequest takes the next frame on the connection, whichever request it belongs to. The
        // pair is right only if no earlier request is still unread, so a test that sent one by
        // other means must account for it first.
        const GUID id = client.Send(name, body);
        return {id, ReadRequest(broker)};
    }
    // Gathers records until there are at least this many or WaitFor times out. The timeout is not
    // reported here, so callers check the size. More than asked for may come back, since each pass
    // drains the queue.
    std::vector<ReceivedXmlRecord> TakeXml(size_t count)
    {
        std::vector<ReceivedXmlRecord> out;
        WaitFor([&] {
            ReceivedXmlRecord r;
            while (client.PopXmlRecord(r))
                out.push_back(r);
            return out.size() >= count;
        });
        return out;
    }

    // Members are destroyed in reverse order, so the client goes first while the broker it is
    // connected to still exists. Keep the broker declared above it.
    testing::FakeBroker broker;
    CMsgBrokerClient client{nullptr};
};

// The first body reports success and the second carries an error element, which is what makes the
// client mark a record as failed.
const std::string kXml = "<?xml version='1.0' encoding='UTF-8'?><wq:msgbody result='success'/>";
const std::string kError = "<?xml version='1.0'?><wq:msgbody><wq:error code='7'/></wq:msgbody>";

TEST_F(BrokerClientTest, RepliesAreMatchedToTheirRequestByTransaction)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, std::string>> frames; // state, XML payload
        const char16_t* state;                               // of the one record handed over
        bool failed;
    };
    // A reply in parts gives one record. With a progress part, the record is that part and the end
    // adds nothing. With none, the record has an empty state text. In the last case the error
    // stands in the begin part, and the record counts as failed although the end part reports
    // success.
    const Case cases[] = {
        {"begin, progress, end", {{kStateBegin, kXml}, {kStateProgress, kXml}, {kStateEnd, kXml}}, u"PROGRESS", false},
        {"begin, end", {{kStateBegin, kXml}, {kStateEnd, kXml}}, u"", false},
        {"error begin, end", {{kStateBegin, kError}, {kStateEnd, kXml}}, u"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one connection and one client, so each must leave the queue and the
        // transaction table empty for the next. The checks at the end of the loop body make sure
        // of that.
        const auto [id, wire] = Request(u"Query.Vantor.Global.SystemBasic", u"<q passphrase='AB:CD'/>");
        ASSERT_TRUE(wire);
        EXPECT_EQ(wire->msg_id().text(), "Query.Vantor.Global.SystemBasic");
        EXPECT_EQ(wire->sender_type(), kPartyWorkstation);
        EXPECT_EQ(wire->receiver_type(), kPartyRecorder);
        for (const auto& [state, payload] : c.frames)
            SendFrame(broker, kMsgReply, "Query.Vantor.Global.SystemBasic", wire->tid(), state, kBodyXml, payload);
        const auto records = TakeXml(1);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].id, id);
        EXPECT_EQ(records[0].headerText1, u"REPLY");
        EXPECT_EQ(records[0].headerText2, c.state);
        EXPECT_EQ(records[0].requestBody, u"<q passphrase='AB:CD'/>");
        EXPECT_EQ(records[0].failed, c.failed);
        EXPECT_TRUE(WaitFor([&] { return client.TransactionCount() == 0; }));
        // An absent record cannot be waited for, so a surplus one gets 30 ms to show up before the
        // queue is checked.
        std::this_thread::sleep_for(30ms);
        EXPECT_FALSE(client.HasXmlRecord()); // the end part after progress hands over nothing
    }
}

TEST_F(BrokerClientTest, AOneMessageReplyAnswersItsRequestAndSoDoesALaterReplyToIt)
{
    // A search some recorders answer twice under the request's transaction: a partial list in
    // one message, then the final list in parts. Both reach the unit as answers to the request.
    const auto [id, wire] = Request(u"Control.Vantor.Camera-Quiron.AutoFind", u"<find login_passwd='x'/>");
    ASSERT_TRUE(wire);
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera-Quiron.AutoFind", wire->tid(), kStateAtomic, kBodyXml, kXml);
    auto records = TakeXml(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, id);
    EXPECT_EQ(records[0].headerText1, u"REPLY");
    EXPECT_EQ(records[0].headerText2, u"ATOMIC");
    EXPECT_EQ(records[0].requestBody, u"<find login_passwd='x'/>");
    // The entry outlives the one-message reply. If it were removed here, the parts sent next would
    // find no request and would lose its id and body.
    EXPECT_EQ(client.TransactionCount(), 1u);
    for (const uint8_t state : {kStateBegin, kStateProgress, kStateEnd})
        SendFrame(broker, kMsgReply, "Control.Vantor.Camera-Quiron.AutoFind", wire->tid(), state, kBodyXml, kXml);
    records = TakeXml(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, id);
    EXPECT_EQ(records[0].headerText2, u"PROGRESS");
    EXPECT_TRUE(WaitFor([&] { return client.TransactionCount() == 0; }));

    // A one-message reply to no request of ours matches none.
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera-Quiron.AutoFind", WQMBTransactionID::Generate(), kStateAtomic,
              kBodyXml, kXml);
    records = TakeXml(1);
    ASSERT_EQ(records.size(), 1u);
    // An unmatched reply is still handed over, under an id of its own that is neither null nor
    // that of the earlier request, and with an empty request body.
    EXPECT_NE(records[0].id, id);
    EXPECT_NE(records[0].id, GUID_NULL);
    EXPECT_TRUE(records[0].requestBody.IsEmpty());
}

TEST(BrokerClientTransactions, OnlyTheNewestTransactionsAnsweredInOneMessageAreKept)
{
    CMsgBrokerClient client(nullptr);
    // The added 1 keeps guid(0) different from GUID_NULL.
    const auto guid = [](uint32_t n) {
        GUID g = GUID_NULL;
        g.Data1 = n + 1;
        return g;
    };
    // Entries 0 to count - 1 are answered, six more than may be kept, so the oldest six, 0 to 5,
    // must go. That is why guid(5) is expected gone and guid(6) present.
    const uint32_t count = static_cast<uint32_t>(CBaseClient::kMaxAnsweredTransactions) + 6;
    // This entry is the oldest of all yet must survive, because it still waits for its reply; it
    // is the extra 1 in the expected count. Its number has to stay outside 0 to count - 1, or the
    // loop would add the same key again.
    client.AddTransaction(guid(1000), guid(2000), u"Query.Vantor.Global.ChannelList", u"<q/>"); // not answered
    for (uint32_t n = 0; n < count; ++n) {
        client.AddTransaction(guid(n), guid(n + 500), u"Control.Vantor.Camera-Dorvo.AutoFind", u"<f/>");
        client.MarkTransactionAnswered(guid(n));
        client.MarkTransactionAnswered(guid(n)); // twice counts once
    }
    EXPECT_EQ(client.TransactionCount(), CBaseClient::kMaxAnsweredTransactions + 1);
    TransactionEntry entry;
    EXPECT_TRUE(client.FindTransaction(guid(1000), entry));
    EXPECT_FALSE(client.FindTransaction(guid(5), entry));
    EXPECT_TRUE(client.FindTransaction(guid(6), entry));
    EXPECT_TRUE(client.FindTransaction(guid(count - 1), entry));
}

/** The client's transaction clock, stepped by the test: nothing waits for time to pass. */
class TransactionTestClock {
public:
    // The returned function reads the elapsed time at each call, so the client sees every later
    // advance without being given a new clock.
    CBaseClient::TransactionClock clock()
    {
        return [this] { return m_base + std::chrono::seconds(m_elapsed.load()); };
    }
    void advance(std::chrono::seconds by) { m_elapsed += by.count(); }

private:
    const std::chrono::steady_clock::time_point m_base = std::chrono::steady_clock::now();
    // Atomic, so that the clock can be read on one thread while the test advances it on another.
    std::atomic<int64_t> m_elapsed{0};
};

// Frames carry the transaction as a WQMBTransactionID, while the client's table is looked up by
// GUID. This turns the one into the other through its text form.
GUID WireOf(const WQMBTransactionID& tid)
{
    GUID guid = GUID_NULL;
    win::GuidFromString(tid.text(), guid);
    return guid;
}

TEST_F(BrokerClientTest, ARequestWithoutReplyIsGivenUpAfterItsLifetimeAndItsLateReplyHandedOnMarkedLate)
{
    // The capture has to exist before the late replies are sent, because their log lines are
    // counted at the end.
    testing::LogCapture log("wq.vms.pelion.message_broker_client");
    TransactionTestClock clock;
    // Set before the first request, so that each entry's start and its age are measured on the
    // same clock.
    client.SetTransactionClock(clock.clock());
    const auto lifetime = client.TransactionLifetime();
    ASSERT_GE(lifetime, std::chrono::seconds(180)); // the unit's waiting list gives up first
    const std::string name = "Query.Vantor.Global.SystemBasic";
    // Records up to a notification sent last: the frames before it were handled by then.
    const auto recordsUpToMarker = [&] {
        SendFrame(broker, kMsgNotification, "Notification.Vantor.Global.NewAlarmCreated",
                  WQMBTransactionID::Generate(), kStateAtomic, kBodyXml, kXml);
        std::vector<ReceivedXmlRecord> out;
        // Frames on one connection are handled in order, so once the notification's record is last
        // in the queue, everything sent before it has had its effect. This also proves that a
        // frame produced no record, without a fixed sleep. The marker's own record is then taken
        // off the result.
        WaitFor([&] {
            ReceivedXmlRecord r;
            while (client.PopXmlRecord(r))
                out.push_back(r);
            return !out.empty() && out.back().headerText1 == u"NOTIFICATION";
        });
        EXPECT_FALSE(out.empty());
        if (!out.empty())
            out.pop_back();
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> replyStates; // sent before the clock moves
        std::chrono::seconds age;
        const char16_t* handedOver;       // state text of the one record handed over, or null
        bool givenUp;                     // a failure record follows and the entry is gone
    };
    const std::chrono::seconds second(1);
    // The lifetime is exclusive: an entry one second short of it stays, and one exactly that old
    // goes. An entry already answered in one message ages out without a failure record. The clock
    // keeps adding up across cases, so the one that leaves a waiting entry must come last; a later
    // advance would expire it and add a record to another case.
    const Case cases[] = {
        {"end part in time", {kStateBegin, kStateEnd}, lifetime - second, u"", false},
        {"no reply within the lifetime", {}, lifetime, nullptr, true},
        {"one-message reply, then aged out", {kStateAtomic}, lifetime, u"ATOMIC", false},
        {"no reply yet, a second short of it", {}, lifetime - second, nullptr, false},
    };
    WQMBTransactionID givenUpTid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [id, wire] = Request(u"Query.Vantor.Global.SystemBasic", u"<q/>");
        ASSERT_TRUE(wire);
        for (const uint8_t state : c.replyStates)
            SendFrame(broker, kMsgReply, name, wire->tid(), state, kBodyXml, kXml);
        if (!c.replyStates.empty()) {
            // The reply must have been taken in before the clock moves. Otherwise the one-message
            // case could expire as unanswered and yield a failure record.
            ASSERT_TRUE(WaitFor([&] { return client.HasXmlRecord(); }));
        }
        clock.advance(c.age);
        client.ExpireTransactions();
        const auto records = recordsUpToMarker();
        // Counts the records accounted for so far. The reply's record comes before any failure
        // record, and the final size check against this index rules out extra ones.
        size_t next = 0;
        if (c.handedOver != nullptr) {
            ASSERT_GT(records.size(), next);
            EXPECT_EQ(records[next].id, id);
            EXPECT_EQ(records[next].headerText2, c.handedOver);
            EXPECT_FALSE(records[next].failed);
            ++next;
        }
        if (c.givenUp) {
            ASSERT_GT(records.size(), next);
            EXPECT_EQ(records[next].id, id);
            EXPECT_TRUE(records[next].failed);
            // Tells a request that ran out of time from one that was refused or answered with an
            // error, which are failed too.
            EXPECT_TRUE(records[next].unanswered);
            EXPECT_TRUE(records[next].body.IsEmpty());
            EXPECT_EQ(records[next].requestBody, u"<q/>");
            ++next;
            // Kept for the late replies after the loop. It comes from the second case, the one
            // whose request was given up without any reply.
            givenUpTid = wire->tid();
        }
        EXPECT_EQ(records.size(), next);
        TransactionEntry entry;
        // True for the last case alone: the end part removed the first entry, and age removed the
        // second and third.
        const bool waits = c.replyStates.empty() && !c.givenUp;
        EXPECT_EQ(client.FindTransaction(WireOf(wire->tid()), entry), waits);
        // An entry that was answered in one message and then aged out is also remembered as given
        // up, so the second and third cases both expect true.
        EXPECT_EQ(client.IsTransactionGivenUp(WireOf(wire->tid())), c.givenUp || c.replyStates == std::vector<uint8_t>{kStateAtomic});
    }

    // A reply in one message that comes after its entry went still tells what the recorder did:
    // it is handed on once, marked late, under its request with the request's body. Parts of a
    // late reply, and a further one, are dropped with a log line.
    SendFrame(broker, kMsgReply, name, givenUpTid, kStateAtomic, kBodyXml, kXml);
    const auto late = recordsUpToMarker();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_TRUE(late[0].late);
    EXPECT_FALSE(late[0].failed);
    EXPECT_EQ(late[0].headerText2, u"ATOMIC");
    EXPECT_EQ(late[0].requestBody, u"<q/>");
    EXPECT_FALSE(late[0].body.IsEmpty());
    EXPECT_EQ(log.count("late reply " + name + " on transaction " + givenUpTid.text() + " given up: handed on"), 1u);
    for (const uint8_t state : {kStateAtomic, kStateBegin, kStateProgress, kStateEnd})
        SendFrame(broker, kMsgReply, name, givenUpTid, state, kBodyXml, kXml);
    // Waiting for the marker first means all four frames have been handled when the log is
    // counted. The one-message reply among them is dropped as well, because one was already handed
    // on for this transaction.
    EXPECT_TRUE(recordsUpToMarker().empty());
    EXPECT_EQ(log.count("late reply " + name + " on transaction " + givenUpTid.text() + " given up: dropped"), 4u);
}

TEST(BrokerClientTransactions, TheTableIsBoundedByEntriesAndBytesWithoutDroppingARequestWithinItsWait)
{
    CMsgBrokerClient client(nullptr);
    TransactionTestClock clock;
    client.SetTransactionClock(clock.clock());
    const auto guid = [](uint32_t n) {
        GUID g = GUID_NULL;
        g.Data1 = n + 1;
        return g;
    };
    const CString name(u"Query.Vantor.Global.ChannelList");
    ASSERT_TRUE(client.AddTransaction(guid(0), guid(100), name, u"<q/>"));
    // The cost of one entry with this name and a four-character body. The later small entries have
    // the same lengths, so byte totals can be given as multiples of it.
    const uint64_t one = client.TransactionBytes();

    // By entries: a full table refuses a new entry; an entry answered in one message makes room.
    client.SetTransactionLimits(3, 1000 * one);
    ASSERT_TRUE(client.AddTransaction(guid(1), guid(101), name, u"<q/>"));
    ASSERT_TRUE(client.AddTransaction(guid(2), guid(102), name, u"<q/>"));
    // All three entries still wait for a reply, so none may be pushed out and the new one is
    // refused.
    EXPECT_FALSE(client.AddTransaction(guid(3), guid(103), name, u"<q/>"));
    EXPECT_TRUE(client.AddTransaction(guid(1), guid(101), name, u"<q/>")); // already there
    // Marking does not remove the entry at once but lets it be pushed out. The next add does that,
    // and entries 0, 2 and 3 remain.
    client.MarkTransactionAnswered(guid(1));
    EXPECT_TRUE(client.AddTransaction(guid(3), guid(103), name, u"<q/>"));
    TransactionEntry entry;
    EXPECT_FALSE(client.FindTransaction(guid(1), entry));
    for (const uint32_t waiting : {0u, 2u, 3u})
        EXPECT_TRUE(client.FindTransaction(guid(waiting), entry)) << waiting;
    // Adding entry 1 a second time charged nothing, and pushing it out gave its bytes back, so
    // exactly three entries are counted.
    EXPECT_EQ(client.TransactionBytes(), 3 * one);

    // By bytes: a large body does not fit where a small one does.
    client.SetTransactionLimits(100, 4 * one + 100);
    // Three entries are held, which leaves room for one more plus 100 bytes. A body of 200
    // characters in place of 4 adds at least 196 bytes and is refused, while the small entry after
    // it costs exactly one and fits.
    EXPECT_FALSE(client.AddTransaction(guid(4), guid(104), name, CString(u'x', 200)));
    EXPECT_TRUE(client.AddTransaction(guid(5), guid(105), name, u"<q/>"));
    EXPECT_EQ(client.TransactionCount(), 4u);
    // Neither a refused add nor a pushed-out answered entry creates a record; a failed add is
    // reported through its return value alone.
    EXPECT_EQ(client.XmlRecordCount(), 0u);

    // Age frees the table: the entries go, each reported unanswered, and the new one fits.
    clock.advance(client.TransactionLifetime());
    // No call to ExpireTransactions comes before this: adding an entry clears out the aged ones
    // itself. The four old entries go and the new one is the single entry left.
    EXPECT_TRUE(client.AddTransaction(guid(4), guid(104), name, CString(u'x', 200)));
    EXPECT_EQ(client.TransactionCount(), 1u);
    EXPECT_EQ(client.XmlRecordCount(), 4u);
    ReceivedXmlRecord record;
    ASSERT_TRUE(client.PopXmlRecord(record));
    // The failure record carries the request's id, 100, and not the wire identifier 0 under which
    // the entry was stored. The oldest entry is reported first.
    EXPECT_EQ(record.id, guid(100));
    EXPECT_TRUE(record.unanswered);
    for (const uint32_t gone : {0u, 2u, 3u, 5u})
        EXPECT_TRUE(client.IsTransactionGivenUp(guid(gone))) << gone;
    client.RemoveTransaction(guid(4));
    // Back at zero, so every way an entry left the table in this test returned the bytes it was
    // charged.
    EXPECT_EQ(client.TransactionBytes(), 0u);
}

TEST_F(BrokerClientTest, ARequestThatFindsTheTableFullIsRefusedNotSent)
{
    // With both limits at zero, no request finds room. The client then reports the refusal as a
    // failed record at once, with unanswered left false because nothing was sent.
    client.SetTransactionLimits(0, 0);
    const GUID id = client.Send(u"Query.Vantor.Global.SystemBasic", u"<q/>");
    const auto records = TakeXml(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, id);
    EXPECT_TRUE(records[0].failed);
    EXPECT_FALSE(records[0].unanswered);
    EXPECT_TRUE(records[0].body.IsEmpty());
    // Without normal limits again, the next request would be refused too and ReadRequest would
    // have no frame to read.
    client.SetTransactionLimits(CBaseClient::kDefaultMaxTransactions, CBaseClient::kDefaultMaxTransactionBytes);
    const auto [next, wire] = Request(u"Query.Vantor.Global.ChannelList", u"<b/>");
    ASSERT_TRUE(wire);
    // ReadRequest returns the first frame on the wire, so a refused request that had been sent
    // would show here as <q/>.
    EXPECT_EQ(wire->payloadText(), "<b/>"); // the refused request never went
}

TEST_F(BrokerClientTest, NotificationsAndImageBlocks)
{
    SendFrame(broker, kMsgNotification, "Notification.Vantor.Global.NewAlarmCreated", WQMBTransactionID::Generate(),
              kStateAtomic, kBodyXml, kXml);
    const auto notes = TakeXml(1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].headerText1, u"NOTIFICATION");
    EXPECT_EQ(notes[0].headerText2, u"ATOMIC");
    EXPECT_TRUE(notes[0].requestBody.IsEmpty());
    // The broker client gives a notification an id of its own. The pipe client, tested further
    // down, hands one over with GUID_NULL.
    EXPECT_NE(notes[0].id, GUID_NULL);

    // A block on no known transaction is not queued; a block of 5 MB or more is refused and
    // does not hold back the next one.
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera.GrabImage", WQMBTransactionID::Generate(), kStateProgress,
              kBodyJpeg, "stray");
    const auto [id, wire] = Request(u"Control.Vantor.Camera.GrabImage", u"<grab/>");
    ASSERT_TRUE(wire);
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera.GrabImage", wire->tid(), kStateBegin, kBodyXml, kXml);
    // The limit itself is already too large: a block of exactly kMaxImageBytes is refused.
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera.GrabImage", wire->tid(), kStateProgress, kBodyJpeg,
              std::string(CBaseClient::kMaxImageBytes, 'J'));
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera.GrabImage", wire->tid(), kStateProgress, kBodyBmp, "small");
    SendFrame(broker, kMsgReply, "Control.Vantor.Camera.GrabImage", wire->tid(), kStateEnd, kBodyXml, kXml);
    // The end part removes the transaction and was sent last, so a count of zero means that every
    // frame before it has been handled. The queue checks below can then be made without a sleep.
    ASSERT_TRUE(WaitFor([&] { return client.TransactionCount() == 0 && client.HasDataRecord(); }));
    // Accepted blocks are smaller than kMaxImageBytes, so a buffer of that size holds any of them.
    std::vector<char> buffer(CBaseClient::kMaxImageBytes);
    GUID got = GUID_NULL;
    int length = 0;
    ASSERT_TRUE(client.PopDataRecord(got, buffer.data(), static_cast<int>(buffer.size()), length));
    EXPECT_EQ(got, id);
    // The first block out is the small one, which shows that neither the stray block nor the
    // oversized one was queued ahead of it.
    EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(length)), "small");
    EXPECT_FALSE(client.HasDataRecord());
    EXPECT_FALSE(client.HasXmlRecord()); // the end part after progress hands nothing over
}

TEST_F(BrokerClientTest, RequestsTheProtocolCannotCarryAreReportedNotSent)
{
    // Three requests are turned down: a name without the dotted form, a body one character over
    // the limit and an empty body. Each Send still returns an id, and that id comes back in a
    // failed record.
    const GUID bad = client.Send(u"NoDots", u"<a/>");
    const GUID huge = client.Send(u"Query.Vantor.Global.SystemBasic",
                                  CString(u'x', static_cast<int>(CMsgBrokerClient::kMaxRequestBytes) + 1));
    const GUID empty = client.Send(u"Query.Vantor.Global.SystemBasic", u"");
    const auto records = TakeXml(3);
    ASSERT_EQ(records.size(), 3u);
    // The reports come in the order of the Send calls, so they are compared by position.
    const GUID expected[] = {bad, huge, empty};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].id, expected[i]);
        EXPECT_TRUE(records[i].failed);
        EXPECT_TRUE(records[i].body.IsEmpty());
    }
    // The connection stays and carries the next request.
    const auto [id, wire] = Request(u"Query.Vantor.Global.ChannelList", u"<b/>");
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->payloadText(), "<b/>");
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(BrokerClientTest, AFullReceiveQueueHoldsTheRecorderBackAndLosesNothing)
{
    // Records were bounded by count only and kept as UTF-16: 33 large notifications the unit had
    // not taken held 3 GB. With room for one record at a time, the client reads nothing more
    // until the unit takes it; the rest wait at the recorder and arrive afterwards.
    client.SetReceiveLimits(CBaseClient::kDefaultMaxXmlRecords, CBaseClient::kDefaultMaxDataBytes, /*maxXmlBytes*/ 1);
    for (int i = 0; i < 4; ++i)
        SendFrame(broker, kMsgNotification, "Notification.Vantor.Global.NewAlarmCreated",
                  WQMBTransactionID::Generate(), kStateAtomic, kBodyXml, kXml);
    ASSERT_TRUE(WaitFor([&] { return client.HasXmlRecord(); }));
    // Gives the client time to read the other three notifications, which it must not do while the
    // first is still queued.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(client.XmlRecordCount(), 1u);
    EXPECT_FALSE(client.HasReceiveRoom());
    // Each pop makes room for the next record, so all four come out one after another on the same
    // connection.
    EXPECT_EQ(TakeXml(4).size(), 4u);
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(BrokerClientTest, StopAndLostConnectionEndTheThread)
{
    broker.closePeer();
    // The client's thread ends by itself when the peer closes, with no call to Stop. It does not
    // try to connect again, unlike the pipe client.
    ASSERT_TRUE(WaitFor([&] { return !client.IsRunning(); }));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(BrokerClientTest, AStopEndsByItsDeadlineWhenTheRecorderNeitherReadsNorCloses)
{
    // Requests larger than the socket can hold: the connection's thread is left waiting to send.
    const std::u16string body(900 * 1024, u'x');
    for (int i = 0; i < 4; ++i)
        client.Send(u"Control.Vantor.Account.Logout", body.c_str());
    // An empty outgoing queue means the connection's thread has taken the last request and is busy
    // sending. Stopping earlier would not test a send that is under way.
    ASSERT_TRUE(WaitFor([&] { return client.OutgoingCount() == 0; }));
    const auto begin = std::chrono::steady_clock::now();
    // The deadline is set first, and Stop then waits for the thread within it. The bound below
    // allows 3 s in total for a deadline of 500 ms.
    client.RequestStop(begin + 500ms);
    client.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 500ms + 2500ms); // generous: a loaded machine
    EXPECT_FALSE(client.IsConnected());
}

TEST(BrokerClient, AStopWithNoTimeLeftCutsASendUnderWay)
{
    // A send limit far beyond the bound below: a stop that waited for the connection's thread to
    // give up on a recorder that never reads would take it whole.
    WQMBTimings timings;
    // The send limit is 120 s and the bound checked below is 60 s, so a stop that waited for the
    // send to time out would fail clearly even on a slow machine.
    timings.sendLimit = TimeValue(120, 0);
    const std::u16string body(900 * 1024, u'x');
    // A deadline one second in the past and a stop with no deadline must behave alike: both cut
    // the send short. Each round has its own broker and client, because a stopped connection
    // cannot serve the next.
    for (const bool requested : {true, false}) {
        SCOPED_TRACE(requested ? "a deadline already past" : "a plain stop");
        testing::FakeBroker broker;
        CMsgBrokerClient client(nullptr, timings);
        client.Start(u"127.0.0.1", broker.port());
        ASSERT_TRUE(broker.accept());
        ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
        // Larger than the socket holds: the connection's thread is left waiting to send.
        for (int i = 0; i < 4; ++i)
            client.Send(u"Control.Vantor.Account.Logout", body.c_str());
        ASSERT_TRUE(WaitFor([&] { return client.OutgoingCount() == 0; }));
        const auto begin = std::chrono::steady_clock::now();
        if (requested)
            client.RequestStop(begin - 1s);
        client.Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 60s);
        EXPECT_FALSE(client.IsConnected());
    }
}

TEST(BrokerClient, UnreachableRecorderIsReportedWithinASecond)
{
    int port = 0;
    {
        // The inner scope destroys the broker and its listener before the client starts, and the
        // port number is kept for the attempt.
        testing::FakeBroker closed; // a port that nobody listens on once it is gone
        port = closed.port();
    }
    CMsgBrokerClient client(nullptr);
    const auto start = std::chrono::steady_clock::now();
    client.Start(u"127.0.0.1", static_cast<unsigned short>(port));
    // The wait is longer than the 1500 ms bound, so a client that is merely slow fails on the time
    // check and one that hangs fails here.
    ASSERT_TRUE(WaitFor([&] { return !client.IsRunning(); }, 3s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_FALSE(client.IsConnected());
}

// ---------------------------------------------------------------------------------------------

TEST(PipeMessage, HeaderAndBodyAreSplitAtTheFirstTag)
{
    struct Case {
        std::string text, guid;
        const char16_t *name, *type, *state, *body;
    };
    // Everything before the first < is the header, split at commas into identifier, name, type and
    // state. Commas after it belong to the body, as in x='1,2'. Absent fields stay empty and a
    // fifth one is ignored. A text that starts with a tag has an empty header, and a text without
    // any tag is taken whole as the body.
    const Case cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e,Query.Vantor.Global.SystemBasic,REPLY,ATOMIC<a x='1,2'/>",
         "0f8fad5b-d9cb-469f-a165-70867728950e", u"Query.Vantor.Global.SystemBasic", u"REPLY", u"ATOMIC",
         u"<a x='1,2'/>"},
        {"<?xml version='1.0'?><a/>", "", u"", u"", u"", u"<?xml version='1.0'?><a/>"},
        {"g,,REPLY,ATOMIC,extra<b/>", "g", u"", u"REPLY", u"ATOMIC", u"<b/>"},
        {"g,Name<c/>", "g", u"Name", u"", u"", u"<c/>"},
        {"no tag at all", "", u"", u"", u"", u"no tag at all"},
    };
    for (const Case& c : cases) {
        std::string guid;
        // The identifier comes back as plain text and is not checked here, so the g in the cases
        // passes through unchanged.
        const ReceivedXmlRecord r = CNamedPipeClient::ParseMessage(c.text, guid);
        EXPECT_EQ(guid, c.guid) << c.text;
        EXPECT_EQ(r.messageId, c.name) << c.text;
        EXPECT_EQ(r.headerText1, c.type) << c.text;
        EXPECT_EQ(r.headerText2, c.state) << c.text;
        EXPECT_EQ(r.body, c.body) << c.text;
    }
}

// The process id keeps test processes running side by side apart, and the counter keeps the pipes
// of tests within one process apart.
std::string PipeName()
{
    static int next = 0;
    return "wq-units-sim-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

TEST(PipeClient, TalksToTheSimulatorAndReconnects)
{
    const std::string name = PipeName();
    sim::PipeRecorder recorder(name);
    // Echoes the request body inside the reply, so the client's record shows that the request
    // arrived unchanged and that the answer belongs to it.
    recorder.setResponder([](const std::string& body) {
        return sim::PipeReply{"Query.Vantor.Global.SystemBasic", "REPLY", "ATOMIC", "<reply for='" + body + "'/>"};
    });
    ASSERT_TRUE(recorder.start());
    CNamedPipeClient client(nullptr);
    client.Start(CString(name.c_str()));
    EXPECT_EQ(client.RequestPipeName(), name + "-CM");
    EXPECT_EQ(client.ReplyPipeName(), name + "-MC");
    // Each side notices the connection at its own moment, so both are waited for before any
    // traffic.
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    ASSERT_TRUE(recorder.waitConnected(true, 5s));

    const GUID id = client.Send(u"Query.Vantor.Global.SystemBasic", u"<q/>");
    ReceivedXmlRecord r;
    ASSERT_TRUE(WaitFor([&] { return client.PopXmlRecord(r); }));
    EXPECT_EQ(r.id, id);
    EXPECT_EQ(r.messageId, u"Query.Vantor.Global.SystemBasic");
    EXPECT_EQ(r.headerText2, u"ATOMIC");
    EXPECT_EQ(r.body, u"<reply for='<q/>'/>");
    EXPECT_EQ(r.requestBody, u"<q/>");
    ASSERT_EQ(recorder.requests().size(), 1u);
    EXPECT_EQ(recorder.requests()[0].second, "<q/>");

    ASSERT_TRUE(recorder.notify("Notification.Vantor.Global.AlarmStateChanged", "<n/>"));
    ASSERT_TRUE(WaitFor([&] { return client.PopXmlRecord(r); }));
    EXPECT_EQ(r.id, GUID_NULL);
    EXPECT_EQ(r.headerText1, u"NOTIFICATION");
    EXPECT_TRUE(r.requestBody.IsEmpty());

    recorder.stop();
    // The client must have noticed the loss first; a request sent before that could still go into
    // the old pipe instead of being reported back.
    ASSERT_TRUE(WaitFor([&] { return !client.IsConnected(); }));
    // While nobody listens, a request is reported back instead of vanishing.
    const GUID lost = client.Send(u"Query.Vantor.Global.SystemBasic", u"<lost/>");
    ASSERT_TRUE(WaitFor([&] { return client.PopXmlRecord(r); }));
    EXPECT_EQ(r.id, lost);
    EXPECT_TRUE(r.failed);

    // The simulator returns under the same name and the client is not started again, so its own
    // thread has to find the pipes and reconnect.
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    client.Stop();
}

TEST(PipeClient, StopWhileWaitingForTheSimulatorReturns)
{
    const std::string name = PipeName();
    sim::PipeRecorder recorder(name);
    ASSERT_TRUE(recorder.startWithoutConnecting());
    CNamedPipeClient client(nullptr);
    client.Start(CString(name.c_str()));
    std::this_thread::sleep_for(300ms); // the reader is blocked waiting for the simulator
    EXPECT_FALSE(client.IsConnected());
    const auto start = std::chrono::steady_clock::now();
    // Stop has to end the blocked wait itself, since no simulator will ever connect to do it. The
    // 1 s bound fails if it waits for a peer instead.
    client.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// One thread adds entries while the other looks them up and clears the table. No result is
// compared: the test passes if both loops finish without a crash or a deadlock.
TEST(PipeClient, TransactionTableTakesTheReaderAndTheWriterAtOnce)
{
    CNamedPipeClient table(nullptr);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            GUID g = GUID_NULL;
            CoCreateGuid(&g);
            table.AddTransaction(g, g, u"n", u"b");
        }
        done = true;
    });
    GUID probe = GUID_NULL;
    CString name, body;
    while (!done) {
        table.FindTransaction(probe, probe, name, body);
        // Clearing over and over makes removal compete with the writer's additions and keeps the
        // table small.
        table.ClearTransactions();
    }
    writer.join();
    SUCCEED();
}

TEST(PipeClient, AnEndPartRemovesItsTransactionAndAnAnsweredOneStaysForAFurtherReply)
{
    CNamedPipeClient client(nullptr);
    // Builds a message as it would arrive on the pipe. An end part has an empty state, so its text
    // ends in ",REPLY,<r/>".
    const auto reply = [](const GUID& wire, const std::string& state) {
        return win::GuidToString(wire) + ",Query.Vantor.Global.SearchRecord,REPLY," + state + "<r/>";
    };
    const auto take = [&](const GUID& expected) {
        ReceivedXmlRecord r;
        EXPECT_TRUE(client.PopXmlRecord(r));
        EXPECT_EQ(r.id, expected);
        EXPECT_EQ(r.requestBody, u"<q/>");
    };
    struct Case {
        const char* states[2]; //< the replies to one request, in order (nullptr: none)
        bool stays;            //< its entry is still there after them
    };
    const Case cases[] = {
        {{"", nullptr}, false},              // an end part is the last
        {{"PROGRESS", nullptr}, true},       // a part: more follow
        {{"PROGRESS", ""}, false},           // parts, then the end
        {{"ATOMIC", nullptr}, true},         // kept for a further reply under the same identifier
        {{"ATOMIC", ""}, false},             // ... which is still matched, and ends it
        {{"ATOMIC", "ATOMIC"}, true},
    };
    for (const Case& c : cases) {
        GUID wire = GUID_NULL, request = GUID_NULL;
        CoCreateGuid(&wire);
        CoCreateGuid(&request);
        ASSERT_TRUE(client.AddTransaction(wire, request, u"Query.Vantor.Global.SearchRecord", u"<q/>"));
        for (const char* state : c.states) {
            if (state == nullptr)
                continue;
            // The message is handled on this thread without a pipe, so its record is in the queue
            // when the call returns and take needs no waiting.
            client.HandleMessage(reply(wire, state));
            take(request);
        }
        TransactionEntry entry;
        EXPECT_EQ(client.FindTransaction(wire, entry), c.stays) << c.states[0] << "/" << (c.states[1] ? c.states[1] : "-");
        // Removes the entries that the cases leave in place, so that each case, and the run below,
        // starts with an empty table.
        client.ClearTransactions();
    }

    // A busy session: many more requests answered than the table holds never meet its bound.
    client.SetTransactionLimits(100, CBaseClient::kDefaultMaxTransactionBytes);
    for (int n = 0; n < 1000; ++n) {
        GUID wire = GUID_NULL, request = GUID_NULL;
        CoCreateGuid(&wire);
        CoCreateGuid(&request);
        ASSERT_TRUE(client.AddTransaction(wire, request, u"Query.Vantor.Global.SearchRecord", u"<q/>")) << n;
        // Even rounds answer in one message and leave their entry behind, and odd rounds end
        // theirs. That makes 500 entries that would stay against a limit of 100, so the adds
        // succeed only because older answered ones are dropped.
        client.HandleMessage(reply(wire, n % 2 == 0 ? "ATOMIC" : ""));
        take(request);
    }
    EXPECT_LE(client.TransactionCount(), CBaseClient::kMaxAnsweredTransactions);
}

TEST(FeederPipe, ReadsEveryMessageAndTakesTheNextClient)
{
    const std::string name = PipeName() + "-feeder";
    FeederPipeServer server;
    ASSERT_TRUE(server.Start(CString(name.c_str())));
    FeederPipeServer second;
    EXPECT_FALSE(second.Start(CString(name.c_str()))); // one owner per name
    for (int round = 1; round <= 2; ++round) {
        ipc::NamedPipeClient feeder;
        // Opening is retried because the server may not be ready yet, or in the second round may
        // still be busy with the first client.
        ASSERT_TRUE(WaitFor([&] { return feeder.Open(name) == ERROR_SUCCESS; }));
        for (const char* text : {"one", "two", "three"}) {
            DWORD written = 0;
            ASSERT_EQ(feeder.Write(text, static_cast<DWORD>(std::strlen(text)), written), ERROR_SUCCESS);
        }
        // The count runs on across clients: 3 after the first round and 6 after the second.
        // Waiting for it before closing makes sure the server has read everything this client
        // wrote.
        ASSERT_TRUE(WaitFor([&] { return server.MessagesRead() == size_t(3 * round); }));
        feeder.Close(); // the second round only gets through once the server let this one go
    }
    server.Stop();
}

} // namespace
} // namespace wq
