// The auto-find dialog against the simulated recorder: the vendor list of a family mask, a search
// that lists the vendor's cameras with their snapshots (the refused one without), the select-all
// box and Back; the ticked cameras installed through the run, and the dialog's registration
// with the main frame's waiting dialog and its end when the recorder's connection ends.

#include "Pelion/settings/install/CDlgAutoFindCamera.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"

#include <QTimer>

#include <mutex>

namespace pelion::settings::test {
namespace {

using pelion::install::CDlgAutoFindCamera;
using pelion::install::CDlgCancelBusyControlJr;
namespace ires = pelion::install::res;

constexpr uint32_t kAutoFindTestMask = (1u << 4) | (1u << 19) | (1u << 23) | (1u << 14); // Axis, Hikvision, Lilin, Samsung

TEST(AutoFindVendors, EntriesFollowTheMaskInTheListsOrder)
{
    EXPECT_EQ(CDlgAutoFindCamera::VendorEntries(kAutoFindTestMask | (1u << 2) | (1u << 30)),
              (std::vector<CString>{u"WQD:virtual", u"Axis", u"Hikvision", u"Lilin", u"Samsung"}));
    EXPECT_TRUE(CDlgAutoFindCamera::VendorEntries(1u << 7).empty()); // a family without a search
}

class AutoFindDialogTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        network.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (!HasFatalFailure())
            unit = &LogOn();
        CDlgAutoFindCamera::LastAutoFindVendor.Empty();
    }
    /** Picks the vendor and searches, answering the login dialog with OK. */
    void Search(CDlgAutoFindCamera& dialog, const char16_t* vendor)
    {
        auto& vendors = dialog.Vendors();
        vendors.SetCurSel(vendors.FindStringExact(-1, vendor));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_VENDOR, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(vendors.GetSafeHwnd()));
        dialog.SetLastLogin(u"admin", u"admin");
        QTimer::singleShot(50, [] { ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_SEARCH, BN_CLICKED), 0);
    }

    wq::sim::SimCameraModel cameras;
    wq::sim::SimInstallModel network{cameras};
    wq::CVantorUnit* unit = nullptr;
};

TEST_F(AutoFindDialogTest, SearchListsTheVendorsCamerasWithTheirSnapshots)
{
    boxes.answer = IDNO;
    CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindTestMask, *controller);
    bool listed = false, pictured = false, refused = false;
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.Vendors().GetCount(), 4);
        EXPECT_FALSE(dialog.GetDlgItem(ires::IDC_AUTO_FIND_INSTALL)->IsWindowEnabled());
        Search(dialog, u"Hikvision");
        auto& list = dialog.List();
        listed = PumpUntil([&] { return list.GetItemCount() == 2; });
        ASSERT_TRUE(listed);
        EXPECT_EQ(list.GetItemText(0, 3), u"192.168.1.211");
        EXPECT_EQ(list.GetItemText(0, 6), u"Hikvision:DS-2CD");
        // The password is the cell's secret: its item text, which a window reader reads, is a mask.
        EXPECT_EQ(list.GetItemSecret(0, 8), u"admin");
        EXPECT_EQ(list.GetItemText(0, 8), CXListCtrl::MaskText(u"admin"));
        // The camera with another password refuses its picture.
        pictured = PumpUntil([&] { return list.HasItemPicture(0, 9); });
        refused = PumpUntil([&] { return controller->GetPendingImageCount() == 0; }) && !list.HasItemPicture(1, 9);
        EXPECT_EQ(CDlgAutoFindCamera::FoundCameraCount, 2);

        // Install with nothing ticked says so, in the program's look, and starts no run.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_INSTALL, BN_CLICKED), 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"No camera to be installed!");
        EXPECT_TRUE(boxes.skinned[0]);
        EXPECT_EQ(dialog.BusyDialog(), nullptr);

        // All ticks every row that can be ticked; Back asks for the choice of install method again.
        dialog.CheckDlgButton(ires::IDC_AUTO_FIND_ALL, BST_CHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_ALL, BN_CLICKED), 0);
        EXPECT_EQ(list.GetCheckbox(0, 0), 1);
        EXPECT_EQ(list.GetCheckbox(1, 0), 1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_TRUE(listed);
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(refused);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.BackRequested());
    EXPECT_EQ(CDlgAutoFindCamera::LastAutoFindVendor, u"Hikvision");
    for (const CString& text : boxes.texts)
        EXPECT_EQ(text.Find(u"admin"), -1) << text.ToUtf8();
}

