// The client's operations against a scripted peer: authentication first, the state rules of the
// stream operations, frames in arrival order, responses nobody waits for, and the release path
// that must not hang on a silent recorder.

#include <future>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "avaf/query_packet.h"
#include "wqsp2/tests/TestPeer.h"
#include "wqsp2/wqcp2_query_resp.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client.h"
#include "wqsp2/wqsp2_stream_message.h"
#include "testing/support/ManualClock.h"
#include "xutil/tests/XercesEnvironment.h"
#include "xutil/wq_init_guard.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::DescribeAnswer;
using testing::Eventually;
using testing::SyncLogCapture;
using testing::TestPeer;

// Bounds a client call at five seconds on the client's clock, so a missing answer ends in a failed
// result and not in a test that hangs.
const TimeValue kLimit(5, 0);

// Fixture that puts a connected client and a scripted peer into one test. Client operations block
// until their answer comes, so the helpers run the operation on a second thread while the test
// thread plays the peer: it reads the request, answers under the request's id, and then collects
// the result.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only tests that move time use the manual clock; the others fail by their limits.
        client = CreateWQSP2Client(useManualClock ? &clock : nullptr);
        // The connect can finish before the accept below on the same thread, because the listening
        // socket's backlog completes the TCP handshake.
        ASSERT_TRUE(client->connect(peer.address(), &kLimit));
        ASSERT_TRUE(peer.accept());
        EXPECT_EQ(client->state(), 'C');
    }

    // The pointer may already be empty here: the release test resets the client itself.
    void TearDown() override
    {
        // Closed here so that the release does not wait for answers to a stop nobody sends.
        if (client)
            client->close();
    }

    /** Runs an operation while the peer reads one request and answers it with `answer`. */
    template <typename Op, typename Answer>
    auto exchange(Op op, Answer answer, std::vector<testing::PeerRequest>* seen = nullptr)
    {
        // The operation needs its own thread, since the answer it waits for is sent by this one.
        // The future comes from std::async, so its destructor waits as well: leaving early still
        // lasts until the operation has returned.
        auto running = std::async(std::launch::async, op);
        auto request = peer.read();
        EXPECT_TRUE(request);
        if (request) {
            answer(*request);
            // Stored before the result is collected, so a caller can look at the request as soon
            // as this function returns.
            if (seen)
                seen->push_back(*request);
        }
        // Collecting the result also rethrows here whatever the operation threw on its own thread.
        return running.get();
    }

    /** Authenticates: describe for the nonce, then the authentication itself. */
    void authenticate(int16_t status = 200)
    {
        // Fits only the first authentication of a connection, because it expects a describe to
        // come before the authentication request. Once the nonce is held no describe is sent, and
        // later calls go through exchange instead.
        auto running = std::async(std::launch::async, [&] { return client->auth("admin", "secret", &kLimit, false); });
        auto describe = peer.read();
        // A fatal assertion leaves only this helper, not the test that called it. The future then
        // waits in its destructor for the call to give up.
        ASSERT_TRUE(describe);
        ASSERT_EQ(describe->type, wqsp2::kDescribeReq);
        ASSERT_TRUE(peer.send(DescribeAnswer(describe->tid)));
        auto auth = peer.read();
        ASSERT_TRUE(auth);
        ASSERT_EQ(auth->type, wqsp2::kAuthReq);
        // Kept for the test that recomputes the proof from the raw attributes.
        authAttrs = auth->attrs;
        ASSERT_TRUE(peer.answer<WQCP2AuthRespMessage>(auth->tid, status));
        const WQSP2Client::Result r = running.get();
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, status);
    }

    // Builds the answer callback for exchange. The status is captured by value, but the peer is
    // reached through the fixture, so the callback must not outlive the test.
    template <typename Response>
    auto answerWith(int16_t status = 200)
    {
        return [this, status](const testing::PeerRequest& r) { ASSERT_TRUE(peer.answer<Response>(r.tid, status)); };
    }

    // Read once, when SetUp creates the client. A derived fixture has to set it before calling the
    // base SetUp; a later change has no effect.
    bool useManualClock = false;
    // The clock and the peer are declared before the client and so destroyed after it, which keeps
    // the clock pointer given to the client valid for the client's whole life.
    testing::ManualClock clock{TimeValue::Now()};
    TestPeer peer;
    WQSP2ClientPtr client;
    Bytes authAttrs;
};

