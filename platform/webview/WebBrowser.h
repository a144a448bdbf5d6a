#pragma once

// A browser hosted in a window of the window layer, on Qt WebEngine.
//
// Pages come from local files. A remote page (http, https) opens only when its address is on the
// browser's allowed list, which the host fills from its own settings; every other navigation (a
// link, a script, a frame, a form, a dropped file, a new window) is refused and reported to the
// host. Page scripts never see the program: the host's bridge script runs in the browser's own
// script world of the top frame, and reaches the program only through one channel object whose
// one method delivers calls by name to the handlers the host registered; other names are refused.
// Everything the host asks of the page is asynchronous (RunScript answers later, on this thread).
// Thread: the GUI thread. Destroy browsers before the GUI application.

#include "platform/mfc/MfcTypes.h"
#include "platform/webview/WebViewApi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wq::webview {

/** A value a script returned: null, bool, number, text or a list of values (objects read as
 *  null). Lists nest at most kMaxDepth levels; deeper ones read as null. */
struct WQ_WEBVIEW_API ScriptValue {
    enum class Kind { Null, Bool, Number, Text, List };
    static constexpr int kMaxDepth = 8;

    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::u16string text;
    std::vector<ScriptValue> items;

    /** The n-th item, or a null value past the end or for a value that is no list. */
    const ScriptValue& At(size_t n) const;
    /** Text as text, a number as its integer text, true/false, else empty. */
    std::u16string Text() const;
    /** A number truncated toward zero, a text's leading integer, else 0. */
    int Int() const;
};

/** Makes the engine every browser shares ready now (its start takes a few hundred milliseconds,
 *  paid once per process), so that the first browser made later opens at once; GUI thread, the
 *  GUI application made. */
WQ_WEBVIEW_API void PrepareBrowsers();
/** Whether the shared engine is ready (prepared, or a browser made). */
WQ_WEBVIEW_API bool BrowsersPrepared();

class WQ_WEBVIEW_API WebBrowser {
public:
    /** Calls from scripts: the texts of the arguments (non-texts read as their text or empty). */
    using CallHandler = std::function<void(const std::vector<std::u16string>& args)>;
    using ScriptDone = std::function<void(const ScriptValue& result)>;

    /** What scripts may send: at most this many arguments, this many characters in all. */
    static constexpr size_t kMaxCallArguments = 32;
    static constexpr size_t kMaxCallChars = 64 * 1024;

    WebBrowser();
    ~WebBrowser();
    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    /** Makes the browser over the client area of `host`; it follows the window's size and goes
     *  with it. False for a handle that is no window of the window layer or a second call. */
    bool Create(HWND host);
    bool IsCreated() const;

    /** Remote addresses that may be opened besides local files, compared exactly once
     *  normalised (scheme and host without case). */
    void SetAllowedRemote(std::vector<std::u16string> urls);
    /** Whether a navigation to the address would be let through. */
    bool IsAllowed(const std::u16string& url) const;

    /** Shows the page at a local path, a file URL or an allowed remote URL. False (and nothing
     *  changes) when it is refused or there is no browser. */
    bool Navigate(const std::u16string& pathOrUrl);
    /** Stops loading. */
    void Stop();

    /** Appended to the channel set-up of every page of the top frame, in the browser's own world,
     *  once the document is parsed. There `wqHost.call(name, ...)` sends a call (calls made before
     *  the channel is up are sent once it is). */
    void SetBridgeScript(const std::u16string& source);
    /** Registers the handler of the call `name`; calls arrive from the event loop, in order. */
    void AddCall(const std::u16string& name, CallHandler handler);
    /** Runs script in the browser's own world of the top frame; `done` gets its value. */
    void RunScript(const std::u16string& source, ScriptDone done = {});

    /** The top frame finished loading (`ok` false for a failed or refused load, and for a page
     *  given up after kMaxReloads reloads in a row). */
    void SetLoadHandler(std::function<void(bool ok)> handler);

    /** Why a page was loaded again by the browser itself. */
    enum class Reload {
        RendererEnded, //< the page's renderer process ended otherwise than normally (crash, kill)
        LoadStalled,   //< its load made no progress and its renderer answered no script (hung)
    };
    /** A page is loaded again when its renderer ends abnormally, or when its load makes no
     *  progress within the load limit and its renderer then answers no script within the limit
     *  again (that renderer is ended first, so that the reload gets a fresh one; a page that
     *  waits for a slow server is left to load): at most kMaxReloads times in a row, counted
     *  anew once kReloadCalmSeconds passed since the last reload. */
    static constexpr int kMaxReloads = 3;
    static constexpr int kReloadCalmSeconds = 60;
    static constexpr int kDefaultLoadLimitMs = 20000;
    /** Told of each reload the browser makes, with its reason and its count in the row (from
     *  1); after the last one the load handler hears `false` and the page is left blank. */
    void SetReloadHandler(std::function<void(Reload why, int attempt)> handler);
    /** How long a load may go without progress (tests shorten it). */
    void SetLoadLimit(int milliseconds);
    /** A navigation was refused; the address it wanted. */
    void SetRefusedHandler(std::function<void(const std::u16string& url)> handler);

    /** Whether the page draws its own scroll bars (default yes). */
    void SetScrollBarsShown(bool shown);
    /** Wheel turns and key presses over the page go to the host window as its own input instead
     *  of to the page (the host scrolls and zooms the page itself). */
    void SetInputToHost(bool toHost);

    /** Places the browser over the host's client area again (after the host's scroll bars came
     *  or went). */
    void FitToHost();

    /** Hands the browser's channel one message as the page's scripts send it through the
     *  engine (a message of the channel's protocol, as JSON text): the calls it makes go
     *  through the same checks to the same handlers, from the event loop. Tests and fuzzing;
     *  false for a text that is no JSON object. */
    bool ReceiveScriptMessage(const std::string& json);

    /** Tests: scripts' calls that were refused (unknown name, too large) so far. */
    int RefusedCalls() const;
    /** Tests: the process id of the page's renderer, 0 while it has none. */
    long long RendererPid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** An address as the browser normalises it: a local path becomes a file URL. */
WQ_WEBVIEW_API std::u16string NormalisedUrl(const std::u16string& pathOrUrl);

} // namespace wq::webview
