// The simulated recorder as a recorder that finds and installs cameras, through the kernel: the
// auto-find lists of a vendor, the pictures of found cameras (and the refusals of the camera with
// another password and of the unreachable one), and installs that add a channel or are refused.

#include "Lensetup/LensetupHandlerFactory.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"

namespace pelion::settings::test {
namespace {

using namespace wq;

/** Keeps a copy of what the kernel's messages of one kind carried. */
template <class T>
class InstallSimCapture {
public:
    // Each message is sorted by what its lParam carries. A T is copied into seen; otherwise a
    // notice with an element leaves that element's GUID in elements. A test can so tell a textual
    // answer from a created channel by which of the two lists grew.
    InstallSimCapture(wq::TarselBackground& controller, UINT message)
        : m_window([this](HWND, UINT, WPARAM, LPARAM lParam) {
              // The typed reading comes first, and a message that carries neither a T nor an
              // element is dropped without a trace. Copies are kept, so the tests can read them
              // long after the handler has returned.
              if (const T* object = wq::NoticeObject<T>(lParam))
                  seen.push_back(*object);
              else if (const auto* notice = reinterpret_cast<const wq::KernelNotice*>(lParam);
                       notice != nullptr && notice->element != nullptr)
                  elements.push_back(notice->element->GetGuid());
              return LRESULT{0};
          })
    {
        // The window has to exist before it is registered, because the controller is given its
        // handle.
        m_window.Create();
        controller.RegMessage(m_window.GetSafeHwnd(), message);
    }
    std::vector<T> seen;
    std::vector<GUID> elements;

private:
    // The handler captures this object's address, so a capture has to stay where it was built. As
    // the last member the window is also destroyed first, before the vectors its handler writes
    // to.
    wq::win::MessageWindow m_window;
};

class InstallSimTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        network.Install(sim.replies(), sim.broker());
    }
    // A fatal assertion in the base SetUp only leaves that function, so it is asked for here
    // before logging on. The test body does not run after such a failure, which is why the tests
    // use unit without a null check.
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (!HasFatalFailure())
            unit = &LogOn();
    }
    /** The request of the vendor's library handler, sent to the recorder. */
    GUID Send(const std::string& key, const std::string& type, const std::map<CString, CString>& params)
    {
        auto handler = wq::LensetupHandlerFactory::instance()->getConfigHandlerByVendor(key);
        EXPECT_TRUE(handler);
        CString name, body;
        // The handler fills in both the message name and the body for the given type; the
        // controller then sends them to the logged-on recorder.
        handler->composeXMLByMessageType(type, name, body, params);
        // Returned so that a test can match an answer with its request, as the auto-find and
        // search GUIDs are compared below.
        GUID transaction = GUID_NULL;
        EXPECT_TRUE(controller->sendXMLtoNVR(unit->m_vantorGuid, transaction, name, body)) << name.ToUtf8();
        return transaction;
    }
    // The model stays empty, since the vendor is chosen by the key given to Send. The last
    // argument becomes use_device_setting.
    std::map<CString, CString> Install(const char16_t* ip, const char16_t* password, const char16_t* own)
    {
        return {{u"vmodel", u""}, {u"ip_addr", ip}, {u"http_port", u"80"}, {u"login_id", u"admin"},
                {u"login_passwd", password}, {u"use_device_setting", own}};
    }

    wq::sim::SimCameraModel cameras;
    // Built from cameras, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    wq::sim::SimInstallModel network{cameras};
    wq::CVantorUnit* unit = nullptr;
};