TEST_F(ClientTest, OperationsNeedingAuthenticationSendNothingBefore)
{
    const Channel::retval ch{1, 0};
    WQCP2QueryAuthRespMessage::AuthorizationList rights;
    WQCP2QueryPTZPresetRespMessage::PointList points;
    // These calls run on the test thread with nobody reading at the peer, so a call that did send
    // a request would find no answer and could not return the 401 checked below.
    const std::vector<WQSP2Client::Result> results = {
        client->queryAuth(rights, &kLimit),
        client->queryPTZPreset(ch, points, &kLimit),
        client->pause(&kLimit),
        client->resume(&kLimit),
        client->stop(&kLimit),
        client->logPlayback(ch, TimeValue(1300000000), &kLimit),
        client->logSnapshot(ch, TimeValue(1300000000), &kLimit),
        client->controlSavePreset(ch, 1, "door", &kLimit),
        client->controlCallPreset(ch, 1, &kLimit),
        client->controlMovePTZ(ch, 1, 2, 3, &kLimit),
        client->controlMoveCenterPTZ(ch, 1, 2, 3, 4, &kLimit),
        client->controlManualRecord(ch, TimeValue(60), &kLimit),
        client->controlChangeSWindow(ch, 1, 2, 3, 4, &kLimit),
    };
    // A refusal by the client itself has ok false together with 401. A 401 sent by the peer comes
    // back with ok true, as the authentication test below shows, so both fields are needed to tell
    // the two apart.
    for (const auto& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 401);
    }
    const std::vector<WQSP2Client::StreamResult> streams = {
        client->playlive(ch, true, false, true, true, false, false, &kLimit),
        client->playback(ch, TimeValue(1300000000), 'F', 1, false, true, true, false, false, &kLimit),
        client->playevent(&kLimit),
        client->exportClip(ch, TimeValue(1300000000), TimeValue(1300000100), false, true, true, false, false,
                           &kLimit),
    };
    for (const auto& r : streams) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 401);
    }
    // Reading frames is refused in the same way: false here means not permitted, while an
    // authenticated client with nothing to read returns true and an empty frame.
    AVAFElementPtr frame;
    EXPECT_FALSE(client->readFrame(frame, &kLimit));
    // Nothing reached the peer: the first request it sees is the describe of the next auth.
    authenticate();
}

TEST_F(ClientTest, AuthDescribesOnceForTheNonceAndSendsOnlyTheProof)
{
    authenticate();
    EXPECT_TRUE(client->authenticated());
    // user length, user, then the SHA-1 over user, nonce and the password's digest text.
    ASSERT_EQ(authAttrs.size(), 4u + 5u + 20u);
    // Rebuilds the hashed text: the user, a colon, the nonce as the twenty raw bytes 1 to 20,
    // another colon, and the hex digest of the password. The nonce must match the one the scripted
    // describe answer carries.
    std::string input = "admin:";
    for (int i = 0; i < 20; ++i)
        input += static_cast<char>(i + 1);
    input += ':';
    input += Sha1HexDigest("secret").get();
    uint8_t expected[20];
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest(input.data(), input.size(), expected, &size, EVP_sha1(), nullptr), 1);
    // The proof starts at offset 9, after 4 bytes of length and the 5 letters of "admin". The size
    // check above has to come first, as it makes this offset valid.
    EXPECT_EQ(Bytes(authAttrs.begin() + 9, authAttrs.end()), Bytes(expected, expected + 20));
    const std::string attrs(authAttrs.begin(), authAttrs.end());
    EXPECT_EQ(attrs.find("secret"), std::string::npos);

    // The nonce is held: a second auth goes straight to the authentication request; a 401
    // leaves the client unauthenticated.
    std::vector<testing::PeerRequest> seen;
    const auto r = exchange([&] { return client->auth("admin", "wrong", &kLimit, false); },
                            answerWith<WQCP2AuthRespMessage>(401), &seen);
    // The at() call throws when no request was read, so the test fails cleanly instead of reading
    // an empty vector.
    EXPECT_EQ(seen.at(0).type, wqsp2::kAuthReq);
    // ok says only that a matching answer arrived; the verdict is in the status. The failed
    // attempt also takes back the authentication gained earlier.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 401);
    EXPECT_FALSE(client->authenticated());

    // Empty names, empty passwords, an empty channel list and channel {0, 0} are refused by
    // exception on the calling thread, with no peer taking part.
    EXPECT_THROW(client->auth("", "x", &kLimit, false), InvalidArgumentException);
    EXPECT_THROW(client->auth("x", "", &kLimit, false), InvalidArgumentException);
    EXPECT_THROW(client->describe(std::vector<Channel::retval>{}, nullptr, nullptr, &kLimit),
                 InvalidArgumentException);
    EXPECT_THROW(client->describe(Channel::retval{0, 0}, nullptr, nullptr, &kLimit), InvalidArgumentException);
}

