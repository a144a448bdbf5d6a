#pragma once

// What the GUI tests of the settings pages share: an install folder for the whole run (program
// folder, product files, logs, user folders), and a fixture with a controller logged on to a
// simulated recorder on loopback (account admin:secret). Include in the test files that need a
// recorder; the offscreen widget application comes with the dialog test support.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/ReplyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace pelion::settings::test {

/** A camera name made of its model text ("Axis:P1344" -> "Axis P1344"): a channel's name may
 *  not hold a colon, and the video pages refuse a save while the name they show is illegal. */
inline std::string LegalCameraName(std::string model)
{
    for (char& c : model)
        if (c == ':')
            c = ' ';
    return model;
}

/** A recorder reply whose body is `content`. */
wq::sim::Reply ContentReply(const std::string& content);

/** Runs the window messages of this thread until `done` (at most `ms`). */
bool PumpUntil(const std::function<bool()>& done, uint32_t ms = 20000);

class KernelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /** Adds the simulated recorder, logs on and waits until every follow-up query is answered. */
    wq::CVantorUnit& LogOn();
    /** Pumps until no request waits for its reply. */
    void Settle();
    /**
     * After a change sent at once: pumps until the controller's elements `hold` it and no request
     * waits for its reply (the recorder's notices of earlier sends make the controller ask for the
     * cameras again; an answer asked before this send is dropped, and the detail asked once more).
     */
    bool CaughtUp(const std::function<bool()>& hold, uint32_t ms = 20000);
    /** What the recorder answers beyond its own tables (cameras, storage), before it starts. */
    virtual void InstallModels(wq::sim::RecorderSim&) {}

    std::unique_ptr<wq::sim::RecorderSim> recorder;
    std::unique_ptr<wq::TarselBackground> controller;
    pelion::test::RecordingBoxes boxes;
};

} // namespace pelion::settings::test
