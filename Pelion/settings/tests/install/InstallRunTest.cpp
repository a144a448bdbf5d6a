// The install run against the simulated recorder: cameras installed one request at a time, the
// unauthorised camera sent again with the recorder's defaults, failures counted and told, the
// busy dialog's progress and end, and the runs that must fail rather than wait or succeed.

#include "Pelion/common/dialogs/ModuleResources.h"
#include "Pelion/settings/install/CDlgInstallCamBase.h"
#include "Pelion/settings/install/InstallRules.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"

#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace pelion::settings::test {
namespace {

using pelion::install::CDlgInstallCamBase;
using pelion::install::CDlgCancelBusyControlJr;

constexpr UINT kInstallHostTemplate = 930;

HINSTANCE InstallHostModule()
{
    static const HINSTANCE module = wq::mfc::RegisterResourceModule(
        u"InstallRunTestHost", {wq::mfc::DialogEx(kInstallHostTemplate, u"Install", WS_POPUP | WS_CAPTION, 200, 80, {})});
    return module;
}

/** An installation dialog with no list of its own: it keeps what the run told it. */
class InstallHost : public pelion::ModuleDialog<InstallHostModule, CDlgInstallCamBase> {
public:
    InstallHost(GUID recorder, wq::TarselBackground& controller)
        : ModuleDialog(kInstallHostTemplate, recorder, controller, nullptr)
    {
    }
    std::vector<CString> told; //< the addresses of the cameras installed, as told

protected:
    void OnCameraInstalled(FoundCameraInfo& camera) override
    {
        EXPECT_NE(camera.channelGuid, GUID_NULL);
        told.push_back(camera.ipAddress);
    }
};

FoundCameraInfo InstallRunCamera(const char16_t* model, const char16_t* ip, const char16_t* own)
{
    FoundCameraInfo camera;
    camera.model = model;
    camera.ipAddress = ip;
    camera.portId = u"1";
    camera.connectionPort = u"80";
    camera.rtspPort = u"554";
    camera.subnetMask = u"255.255.255.0";
    camera.defaultRouter = u"192.168.1.1";
    camera.loginId = u"admin";
    camera.password = u"admin";
    camera.useDeviceSetting = own;
    return camera;
}

class InstallRunTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        network.Install(sim.replies(), sim.broker());
        sim.broker().setRequestObserver([this](const wq::sim::ReceivedRequest& request) {
            if (request.name.find(".Install") == std::string::npos)
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_installs.push_back(request.payload);
        });
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (!HasFatalFailure())
            unit = &LogOn();
    }
    std::vector<std::string> Installs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_installs;
    }
    /** Runs the pending list in the dialog; Next is pressed once the run shows it completed. */
    INT_PTR Run(InstallHost& host)
    {
        QTimer next;
        next.setInterval(20);
        QObject::connect(&next, &QTimer::timeout, [&] {
            CDlgCancelBusyControlJr* busy = host.BusyDialog();
            if (busy != nullptr && busy->State() == 1 && busy->IsButtonEnabled(CDlgInstallCamBase::BusyButtonId))
                busy->ClickButton(CDlgInstallCamBase::BusyButtonId);
        });
        next.start();
        return pelion::test::RunModal(host, [&] { host.StartInstall(); });
    }

    wq::sim::SimCameraModel cameras;
    wq::sim::SimInstallModel network{cameras};
    wq::CVantorUnit* unit = nullptr;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_installs;
};