TEST_F(ClientTest, StreamOperationsFollowTheStateRules)
{
    authenticate();
    const Channel::retval ch{1, 0};
    auto live = exchange([&] { return client->playlive(ch, true, false, true, true, false, false, &kLimit); },
                         answerWith<WQCP2PlayliveRespMessage>());
    EXPECT_TRUE(live.ok);
    EXPECT_EQ(live.tid.size(), 36u);
    EXPECT_EQ(client->state(), 'L');
    // Live viewing can be neither started twice nor paused or resumed. The exchange that follows
    // also guards this: it answers the first request it reads, so one sent by these calls would
    // take the answer meant for the stop.
    EXPECT_THROW(client->playlive(ch, true, false, true, true, false, false, &kLimit), CallingSequenceException);
    EXPECT_THROW(client->pause(&kLimit), CallingSequenceException);
    EXPECT_THROW(client->resume(&kLimit), CallingSequenceException);
    // A stop answered with any status returns to 'C'.
    exchange([&] { return client->stop(&kLimit); }, answerWith<WQCP2StopRespMessage>(500));
    EXPECT_EQ(client->state(), 'C');

    exchange([&] { return client->playback(ch, TimeValue(1300000000), 'F', 1, false, true, true, false, false, &kLimit); },
             answerWith<WQCP2PlaybackRespMessage>());
    // Playback has its own state, 'B', and unlike live viewing it can be paused. The pause leads
    // to 'S', and only a resume answered with 200 leads back to 'B'.
    EXPECT_EQ(client->state(), 'B');
    exchange([&] { return client->pause(&kLimit); }, answerWith<WQCP2PauseRespMessage>());
    EXPECT_EQ(client->state(), 'S');
    // A refused resume keeps the state and still answers ok with the status.
    auto refused = exchange([&] { return client->resume(&kLimit); }, answerWith<WQCP2ResumeRespMessage>(454));
    EXPECT_TRUE(refused.ok);
    EXPECT_EQ(refused.status, 454);
    EXPECT_EQ(client->state(), 'S');
    exchange([&] { return client->resume(&kLimit); }, answerWith<WQCP2ResumeRespMessage>());
    EXPECT_EQ(client->state(), 'B');
    // The state is checked before the arguments. The same invalid channel {0, 0} gives a sequence
    // error during playback and an argument error once the stop below has returned the client to
    // 'C'.
    EXPECT_THROW(client->playlive(Channel::retval{0, 0}, true, false, true, true, false, false, &kLimit),
                 CallingSequenceException);
    exchange([&] { return client->stop(&kLimit); }, answerWith<WQCP2StopRespMessage>());
    EXPECT_THROW(client->playlive(Channel::retval{0, 0}, true, false, true, true, false, false, &kLimit),
                 InvalidArgumentException);

    // A wrong response class is not taken for the answer.
    SyncLogCapture log;
    // The answer carries the id of the request but the class of a pause response. A matching id is
    // therefore not enough: the call fails, the mismatch is logged, and the state stays as it was.
    auto wrong = exchange([&] { return client->playevent(&kLimit); }, answerWith<WQCP2PauseRespMessage>());
    EXPECT_FALSE(wrong.ok);
    EXPECT_TRUE(log.contains("received invalid response message."));
    EXPECT_EQ(client->state(), 'C');
}

