#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/webview/WebBrowser.h"
#include "platform/webview/tests/WebTestSupport.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <fstream>

using wq::webview::ScriptValue;
using wq::webview::WebBrowser;
using wq::webview::test::WaitFor;

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

/** Whether the process is gone (or a zombie its parent has yet to reap). */
bool Ended(long long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, u"WebHost", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(browser.Create(host.m_hWnd));
        browser.SetLoadHandler([this](bool ok) { (ok ? loaded : failed) += 1; });
        browser.SetRefusedHandler([this](const std::u16string& url) { refused.push_back(url); });
        browser.AddCall(u"ready", [this](const std::vector<std::u16string>& args) { ready.push_back(args); });
    }
    void TearDown() override
    {
        host.DestroyWindow();
    }

    wq::testing::TempDir dir{"wq-webview"};
    CWnd host;
    WebBrowser browser;
    int loaded = 0;
    int failed = 0;
    std::vector<std::u16string> refused;
    std::vector<std::vector<std::u16string>> ready;
};

// The bridge runs in the browser's own world: it reads the page, calls the program, and answers
// scripts the program runs; the page's own scripts see neither the channel nor the bridge.
TEST_F(WebBrowserTest, LocalPageTalksOnlyThroughTheBridge)
{
    WriteFile(dir / "page.htm",
        "<html><head><title>t</title></head><body><img id='cam' channel-id='7'>"
        "<script>document.title = typeof window.wqHost + '/' + typeof window.qt;</script></body></html>");
    browser.SetBridgeScript(u"wqHost.call('ready', document.title, document.getElementById('cam').getAttribute('channel-id'), 5);");
    ASSERT_TRUE(browser.Navigate(U16(dir / "page.htm")));
    ASSERT_TRUE(WaitFor([&] { return !ready.empty(); }));
    EXPECT_EQ(ready[0], (std::vector<std::u16string>{u"undefined/undefined", u"7", u"5"}));

    bool answered = false;
    ScriptValue value;
    browser.RunScript(u"[document.getElementById('cam').getAttribute('channel-id'), 12.9, [true, null]]",
        [&](const ScriptValue& v) { value = v; answered = true; });
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    ASSERT_EQ(value.kind, ScriptValue::Kind::List);
    EXPECT_EQ(value.At(0).Text(), u"7");
    EXPECT_EQ(value.At(0).Int(), 7);
    EXPECT_EQ(value.At(1).Int(), 12);
    EXPECT_TRUE(value.At(2).At(0).flag);
    EXPECT_EQ(value.At(2).At(1).kind, ScriptValue::Kind::Null);
    EXPECT_EQ(value.At(7).kind, ScriptValue::Kind::Null);
    EXPECT_TRUE(refused.empty());
}

// A renderer that crashes or is killed (the kernel's answer to a lack of memory) leaves a blank
// view unless the page is loaded again: it is, in a fresh renderer, bridge and all; so do the
// pages of browsers made after it.
TEST_F(WebBrowserTest, APageWhoseRendererEndsIsLoadedAgain)
{
    std::vector<WebBrowser::Reload> reloads;
    browser.SetReloadHandler([&](WebBrowser::Reload why, int) { reloads.push_back(why); });
    WriteFile(dir / "page.htm", "<html><body>plan</body></html>");
    browser.SetBridgeScript(u"wqHost.call('ready', document.body.textContent);");
    ASSERT_TRUE(browser.Navigate(U16(dir / "page.htm")));
    ASSERT_TRUE(WaitFor([&] { return ready.size() == 1 && loaded == 1; }));
    const long long renderer = browser.RendererPid();
    ASSERT_GT(renderer, 0);
    ASSERT_NE(renderer, ::getpid());
    ::kill(static_cast<pid_t>(renderer), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return ready.size() == 2 && loaded == 2; }));
    EXPECT_EQ(ready[1], (std::vector<std::u16string>{u"plan"}));
    EXPECT_EQ(reloads, (std::vector<WebBrowser::Reload>{WebBrowser::Reload::RendererEnded}));
    EXPECT_EQ(failed, 0);

    // Browsers made after a renderer ended have their bridge too (the engine can start their
    // renderer without the page's scripts).
    for (int i = 0; i < 3; ++i) {
        CWnd otherHost;
        ASSERT_TRUE(otherHost.CreateEx(0, u"WebHost", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        std::vector<std::u16string> called;
        {
            WebBrowser other;
            ASSERT_TRUE(other.Create(otherHost.m_hWnd));
            other.AddCall(u"ready", [&](const std::vector<std::u16string>& args) { called = args; });
            other.SetBridgeScript(u"wqHost.call('ready', 'other', document.body.textContent);");
            ASSERT_TRUE(other.Navigate(U16(dir / "page.htm")));
            EXPECT_TRUE(WaitFor([&] { return !called.empty(); }, 20)) << "browser " << i << " made after the crash";
        }
        otherHost.DestroyWindow();
        EXPECT_EQ(called, (std::vector<std::u16string>{u"other", u"plan"}));
    }
}

// A page that hangs its renderer is loaded again in a fresh one a few times, then given up as a
// failed load, its renderer ended; a page that only waits for its content is left to load; the
// browser opens the next page as ever.
TEST_F(WebBrowserTest, APageThatHangsItsRendererIsReloadedThenGivenUp)
{
    std::vector<std::pair<WebBrowser::Reload, int>> reloads;
    std::vector<long long> hung;
    browser.SetReloadHandler([&](WebBrowser::Reload why, int attempt) {
        reloads.emplace_back(why, attempt);
        hung.push_back(browser.RendererPid());
    });
    browser.SetLoadLimit(300);
    WriteFile(dir / "hangs.htm", "<html><body>x<script>for (;;) {}</script></body></html>");
    ASSERT_TRUE(browser.Navigate(U16(dir / "hangs.htm")));
    long long last = 0;
    ASSERT_TRUE(WaitFor([&] {
        if (const long long pid = browser.RendererPid())
            last = pid;
        return failed == 1;
    }));
    const auto stalled = WebBrowser::Reload::LoadStalled;
    EXPECT_EQ(reloads, (std::vector<std::pair<WebBrowser::Reload, int>>{{stalled, 1}, {stalled, 2}, {stalled, 3}}));
    EXPECT_EQ(loaded, 0);
    ASSERT_EQ(hung.size(), 3u);
    hung.push_back(last); //< the last one, ended when the page was given up
    for (const long long pid : hung)
        EXPECT_TRUE(pid > 0 && WaitFor([&] { return Ended(pid); }, 10)) << "the hung renderer " << pid << " was left running";

    // A map whose server answers late: the load is quiet for longer than the limit, but the
    // renderer answers, so the page is left to load, and comes.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            QTimer::singleShot(1500, socket, [socket] {
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>late</body></html>");
                socket->disconnectFromHost();
            });
    });
    const std::string late = "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/plan.htm";
    browser.SetAllowedRemote({U16(late)});
    WriteFile(dir / "frame.htm", "<html><body><iframe src='" + late + "'></iframe></body></html>");
    reloads.clear();
    ASSERT_TRUE(browser.Navigate(U16(dir / "frame.htm")));
    ASSERT_TRUE(WaitFor([&] { return loaded == 1; }));
    EXPECT_TRUE(reloads.empty()) << "reloaded " << reloads.size() << " times, first for " << int(reloads.front().first);
    EXPECT_EQ(failed, 1);
}