TEST_F(InstallSimTest, AutoFindListsTheVendorsCamerasWithTheirPictures)
{
    // Both captures are registered before anything is sent, so an early answer cannot be missed.
    InstallSimCapture<wq::GenericAutoFindList> axis(*controller, wm_BK_MSG_AXIS_AUTOFIND);
    InstallSimCapture<wq::GenericAutoFindList> hik(*controller, wm_BK_MSG_HIKVISION_AUTOFIND);
    using Type = wq::LensetupHandler::MessageType;
    // One search passes a login and the other no parameters at all; both must list two cameras.
    const GUID axisSearch = Send("Axis:*", Type::CAMERA_AUTOFIND, {{u"login_id", u"admin"}, {u"login_passwd", u"admin"}});
    const GUID hikSearch = Send("Hikvision:*", Type::CAMERA_AUTOFIND, {});
    // Waits for both lists together, so either vendor may answer first.
    ASSERT_TRUE(PumpUntil([&] { return !axis.seen.empty() && !hik.seen.empty(); }));
    EXPECT_EQ(axis.seen[0].guid, axisSearch);
    ASSERT_EQ(axis.seen[0].items.size(), 2u);
    EXPECT_EQ(axis.seen[0].items[0].ipAddr, u"192.168.1.201");
    EXPECT_EQ(axis.seen[0].items[0].vmodel, u"Axis:241Q");
    EXPECT_EQ(axis.seen[0].items[0].camId, u"1");
    EXPECT_EQ(axis.seen[0].items[1].macAddr, u"00:40:8C:00:02:02");
    EXPECT_EQ(hik.seen[0].guid, hikSearch);
    ASSERT_EQ(hik.seen[0].items.size(), 2u);
    EXPECT_EQ(hik.seen[0].items[1].ipAddr, u"192.168.1.212");

    // Pictures: a JPEG of a camera that lets the recorder in; the refusals by their codes.
    InstallSimCapture<wq::GenericGetImageTag> images(*controller, wm_BK_MSG_GENERIC_GETIMAGE);
    // Refusals arrive under a message of their own, so they never mix with the pictures.
    InstallSimCapture<wq::GenericGetImageTag> failed(*controller, wm_BK_MSG_GETIMAGE_FAILED);
    struct Bytes {
        GUID guid;
        std::string bytes;
    };
    std::vector<Bytes> pictures;
    wq::win::MessageWindow keep([&](HWND, UINT, WPARAM, LPARAM lParam) {
        // The bytes are taken by dataSize while the message is being handled: JPEG data may hold
        // zero bytes, at which a string built from the pointer alone would end.
        if (const auto* tag = wq::NoticeObject<wq::GenericGetImageTag>(lParam))
            pictures.push_back({tag->guid, std::string(tag->data, static_cast<size_t>(tag->dataSize))});
        return LRESULT{0};
    });
    keep.Create();
    controller->RegMessage(keep.GetSafeHwnd(), wm_BK_MSG_GENERIC_GETIMAGE);
    const GUID good = controller->ControlVantorCameraAxisGetImage(unit->m_vantorGuid, u"192.168.1.201", u"admin",
                                                                  u"admin", u"80", u"1", u"Axis:241Q");
    const GUID wrong = controller->ControlVantorCameraHikVisionGetImage(unit->m_vantorGuid, u"192.168.1.212",
                                                                       u"admin", u"admin", u"80");
    const GUID away = controller->ControlVantorCameraSamsungGetImage(unit->m_vantorGuid, u"192.168.1.231", u"admin",
                                                                    u"admin", u"80");
    // Exactly one picture and two refusals are awaited from the three requests.
    ASSERT_TRUE(PumpUntil([&] { return pictures.size() == 1 && failed.seen.size() == 2; }));
    EXPECT_EQ(pictures[0].guid, good);
    EXPECT_EQ(pictures[0].bytes.substr(0, 2), "\xff\xd8");
    EXPECT_EQ(pictures[0].bytes, wq::sim::SimSnapshot(0));
    // The two refusals may come in either order, so each is filed under the request its GUID
    // belongs to. A refusal that never came reads as an empty code and fails the comparison, and a
    // stray GUID shows up as "other".
    std::map<std::string, CString> codes;
    for (const auto& tag : failed.seen)
        codes[tag.guid == wrong ? "wrong" : tag.guid == away ? "away" : "other"] = tag.errorCode;
    EXPECT_EQ(codes["wrong"], u"WQ_EC_UNAUTHORIZED");
    EXPECT_EQ(codes["away"], u"WQ_EC_DEVICEUNREACHABLE");
    EXPECT_EQ(codes.count("other"), 0u);
}

TEST_F(InstallSimTest, InstallAddsAChannelOrIsRefusedWithTheCamerasCode)
{
    // For this message a refusal arrives as text and lands in seen, while a new channel arrives as
    // an element and lands in elements. The five installs below end with three texts and two
    // elements.
    InstallSimCapture<CString> replies(*controller, wm_BK_MSG_CAMERA_INSTALL);
    using Type = wq::LensetupHandler::MessageType;
    // The checks count from here, so they do not depend on how many channels the simulator starts
    // with.
    const size_t before = cameras.ChannelCount();

    Send("Axis:*", Type::CAMERA_INSTALL, Install(u"192.168.1.201", u"admin", u"Y"));
    ASSERT_TRUE(PumpUntil([&] { return replies.elements.size() == 1; }));
    EXPECT_EQ(cameras.ChannelCount(), before + 1);
    const auto* container = wq::CElementContainer::Of(unit);
    // The cast gives null both for no element and for one that is not a channel, so the one
    // assertion covers both.
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(container->Find(replies.elements[0]));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetIPAddress(), u"192.168.1.201");

    // Another password: refused with the device's settings, installed with the recorder's.
    Send("Hikvision:*", Type::CAMERA_INSTALL, Install(u"192.168.1.212", u"admin", u"Y"));
    // The refusal is awaited before the next request goes out, so seen[0] can only belong to the
    // first Hikvision install.
    ASSERT_TRUE(PumpUntil([&] { return replies.seen.size() == 1; }));
    EXPECT_NE(replies.seen[0].Find(u"code='WQ_EC_UNAUTHORIZED'"), -1) << replies.seen[0].ToUtf8();
    Send("Hikvision:*", Type::CAMERA_INSTALL, Install(u"192.168.1.212", u"admin", u"N"));
    ASSERT_TRUE(PumpUntil([&] { return replies.elements.size() == 2; }));

    // Unreachable, and a request that names no known camera.
    Send("Samsung:*", Type::CAMERA_INSTALL, Install(u"192.168.1.231", u"admin", u"N"));
    Send("Axis:*", Type::CAMERA_INSTALL, Install(u"10.9.9.9", u"admin", u"Y"));
    // These two requests are sent back to back; since both must be refused with the same code, the
    // order of their answers does not matter.
    ASSERT_TRUE(PumpUntil([&] { return replies.seen.size() == 3; }));
    EXPECT_NE(replies.seen[1].Find(u"WQ_EC_DEVICEUNREACHABLE"), -1) << replies.seen[1].ToUtf8();
    EXPECT_NE(replies.seen[2].Find(u"WQ_EC_DEVICEUNREACHABLE"), -1);
    // Still two more than at the start: none of the three refusals left a channel behind.
    EXPECT_EQ(cameras.ChannelCount(), before + 2);
}

} // namespace
} // namespace pelion::settings::test