TEST_F(ClientTest, FramesComeInArrivalOrderAndTheHeaderBecomesCurrent)
{
    authenticate();
    AVAFElementPtr frame;
    const TimeValue zero;
    // A zero limit polls. True with an empty frame means that nothing has arrived, which is not a
    // failure.
    EXPECT_TRUE(client->readFrame(frame, &zero));
    EXPECT_FALSE(frame);

    // The peer sends the answer, the header, the picture and the stream code before the result is
    // collected. Frames may thus reach the client while the caller is still inside playlive, and
    // they have to be kept in order for the reads below.
    const auto live = exchange(
        [&] { return client->playlive({1, 0}, true, false, true, true, false, false, &kLimit); },
        [&](const testing::PeerRequest& r) {
            ASSERT_TRUE(peer.answer<WQCP2PlayliveRespMessage>(r.tid));
            WQRP2VHeaderMessage header;
            header.tid = r.tid;
            header.codec = 'H';
            header.fps = 25;
            header.width = 352;
            header.height = 288;
            ASSERT_TRUE(peer.send(header.marshal()));
            WQRP2PacketMessage packet;
            packet.tid = r.tid;
            packet.packet = std::make_shared<AVAFVideoPacket>();
            packet.packet->setPacketType(kPacketVideoI);
            packet.packet->pkt_time = TimeValue(1300000000);
            packet.packet->channel = {1, 0};
            SharedBytes payload = MakeBytes(3);
            // Three bytes without a terminator, which is why the check below builds its string
            // with an explicit length.
            std::memcpy(payload.get(), "abc", 3);
            packet.packet->setPayload(payload, 3);
            ASSERT_TRUE(peer.send(packet.marshal()));
            WQSP2StreamCodeMessage eos;
            eos.tid = r.tid;
            eos.code = 1;
            ASSERT_TRUE(peer.send(eos.marshal()));
        });
    ASSERT_TRUE(live.ok);
    ASSERT_TRUE(client->readFrame(frame, &kLimit));
    auto header = std::dynamic_pointer_cast<AVAFGOPHeader>(frame);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 352u);
    // Reading the header frame also makes it the client's current header, tagged with the id that
    // playlive returned.
    EXPECT_TRUE(client->currentGOPHeader().isValidFormat());
    EXPECT_EQ(client->currentGOPHeader().tid, live.tid);
    ASSERT_TRUE(client->readFrame(frame, &kLimit));
    auto packet = std::dynamic_pointer_cast<AVAFVideoPacket>(frame);
    ASSERT_TRUE(packet);
    EXPECT_EQ(std::string(packet->payload.get(), 3), "abc");
    ASSERT_TRUE(client->readFrame(frame, &kLimit));
    // The stream code message reaches the reader as a notification packet, in its place behind the
    // picture.
    EXPECT_TRUE(std::dynamic_pointer_cast<AVAFNotificationPacket>(frame));
}