// A script can call only the names the program registered, with bounded arguments.
TEST_F(WebBrowserTest, UnknownOrOversizedCallsAreRefused)
{
    WriteFile(dir / "page.htm", "<html><body></body></html>");
    browser.SetBridgeScript(
        u"wqHost.call('open', 'x');"
        u"wqHost.call.apply(null, ['ready'].concat(new Array(40).fill('a')));"
        u"wqHost.call('ready', 'x'.repeat(70000));"
        u"wqHost.call('ready', 'last');");
    ASSERT_TRUE(browser.Navigate(U16(dir / "page.htm")));
    ASSERT_TRUE(WaitFor([&] { return !ready.empty(); }));
    EXPECT_EQ(ready, (std::vector<std::vector<std::u16string>>{{u"last"}}));
    EXPECT_EQ(browser.RefusedCalls(), 3);
}

// Remote pages open only when allowed; a page that tries to go elsewhere stays where it was.
TEST_F(WebBrowserTest, RemoteNavigationIsRefused)
{
    EXPECT_FALSE(browser.Navigate(u"http://127.0.0.1:9/map.htm"));
    WriteFile(dir / "page.htm",
        "<html><body><a id='out' href='http://127.0.0.1:9/elsewhere.htm'>x</a>"
        "<iframe src='https://127.0.0.1:9/frame.htm'></iframe></body></html>");
    browser.SetBridgeScript(u"document.getElementById('out').click(); wqHost.call('ready');");
    ASSERT_TRUE(browser.Navigate(U16(dir / "page.htm")));
    ASSERT_TRUE(WaitFor([&] { return refused.size() >= 3 && !ready.empty(); }));
    EXPECT_EQ(refused[0], u"http://127.0.0.1:9/map.htm");
    EXPECT_NE(std::find(refused.begin(), refused.end(), u"https://127.0.0.1:9/frame.htm"), refused.end());
    EXPECT_NE(std::find(refused.begin(), refused.end(), u"http://127.0.0.1:9/elsewhere.htm"), refused.end());

    bool answered = false;
    std::u16string where;
    browser.RunScript(u"location.protocol", [&](const ScriptValue& v) { where = v.Text(); answered = true; });
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    EXPECT_EQ(where, u"file:");
}

TEST(WebBrowserRules, WhatMayBeOpened)
{
    WebBrowser browser;
    browser.SetAllowedRemote({u"http://Maps.Example/floor1.htm", u"https://maps.example/site.htm"});
    struct Case {
        const char16_t* url;
        bool allowed;
    } const cases[] = {
        {u"/var/maps/floor.htm", true},
        {u"file:///var/maps/floor.htm", true},
        {u"about:blank", true},
        {u"http://maps.example/floor1.htm", true},
        {u"HTTP://MAPS.EXAMPLE/floor1.htm#north", true},
        {u"http://maps.example/Floor1.htm", false},
        {u"http://maps.example/site.htm", false},
        {u"https://maps.example/site.htm", true},
        {u"https://other.example/site.htm", false},
        {u"javascript:alert(1)", false},
        {u"data:text/html,<b>x</b>", false},
        {u"ftp://maps.example/floor1.htm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser.IsAllowed(c.url), c.allowed) << std::string(c.url, c.url + std::char_traits<char16_t>::length(c.url));
}

} // namespace
