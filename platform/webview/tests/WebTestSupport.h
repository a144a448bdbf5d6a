#pragma once

// What tests of browsers share: the browser's flags for a machine without a display or GPU (set
// before the GUI application starts) and a wait that always ends.

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>
#include <functional>

namespace wq::webview::test {

inline const bool kBrowserFlags = (setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0),
                                   setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0), true);

/** Runs the event loop until `done` holds or `seconds` pass; whether it holds. */
inline bool WaitFor(const std::function<bool()>& done, int seconds = 60)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace wq::webview::test
