/*
 * Plays an XML script against a viewer from a worker thread, one operation at a time. Run turns
 * script elements into small functions, OnViewer puts each into the single m_pending slot and
 * posts a message, and RunPending takes it out on the window's thread and sets m_done. One mutex
 * guards this hand-over and the stop and running flags, and one condition variable serves both the
 * wait for an operation and the timed waits. Once m_stop is set, OnViewer and Wait return false
 * and Run leaves.
 */
#include "LumoPlayer/ViewerTester.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "platform/win/WinMessages.h"
#include "sdrv/viewer/IPlaybackControl.h"

#include <chrono>
#include <string>

namespace wq {

namespace {

// Registered by name, so the number does not collide with other window messages.
const UINT kRunStep = RegisterWindowMessageW(u"WQ_VIEWER_TESTER_STEP");

std::u16string Attr(CComPtr<IXMLDOMNode> node, const char16_t* name)
{
    return CXMLParser::GetAttrValue(node, name);
}

int IntAttr(CComPtr<IXMLDOMNode> node, const char16_t* name)
{
    return lumo::DecimalOf(Attr(node, name));
}

double NumberAttr(CComPtr<IXMLDOMNode> node, const char16_t* name)
{
    return lumo::NumberOf(Attr(node, name));
}

std::wstring Wide(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

ViewerTester::ViewerTester(CViewerWnd* viewer, const CString& scriptPath) : m_viewer(viewer), m_scriptPath(scriptPath)
{
}

ViewerTester::~ViewerTester()
{
    Stop();
}

bool ViewerTester::Start()
{
    if (m_started)
        return false;
    // Never cleared, so Start stays false after Stop as well.
    m_started = true;
    // Created on the calling thread, which therefore runs the handler, and before the worker,
    // whose first operation needs the window.
    m_window = std::make_unique<win::MessageWindow>([this](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == kRunStep)
            RunPending();
        return 0;
    });
    m_window->Create();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the thread exists, so IsRunning is already true when Start returns.
        m_running = true;
    }
    m_worker = std::thread([this] {
        Run();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    });
    return true;
}

// Can be called repeatedly: the join is skipped when no worker is left, and the destructor calls
// it again.
void ViewerTester::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the join: the worker may be waiting for this very thread to carry out an
        // operation, and only the flag ends that wait.
        m_stop = true;
        // The waiting operation refers to locals of the worker, which are gone once the worker
        // leaves.
        m_pending = nullptr;
    }
    m_changed.notify_all();
    // The window goes only after the join, because OnViewer reads m_window on the worker.
    if (m_worker.joinable())
        m_worker.join();
    m_window.reset(); // a step posted but not yet carried out is dropped with it
}

bool ViewerTester::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

// Operations may capture the caller's locals by reference, because the worker stays blocked here
// until the operation has run or Stop has cleared it.
bool ViewerTester::OnViewer(const std::function<void(CViewerWnd&)>& op)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop || !m_window)
        return false;
    m_pending = op;
    // Reset under the same lock that fills m_pending, so RunPending cannot set it too early and
    // have its signal lost.
    m_done = false;
    ::PostMessage(m_window->GetSafeHwnd(), kRunStep, 0, 0);
    m_changed.wait(lock, [&] { return m_done || m_stop; });
    // False also when the operation was carried out but a stop came in before the worker woke.
    return !m_stop;
}

void ViewerTester::RunPending()
{
    std::function<void(CViewerWnd&)> op;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out under the lock but run without it, so that a long operation does not block
        // IsRunning. It is empty when Stop came first.
        op = std::move(m_pending);
        m_pending = nullptr;
    }
    if (op && m_viewer)
        op(*m_viewer);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
}

bool ViewerTester::Wait(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The end of an operation signals the same variable, so the condition tests m_stop alone. A
    // negative time counts as 0, which still checks for a stop.
    m_changed.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [&] { return m_stop; });
    return !m_stop;
}

