// The records that cross from the transport clients' threads to the user-interface thread:
// producers on two threads, the window thread taking records per posted notice (one notice on
// its way at a time), the bound on payload size, and the connection reports.

#include <atomic>
#include <functional>
#include <thread>

#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CBaseClient.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"

namespace wq {
namespace {

/** A transport without a transport: the test pushes what a client thread would receive. */
class QueueClient : public CBaseClient {
public:
    using CBaseClient::CBaseClient;
    short GetType() const override { return 2; }
    using CBaseClient::PushDataRecord;
    using CBaseClient::PushXmlRecord;
    using CBaseClient::SetConnected;
    using CBaseClient::SetDisconnected;
};

/** The user-interface side: a window on this thread that takes up to `perNotice` records per
 *  notice and then says so, as the recorder unit's window does with its time slice. */
struct QueueReceiver {
    QueueReceiver()
        : window([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
              if (std::this_thread::get_id() != owner)
                  ++wrongThread;
              if (message == wm_BK_MSG_DATA_RECEIVED_XML) {
                  ++notices;
                  if (client != nullptr)
                      client->XmlTaking();
                  ReceivedXmlRecord record;
                  for (int taken = 0; client != nullptr && taken < perNotice && client->PopXmlRecord(record); ++taken) {
                      xml.push_back(std::move(record));
                      if (handled)
                          handled();
                  }
                  if (client != nullptr)
                      client->XmlTaken();
              } else if (message == wm_BK_MSG_DATA_RECEIVED_JPG) {
                  GUID id = GUID_NULL;
                  int length = 0;
                  if (client != nullptr && client->PopDataRecord(id, buffer.data(), int(buffer.size()), length))
                      data.emplace_back(buffer.data(), size_t(length));
              } else if (message == wm_BK_MSG_Vantor_CONNECTION_INFO) {
                  reports.emplace_back(int(wParam), int(lParam));
              }
              return LRESULT(0);
          })
    {
        window.Create();
    }
    std::thread::id owner = std::this_thread::get_id();
    win::MessageWindow window;
    QueueClient* client = nullptr;
    std::vector<char> buffer = std::vector<char>(CBaseClient::kMaxImageBytes);
    std::vector<ReceivedXmlRecord> xml;
    std::vector<std::string> data;
    std::vector<std::pair<int, int>> reports;
    int wrongThread = 0;
    int perNotice = 1000;
    int notices = 0;
    /** Called after each record taken (inside the window's handler). */
    std::function<void()> handled;
};

TEST(ClientQueues, TwoProducersAndTheWindowThreadPoppingEveryRecordInOrder)
{
    constexpr int kRecords = 3000;
    constexpr int kBlocks = 300;
    QueueReceiver receiver;
    QueueClient client(receiver.window.GetSafeHwnd());
    receiver.client = &client;
    client.SetReceiveLimits(2 * kRecords, 64u * 1024u * 1024u);

    std::atomic<bool> go{false};
    auto produce = [&](int producer) {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < kRecords; ++i) {
            CString name;
            name.Format(u"%d:%d", producer, i);
            ASSERT_TRUE(client.PushXmlRecord(ReceivedXmlRecord(GUID_NULL, name, u"REPLY", u"ATOMIC", u"<a/>", u"")));
            if (i % (kRecords / kBlocks) == 0) {
                const std::string block = std::to_string(producer) + ":" + std::to_string(i / (kRecords / kBlocks));
                ASSERT_TRUE(client.PushDataRecord(GUID_NULL, block.data(), int32_t(block.size())));
            }
        }
    };
    std::thread first(produce, 1), second(produce, 2);
    go = true;
    const bool all = test::PumpUntil(
        [&] { return receiver.xml.size() == 2u * kRecords && receiver.data.size() == 2u * kBlocks; }, 120000);
    first.join();
    second.join();
    ASSERT_TRUE(all) << receiver.xml.size() << " records, " << receiver.data.size() << " blocks";