TEST_F(AutoFindDialogTest, TickedCamerasAreInstalledAndMarkedAsInstalledNextTime)
{
    std::vector<GUID> channels;
    int rowsLeftAtTheEnd = -1;
    std::vector<CWnd*> registrations;
    {
        CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindTestMask, *controller);
        dialog.SetWaitingCancelSlot([&](CWnd* target) { registrations.push_back(target); });
        // Next, once the run shows it completed; the list is looked at then.
        QTimer next;
        next.setInterval(20);
        QObject::connect(&next, &QTimer::timeout, [&] {
            CDlgCancelBusyControlJr* busy = dialog.BusyDialog();
            if (busy == nullptr || busy->State() != 1 || !busy->IsButtonEnabled(CDlgCancelBusyControlJr::BusyButtonId))
                return;
            rowsLeftAtTheEnd = dialog.List().GetItemCount();
            busy->ClickButton(CDlgCancelBusyControlJr::BusyButtonId);
        });
        next.start();
        const INT_PTR result = pelion::test::RunModal(dialog, [&] {
            Search(dialog, u"Axis");
            auto& list = dialog.List();
            ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == 2; }));
            EXPECT_EQ(registrations, (std::vector<CWnd*>{&dialog}));
            EXPECT_TRUE(list.GetEnabled(0, 0));
            list.SetCheckbox(0, 0, 1);
            list.SetCheckbox(1, 0, 1);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_INSTALL, BN_CLICKED), 0);
        });
        // The button labelled Cancel is not needed: Next ends the dialog with OK.
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.FailedCount(), 0);
        EXPECT_EQ(dialog.Progress(), 2);
        EXPECT_TRUE(dialog.Pending().empty());
        dialog.GetInstalledChannelGuids(channels);
    }
    // Installed cameras leave the list; the frame forgets the dialog once it is gone.
    EXPECT_EQ(rowsLeftAtTheEnd, 0);
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[1], nullptr);
    ASSERT_EQ(channels.size(), 2u);
    const auto* container = wq::CElementContainer::Of(unit);
    std::vector<CString> addresses;
    for (const GUID& guid : channels)
        if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(container->Find(guid)))
            addresses.push_back(channel->GetIPAddress());
    EXPECT_EQ(addresses, (std::vector<CString>{u"192.168.1.201", u"192.168.1.202"}));
    for (const CString& text : boxes.texts)
        ADD_FAILURE() << "unexpected box: " << text.ToUtf8();

    // The next search finds them on the recorder: counted and not to be ticked.
    CDlgAutoFindCamera again(unit->m_vantorGuid, kAutoFindTestMask, *controller);
    pelion::test::RunModal(again, [&] {
        Search(again, u"Axis");
        auto& list = again.List();
        ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == 2; }));
        EXPECT_FALSE(list.GetEnabled(0, 0));
        EXPECT_FALSE(list.GetEnabled(1, 0));
        EXPECT_EQ(CDlgAutoFindCamera::InstalledCameraCount, 2);
        again.CheckDlgButton(ires::IDC_AUTO_FIND_ALL, BST_CHECKED);
        again.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_ALL, BN_CLICKED), 0);
        EXPECT_EQ(list.GetCheckbox(0, 0), 0);
    });
}

TEST_F(AutoFindDialogTest, WaitingCancelStopsListeningAndALostRecorderEndsWithOk)
{
    CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindTestMask, *controller);
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        Search(dialog, u"Axis");
        auto& list = dialog.List();
        ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == 2; }));
        // Another answer to the same search is listed while the dialog listens...
        wq::GenericAutoFindList answer;
        answer.guid = dialog.PendingSearch();
        answer.items.resize(1);
        answer.items[0].vmodel = u"Axis:241Q";
        answer.items[0].ipAddr = u"192.168.1.201";
        controller->SendNotice(wm_BK_MSG_AXIS_AUTOFIND, &answer);
        EXPECT_EQ(list.GetItemCount(), 1);
        // ...and no longer once the operator cancelled the frame's waiting dialog.
        dialog.SendMessage(RegisterWindowMessageW(u"wm_DLG_WAITINGJR_CANCLE"), 0, 0);
        answer.items.clear();
        controller->SendNotice(wm_BK_MSG_AXIS_AUTOFIND, &answer);
        EXPECT_EQ(list.GetItemCount(), 1);
        EXPECT_TRUE(boxes.texts.empty());

        // The recorder's connection ends: the dialog closes on the OK path.
        controller->SendNotice(wm_BK_MSG_Vantor_CONNECTION_INFO, wq::TarselBackground::RecorderOf(*unit), 2);
    });
    EXPECT_EQ(result, IDOK);
}

