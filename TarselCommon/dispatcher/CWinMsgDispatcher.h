#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinKernel.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <mutex>
#include <vector>

class CWnd;

namespace wq {

/**
 * Carries registered window messages from non-window code to the windows that asked for them.
 * Four named, process-wide instances. Windows are kept by handle, and a handle is forgotten
 * when its window is destroyed: the platform tells every dispatcher. When the window goes on
 * another thread while this dispatcher is busy there, the handle is forgotten at the
 * dispatcher's next call; a delivery never reaches it meanwhile, since it checks every handle
 * just before its turn.
 *
 * Thread: every operation but GetInstance holds the dispatcher's recursive lock for its whole
 * duration, deliveries included, so a window may register or unregister from its handler.
 * A delivery walks a copy of the list taken at its start and checks each handle just before
 * its turn, so such changes never disturb the walk.
 */
class TARSELCOMMON_API CWinMsgDispatcher {
public:
    /** "Msg-Dispatcher-Pattern", "Msg-Dispatcher-PELION", "Msg-Dispatcher-VCP" or
     *  "Msg-Dispatcher-AuthorizationManager" (exact case); any other name raises the alert
     *  "Undefined CWinMsgDispatcher Name" (see SetAlertHook) and gives null. */
    static CWinMsgDispatcher* GetInstance(const char16_t* name);

    /** What raises an alert. The GUI library TarselCommonGui installs the message box
     *  (_MessageBox) when it is loaded; without a hook the alert is logged. Called on the thread
     *  that asked GetInstance. Returns the hook it replaces. */
    using AlertHook = void (*)(const char16_t* text);
    static AlertHook SetAlertHook(AlertHook hook);

    CWinMsgDispatcher();
    ~CWinMsgDispatcher();
    CWinMsgDispatcher(const CWinMsgDispatcher&) = delete;
    CWinMsgDispatcher& operator=(const CWinMsgDispatcher&) = delete;

    /** False (nothing stored) for a handle that is not a live window; true otherwise, also when
     *  the window was registered already (it is stored once). */
    bool Reg(HWND wnd, UINT msg);
    void UnReg(HWND wnd, UINT msg);
    /** Removes the window from every message's list. */
    void UnReg(HWND wnd);
    /** The same for a window object: its handle at the moment of the call (none: nothing).
     *  Defined in the GUI library TarselCommonGui, with the other calls that take windows. */
    bool Reg(CWnd* wnd, UINT msg);
    void UnReg(CWnd* wnd, UINT msg);
    void UnReg(CWnd* wnd);

    /** Sends to every live registered window in order of registration. */
    void SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam);
    /** Posts to every live registered window in order of registration. */
    void PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam);
    /** Sends from the last registered window to the first. */
    void ReverserSendMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    /** The windows registered for the message, in order (for inspection). */
    std::vector<HWND> GetWindows(UINT msg);

private:
    struct Entry {
        UINT msg;
        std::vector<HWND> windows;
    };
    Entry* Find(UINT msg);
    void NodifyMessage(bool post, UINT msg, WPARAM wParam, LPARAM lParam);
    void ReverseNodifyMessage(bool post, UINT msg, WPARAM wParam, LPARAM lParam);
    static void DropDead(Entry& entry);
    /** The platform's word that a window went: forgets it now when the lock is free (or held
     *  by this thread), else notes it for the next call. Never blocks on the lock. */
    void OnWindowGone(HWND hwnd);
    /** Under the lock: forgets the windows noted as gone. */
    void ForgetGone();
    void Forget(HWND hwnd);

    std::vector<std::unique_ptr<Entry>> m_entries;
    CRITICAL_SECTION m_lock;
    std::mutex m_goneMutex; //< never held while delivering
    std::vector<HWND> m_gone;
    int m_goneObserver = 0;
};

} // namespace wq
