#pragma once

// Shared pieces of the library's tests: a window that records the messages posted to it, and
// running a modal dialog with actions taken once it is up.

#include "Nimbra/app/CNimbraApp.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace nimbra::test {

/** A hidden top-level window that keeps every registered message it receives. */
class Receiver : public CWnd {
public:
    Receiver() { CreateEx(0, nullptr, u"receiver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0xC000 && message <= 0xFFFF)
            received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    /** Lets posted messages arrive; the count of `message` received so far. */
    int Count(UINT message)
    {
        wq::win::PumpMessages();
        int n = 0;
        for (const auto& r : received)
            n += r.message == message ? 1 : 0;
        return n;
    }
};

/** Runs `dlg.DoModal()` inside the library's resource bracket; `act` runs once the dialog is up. */
template <class Dialog>
INT_PTR RunModal(Dialog& dlg, std::function<void()> act)
{
    nimbra::ResourceBracket bracket;
    QTimer::singleShot(0, [act] { act(); });
    return dlg.DoModal();
}

} // namespace nimbra::test
