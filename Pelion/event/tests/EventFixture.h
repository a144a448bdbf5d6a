#pragma once

// What the event tests share: the settings tests' kernel fixture (a controller logged on to a
// simulated recorder on loopback) with a second simulated recorder on another loopback address,
// and the simulator's event log filled with events.

#include "Pelion/settings/tests/KernelFixture.h"
#include "testing/recorder-sim/AdminModel.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace pelion::event::test {

using pelion::settings::test::PumpUntil;

/** Runs the dialog modally: `act` once it is up, then `check` once `ready` holds (polled from
 *  the dialog's own loop every 10 ms, `check` runs anyway after `limitMs`), then Cancel when the
 *  dialog is still open. Waiting in the dialog's loop, not in a loop nested in it, keeps the
 *  waiting out of the way of the messages that make `ready` come true. */
template <class Dialog>
INT_PTR RunModalUntil(Dialog& dialog, std::function<void()> act, std::function<bool()> ready,
                      std::function<void()> check, int limitMs = 20000)
{
    QTimer poll;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!ready() && std::chrono::steady_clock::now() < deadline)
            return;
        poll.stop();
        check();
        const HWND self = dialog.GetSafeHwnd();
        if (::IsWindowVisible(self))
            ::PostMessageW(self, WM_COMMAND, IDCANCEL, 0);
    });
    QTimer::singleShot(0, [&] {
        act();
        poll.start(10);
    });
    return dialog.DoModal();
}

class EventFixture : public pelion::settings::test::KernelFixture {
protected:
    /** The controller of the edition that holds several recorders. */
    void SetUp() override;
    void TearDown() override;
    /** Starts a second simulated recorder on `address` and logs on to it. */
    wq::CVantorUnit& LogOnSecond(const char16_t* address = u"127.0.0.2");
    /** Adds `count` events of `type` to the recorder's log, one a minute back from `newest`
     *  (UTC "YYYY-MM-DD HH:MM:SS"). */
    static void AddEvents(wq::sim::AdminModel& log, int count, const std::string& type, time_t newest);
    /** The UTC text of a time. */
    static std::string UtcText(time_t t);

    std::unique_ptr<wq::sim::RecorderSim> second;
};

} // namespace pelion::event::test
