#pragma once

// The player's scripted viewer test: an XML script opens a live recorder stream or a clip file,
// waits, then drives the viewer through playback steps (play forward or backward at a speed,
// pause, single steps, go to a time, change speed, back to live, manual recording), each followed
// by a wait, and repeats the whole script "loopnum" times. It reports nothing: its effect is what
// the viewer shows.
//
// Script: a root of any name with "loopnum"; `wq:run` elements anywhere, in document order, with
// "do" ("playlive": "server", "port", "channel"; "playfile": "ava", "pmf"; "playback" and other
// values: nothing) and "duration" (ms after the opening); the run's child elements are its steps
// (`wq:PlayForeward`, `wq:PlayBackward`, `wq:Pause`, `wq:StepForeward`, `wq:StepBackward`,
// `wq:ManualRecording`, `wq:Stop`, `wq:Goto`, `wq:ChangeSpeed`, `wq:ToLive`), each with its own
// "duration". Names and values are case-sensitive. A script never carries an account: a live
// stream opens with the one the viewer holds, and "userid" and "pwd" are not read.
//
// Threads: Start, Stop and the destructor on the user-interface thread, which owns the viewer.
// The script runs on a worker thread of its own that only reads the script and waits; every
// viewer operation is handed to the user-interface thread (through a message window of the
// tester's) and the worker waits until it has been carried out. Stop ends every wait at once.

#include "platform/afx/CString.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CViewerWnd;
namespace wq::win {
class MessageWindow;
}

namespace wq {

class ViewerTester {
public:
    ViewerTester(CViewerWnd* viewer, const CString& scriptPath);
    /** Stops and joins a worker that still runs. */
    virtual ~ViewerTester();
    ViewerTester(const ViewerTester&) = delete;
    ViewerTester& operator=(const ViewerTester&) = delete;

    /** Starts the worker that runs the script; false when it was started before (a tester runs
     *  its script once). */
    bool Start();
    /** Ends the script at its next wait or operation and joins the worker. */
    void Stop();
    /** True until the worker has run the script to its end (or was stopped). */
    bool IsRunning() const;

    /** The worker's body: loads the script and runs it to the end. A missing or malformed file,
     *  a root without "loopnum" or a script without runs does nothing. */
    void Run();

private:
    /** Carries `op` out on the user-interface thread and waits for it; false once stopped. */
    bool OnViewer(const std::function<void(CViewerWnd&)>& op);
    /** Waits `ms` milliseconds; false once stopped. */
    bool Wait(int ms);
    /** The user-interface side: carries out the operation the worker handed over. */
    void RunPending();

    CViewerWnd* m_viewer;
    CString m_scriptPath;
    /** Set by the play steps, read by the change-speed step. */
    bool m_forward = true;

    std::unique_ptr<win::MessageWindow> m_window;
    std::thread m_worker;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void(CViewerWnd&)> m_pending;
    bool m_done = false;
    bool m_stop = false;
    bool m_running = false;
    bool m_started = false;
};

} // namespace wq