    EXPECT_EQ(receiver.wrongThread, 0);
    EXPECT_FALSE(client.HasReceivedXml());
    EXPECT_FALSE(client.HasReceivedData());
    int next[3] = {0, 0, 0};
    for (const ReceivedXmlRecord& record : receiver.xml) {
        const std::string name = record.messageId.ToUtf8();
        const int producer = name[0] - '0';
        ASSERT_TRUE(producer == 1 || producer == 2) << name;
        ASSERT_EQ(std::stoi(name.substr(2)), next[producer]++) << "records of one producer leave in order";
    }
    int nextBlock[3] = {0, 0, 0};
    for (const std::string& block : receiver.data) {
        const int producer = block[0] - '0';
        ASSERT_EQ(std::stoi(block.substr(2)), nextBlock[producer]++) << block;
    }
}

TEST(ClientQueues, ABurstOfRecordsIsOneNoticeAtATimeAndNoRecordIsLeftBehind)
{
    // A hundred records arrive before the window gets to them: it hears of them once, takes
    // ten, says so and hears again, ten times in all, whatever else waits in its queue between.
    QueueReceiver receiver;
    receiver.perNotice = 10;
    QueueClient client(receiver.window.GetSafeHwnd());
    receiver.client = &client;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(client.PushXmlRecord(ReceivedXmlRecord(GUID_NULL, u"n", u"NOTIFICATION", u"ATOMIC", u"<a/>", u"")));
    ASSERT_TRUE(test::PumpUntil([&] { return receiver.xml.size() == 100; }));
    test::PumpUntil([] { return false; }, 100); // a notice too many would arrive meanwhile
    EXPECT_EQ(receiver.notices, 10);
    // Drained: the next record is heard of again.
    ASSERT_TRUE(client.PushXmlRecord(ReceivedXmlRecord(GUID_NULL, u"n", u"NOTIFICATION", u"ATOMIC", u"<a/>", u"")));
    EXPECT_TRUE(test::PumpUntil([&] { return receiver.xml.size() == 101; }));
    EXPECT_EQ(receiver.notices, 11);
}

TEST(ClientQueues, ARecordThatComesWhileAHandlerRunsALoopOfItsOwnIsHeardOfInThatLoop)
{
    // The first record's handler waits in a message loop of its own (as a dialog or a message
    // box opened from a reply does) for a second record the recorder sends meanwhile: the
    // window must hear of it there, not only once the first handler has returned.
    QueueReceiver receiver;
    QueueClient client(receiver.window.GetSafeHwnd());
    receiver.client = &client;
    bool heardInside = false;
    receiver.handled = [&] {
        if (receiver.xml.size() != 1)
            return;
        ASSERT_TRUE(client.PushXmlRecord(ReceivedXmlRecord(GUID_NULL, u"second", u"REPLY", u"PROGRESS", u"<b/>", u"")));
        heardInside = test::PumpUntil([&] { return receiver.xml.size() == 2; }, 10000);
    };
    ASSERT_TRUE(client.PushXmlRecord(ReceivedXmlRecord(GUID_NULL, u"first", u"REPLY", u"PROGRESS", u"<a/>", u"")));
    ASSERT_TRUE(test::PumpUntil([&] { return !receiver.xml.empty(); }));
    EXPECT_TRUE(heardInside) << "the second record waited for the first handler's end";
    EXPECT_EQ(receiver.xml.size(), 2u);
}

TEST(ClientQueues, PayloadsOfTheImageLimitAreDroppedAndNeverBlockTheQueue)
{
    QueueReceiver receiver;
    QueueClient client(receiver.window.GetSafeHwnd());
    receiver.client = &client;
    const std::string tooBig(size_t(CBaseClient::kMaxImageBytes), 'x');
    const std::string largest(size_t(CBaseClient::kMaxImageBytes) - 1, 'y');
    EXPECT_FALSE(client.PushDataRecord(GUID_NULL, tooBig.data(), int32_t(tooBig.size())));
    EXPECT_FALSE(client.HasReceivedData());
    EXPECT_TRUE(client.PushDataRecord(GUID_NULL, largest.data(), int32_t(largest.size())));
    EXPECT_TRUE(client.PushDataRecord(GUID_NULL, "jpeg", 4));
    ASSERT_TRUE(test::PumpUntil([&] { return receiver.data.size() == 2; }));
    EXPECT_EQ(receiver.data[0].size(), largest.size());
    EXPECT_EQ(receiver.data[1], "jpeg");

    GUID id = GUID_NULL;
    CString untouched[5] = {u"a", u"b", u"c", u"d", u"e"};
    EXPECT_FALSE(client.PopReceivedXml(id, untouched[0], untouched[1], untouched[2], untouched[3], untouched[4]));
    EXPECT_EQ(untouched[4], u"e");
}

TEST(ClientQueues, ConnectionChangesAreReportedOnceEach)
{
    QueueReceiver receiver;
    {
        QueueClient client(receiver.window.GetSafeHwnd());
        EXPECT_FALSE(client.IsConnected());
        client.SetDisconnected(); // a first attempt that failed is news
        client.SetDisconnected();
        client.SetConnected();
        client.SetConnected();
        EXPECT_TRUE(client.IsConnected());
        client.SetDisconnected();
        client.SetDisconnected(); // the thread's error path after the connection ended
        EXPECT_FALSE(client.IsConnected());
    }
    QueueClient next(receiver.window.GetSafeHwnd());
    next.SetDisconnected();
    const std::vector<std::pair<int, int>> expected{{2, 2}, {2, 1}, {2, 2}, {2, 2}};
    ASSERT_TRUE(test::PumpUntil([&] { return receiver.reports.size() >= expected.size(); }));
    win::PumpMessages(); // anything posted is queued already: nothing more arrives
    EXPECT_EQ(receiver.reports, expected);
}

} // namespace
} // namespace wq