void ViewerTester::Run()
{
    CXMLParser script;
    if (!script.LoadFromFile(m_scriptPath.str().c_str()))
        return;
    // Read once before the loops; 0 or less runs nothing.
    const int loops = lumo::DecimalOf(CXMLParser::GetAttrValue(script.GetRoot(), u"loopnum"));
    CComPtr<IXMLDOMNodeList> runs = script.GetXMLNodes(u"wq:run");
    const int32_t count = runs ? runs->Length() : 0;
    using Control = IPlaybackControl;
    // Looked up inside each operation, so on the user-interface thread, and not kept from one step
    // to the next.
    const auto control = [](CViewerWnd& viewer) -> Control& { return *viewer.GetPlaybackControl(); };
    for (int loop = 0; loop < loops; ++loop) {
        for (int32_t r = 0; r < count; ++r) {
            CComPtr<IXMLDOMNode> run = runs->Item(r);
            const std::u16string mode = Attr(run, u"do");
            if (mode == u"playlive") {
                // The unit is the number at the start, the channel number the one from the third
                // character on (one-digit units, as the scripts write them).
                const std::u16string channel = Attr(run, u"channel");
                // "1:12" gives unit 1 and channel 12; text of one or two characters, such as "1",
                // gives the channel number of an empty text.
                const ChannelId id = MakeChannel(uint32_t(lumo::DecimalOf(channel)),
                                                 uint32_t(lumo::DecimalOf(channel.size() > 2 ? channel.substr(2) : u"")));
                const std::wstring server = Wide(Attr(run, u"server"));
                const int port = IntAttr(run, u"port");
                if (!OnViewer([&](CViewerWnd& v) { control(v).OpenStream(server, port, id, true); }))
                    return;
            } else if (mode == u"playfile") {
                const std::wstring ava = Wide(Attr(run, u"ava")), pmf = Wide(Attr(run, u"pmf"));
                if (!OnViewer([&](CViewerWnd& v) { control(v).OpenFile(ava, pmf); }))
                    return;
            } else {
                continue; // "playback" and anything else: nothing, not even the steps
            }
            // Gives the stream or file its time before the first step; without "duration" the
            // steps follow at once.
            if (!Wait(IntAttr(run, u"duration")))
                return;
            CComPtr<IXMLDOMNodeList> steps = run->ChildNodes();
            for (int32_t s = 0; steps && s < steps->Length(); ++s) {
                CComPtr<IXMLDOMNode> step = steps->Item(s);
                if (!step || step->NodeType() != NODE_ELEMENT)
                    continue;
                const std::u16string name = step->NodeName();
                bool carried = true;
                if (name == u"wq:PlayForeward" || name == u"wq:PlayBackward") {
                    // Remembered for later wq:ChangeSpeed steps, also those of following runs and
                    // loops, since nothing resets it. Only the worker uses it; the operation gets
                    // a copy.
                    m_forward = name == u"wq:PlayForeward";
                    const bool forward = m_forward;
                    const double speed = NumberAttr(step, u"speed");
                    carried = OnViewer([&](CViewerWnd& v) { control(v).SetSpeed(forward, speed); });
                } else if (name == u"wq:Pause") {
                    carried = OnViewer([&](CViewerWnd& v) { control(v).Pause(); });
                } else if (name == u"wq:StepForeward" || name == u"wq:StepBackward") {
                    const bool forward = name == u"wq:StepForeward";
                    const int clicks = IntAttr(step, u"click"), gap = IntAttr(step, u"diff");
                    // With click 3 and diff 200 this makes three single steps, each followed by
                    // 200 ms, and then the step's own "duration" is waited as well. No clicks
                    // leave `carried` true, so the script goes on.
                    for (int c = 0; carried && c < clicks; ++c)
                        carried = OnViewer([&](CViewerWnd& v) { control(v).Step(forward); }) && Wait(gap);
                } else if (name == u"wq:ManualRecording") {
                    const double seconds = NumberAttr(step, u"recInterval");
                    carried = OnViewer([&](CViewerWnd& v) { control(v).ManualRecord(seconds); });
                } else if (name == u"wq:Stop") {
                    carried = OnViewer([&](CViewerWnd& v) { control(v).EnableReadingData(); });
                } else if (name == u"wq:Goto") {
                    const double time = NumberAttr(step, u"timestamp");
                    carried = OnViewer([&](CViewerWnd& v) { v.SeekTo(time, -1); });
                } else if (name == u"wq:ChangeSpeed") {
                    // Keeps the direction of the last play step, forward if there was none.
                    const bool forward = m_forward;
                    const double speed = NumberAttr(step, u"speed");
                    carried = OnViewer([&](CViewerWnd& v) { control(v).SetSpeed(forward, speed); });
                } else if (name == u"wq:ToLive") {
                    carried = OnViewer([&](CViewerWnd& v) { control(v).SwitchToLive(); });
                } else {
                    // An unknown step is skipped together with its "duration".
                    continue;
                }
                // Leaves the whole script, not just this run, since false here means that Stop was
                // called.
                if (!carried || !Wait(IntAttr(step, u"duration")))
                    return;
            }
        }
    }
}

} // namespace wq