TEST_F(ClientTest, PicturesArrivingWhileAnAnswerIsAwaitedAreBoundedByBytes)
{
    // A recorder that streams 64 MB of pictures before it answers the stop: everything that came
    // meanwhile was kept (up to 65,536 frames of any size). The answer comes after the last
    // picture, so that the client has taken every one in however slowly it runs.
    authenticate();
    WQSP2FrameLimits limits;
    // The pictures below come to 64 MB, eight times this limit, so most of them cannot be kept.
    limits.videoBytes = 8u * 1024 * 1024;
    client->setFrameLimits(limits);
    // Taken from the playlive request, so that the pictures sent later belong to the running
    // stream.
    std::string tid;
    const auto live = exchange([&] { return client->playlive({1, 0}, true, false, true, true, false, false, &kLimit); },
                               [&](const testing::PeerRequest& r) {
                                   tid = r.tid;
                                   ASSERT_TRUE(peer.answer<WQCP2PlayliveRespMessage>(r.tid));
                               });
    ASSERT_TRUE(live.ok);
    constexpr uint32_t kPicture = 1024 * 1024;
    constexpr int kPictures = 64;
    // Longer than the usual limit, because all 64 MB must pass through the connection before the
    // stop is answered.
    const TimeValue limit(120, 0);
    auto stopping = std::async(std::launch::async, [&] { return client->stop(&limit); });
    // The stop is read before the first picture goes out, so the request is already on its way and
    // the client takes the pictures in while it waits for that answer.
    const auto stop = peer.read();
    ASSERT_TRUE(stop);
    for (int i = 0; i < kPictures; ++i) {
        WQRP2PacketMessage packet;
        packet.tid = tid;
        packet.packet = std::make_shared<AVAFVideoPacket>();
        packet.packet->setPacketType(i % 8 == 0 ? kPacketVideoI : kPacketVideoP);
        packet.packet->pkt_time = TimeValue(1300000000 + i);
        packet.packet->channel = {1, 0};
        packet.packet->setPayload(MakeBytes(kPicture), kPicture);
        ASSERT_TRUE(peer.send(packet.marshal()));
    }
    ASSERT_TRUE(peer.answer<WQCP2StopRespMessage>(stop->tid));
    EXPECT_TRUE(stopping.get().ok);
    uint64_t held = 0;
    AVAFElementPtr frame;
    const TimeValue zero;
    while (client->readFrame(frame, &zero) && frame) {
        // Only payload bytes of video packets are added up, so another kind of frame in the queue
        // would not disturb the sum.
        if (auto p = std::dynamic_pointer_cast<AVAFVideoPacket>(frame))
            held += p->payload_len;
        // Emptied before the next read, so the loop condition judges what that read delivers and
        // not the previous picture.
        frame.reset();
    }
    // Both bounds matter: dropping everything would also respect the limit. The upper one allows a
    // single picture beyond it, 8 MB plus 1 MB.
    EXPECT_GT(held, 0u);
    EXPECT_LE(held, limits.videoBytes + kPicture);
}

TEST_F(ClientTest, AnUnclaimedResponseIsHeldUntilCloseAndTheirNumberIsBounded)
{
    authenticate();
    // No call is waiting for this id, so the response is unclaimed from the start.
    ASSERT_TRUE(peer.answer<WQCP2ControlRespMessage>(testing::kTid));
    ASSERT_TRUE(Eventually([&] { return client->hasFrame(); }));
    // A reader is told of no packet: the answer goes to the store without a wait.
    EXPECT_FALSE(client->hasPacket());
    // Asking for a packet has moved the response out of the session's queue, so nothing is pending
    // there any more.
    EXPECT_EQ(client->session().pendingCount(), 0u);
    AVAFElementPtr frame;
    const TimeValue zero;
    EXPECT_TRUE(client->readFrame(frame, &zero));
    EXPECT_FALSE(frame);
    // The two questions differ: hasFrame still counts the stored response, while hasPacket reports
    // only what readFrame could hand out.
    EXPECT_TRUE(client->hasFrame());
    EXPECT_FALSE(client->hasPacket());
    // Nor does a late answer hide a frame queued behind it.
    ASSERT_TRUE(peer.answer<WQCP2ControlRespMessage>(GenerateUuidText()));
    WQSP2StreamCodeMessage code;
    code.tid = GenerateUuidText();
    code.code = 1;
    ASSERT_TRUE(peer.send(code.marshal()));
    ASSERT_TRUE(Eventually([&] { return client->session().pendingCount() == 2; }));
    // Two messages are pending, the response in front. The question has to look past it to find
    // the stream code behind.
    EXPECT_TRUE(client->hasPacket());

    // Many stray responses keep only the newest ones.
    std::string last;
    // Ten more responses than the store may hold, each under a fresh id so that none replaces
    // another by having the same one.
    for (size_t i = 0; i < WQSP2Client::kMaxStoredResponses + 10; ++i) {
        last = GenerateUuidText();
        ASSERT_TRUE(peer.answer<WQCP2ControlRespMessage>(last));
    }
    ASSERT_TRUE(Eventually([&] {
        client->readFrame(frame, &zero);
        return client->session().pendingCount() == 0;
    }));
    // The newest is still there for its waiter.
    auto r = exchange([&] { return client->controlCallPreset({1, 0}, 2, &kLimit); },
                      answerWith<WQCP2ControlRespMessage>());
    EXPECT_TRUE(r.ok);

    // Closing drops the authentication and the state along with the connection, and questions
    // about frames then count as calls out of sequence.
    EXPECT_TRUE(client->close());
    EXPECT_FALSE(client->authenticated());
    EXPECT_EQ(client->state(), 'I');
    EXPECT_THROW(client->hasFrame(), CallingSequenceException);
}

