// The main program's mailslot server: what it answers, where it replies, and what it refuses.

#include "Pelion/app/frame/PelionMailslotServer.h"
#include "Pelion/app/view/CMapOperation.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "platform/ipc/Mailslot.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Helper = wq::CLumoViewControlHelper;
using pelion::PelionMailslotServer;

// Stands in for the map side. Both queries succeed with fixed answers, so a test can look for
// those values in the server's reply. Of the callbacks, only a double click leaves a trace.
class FakeView : public CMapOperation {
public:
    void AddMapView(CMapView*) override {}
    void RemoveMapView(CMapView*) override {}
    bool QueryDeviceInfo(LPCTSTR, LPCTSTR recorder, LPCTSTR, LPCTSTR, MapDeviceInfo* info) override
    {
        info->kind = 1;
        info->channelState = 4;
        info->displayText = CString(u"Channel: ") + recorder;
        return true;
    }
    CString GetDragString(LPCTSTR, LPCTSTR, LPCTSTR) override { return CString(); }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString& address, CString& port, CString& channel) override
    {
        address = u"10.0.0.5";
        port = u"60005";
        channel = u"1:0";
        return true;
    }
    void DoubleClickElement(LPCTSTR type, LPCTSTR recorder, LPCTSTR channel, LPCTSTR) override
    {
        clicks.push_back(std::u16string(type) + u" " + recorder + u" " + channel);
    }
    bool IsMapAutoFit(CString) override { return false; }
    std::vector<std::u16string> clicks;
};

// Everything the server asks of the program ends here. Answers come from the public maps, which a
// test may change between two calls, and effects are appended to vectors in call order. In the
// tests it is declared before the server that refers to it, so it is destroyed after it.
class FakeServices : public pelion::MailslotServices {
public:
    CString Setting(const WCHAR* key) override
    {
        // Looks up without inserting: an unknown key gives an empty string and leaves the map as
        // it was.
        const auto found = settings.find(key);
        return found == settings.end() ? CString() : CString(found->second.c_str());
    }
    bool IsMapAutoFit(const CString& url) override { return url == CString(u"fit.html"); }
    CMapOperation* MapOperation() override { return &view; }
    bool HasChannelRight(const CString& recorder, const CString& channel, const WCHAR* function) override
    {
        rightsAsked.push_back(std::u16string(function));
        return rights.count(std::u16string(recorder.GetString()) + u"/" + channel.GetString() + u"/" + function) != 0;
    }
    bool ExportClip(const CString& recorder, const CString& channel, int64_t start, int64_t end) override
    {
        exports.emplace_back(std::u16string(recorder.GetString()), std::u16string(channel.GetString()), start, end);
        return true;
    }
    bool SnapshotPath(const CString&, const CString& channel, CString& folder, int& format) override
    {
        folder = u"/home/op/snapshots";
        // Two channels give two formats, so one test can see both names in the replies: 1:0 gives
        // 1, expected as 'jpg', and 2:0 gives 2, expected as 'bmp'.
        format = channel == CString(u"1:0") ? 1 : 2;
        return true;
    }
    std::u16string PermissionString() override { return u"<wq:account name='op'/>"; }
    // Nothing is sent; the slot and message are kept as a pair so that a test can check both the
    // address and the text.
    void Reply(const std::u16string& slot, const std::u16string& message) override { replies.emplace_back(slot, message); }

    // The four values differ from one another, so each one found in a reply stands for its own
    // setting.
    std::map<std::u16string, std::u16string> settings{
        {u"viewmode", u"full"}, {u"tourperiod", u"15"}, {u"default_ptz_mode", u"Y"}, {u"autotolive", u"30"}};
    std::set<std::u16string> rights;
    std::vector<std::u16string> rightsAsked;
    std::vector<std::tuple<std::u16string, std::u16string, int64_t, int64_t>> exports;
    std::vector<std::pair<std::u16string, std::u16string>> replies;
    FakeView view;
};

