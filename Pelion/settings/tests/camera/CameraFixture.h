#pragma once

// What the camera page tests share: the simulated recorder with a Toshiba camera (1:0, no motion
// detection the client configures, no RTSP port on its page), a Panasonic one (2:0) and a second
// Toshiba of another model (3:0), logged on, and edited copies of the channels as the page
// containers hold them.

#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <memory>

namespace pelion::settings::test {

class CameraFixture : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        ASSERT_TRUE(cameras.AddChannel("1:0", "Toshiba:IK-WB16A", "Door"));
        ASSERT_TRUE(cameras.AddChannel("2:0", "Panasonic:WV-SC385", "Yard"));
        ASSERT_TRUE(cameras.AddChannel("3:0", "Toshiba:IK-WB21A", "Gate"));
        cameras.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        ASSERT_TRUE(PumpUntil([&] {
            const wq::CEleChannel* door = Stored(u"1:0");
            const wq::CEleChannel* yard = Stored(u"2:0");
            return door != nullptr && door->has_detail && yard != nullptr && yard->has_detail;
        }));
    }
    wq::CEleChannel* Stored(const char16_t* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(id) : nullptr;
    }
    /** A copy of the stored channel, as a page container edits it. */
    std::unique_ptr<wq::CEleChannel> Edited(const char16_t* id) const
    {
        std::unique_ptr<wq::CElementBase> copy = Stored(id)->Clone();
        return std::unique_ptr<wq::CEleChannel>(static_cast<wq::CEleChannel*>(copy.release()));
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
};

} // namespace pelion::settings::test