/** The recorder's video-server search: every input of every server a row of the server layout;
 *  one input of each server ticked, the one with the usual account installed as a channel of
 *  the recorder that reaches that input, the other refused with its code. */
class AutoFindVideoServerTest : public AutoFindDialogTest {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        AutoFindDialogTest::InstallModels(sim);
        sim.broker().setRequestObserver([this](const wq::sim::ReceivedRequest& request) {
            if (request.name != "Update.Vantor.Camera-WQDV.Install")
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_installs.push_back(request.payload);
        });
    }
    std::vector<std::string> Installs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_installs;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_installs;
};

constexpr uint32_t kAutoFindServerMask = kAutoFindTestMask | (1u << 2);

TEST_F(AutoFindVideoServerTest, InputsAreListedPicturedAndOneIsInstalledOnTheRecorder)
{
    boxes.answer = IDOK;
    std::vector<GUID> channels;
    int rowsAfterTheRun = -1;
    {
        CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindServerMask, *controller);
        const INT_PTR result = pelion::test::RunModal(dialog, [&] {
            Search(dialog, u"WQD:virtual");
            auto& list = dialog.List();
            ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == 6; }));
            // Server, its ports and account, then the input: the server layout's columns.
            const std::vector<CString> first{u"Harbour", u"00:1C:27:00:03:41", u"192.168.1.241", u"6002",
                                             u"6001", u"admin", u"admin", u"1", u"WQD:VS4", u"00:1C:27:00:04:11"};
            for (int column = 1; column <= 10; ++column)
                EXPECT_EQ(list.GetItemSecret(0, column), first[size_t(column - 1)]) << column;
            EXPECT_EQ(list.GetItemText(0, 7), CXListCtrl::MaskText(u"admin"));
            EXPECT_EQ(list.GetItemText(3, 8), u"4");
            EXPECT_EQ(list.GetItemText(4, 1), u"Depot");
            EXPECT_EQ(list.GetItemText(5, 8), u"2");
            EXPECT_EQ(CDlgAutoFindCamera::FoundCameraCount, 6);
            EXPECT_EQ(CDlgAutoFindCamera::InstalledCameraCount, 0);
            // Each input of the server with the usual account sends its picture; the other
            // server refuses the account.
            EXPECT_TRUE(PumpUntil([&] { return controller->GetPendingImageCount() == 0; }));
            for (int row = 0; row < 4; ++row)
                EXPECT_TRUE(list.HasItemPicture(row, 11)) << row;
            EXPECT_FALSE(list.HasItemPicture(4, 11));
            EXPECT_FALSE(list.HasItemPicture(0, 9)) << "the server layout's picture column is 11";

            list.SetCheckbox(1, 0, 1); // Harbour input 2
            list.SetCheckbox(4, 0, 1); // Depot input 1
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_INSTALL, BN_CLICKED), 0);
            // A failure ends the run at once and leaves the dialog open with what is left.
            EXPECT_EQ(dialog.FailedCount(), 1);
            rowsAfterTheRun = list.GetItemCount();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        EXPECT_EQ(result, IDOK);
        dialog.GetInstalledChannelGuids(channels);
    }
    // Every row of the installed input's server leaves the list; the refused server stays.
    EXPECT_EQ(rowsAfterTheRun, 2);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Install Camera Failed(code:WQ_EC_UNAUTHORIZED)");
    const std::vector<std::string> sent = Installs();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("vmodel='WQD:virtual'"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("svr_ip_addr='192.168.1.241'"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(" id='2'"), std::string::npos) << sent[0];
    for (const std::string& body : sent)
        EXPECT_EQ(body.find("svr_login_passwd='admin'"), std::string::npos) << "only its digest travels: " << body;

    // The recorder's new channel reaches that input, and it is in the recorder's camera tree.
    ASSERT_EQ(channels.size(), 1u);
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(wq::CElementContainer::Of(unit)->Find(channels[0]));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->vmodel, u"WQD:virtual");
    EXPECT_EQ(channel->GetIPAddress(), u"192.168.1.241");
    EXPECT_EQ(channel->GetCameraID(), u"2");
    EXPECT_NE(controller->ChannelNode(*unit)->FindWrapperByElementGuid(channels[0]), nullptr);

    // The next search finds that input on the recorder: counted and not to be ticked.
    CDlgAutoFindCamera again(unit->m_vantorGuid, kAutoFindServerMask, *controller);
    pelion::test::RunModal(again, [&] {
        Search(again, u"WQD:virtual");
        auto& list = again.List();
        ASSERT_TRUE(PumpUntil([&] { return list.GetItemCount() == 6; }));
        EXPECT_TRUE(list.GetEnabled(0, 0));
        EXPECT_FALSE(list.GetEnabled(1, 0));
        EXPECT_EQ(CDlgAutoFindCamera::InstalledCameraCount, 1);
    });
}