bool Holds(const std::u16string& text, const std::u16string& part)
{
    return text.find(part) != std::u16string::npos;
}

TEST(MailslotServerTest, QueriesAreAnsweredToTheSlotTheyName)
{
    FakeServices services;
    PelionMailslotServer server(services);
    const std::u16string slot = u"\\\\.\\mailslot\\WqdMailSlotRes123";
    ASSERT_TRUE(server.Serve(Helper::CreateQueryPatternConfig(slot)));
    // Asserted rather than expected, because the next lines index the first reply.
    ASSERT_EQ(services.replies.size(), 1u);
    EXPECT_EQ(services.replies[0].first, slot);
    // The quotes are part of the search, so '15' cannot match inside a longer number. The failure
    // text copies four units of each value, which stays within the shortest one: 'Y' has three and
    // its terminator.
    for (const char16_t* value : {u"'full'", u"'15'", u"'Y'", u"'30'"})
        EXPECT_TRUE(Holds(services.replies[0].second, value)) << std::string(value, value + 4);

    ASSERT_TRUE(server.Serve(Helper::CreateQuerySanpshotPath(u"10.0.0.5", u"1:0", slot)));
    EXPECT_TRUE(Holds(services.replies.back().second, u"'jpg'"));
    ASSERT_TRUE(server.Serve(Helper::CreateQuerySanpshotPath(u"10.0.0.5", u"2:0", slot)));
    EXPECT_TRUE(Holds(services.replies.back().second, u"'bmp'"));

    ASSERT_TRUE(server.Serve(Helper::CreateQueryMapConfig(slot, u"fit.html")));
    EXPECT_TRUE(Holds(services.replies.back().second, u"'true'"));
    ASSERT_TRUE(server.Serve(Helper::CreateQueryDeviceInfo(slot, u"channel", u"10.0.0.5", u"1:0", u"")));
    EXPECT_TRUE(Holds(services.replies.back().second, u"Channel: 10.0.0.5"));
    ASSERT_TRUE(server.Serve(Helper::CreateQueryDragString(slot, u"channel", u"10.0.0.5", u"1:0")));
    EXPECT_TRUE(Holds(services.replies.back().second, u"'60005'"));
    ASSERT_TRUE(server.Serve(Helper::CreateQueryUserPermission(slot)));
    EXPECT_TRUE(Holds(services.replies.back().second, u"<wq:account name='op'/>"));
    // One reply for each query so far: pattern, two snapshot paths, map, device, drag string and
    // permission make seven.
    EXPECT_EQ(services.replies.size(), 7u);

    // A well-formed request with an unknown command and text that is no XML at all both make Serve
    // return false.
    EXPECT_FALSE(server.Serve(u"<wq:lumo_view_control><wq:unknown_command/></wq:lumo_view_control>"));
    EXPECT_FALSE(server.Serve(u"not xml"));
}

TEST(MailslotServerTest, RepliesGoOnlyToBareSlotNamesOfItsOwnFolder)
{
    // Accepted are a plain name and one behind the local mailslot prefix, in either letter case;
    // dots, dashes and underscores may occur inside. Refused are an empty name, "..", further path
    // separators, a remote server and a name of 65 letters, which fails on length alone.
    const std::vector<std::pair<std::u16string, bool>> names{
        {u"\\\\.\\mailslot\\WqdMailSlotRes42", true},
        {u"WqdMailSlotRes42", true},
        {u"\\\\.\\MAILSLOT\\a.b-c_d", true},
        {u"", false},
        {u"..", false},
        {u"\\\\.\\mailslot\\..", false},
        {u"../../run/other/slot", false},
        {u"/tmp/slot", false},
        {u"\\\\.\\mailslot\\sub\\slot", false},
        {u"\\\\server\\mailslot\\slot", false},
        {std::u16string(65, u'a'), false},
    };
    for (const auto& [name, bare] : names)
        EXPECT_EQ(PelionMailslotServer::IsBareSlotName(name), bare);

    FakeServices services;
    PelionMailslotServer server(services);
    // The query itself is a valid one, so the missing reply comes from its slot name.
    server.Serve(Helper::CreateQueryPatternConfig(u"../../tmp/evil"));
    EXPECT_TRUE(services.replies.empty());
}

