#include "platform/win/MessagePump.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace wq::win {

bool PumpMessagesUntil(const std::function<bool()>& done, uint32_t timeoutMs)
{
    constexpr int kRecheckMs = 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A ticking timer bounds each wait, so that a condition changed by another thread without
    // any event for this one is still seen in time.
    QEventLoop loop; // also gives a thread not started by Qt its event dispatcher
    QTimer recheck;
    recheck.start(kRecheckMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PumpMessages()
{
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents);
}

} // namespace wq::win