TEST_F(InstallRunTest, ThreeCamerasInstalledRetriedAndFailed)
{
    boxes.answer = IDYES;
    InstallHost host(unit->m_vantorGuid, *controller);
    host.Pending() = {InstallRunCamera(u"Axis:241Q", u"192.168.1.201", u"Y"),
                      InstallRunCamera(u"Hikvision:DS-2CD", u"192.168.1.212", u"Y"),
                      InstallRunCamera(u"Samsung:SNC-M300", u"192.168.1.231", u"N")};
    const size_t before = cameras.ChannelCount();
    EXPECT_EQ(Run(host), IDCANCEL); // a failure leaves the dialog open (the test's Cancel ends it)

    // One request at a time: the refused camera again without its device settings.
    const std::vector<std::string> sent = Installs();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_NE(sent[0].find("<wq:camera_axis><wq:install "), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("cam_id='1'"), std::string::npos);
    EXPECT_NE(sent[0].find("ip_addr='192.168.1.201'"), std::string::npos);
    EXPECT_NE(sent[1].find("connection_port='80'"), std::string::npos) << sent[1];
    EXPECT_NE(sent[1].find("use_device_setting='Y'"), std::string::npos);
    EXPECT_NE(sent[2].find("use_device_setting='N'"), std::string::npos) << sent[2];
    EXPECT_NE(sent[2].find("ip_addr='192.168.1.212'"), std::string::npos);
    EXPECT_NE(sent[3].find("<wq:camera_samsung><wq:install "), std::string::npos) << sent[3];

    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].Find(u"authorization failure"), -1) << boxes.texts[0].ToUtf8();
    EXPECT_NE(boxes.texts[1].Find(u"WQ_EC_DEVICEUNREACHABLE"), -1) << boxes.texts[1].ToUtf8();
    for (const CString& text : boxes.texts)
        EXPECT_EQ(text.Find(u"admin"), -1) << "a password was shown: " << text.ToUtf8();

    // The end: two channels on the recorder and in the kernel, the failed camera still pending.
    EXPECT_EQ(cameras.ChannelCount(), before + 2);
    EXPECT_EQ(host.FailedCount(), 1);
    EXPECT_EQ(host.Progress(), 3);
    ASSERT_NE(host.BusyDialog(), nullptr);
    EXPECT_EQ(host.BusyDialog()->State(), 2);
    EXPECT_EQ(host.told, (std::vector<CString>{u"192.168.1.201", u"192.168.1.212"}));
    ASSERT_EQ(host.Pending().size(), 1u);
    EXPECT_EQ(host.Pending()[0].ipAddress, u"192.168.1.231");
    std::vector<GUID> channels;
    host.GetInstalledChannelGuids(channels);
    ASSERT_EQ(channels.size(), 2u);
    const auto* container = wq::CElementContainer::Of(unit);
    const auto* first = dynamic_cast<const wq::CEleChannel*>(container->Find(channels[0]));
    const auto* second = dynamic_cast<const wq::CEleChannel*>(container->Find(channels[1]));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetIPAddress(), u"192.168.1.201");
    EXPECT_EQ(second->GetIPAddress(), u"192.168.1.212");
    EXPECT_TRUE(host.IsCameraInstalled(u"192.168.1.201", u"1"));
    EXPECT_FALSE(host.IsCameraInstalled(u"192.168.1.231", u""));

    // A second run in the same dialog keeps the channels of the first.
    host.Pending() = {InstallRunCamera(u"Axis:M1011", u"192.168.1.202", u"Y")};
    EXPECT_EQ(Run(host), IDOK);
    host.GetInstalledChannelGuids(channels);
    EXPECT_EQ(channels.size(), 3u);
    EXPECT_EQ(host.BusyDialog()->State(), 1);
    EXPECT_EQ(host.BusyDialog()->GetButtonText(CDlgInstallCamBase::BusyButtonId), u"Next");
}