TEST(MailslotServerTest, ExportsAndLivePlaybackNeedTheAccountsRightOnTheChannel)
{
    FakeServices services;
    PelionMailslotServer server(services);
    const auto exportClip = Helper::CreateExportClip(u"10.0.0.5", u"1:0", u"1700000000", u"1700000060");
    EXPECT_FALSE(server.Serve(exportClip));
    EXPECT_TRUE(services.exports.empty());
    // Granted after the server was built and had refused once: the right is asked for at each
    // request, not remembered.
    services.rights.insert(u"10.0.0.5/1:0/CAMERA_EXPORT");
    EXPECT_TRUE(server.Serve(exportClip));
    ASSERT_EQ(services.exports.size(), 1u);
    EXPECT_EQ(services.exports[0], std::make_tuple(std::u16string(u"10.0.0.5"), std::u16string(u"1:0"),
                                                   int64_t(1700000000), int64_t(1700000060)));
    // Times that are not whole seconds, or an end not after the start, are refused.
    EXPECT_FALSE(server.Serve(Helper::CreateExportClip(u"10.0.0.5", u"1:0", u"-5", u"60")));
    // The export right is held by now, so this refusal is due to the times: an end equal to the
    // start is an empty clip.
    EXPECT_FALSE(server.Serve(Helper::CreateExportClip(u"10.0.0.5", u"1:0", u"60", u"60")));
    EXPECT_EQ(services.exports.size(), 1u);

    const auto click = Helper::CreateDClickString(u"channel", u"10.0.0.5", u"1:0", u"");
    // The export right granted above does not open live playback, which needs a right of its own.
    EXPECT_FALSE(server.Serve(click));
    EXPECT_TRUE(services.view.clicks.empty());
    services.rights.insert(u"10.0.0.5/1:0/CAMERA_VIEW_LIVE");
    EXPECT_TRUE(server.Serve(click));
    ASSERT_EQ(services.view.clicks.size(), 1u);
    // An output point opens its control dialog, which checks its own rights.
    EXPECT_TRUE(server.Serve(Helper::CreateDClickString(u"channel-do", u"10.0.0.5", u"1:0", u"1")));
    EXPECT_EQ(services.view.clicks.size(), 2u);
}

TEST(MailslotServerTest, OneMessageIsServedPerPoll)
{
    wq::testing::TempDir runtime;
    // Set before Create and SendTo run, so both see the temporary folder. Locals are destroyed in
    // reverse order: the server goes first, then the variable is restored, then the folder is
    // removed.
    wq::testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    FakeServices services;
    PelionMailslotServer server(services);
    ASSERT_TRUE(server.Create(Helper::strMailSlotPELION));
    // An empty slot is no error, just a poll with nothing to serve.
    EXPECT_FALSE(server.ServeOne());

    // The largest message the slot takes arrives whole.
    std::u16string big = Helper::CreateQueryMapConfig(u"WqdMailSlotRes1", std::u16string(0x7000, u'm'));
    // Both messages wait before the first poll. Were the slot drained in one go, the count after
    // the first ServeOne would be two instead of one.
    for (int i = 0; i < 2; ++i)
        Helper::SendTo(Helper::strMailSlotPELION, i == 0 ? big : Helper::CreateQueryUserPermission(u"WqdMailSlotRes2"));
    EXPECT_TRUE(server.ServeOne());
    ASSERT_EQ(services.replies.size(), 1u);
    EXPECT_EQ(services.replies[0].first, u"WqdMailSlotRes1");
    EXPECT_TRUE(server.ServeOne());
    ASSERT_EQ(services.replies.size(), 2u);
    EXPECT_EQ(services.replies[1].first, u"WqdMailSlotRes2");
    EXPECT_FALSE(server.ServeOne());
}

} // namespace