// The same fixture on the manual clock, so that the waits of a release end when the test moves
// time.
class ClientReleaseTest : public ClientTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which creates the client and picks its clock there.
        useManualClock = true;
        ClientTest::SetUp();
    }
};

TEST_F(ClientReleaseTest, ReleaseDoesNotHangOnASilentRecorder)
{
    authenticate();
    exchange([&] { return client->playback({1, 0}, TimeValue(1300000000), 'F', 1, false, true, true, false, false, &kLimit); },
             answerWith<WQCP2PlaybackRespMessage>());
    exchange([&] { return client->pause(&kLimit); }, answerWith<WQCP2PauseRespMessage>());
    // The paused state matters: releasing from it sends a resume first and then the stop, and so
    // has two answers to wait for.
    ASSERT_EQ(client->state(), 'S');

    // The recorder reads the resume and the stop but never answers: each is given up after the
    // release limit on the client's clock.
    auto released = std::async(std::launch::async, [&] { client.reset(); });
    auto resume = peer.read();
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->type, wqsp2::kResumeReq);
    // Each round moves the clock by one second and then gives the releasing thread up to 5 ms of
    // real time. One advance would not do, because the wait for the stop begins only after the
    // wait for the resume has run out.
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(TimeValue(1, 0));
        return released.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready;
    }));
    // The stop was written while nobody was reading; it stayed in the peer's socket buffer and can
    // still be read after the release has ended.
    auto stop = peer.read();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->type, wqsp2::kStopReq);
    EXPECT_TRUE(peer.seesClose());
}

} // namespace
} // namespace wq

namespace wq {
namespace {

// ---- time-range queries ------------------------------------------------------------------------

const TimeValue kNow(1400000000);
// One day in seconds, or three of the 28800-second slices used below.
const TimeValue kDay(86400);

// Starts every query test with an authenticated client whose clock stands at kNow. Ranges that
// touch the present then give the same slices on every run.
class ClientQueryTest : public ClientTest {
protected:
    void SetUp() override
    {
        useManualClock = true;
        clock.Set(kNow);
        ClientTest::SetUp();
        authenticate();
    }

    /** Runs the query while the peer answers the describe it may send and reads the slices. */
    template <typename Op>
    WQSP2Client::StreamResult run(Op op, std::vector<std::pair<TimeValue, TimeValue>>& slices, size_t expected)
    {
        // Plays the peer for one query call. It reads as many requests as slices are expected and
        // records the bounds of each; the parameter is a private copy and can be raised while the
        // loop runs.
        auto running = std::async(std::launch::async, op);
        for (size_t i = 0; i < expected; ++i) {
            auto r = peer.read();
            if (!r)
                break;
            // A describe is not a slice, so it raises the count by one: with three slices expected
            // and one describe, four requests are read. The earliest recording time in the answer
            // lies before the ranges used with this helper, so it does not shorten them.
            if (r->type == wqsp2::kDescribeReq) {
                DescribeChannelRecord c;
                c.id = {1, 0};
                c.data_earliest_time = TimeValue(1000000000);
                EXPECT_TRUE(peer.send(DescribeAnswer(r->tid, 200, {c})));
                ++expected;
                continue;
            }
            tids.push_back(r->tid);
            if (r->type == wqsp2::kQueryReq) {
                // The peer hands over the attributes without the header, so the id and the length
                // are filled in by hand before the attributes are decoded.
                WQCP2QueryReqMessage q;
                q.tid = r->tid;
                q.attrs_len = static_cast<uint32_t>(r->attrs.size());
                EXPECT_TRUE(q.demarshal_attrs(r->attrs.data(), static_cast<uint32_t>(r->attrs.size())));
                slices.emplace_back(q.begin_tv, q.end_tv);
            } else {
                WQCP2QueryQuantizedReqMessage q;
                q.tid = r->tid;
                q.attrs_len = static_cast<uint32_t>(r->attrs.size());
                EXPECT_TRUE(q.demarshal_attrs(r->attrs.data(), static_cast<uint32_t>(r->attrs.size())));
                slices.emplace_back(q.begin_time, q.end_time);
            }
        }
        return running.get();
    }

