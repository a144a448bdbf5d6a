// Recorder names as the user interface shows them.

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/units/CVantorUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayNameTest, TheAddressFollowsTheNameOnlyWhenShown)
{
    wq::CVantorUnit unit; // never connected
    wq::CEleVantor recorder(&unit);
    recorder.SetName(u"Lobby");
    recorder.address = u"10.0.0.7";
    wq::VantorNetDevice device;
    device.ip_addr = u"192.168.1.9";
    recorder.network_devices.push_back(device);

    CDisplayNameHelper helper;
    EXPECT_EQ(helper.GetDisplayName(nullptr), CString());
    helper.SetShowAddress(false);
    EXPECT_EQ(helper.GetDisplayName(&recorder), CString(u"Lobby"));
    helper.SetShowAddress(true);
    // Not connected: the configured address, not the one the recorder reported.
    EXPECT_EQ(helper.GetDisplayName(&recorder), CString(u"Lobby (10.0.0.7)"));
    EXPECT_EQ(&CDisplayNameHelper::GetInstance(), &CDisplayNameHelper::GetInstance());
}

} // namespace
