#include "platform/ipc/Mailslot.h"

#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/tests/IpcTestFolder.h"
#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace wq::ipc;

namespace {

std::string ReadOne(Mailslot& slot, DWORD& error)
{
    std::vector<char> buffer(256 * 1024);
    DWORD n = 0;
    error = slot.Read(buffer.data(), static_cast<DWORD>(buffer.size()), n);
    return std::string(buffer.data(), n);
}

DWORD Write(std::string_view name, const std::string& text)
{
    return WriteMailslot(name, text.data(), static_cast<DWORD>(text.size()));
}

TEST(MailslotTest, MessagesArriveWholeAndInOrder)
{
    Mailslot slot;
    ASSERT_EQ(slot.Create("\\\\.\\mailslot\\WqdMailSlotPELION", 0x8000, 0), ERROR_SUCCESS);
    DWORD error = 0;
    EXPECT_EQ(ReadOne(slot, error), "");
    EXPECT_EQ(error, ERROR_SEM_TIMEOUT);

    // Names compare without regard to case, as on the original platform.
    ASSERT_EQ(Write("\\\\.\\mailslot\\WqdMailSlotPELION", std::string("first\0", 6)), ERROR_SUCCESS);
    ASSERT_EQ(Write("\\\\.\\MAILSLOT\\wqdmailslotpelion", "second"), ERROR_SUCCESS);
    EXPECT_EQ(ReadOne(slot, error), std::string("first\0", 6));
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_EQ(ReadOne(slot, error), "second");
    EXPECT_EQ(ReadOne(slot, error), "");
    EXPECT_EQ(error, ERROR_SEM_TIMEOUT);
}

TEST(MailslotTest, TheReaderLearnsWhichProcessWrote)
{
    Mailslot slot;
    ASSERT_EQ(slot.Create("sender-test", 1024, 0), ERROR_SUCCESS);
    const pid_t child = fork();
    if (child == 0)
        _exit(Write("sender-test", "from the child") == ERROR_SUCCESS ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(Write("sender-test", "from here"), ERROR_SUCCESS);
    char buffer[64];
    DWORD n = 0;
    uint32_t sender = 0;
    ASSERT_EQ(slot.Read(buffer, sizeof buffer, n, sender), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer, n), "from the child");
    EXPECT_EQ(sender, uint32_t(child));
    ASSERT_EQ(slot.Read(buffer, sizeof buffer, n, sender), ERROR_SUCCESS);
    EXPECT_EQ(sender, uint32_t(getpid()));
}

TEST(MailslotTest, SizeLimitsOfTheReaderAndTheBuffer)
{
    struct Case {
        DWORD slotMaximum;
        size_t length;
        bool arrives;
    };
    const Case cases[] = {
        {1024, 1024, true},       // the player's slot
        {1024, 1025, false},
        {0x8000, 0x8000, true},   // the main program's slot
        {0x8000, 0x8001, false},
        {131072, 131072, true},   // a reply slot
        {0, 131073, true},        // no limit of its own
    };
    for (const Case& c : cases) {
        Mailslot slot;
        ASSERT_EQ(slot.Create("limits", c.slotMaximum, 0), ERROR_SUCCESS);
        std::string big(c.length, 'x');
        EXPECT_EQ(Write("limits", big), ERROR_SUCCESS);
        EXPECT_EQ(Write("limits", "next"), ERROR_SUCCESS);
        DWORD error = 0;
        if (c.arrives) {
            EXPECT_EQ(ReadOne(slot, error).size(), c.length) << c.slotMaximum << " " << c.length;
        }
        // An oversized message is dropped unread; the next one is not affected.
        EXPECT_EQ(ReadOne(slot, error), "next") << c.slotMaximum << " " << c.length;
    }

    // A message that does not fit the caller's buffer stays queued.
    Mailslot slot;
    ASSERT_EQ(slot.Create("small-buffer", 0, 0), ERROR_SUCCESS);
    ASSERT_EQ(Write("small-buffer", "0123456789"), ERROR_SUCCESS);
    char small[4];
    DWORD n = 99;
    EXPECT_EQ(slot.Read(small, sizeof small, n), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(n, 0u);
    DWORD error = 0;
    EXPECT_EQ(ReadOne(slot, error), "0123456789");
}

TEST(MailslotTest, MissingSlotDuplicateNameAndLeftoverSocket)
{
    EXPECT_EQ(Write("nobody-reads-this", "x"), ERROR_FILE_NOT_FOUND);
    {
        Mailslot slot;
        ASSERT_EQ(slot.Create("once", 0, 0), ERROR_SUCCESS);
        Mailslot second;
        EXPECT_EQ(second.Create("ONCE", 0, 0), ERROR_ALREADY_EXISTS);
    }
    EXPECT_EQ(Write("once", "x"), ERROR_FILE_NOT_FOUND); // closed with its owner
    EXPECT_EQ(Mailslot().Create("", 0, 0), ERROR_INVALID_NAME);
    EXPECT_EQ(Mailslot().Create(std::string(200, 'n'), 0, 0), ERROR_INVALID_NAME);

    // A process that ended without closing leaves its socket file; a new reader takes the name.
    std::string path;
    ASSERT_EQ(GetObjectPath(ObjectKind::kMailslot, "leftover", path), ERROR_SUCCESS);
    {
        FileDescriptor stale;
        ASSERT_EQ(BindSocket(SOCK_DGRAM, path, stale), ERROR_SUCCESS);
    }
    Mailslot slot;
    EXPECT_EQ(slot.Create("leftover", 0, 0), ERROR_SUCCESS);
}

TEST(MailslotTest, AMessageSentWhileTheReaderIsBeingSetUpCarriesItsSender)
{
    // A reader's name exists from the moment its socket is bound: a message sent then (a program
    // handing its player an account the instant the player's slot appears) must still carry the
    // sender, or the reader drops it as anonymous.
    std::string path;
    ASSERT_EQ(GetObjectPath(ObjectKind::kMailslot, "half-made", path), ERROR_SUCCESS);
    FileDescriptor reader;
    ASSERT_EQ(BindSocket(SOCK_DGRAM, path, reader), ERROR_SUCCESS); // asks for no credentials yet
    ASSERT_EQ(Write("half-made", "account"), ERROR_SUCCESS);
    int on = 1;
    ASSERT_EQ(::setsockopt(reader.Get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on), 0);

    char data[16];
    char control[CMSG_SPACE(sizeof(ucred))];
    iovec io{data, sizeof data};
    msghdr header{};
    header.msg_iov = &io;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ASSERT_EQ(::recvmsg(reader.Get(), &header, MSG_DONTWAIT), 7);
    const cmsghdr* c = CMSG_FIRSTHDR(&header);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->cmsg_type, SCM_CREDENTIALS);
    ucred sender{};
    std::memcpy(&sender, CMSG_DATA(c), sizeof sender);
    EXPECT_EQ(sender.uid, ::geteuid());
    EXPECT_EQ(sender.pid, ::getpid());
    ::unlink(path.c_str());
}

TEST(MailslotTest, RuntimeFolderIsPrivateAndAnOpenOneIsRefused)
{
    std::string folder;
    ASSERT_EQ(GetRuntimeFolder(folder), ERROR_SUCCESS);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(GetRuntimeFolder(folder), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Write("anything", "x"), ERROR_ACCESS_DENIED);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    EXPECT_EQ(GetRuntimeFolder(folder), ERROR_SUCCESS);
}

TEST(MailslotTest, DatagramFromAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the writer as another user (nobody)";
    constexpr uid_t kNobody = 65534;
    Mailslot slot;
    ASSERT_EQ(slot.Create("guarded", 0, 0), ERROR_SUCCESS);
    std::string path;
    ASSERT_EQ(GetObjectPath(ObjectKind::kMailslot, "guarded", path), ERROR_SUCCESS);
    sockaddr_un address{};
    ASSERT_TRUE(MakeAddress(path, address));

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Reach the socket while still root (the private folder shuts others out), then write as
        // nobody: the credentials of the write are what the reader checks.
        int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        const char evil[] = "from nobody";
        if (::send(fd, evil, sizeof evil - 1, 0) != static_cast<ssize_t>(sizeof evil - 1))
            ::_exit(4);
        // Without the head start the private folder refuses the user outright.
        ::_exit(WriteMailslot("guarded", evil, 3) == ERROR_SUCCESS ? 5 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(Write("guarded", "from us"), ERROR_SUCCESS);
    DWORD error = 0;
    EXPECT_EQ(ReadOne(slot, error), "from us");
    EXPECT_EQ(ReadOne(slot, error), "");
    EXPECT_EQ(error, ERROR_SEM_TIMEOUT);
}

} // namespace