/** The usual network and one more Axis camera, of a model the recorder does not know. */
std::vector<wq::sim::SimFoundCamera> AutoFindUnknownModelNetwork()
{
    std::vector<wq::sim::SimFoundCamera> found = wq::sim::SimDefaultFoundCameras();
    wq::sim::SimFoundCamera unknown = found.front();
    unknown.vmodel = "Axis:Q1755";
    unknown.ipAddr = "192.168.1.203";
    unknown.macAddr = "00:40:8C:00:02:03";
    unknown.supported = false;
    found.push_back(unknown);
    return found;
}

class AutoFindModelChoiceTest : public AutoFindDialogTest {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        unknownNetwork.Install(sim.replies(), sim.broker());
        sim.broker().setRequestObserver([this](const wq::sim::ReceivedRequest& request) {
            if (request.name.find(".Install") == std::string::npos)
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_installs.push_back(request.payload);
        });
    }
    std::vector<std::string> Installs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_installs;
    }
    /** Searches Axis, ticks every row that can be ticked and installs; the model choice is
     *  answered with `answer` (its prompt and first model kept), Next pressed at the end. */
    INT_PTR InstallAllAxis(int answer)
    {
        CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindTestMask, *controller);
        QTimer respond;
        respond.setInterval(20);
        QObject::connect(&respond, &QTimer::timeout, [&] {
            const HWND active = ::GetActiveWindow();
            if (active != nullptr && ::GetDlgItem(active, ires::IDC_CHANGE_MODEL_PROMPT) != nullptr) {
                CWnd* choice = CWnd::FromHandle(active);
                choice->GetDlgItemText(ires::IDC_CHANGE_MODEL_PROMPT, prompt);
                choice->GetDlgItemText(ires::IDC_CHANGE_MODEL_COMBO, offered);
                ::PostMessageW(active, WM_COMMAND, answer, 0);
                return;
            }
            CDlgCancelBusyControlJr* busy = dialog.BusyDialog();
            if (busy != nullptr && busy->State() != 0 && busy->IsButtonEnabled(CDlgCancelBusyControlJr::BusyButtonId))
                busy->ClickButton(CDlgCancelBusyControlJr::BusyButtonId);
        });
        respond.start();
        const INT_PTR result = pelion::test::RunModal(dialog, [&] {
            Search(dialog, u"Axis");
            ASSERT_TRUE(PumpUntil([&] { return dialog.List().GetItemCount() == 3; }));
            dialog.CheckDlgButton(ires::IDC_AUTO_FIND_ALL, BST_CHECKED);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_ALL, BN_CLICKED), 0);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_INSTALL, BN_CLICKED), 0);
        });
        dialog.GetInstalledChannelGuids(installed);
        return result;
    }

    wq::sim::SimInstallModel unknownNetwork{cameras, AutoFindUnknownModelNetwork()};
    CString prompt;
    CString offered;
    std::vector<GUID> installed;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_installs;
};

TEST_F(AutoFindModelChoiceTest, AnUnknownModelIsLeftOutOnCancelAndInstalledAsTheChosenModelOnOk)
{
    // Cancel in the model choice leaves out that camera alone.
    EXPECT_EQ(InstallAllAxis(IDCANCEL), IDOK);
    EXPECT_NE(prompt.Find(u"Axis:Q1755 (192.168.1.203)"), -1) << prompt.ToUtf8();
    EXPECT_EQ(installed.size(), 2u);
    std::vector<std::string> sent = Installs();
    ASSERT_EQ(sent.size(), 2u);
    for (const std::string& body : sent)
        EXPECT_EQ(body.find("192.168.1.203"), std::string::npos) << body;

    // OK installs it as the model chosen, one the recorder supports.
    prompt.Empty();
    EXPECT_EQ(InstallAllAxis(IDOK), IDOK);
    EXPECT_FALSE(prompt.IsEmpty());
    ASSERT_FALSE(offered.IsEmpty());
    EXPECT_EQ(offered.Left(5), u"Axis:");
    EXPECT_NE(offered, u"Axis:Q1755");
    EXPECT_EQ(installed.size(), 1u);
    sent = Installs();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[2].find("ip_addr='192.168.1.203'"), std::string::npos) << sent[2];
    EXPECT_NE(sent[2].find("vmodel='" + offered.ToUtf8() + "'"), std::string::npos) << sent[2];
}