TEST_F(InstallRunTest, EmptyRunCompletesAndNextClosesWithOk)
{
    InstallHost host(unit->m_vantorGuid, *controller);
    EXPECT_EQ(Run(host), IDOK);
    EXPECT_EQ(host.BusyDialog()->State(), 1);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(InstallRunTest, UnsendableCamerasFailInsteadOfCompleting)
{
    // No handler for the generic device; a recorder that is not there refuses every send.
    InstallHost host(unit->m_vantorGuid, *controller);
    host.Pending() = {InstallRunCamera(u"WQD:generic", u"192.168.1.240", u"N")};
    EXPECT_EQ(Run(host), IDCANCEL);
    EXPECT_EQ(host.BusyDialog()->State(), 2);
    EXPECT_EQ(host.FailedCount(), 1);

    InstallHost elsewhere(GUID{7, 7, 7, {7}}, *controller);
    elsewhere.Pending() = {InstallRunCamera(u"Axis:241Q", u"192.168.1.201", u"Y")};
    EXPECT_EQ(Run(elsewhere), IDCANCEL);
    EXPECT_EQ(elsewhere.BusyDialog()->State(), 2);
    EXPECT_TRUE(Installs().empty());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], u"Install WQD:generic, 192.168.1.240 Failed!");
    EXPECT_EQ(boxes.texts[1], u"Install Axis:241Q, 192.168.1.201 Failed!");
}

class InstallRunNoChannelTest : public InstallRunTest {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        InstallRunTest::InstallModels(sim);
        // A recorder that says yes and creates nothing: the kernel tells no window.
        sim.replies().setComputed("Update.Vantor.Camera-Lilin.Install", [](const wq::WQMBMessage&) {
            return wq::sim::Reply{};
        });
    }
};

TEST_F(InstallRunNoChannelTest, SuccessWithoutChannelFailsAfterTheLimit)
{
    InstallHost host(unit->m_vantorGuid, *controller);
    host.SetReplyLimit(std::chrono::milliseconds(300));
    host.Pending() = {InstallRunCamera(u"Lilin:LR7022", u"192.168.1.221", u"Y")};
    EXPECT_EQ(Run(host), IDCANCEL);
    EXPECT_EQ(Installs().size(), 1u);
    EXPECT_EQ(host.FailedCount(), 1);
    EXPECT_EQ(host.BusyDialog()->State(), 2);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Install Lilin:LR7022, 192.168.1.221 Failed!");
}

class InstallRunLateReplyTest : public InstallRunTest {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        InstallRunTest::InstallModels(sim);
        // The first camera's reply is held back until the run has given up on it and sent the
        // next camera: the recorder then answers both, the late one first.
        sim.broker().setRequestObserver([this](const wq::sim::ReceivedRequest& request) {
            if (request.name.find(".Install") == std::string::npos ||
                request.payload.find("192.168.1.201") == std::string::npos)
                return;
            std::unique_lock<std::mutex> lock(m_gateMutex);
            m_gate.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
        });
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_gateMutex);
            m_released = true;
        }
        m_gate.notify_all();
    }
    void TearDown() override
    {
        Release();
        InstallRunTest::TearDown();
    }

private:
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    bool m_released = false;
};

TEST_F(InstallRunLateReplyTest, LateReplyIsNotCreditedToTheNextCamera)
{
    InstallHost host(unit->m_vantorGuid, *controller);
    host.SetReplyLimit(std::chrono::milliseconds(200));
    host.Pending() = {InstallRunCamera(u"Axis:241Q", u"192.168.1.201", u"Y"),
                      InstallRunCamera(u"Axis:M1011", u"192.168.1.202", u"Y")};
    QTimer release;
    release.setInterval(10);
    QObject::connect(&release, &QTimer::timeout, [&] {
        if (host.FailedCount() == 1 && host.AwaitingReply()) {
            host.SetReplyLimit(std::chrono::seconds(60)); // the second camera waits as long as it takes
            Release();
            release.stop();
        }
    });
    release.start();
    EXPECT_EQ(Run(host), IDCANCEL);

    // The first camera's channel came too late to count; the second camera got its own.
    EXPECT_EQ(host.FailedCount(), 1);
    EXPECT_EQ(host.told, (std::vector<CString>{u"192.168.1.202"}));
    std::vector<GUID> channels;
    host.GetInstalledChannelGuids(channels);
    ASSERT_EQ(channels.size(), 1u);
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(wq::CElementContainer::Of(unit)->Find(channels[0]));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetIPAddress(), u"192.168.1.202");
}

} // namespace
} // namespace pelion::settings::test