    // Collects the ids of the slice requests only, over all runs of a test, so a test that
    // compares them per run has to clear it.
    std::vector<std::string> tids;
};

TEST_F(ClientQueryTest, RangesAreCutIntoSlicesByTheirSpan)
{
    // Three days back, so that even the two-day range ends a full day before the clock's present
    // and is not cut there.
    const TimeValue b = kNow - kDay - kDay - kDay; // well in the past
    struct Case {
        const char* name;
        TimeValue begin, end;
        bool order;
        std::vector<std::pair<TimeValue, TimeValue>> slices;
    };
    // Whole seconds, both ends included: a range of whole slices ends with its one last second
    // (ascending) or its one first second (descending).
    std::vector<std::pair<TimeValue, TimeValue>> twoDays, twoDaysDown;
    // Slice 0 covers seconds 0 to 28799 and slice 5 covers 144000 to 172799. Second 172800, the
    // included end, is left over and forms a seventh slice of its own.
    for (int i = 0; i < 6; ++i)
        twoDays.emplace_back(b + TimeValue(28800 * i), b + TimeValue(28800 * i + 28799));
    const TimeValue e = b + TimeValue(172800);
    twoDays.emplace_back(e, e);
    // The same cut counted down from the end: the first slice is e - 28799 to e and the last is b
    // alone. Within a slice the earlier time still comes first.
    for (int i = 0; i < 6; ++i)
        twoDaysDown.emplace_back(e - TimeValue(28800 * i + 28799), e - TimeValue(28800 * i));
    twoDaysDown.emplace_back(b, b);
    const Case cases[] = {
        {"20 minutes", b, b + TimeValue(1200), true, {{b, b + TimeValue(1200)}}},
        {"exactly an hour", b, b + TimeValue(3600), true, {{b, b + TimeValue(3600)}}},
        {"two days ascending", b, e, true, twoDays},
        {"two days descending", b, e, false, twoDaysDown},
        {"end in the future is cut to now", kNow - TimeValue(600), kNow + kDay, true, {{kNow - TimeValue(600), kNow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<TimeValue, TimeValue>> slices;
        const auto r = run([&] { return client->queryClip({1, 0}, c.begin, c.end, c.order, &kLimit); }, slices,
                           c.slices.size());
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(slices, c.slices);
        // All slices go out under the one id the call returned, so their results belong to a
        // single query for the reader.
        for (size_t i = 0; i < tids.size(); ++i)
            EXPECT_EQ(tids[i], r.tid);
        tids.clear();
    }
}

TEST_F(ClientQueryTest, TheLastResultIsFollowedByTheClosingPacket)
{
    std::vector<std::pair<TimeValue, TimeValue>> slices;
    const auto r = run([&] { return client->queryAlarm({1, 0}, kNow - TimeValue(30000), kNow - TimeValue(10), true, &kLimit); },
                       slices, 3);
    ASSERT_EQ(slices.size(), 3u);
    // Three requests count as one open query.
    EXPECT_EQ(client->openQueries(), 1u);
    for (int i = 0; i < 3; ++i) {
        WQCP2QueryRespData data(200);
        data.tid = r.tid;
        ASSERT_TRUE(peer.send(data.marshal()));
    }
    AVAFElementPtr frame;
    // Four packets come out of three messages: the client adds the last one itself, with status
    // 201, once each slice has had its result. Only then is the query no longer open.
    for (int i = 0; i < 4; ++i) {
        frame.reset();
        ASSERT_TRUE(client->readFrame(frame, &kLimit));
        auto packet = std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->tid, r.tid);
        EXPECT_EQ(packet->status_code(), i < 3 ? 200 : 201);
    }
    EXPECT_EQ(client->openQueries(), 0u);
}

TEST_F(ClientQueryTest, ARangeAfterNowSendsNothingAndClosesAtOnce)
{
    const uint32_t level = 2;
    // Called directly, without a peer thread, since the range begins ten seconds after the clock's
    // present and no request is due.
    const auto r = client->queryQuantized({{1, 0}, {2, 0}}, kNow + TimeValue(10), kNow + kDay, true, level, 8, &kLimit);
    ASSERT_TRUE(r.ok);
    AVAFElementPtr frame;
    const TimeValue zero;
    // A zero limit is enough because the closing packet is already queued when the call returns.
    // It has the same status, 201, as the end of a query that did send requests.
    ASSERT_TRUE(client->readFrame(frame, &zero));
    auto packet = std::dynamic_pointer_cast<AVAFQueryQuantizedDataPacket>(frame);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->status_code(), 201);
    EXPECT_EQ(packet->tid, r.tid);

    // Refused arguments throw before anything is sent.
    EXPECT_THROW(client->queryQuantized({{1, 0}}, kNow - kDay, kNow, true, 0, 8, &kLimit), InvalidArgumentException);
    EXPECT_THROW(client->queryQuantized({{1, 0}}, kNow - kDay, kNow, true, 9, 8, &kLimit), InvalidArgumentException);
    EXPECT_THROW(client->queryQuantized({}, kNow - kDay, kNow, true, 1, 8, &kLimit), InvalidArgumentException);
    // An empty range, with begin equal to end, is refused, unlike the range after the present
    // above, which is accepted and closed at once.
    EXPECT_THROW(client->query({1, 0}, kNow, kNow, true, 1, &kLimit), InvalidArgumentException);
    EXPECT_THROW(client->query({1, 0}, TimeValue(999999999), kNow, true, 1, &kLimit), InvalidArgumentException);
    EXPECT_THROW(client->query({1, 0}, kNow - kDay, kNow, true, 3, &kLimit), InvalidArgumentException);
    EXPECT_THROW(client->query({0, 0}, kNow - kDay, kNow, true, 1, &kLimit), InvalidArgumentException);
}

TEST_F(ClientQueryTest, OpenQueriesAreForgottenOnCloseAndWhenTheirResultsStopComing)
{
    std::vector<std::pair<TimeValue, TimeValue>> slices;
    const auto given = run([&] { return client->queryEvent({1, 0}, kNow - TimeValue(1000), kNow, true, &kLimit); },
                           slices, 1);
    EXPECT_EQ(client->openQueries(), 1u);
    // Results that never come: the query is given up once its silence passes the expiry, and
    // its reader learns it from a closing packet with a failure status (it waited in silence).
    AVAFElementPtr frame;
    const TimeValue zero;
    // At an unmoved clock the silent query yields nothing and stays open.
    ASSERT_TRUE(client->readFrame(frame, &zero));
    EXPECT_FALSE(frame);
    // Only this jump separates the two polls; no message arrives in between, so the closing packet
    // found next comes from the client itself.
    clock.Advance(TimeValue(301));
    ASSERT_TRUE(client->readFrame(frame, &zero));
    auto closing = std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->tid, given.tid);
    EXPECT_EQ(closing->status_code(), wqsp2::kStatusServiceUnavailable);
    EXPECT_EQ(client->openQueries(), 0u);
    run([&] { return client->queryEvent({1, 0}, kNow - TimeValue(1000), kNow, true, &kLimit); }, slices, 1);
    EXPECT_EQ(client->openQueries(), 1u); // only the new one
    // The second query is still unanswered here, so the count of zero afterwards comes from the
    // close and not from a result or an expiry.
    EXPECT_TRUE(client->close());
    EXPECT_EQ(client->openQueries(), 0u);
}

} // namespace
} // namespace wq
