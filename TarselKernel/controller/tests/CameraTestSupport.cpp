/*
 * Logs a controller on to a simulated recorder and reads back what reached it. Connect must come
 * first, since it sets the recorder and unit the other helpers use. Sent cuts the recorder's
 * growing log into slices with numbered marker requests, and BodiesOf searches that same log
 * without cutting it. AddChannel turns a generated detail text into a channel stored on the
 * connected unit.
 */
#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include <chrono>
#include <thread>

#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/wq_namespace.h"

namespace wq::test {

void CameraTest::SetUp()
{
    // The base goes first, as the controller and the window used next come from it.
    ControllerTest::SetUp();
    gui->Listen(*controller,
                {wm_BK_MSG_CAMERA_INSTALL, wm_BK_MSG_CAMERA_REMOVED, wm_BK_MSG_CHANNEL_STATE_UPDATE,
                 wm_BK_MSG_GENERIC_GETIMAGE, wm_BK_MSG_WQDV_GETIMAGE, wm_BK_MSG_WQDG_GETIMAGE,
                 wm_BK_MSG_GETIMAGE_FAILED, wm_BK_MSG_WQDV_AUTOFIND, wm_BK_MSG_AXIS_AUTOFIND,
                 wm_BK_MSG_PELCO_AUTOFIND, wm_BK_MSG_SONY_AUTOFIND, wm_BK_MSG_AASSET_AUTOFIND,
                 wm_BK_MSG_HALDEN_AUTOFIND, wm_BK_MSG_BK_REQUSET_MORE_DETAIL, wm_BK_MSG_Vantor_MESSAGE_SUCCESS,
                 wm_BK_MSG_Vantor_MESSAGE_FAIL, wm_BK_MSG_Vantor_CLIP_INFO});
}

void CameraTest::TearDown()
{
    // The unit is null in tests that never connect. The service stops while the simulator is still
    // alive, and the base, which holds the controller, ends last.
    if (unit != nullptr)
        unit->StopService();
    recorder.reset();
    ControllerTest::TearDown();
}

void CameraTest::Connect(const std::function<void(sim::RecorderSim&)>& prepare)
{
    recorder = StartRecorder();
    // Runs before the log-on, so prepared replies already apply to the first request.
    if (prepare)
        prepare(*recorder);
    controller->SetLogonUser(u"admin", u"secret");
    controller->AddNvr(u"127.0.0.1", recorder->brokerPort(), true, 0, 180);
    unit = controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_NE(unit, nullptr);
    unit->SetLogger(u"cameras.log");
    unit->StartService();
    ASSERT_TRUE(PumpUntil([&] { return unit->m_loggedOn; }));
    // Uses up the log-on's own requests, so the first look of a test shows only what the test
    // caused.
    Sent();
}

std::vector<std::string> CameraTest::Sent()
{
    // The number makes each marker unique, which lets one call find both its own marker and the
    // one before.
    const std::string marker = "Query.Vantor.Test.Marker" + std::to_string(++m_markers);
    controller->sendXMLtoNVR(unit->m_vantorGuid, CString(marker.c_str()), CString(u"<wq:msgbody/>"));
    std::vector<sim::ReceivedRequest> received;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto arrived = [&] {
        for (const auto& r : received)
            if (r.name == marker)
                return true;
        return false;
    };
    // The comma refreshes the log before each check. The wait sleeps and does not run window
    // messages; after ten seconds it gives up and the test fails.
    while (received = recorder->broker().received(), !arrived() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(arrived()) << "the marker request did not arrive";
    const std::string previous = "Query.Vantor.Test.Marker" + std::to_string(m_markers - 1);
    std::vector<std::string> names;
    for (const auto& r : received) {
        // With Marker1, A, B, Marker2 in the log, the second call clears at Marker1, collects A
        // and B and stops at Marker2. On the first call Marker0 does not exist, so nothing is cut.
        if (r.name == previous) {
            names.clear();
            continue;
        }
        if (r.name == marker)
            break;
        names.push_back(r.name);
    }
    return names;
}

std::vector<std::string> CameraTest::BodiesOf(const std::string& name) const
{
    std::vector<std::string> bodies;
    // This takes matches from the whole log and does not wait, so callers call Sent first and read
    // from the end.
    for (const auto& r : recorder->broker().received())
        if (r.name == name)
            bodies.push_back(r.payload);
    return bodies;
}

std::u16string ChannelDetailText(const char16_t* id, const char16_t* vmodel, const std::u16string& inner)
{
    // The arguments go in without escaping, so they must already be valid inside single-quoted XML
    // attributes.
    return u"<wq:msgbody xmlns:wq='" + CString(kMessageNamespaceUri).str() + u"'><wq:channel_detail channel_id='" +
           id + u"' channel_name='Cam " + id + u"' vmodel='" + vmodel + u"'><wq:common channel_name='Cam' enabled='Y'/>" +
           inner + u"</wq:channel_detail></wq:msgbody>";
}

CEleChannel* CameraTest::AddChannel(const char16_t* id, const char16_t* vmodel, const char16_t* oem,
                                    const char16_t* controlType, const std::u16string& inner)
{
    ConfigCameraDevice device;
    device.vendorModel = vmodel;
    device.oem = oem;
    device.controlType = controlType;
    // The model is listed before the channel is made, so the unit already knows it at creation.
    // Each call adds another entry, even for a model listed before.
    unit->m_supportedDevices.push_back(device);
    std::unique_ptr<CEleChannel> created =
        CEleChannel::CreateChannelByXml(ChannelDetailText(id, vmodel, inner).c_str(), unit);
    EXPECT_NE(created, nullptr) << CString(vmodel).ToUtf8();
    // The check above does not end the test, so callers must be ready for null.
    if (created == nullptr)
        return nullptr;
    CEleChannel* channel = Container().Add(std::move(created));
    // The channel is owned by the container; both trees and the caller get the bare pointer.
    controller->PushChannelToTree(*unit, TarselBackground::ChannelNode(*unit), nullptr, channel);
    controller->PushChannelToTree(*unit, TarselBackground::DeviceNode(*unit), nullptr, channel);
    return channel;
}

} // namespace wq::test
