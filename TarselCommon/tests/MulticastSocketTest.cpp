#include "TarselCommon/net/CMulticastSocket.h"

#include "discovery/tests/PrivateNetwork.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "platform/win/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

constexpr UINT kPort = 5150;

class MulticastSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!wq::testing::EnterPrivateNetwork(why))
            GTEST_SKIP() << why;
        m_window.Create();
    }

    /** Sends from a socket of its own, as another program on this host would. */
    static void SendFromElsewhere(const std::string& data)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(kPort);
        inet_pton(AF_INET, "233.0.0.1", &to.sin_addr);
        ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ::close(fd);
    }

    bool WaitFor(int count)
    {
        return wq::win::PumpMessagesUntil([&] { return m_posted >= count; }, 3000);
    }

    int m_posted = 0;
    wq::win::MessageWindow m_window{[this](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == CMulticastSocket::ReceivedMessage() && wp == 0 && lp == 0)
            ++m_posted;
        return 0;
    }};
};

TEST_F(MulticastSocketTest, SendReceiveAndEmptyDatagram)
{
    CMulticastSocket socket;
    EXPECT_FALSE(socket.LeaveGroup());
    ASSERT_TRUE(socket.JoinGroup(m_window.GetSafeHwnd(), u"233.0.0.1", kPort, 1, TRUE));
    ASSERT_TRUE(socket.SendTo("hello", 5));
    ASSERT_TRUE(WaitFor(1));
    std::shared_ptr<CMulticastSocketPkt> packet;
    ASSERT_TRUE(socket.PopFrontPacket(packet));
    EXPECT_EQ(std::string(packet->data(), size_t(packet->length())), "hello");
    EXPECT_EQ(packet->data()[5], '\0');

    ASSERT_TRUE(socket.SendTo("", 0));
    ASSERT_TRUE(WaitFor(2));
    ASSERT_TRUE(socket.PopFrontPacket(packet));
    EXPECT_EQ(packet->length(), 0);

    auto kept = packet;
    EXPECT_FALSE(socket.PopFrontPacket(packet));
    EXPECT_EQ(packet, kept); // untouched
    EXPECT_FALSE(socket.SendTo(std::string(65508, 'x').data(), 65508));
    EXPECT_TRUE(socket.LeaveGroup());
}

TEST_F(MulticastSocketTest, QueueKeepsTheLatest128)
{
    CMulticastSocket socket;
    ASSERT_TRUE(socket.JoinGroup(m_window.GetSafeHwnd(), u"233.0.0.1", kPort, 1, FALSE));
    for (int i = 0; i < 129; ++i) {
        SendFromElsewhere(std::to_string(i));
        if (i % 8 == 7)
            WaitFor(i + 1); // keep the socket's receive buffer from overflowing
    }
    ASSERT_TRUE(WaitFor(129));
    EXPECT_EQ(socket.GetPacketCount(), 128);
    std::shared_ptr<CMulticastSocketPkt> packet;
    ASSERT_TRUE(socket.PopFrontPacket(packet));
    EXPECT_STREQ(packet->data(), "1"); // the first was dropped
}

TEST_F(MulticastSocketTest, LoopBackOffDropsOwnDatagramsOnly)
{
    CMulticastSocket socket;
    ASSERT_TRUE(socket.JoinGroup(m_window.GetSafeHwnd(), u"233.0.0.1", kPort, 0, FALSE));
    ASSERT_TRUE(socket.SendTo("own", 3));
    SendFromElsewhere("other");
    ASSERT_TRUE(WaitFor(1));
    wq::win::PumpMessagesUntil([] { return false; }, 50);
    EXPECT_EQ(socket.GetPacketCount(), 1);
    std::shared_ptr<CMulticastSocketPkt> packet;
    ASSERT_TRUE(socket.PopFrontPacket(packet));
    EXPECT_STREQ(packet->data(), "other");
}

TEST(MulticastSocketPlainTest, JoinFailsForABadGroup)
{
    CMulticastSocket socket;
    EXPECT_FALSE(socket.JoinGroup(static_cast<HWND>(nullptr), u"not an address", kPort, 0, FALSE));
    EXPECT_FALSE(socket.LeaveGroup());
    EXPECT_FALSE(socket.SendTo("x", 1));
}

} // namespace
