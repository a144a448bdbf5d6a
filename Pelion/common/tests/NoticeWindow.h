#pragma once

// A window that hands the kernel's messages to a handler while their payload is valid, as the
// views' own handlers take them (tests and benchmarks of what the views do with them).

#include "platform/mfc/Wnd.h"

#include <functional>

namespace pelion::test {

class NoticeWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (handler)
            handler(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::function<void(UINT message, LPARAM lParam)> handler;
};

} // namespace pelion::test
