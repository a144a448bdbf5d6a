#pragma once

// Test support of the toolkit layer: an offscreen application (through the window layer's test
// environment) and a top-level window that records what its controls tell it.

#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <functional>
#include <vector>

namespace wq::toolkit::test {

/** A top-level window that keeps every WM_NOTIFY code and every registered or toolkit message
 *  it receives; a test may decide the answer to a message. */
class RecordingParent : public CWnd {
public:
    struct Seen {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        UINT code;      //< NMHDR::code of WM_NOTIFY
        LPARAM payload; //< a copy of what lParam pointed to is the test's business
    };
    std::vector<Seen> seen;
    std::vector<UINT> watched; //< messages other than WM_NOTIFY to keep
    LRESULT answer = 0;
    /** Called for each kept message while it is handled (the lParam is valid only then). */
    std::function<void(const Seen&)> onSeen;

    BOOL Make(int width = 640, int height = 480)
    {
        return CreateEx(0, u"ToolkitTestParent", u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            Keep({message, wParam, lParam, hdr ? hdr->code : 0, 0});
            return answer;
        }
        for (UINT m : watched)
            if (m == message) {
                Keep({message, wParam, lParam, 0, 0});
                return answer;
            }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (const Seen& s : seen)
            n += (s.message == WM_NOTIFY && s.code == code) ? 1 : 0;
        return n;
    }
    int CountMessage(UINT message, WPARAM wParam) const
    {
        int n = 0;
        for (const Seen& s : seen)
            n += (s.message == message && s.wParam == wParam) ? 1 : 0;
        return n;
    }

private:
    void Keep(const Seen& s)
    {
        seen.push_back(s);
        if (onSeen)
            onSeen(s);
    }
};

} // namespace wq::toolkit::test