/** The usual network, three Quiron cameras and a Dorvo camera that no search finds: the
 *  recorder answers a search of these two families twice, the first half of what it found in
 *  one message, the rest in a reply of parts. */
std::vector<wq::sim::SimFoundCamera> AutoFindTwoReplyNetwork()
{
    std::vector<wq::sim::SimFoundCamera> found = wq::sim::SimDefaultFoundCameras();
    wq::sim::SimFoundCamera quiron = found.front();
    quiron.word = "Quiron";
    quiron.camId.clear();
    for (const char* last : {"161", "162", "163"}) {
        quiron.vmodel = "Quiron:QN-" + std::string(last);
        quiron.ipAddr = "192.168.1." + std::string(last);
        quiron.macAddr = "00:80:F0:00:01:" + std::string(last).substr(1);
        found.push_back(quiron);
    }
    wq::sim::SimFoundCamera dorvo = quiron;
    dorvo.word = "Dorvo";
    dorvo.vmodel = "Dorvo:DV-100";
    dorvo.ipAddr = "10.0.6.20";
    dorvo.searchable = false;
    found.push_back(dorvo);
    return found;
}

class AutoFindTwoReplyTest : public AutoFindDialogTest {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        twoReplyNetwork.Install(sim.replies(), sim.broker());
    }
    wq::sim::SimInstallModel twoReplyNetwork{cameras, AutoFindTwoReplyNetwork()};
};

TEST_F(AutoFindTwoReplyTest, QuironAndDorvoSearchesShowWhatBothRepliesFound)
{
    CDlgAutoFindCamera dialog(unit->m_vantorGuid, kAutoFindTestMask | (1u << 6) | (1u << 29), *controller);
    QTimer next;
    next.setInterval(20);
    QObject::connect(&next, &QTimer::timeout, [&] {
        CDlgCancelBusyControlJr* busy = dialog.BusyDialog();
        if (busy != nullptr && busy->State() == 1 && busy->IsButtonEnabled(CDlgCancelBusyControlJr::BusyButtonId))
            busy->ClickButton(CDlgCancelBusyControlJr::BusyButtonId);
    });
    next.start();
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        auto& list = dialog.List();
        // Nothing found in either reply: said once, when the second has come.
        Search(dialog, u"Dorvo");
        ASSERT_TRUE(PumpUntil([&] { return !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts[0], u"Can't find any Dorvo cameras!");
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(CDlgAutoFindCamera::FoundCameraCount, 0);

        // Two cameras in the first reply and one in the second: all three listed, counted and
        // pictured, and the list open for installing once the second has come.
        Search(dialog, u"Quiron");
        ASSERT_TRUE(PumpUntil([&] {
            return list.GetItemCount() == 3 && dialog.GetDlgItem(ires::IDC_AUTO_FIND_INSTALL)->IsWindowEnabled();
        }));
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(list.GetItemText(row, 3), CString(("192.168.1.16" + std::to_string(row + 1)).c_str())) << row;
        EXPECT_EQ(CDlgAutoFindCamera::FoundCameraCount, 3);
        EXPECT_TRUE(dialog.GetDlgItem(ires::IDC_AUTO_FIND_ALL)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(ires::IDC_AUTO_FIND_FOUND)->IsWindowVisible());
        EXPECT_TRUE(PumpUntil([&] { return controller->GetPendingImageCount() == 0; }));
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(list.HasItemPicture(row, 9)) << row;

        // The camera of the second reply installs like any other.
        list.SetCheckbox(2, 0, 1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ires::IDC_AUTO_FIND_INSTALL, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.texts.size(), 1u);
    std::vector<GUID> channels;
    dialog.GetInstalledChannelGuids(channels);
    ASSERT_EQ(channels.size(), 1u);
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(wq::CElementContainer::Of(unit)->Find(channels[0]));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetIPAddress(), u"192.168.1.163");
}

} // namespace
} // namespace pelion::settings::test
