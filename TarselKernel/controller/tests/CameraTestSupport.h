#pragma once

// What the camera and storage tests of the controller share: a recorder simulator the
// controller is logged on to, the names of the requests that reached it since the last look,
// and channels of any vendor model on the unit.

#include <memory>
#include <string>
#include <vector>

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/tests/ControllerTestSupport.h"
#include "TarselKernel/elements/CElementContainer.h"

namespace wq::test {

class CameraTest : public ControllerTest {
protected:
    /** The windows also hear the camera and storage messages. */
    void SetUp() override;
    void TearDown() override;

    /** Starts the simulator (its replies set by `prepare` first) and logs on to it. */
    void Connect(const std::function<void(sim::RecorderSim&)>& prepare = nullptr);
    /** The names of the requests that reached the recorder since the last call, in order. A
     *  marker request sent behind them tells when all have arrived. */
    std::vector<std::string> Sent();
    /** Runs the window messages until `done` (replies reach the controller). */
    bool Settle(const std::function<bool()>& done) { return PumpUntil(done); }
    /** The bodies of the requests since the last Sent() of that name. */
    std::vector<std::string> BodiesOf(const std::string& name) const;

    /** A channel of the model on the unit, made from a channel-detail text (`inner` inside it),
     *  with the unit listing the model under the OEM text and control type. */
    CEleChannel* AddChannel(const char16_t* id, const char16_t* vmodel, const char16_t* oem = u"",
                            const char16_t* controlType = u"", const std::u16string& inner = u"");
    CElementContainer& Container() { return *CElementContainer::Of(unit); }

    std::unique_ptr<sim::RecorderSim> recorder;
    CVantorUnit* unit = nullptr;

private:
    size_t m_seen = 0;
    int m_markers = 0;
};

/** A window that keeps a copy of every object of type T that a kernel message carried (the
 *  object itself lives only during the message). */
template <class T>
class Capture {
public:
    Capture(TarselBackground& controller, UINT message)
        : m_window([this](HWND, UINT, WPARAM, LPARAM lParam) {
              if (const T* object = NoticeObject<T>(lParam))
                  seen.push_back(*object);
              return LRESULT{0};
          })
    {
        m_window.Create();
        controller.RegMessage(m_window.GetSafeHwnd(), message);
    }
    std::vector<T> seen;

private:
    win::MessageWindow m_window;
};

/** The detail text of a channel: identity, a filled common map and `inner`. */
std::u16string ChannelDetailText(const char16_t* id, const char16_t* vmodel, const std::u16string& inner = u"");

} // namespace wq::test
