// The manual add dialog against the simulated recorder: each family's input layout, the checks
// of a typed camera, rows with their snapshots (one per video input of a video server), the
// questions for a camera listed twice, and an install run that adds the camera the search cannot
// find and keeps the unreachable one listed.

#include "Pelion/common/controls/CXEdit.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/settings/install/CDlgManualAddCamera.h"
#include "Pelion/settings/install/InstallListRows.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"

#include "platform/codec/tests/EncodedStream.h"
#include "platform/mfc/QtBridge.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <mutex>

namespace pelion::settings::test {
namespace {

using pelion::install::CDlgCancelBusyControlJr;
using pelion::install::CDlgInstallCamBase;
using pelion::install::CDlgManualAddCamera;
namespace mres = pelion::install::mres;

// Drives the dialog with window messages inside RunModal and compares three views of what follows:
// the list rows, the Pending records at the same index, and the request bodies the simulated
// recorder received. SetUp logs on and obtains the vendor mask, and both go into each dialog. The
// request observer fills two lists under a mutex, and the accessors hand out copies of them. A
// test body has to end in something that closes the dialog, since RunModal returns only then; what
// depends on the open window is read before that.
class InstallManualTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.Install(sim.replies(), sim.broker());
        network.Install(sim.replies(), sim.broker());
        // Requests are sorted by a part of their name, the install check coming first, so a
        // request lands in at most one list. The lock allows the observer to run on another thread
        // than the test that reads the lists.
        sim.broker().setRequestObserver([this](const wq::sim::ReceivedRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (request.name.find(".Install") != std::string::npos)
                m_installs.push_back(request.payload);
            else if (request.name.find("WQDV.GetImage") != std::string::npos)
                m_serverGrabs.push_back(request.payload);
        });
    }
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here. Without the check the log on would run against a half-built kernel.
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        mask = controller->GetSupportedVendorMask(*unit);
    }
    std::vector<std::string> Installs()
    {
        // The copy is made while the lock is held, so a test can index the result while further
        // requests are still being recorded.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_installs;
    }
    /** The snapshot requests of video servers, as the recorder received them. */
    std::vector<std::string> ServerGrabs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_serverGrabs;
    }
    // Selects an entry as a user would. SetCurSel sends no CBN_SELCHANGE, so the notification is
    // sent by hand; without it the dialog would keep the layout of the previous choice. A text not
    // in the list gives -1 and fails the assertion, which leaves only this helper, not the calling
    // test.
    static void Pick(CDlgManualAddCamera& dialog, CComboBox& combo, int id, const char16_t* text)
    {
        const int item = combo.FindStringExact(-1, text);
        ASSERT_GE(item, 0) << CString(text).ToUtf8();
        combo.SetCurSel(item);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    }
    static void Choose(CDlgManualAddCamera& dialog, const char16_t* vendor, const char16_t* model)
    {
        // The vendor goes first because the model list depends on it. SendMessage returns after
        // the dialog has handled the change, so the model is looked up in the new vendor's list.
        Pick(dialog, dialog.Vendors(), mres::IDC_MANUAL_VENDOR, vendor);
        Pick(dialog, dialog.Models(), mres::IDC_MANUAL_MODEL, model);
    }
    // The command goes straight to the dialog, not through the button, so it arrives even when the
    // button is disabled. The empty-list test uses this to press Install with no row listed.
    static void Click(CDlgManualAddCamera& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Fills address and login only. Port and channel id are left as they are, so a test picks the
    // model first to get its default port and sets a channel id separately.
    static void Type(CDlgManualAddCamera& dialog, BYTE a, BYTE b, BYTE c, BYTE d, const char16_t* account,
                     const char16_t* password)
    {
        dialog.Address().SetAddress(a, b, c, d);
        dialog.SetDlgItemText(mres::IDC_MANUAL_ACCOUNT, account);
        dialog.SetDlgItemText(mres::IDC_MANUAL_PASSWORD, password);
    }
    // IsWindowVisible also looks at the parent windows, so the answer means something only while
    // the dialog itself is on screen, inside the RunModal body. The id has to belong to a control
    // of the dialog.
    static bool Shown(CDlgManualAddCamera& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CDlgManualAddCamera& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static CString Text(CDlgManualAddCamera& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }

    // Declared before network, which is built with a reference to it; members are constructed in
    // the order of their declaration.
    wq::sim::SimCameraModel cameras;
    wq::sim::SimInstallModel network{cameras};
    // Borrowed from the log on in SetUp, and null until that has succeeded.
    wq::CVantorUnit* unit = nullptr;
    uint32_t mask = 0;

private:
    // Guards both lists below; the observer and the accessors take it.
    std::mutex m_mutex;
    std::vector<std::string> m_installs;
    std::vector<std::string> m_serverGrabs;
};

TEST_F(InstallManualTest, EachFamilyGetsItsLayoutAndDefaults)
{
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    pelion::test::RunModal(dialog, [&] {
        // The maker's entry first, then the recorder's vendors in the list's order.
        ASSERT_GE(dialog.Vendors().GetCount(), 4);
        CString first;
        dialog.Vendors().GetLBText(0, first);
        EXPECT_EQ(first, u"WQD");
        // The three models are the ones in the first three table rows below: fake, virtual and
        // generic.
        EXPECT_EQ(dialog.Models().GetCount(), 3);
        EXPECT_EQ(dialog.Layout(), 0); // WQD:fake selected at start
        EXPECT_FALSE(Enabled(dialog, mres::IDC_MANUAL_INSTALL));
        EXPECT_FALSE(Enabled(dialog, mres::IDC_MANUAL_DELETE));

        struct Case {
            const char16_t* vendor;
            const char16_t* model;
            int layout;
            const char16_t* sourceLabel;
            // ip and file tell which of the two source inputs is shown. port means visible and
            // portEnabled means usable: WQD:generic shows the port field but keeps it disabled and
            // empty.
            bool ip, file, channelId, login, port, portEnabled, message, stream;
            // A null pointer skips the check, while an empty string demands an empty field. The
            // fake source has no port field to compare, so its row holds null.
            const char16_t* portText;
        };
        const Case cases[] = {
            {u"WQD", u"WQD:fake", 0, u"Video Source:", false, true, false, false, false, false, false, false, nullptr},
            {u"WQD", u"WQD:virtual", 1, u"IP Address:", true, false, true, true, true, true, true, false, u"60002"},
            {u"WQD", u"WQD:generic", 2, u"IP Address:", true, false, false, true, true, false, true, true, u""},
            {u"Hikvision", u"Hikvision:DS-2CD", 3, u"IP Address:", true, false, false, true, true, true, false, false, u"8000"},
            {u"Axis", u"Axis:P1344", 3, u"IP Address:", true, false, false, true, true, true, false, false, u"80"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(CString(c.model).ToUtf8());
            Pick(dialog, dialog.Vendors(), mres::IDC_MANUAL_VENDOR, c.vendor);
            // Typed between the two picks, so that the model change is what keeps or clears it.
            // SetDlgItemText also writes to a disabled control, so the text is there before every
            // model pick, whatever the previous layout was.
            dialog.SetDlgItemText(mres::IDC_MANUAL_CHANNEL_ID, u"3:0");
            Pick(dialog, dialog.Models(), mres::IDC_MANUAL_MODEL, c.model);
            EXPECT_EQ(dialog.Layout(), c.layout);
            EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_SOURCE_LABEL), c.sourceLabel);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_IP), c.ip);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_SOURCE_FILE), c.file);
            EXPECT_EQ(Enabled(dialog, mres::IDC_MANUAL_CHANNEL_ID), c.channelId);
            EXPECT_EQ(Enabled(dialog, mres::IDC_MANUAL_ACCOUNT), c.login);
            EXPECT_EQ(Enabled(dialog, mres::IDC_MANUAL_PASSWORD), c.login);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_PORT), c.port);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_PORT_RANGE), c.port);
            EXPECT_EQ(Enabled(dialog, mres::IDC_MANUAL_PORT), c.portEnabled);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_MESSAGE_PORT), c.message);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_URL), c.stream);
            EXPECT_EQ(Shown(dialog, mres::IDC_MANUAL_CODEC_LABEL), c.stream);
            if (c.portText != nullptr) {
                EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_PORT), c.portText);
            }
            // Only the video server keeps the channel id typed before.
            EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_CHANNEL_ID), c.layout == 1 ? u"3:0" : u"");
        }
        // One pair of controls serves two purposes, so label and default are checked together:
        // message port 60003 for the virtual device, RTSP port 554 for the generic one. The loop
        // ended on an Axis camera, which hides them, hence the new choice.
        Choose(dialog, u"WQD", u"WQD:virtual");
        EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_PORT_LABEL), u"Stream Port:");
        EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_MESSAGE_LABEL), u"Message Port:");
        EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_MESSAGE_PORT), u"60003");
        Choose(dialog, u"WQD", u"WQD:generic");
        EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_MESSAGE_LABEL), u"RTSP Port:");
        EXPECT_EQ(Text(dialog, mres::IDC_MANUAL_MESSAGE_PORT), u"554");
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(dialog.BackRequested());
}

TEST_F(InstallManualTest, NoKnownFamilyLeavesBothListsEmpty)
{
    // A mask whose single bit matches no family the dialog knows. Even the WQD entry, otherwise
    // first in the list, is then absent.
    CDlgManualAddCamera dialog(unit->m_vantorGuid, 1u << 30, *controller);
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.Vendors().GetCount(), 0);
        EXPECT_EQ(dialog.Models().GetCount(), 0);
        Click(dialog, mres::IDC_MANUAL_ADD); // silently nothing
        EXPECT_EQ(dialog.List().GetItemCount(), 0);
        // Shows the one message box expected below and leaves the dialog open; the next click is
        // what ends it.
        Click(dialog, mres::IDC_MANUAL_INSTALL);
        Click(dialog, IDOK); // the button labelled Cancel
    });
    // IDOK does not mean that a camera was installed, as the list was empty here. The same button
    // also leaves BackRequested false, unlike IDCANCEL in the layout test.
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.BackRequested());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"No camera to be installed!");
}

TEST_F(InstallManualTest, LosingTheRecorderClosesWithoutTheChoiceAgain)
{
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        // Sends the connection notice the kernel would send for a recorder at this address. The
        // element and the notice live on the stack, which is enough because SendMessage returns
        // only after the dialog has handled them.
        const auto lost = [&](const CString& address, WPARAM state) {
            wq::CEleVantor recorder(nullptr);
            recorder.address = address;
            const wq::KernelNotice notice = wq::MakeNotice(&recorder);
            dialog.SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, state, reinterpret_cast<LPARAM>(&notice));
        };
        // Two near misses come first: state 2 with a foreign address, then the right address with
        // state 1. Only the two together, in the third call, may close the dialog.
        lost(u"10.1.1.1", 2);
        lost(unit->m_address, 1);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "another recorder, or not a lost connection";
        lost(unit->m_address, 2);
        EXPECT_FALSE(dialog.IsWindowVisible());
    });
    // The result is IDCANCEL although nobody asked to go back, so a caller needs BackRequested to
    // tell a lost recorder from the Back choice.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.BackRequested());
}

TEST_F(InstallManualTest, ACompressedFrameAsASnapshotIsDecodedIntoTheRowsPicture)
{
    // A recorder may answer a snapshot request with a compressed video frame, as it answers the
    // auto-find dialog's: the cameras' and the virtual device's are decoded before they show.
    const auto frames = wq::codec::testing::EncodeStream(wq::codec::testing::StreamSpec{'H', 320, 240, 1, 1});
    ASSERT_FALSE(frames.empty());
    // Refers into frames, which is declared outside the RunModal body and so outlives every notice
    // that points at these bytes.
    const std::vector<uint8_t>& frame = frames.front().bytes;
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    pelion::test::RunModal(dialog, [&] {
        CXListCtrl& list = dialog.List();
        Choose(dialog, u"Axis", u"Axis:P1344");
        Type(dialog, 10, 0, 5, 20, u"admin", u"admin");
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(list.GetItemCount(), 1);
        // The snapshot requested by Add is let in first, so that its answer cannot arrive between
        // the notices sent by hand below.
        ASSERT_TRUE(PumpUntil([&] { return list.HasItemPicture(0, 13); }));
        // Generic over the tag type, since the two answers use different structs with the same
        // field names. Guid and address are read from row 0, so the answer names that row. The tag
        // only points at the frame's bytes, and it is a local copy that lives until SendMessage
        // has returned.
        const auto deliver = [&](UINT message, auto tag) {
            tag.guid = pelion::install::StoredRowGuid(list, 0);
            tag.address = list.GetItemText(0, 0);
            tag.data = reinterpret_cast<const char*>(frame.data());
            tag.dataSize = static_cast<int32_t>(frame.size());
            const wq::KernelNotice notice = wq::MakeNotice(&tag);
            dialog.SendMessage(message, 0, reinterpret_cast<LPARAM>(&notice));
        };
        deliver(wq::wm_BK_MSG_GENERIC_GETIMAGE, wq::GenericGetImageTag{});
        EXPECT_TRUE(list.HasItemPicture(0, 13)) << "a camera's frame";
        // Same row and same bytes, but the virtual device's message and tag type, so the second
        // way into the decoder is covered without adding another row.
        deliver(wq::wm_BK_MSG_WQDV_GETIMAGE, wq::WQDVGetImageTag{});
        EXPECT_TRUE(list.HasItemPicture(0, 13)) << "the virtual device's frame";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(InstallManualTest, RowsSnapshotsAndDuplicates)
{
    // A video server of four inputs: one row each.
    for (wq::ConfigCameraDevice& device : unit->m_supportedDevices)
        if (device.vendorModel == u"Axis:M1011")
            device.videoServer = 4;
    // Every question in this test is answered No. The boxes are collected in boxes.texts, whose
    // size grows through the test: 1 for the missing address, 2 and 3 for the two duplicates.
    boxes.answer = IDNO;
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    pelion::test::RunModal(dialog, [&] {
        CXListCtrl& list = dialog.List();
        Choose(dialog, u"Axis", u"Axis:P1344");
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Please input IP!");
        EXPECT_EQ(list.GetItemCount(), 0);

        Type(dialog, 10, 0, 5, 20, u"admin", u"admin");
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(list.GetItemCount(), 1);
        // The column numbers used throughout: 0 address, 1 model, 2 channel id, 3 account, 4
        // password, 5 connection port, 12 device setting, 13 picture, 14 Test button.
        EXPECT_EQ(list.GetItemText(0, 0), u"10.0.5.20");
        EXPECT_EQ(list.GetItemText(0, 1), u"Axis:P1344");
        EXPECT_EQ(list.GetItemText(0, 2), u"0");
        EXPECT_EQ(list.GetItemText(0, 5), u"80");
        EXPECT_EQ(list.GetCheckbox(0, 12), 1);
        EXPECT_EQ(list.GetItemText(0, 14), u"Test");
        EXPECT_TRUE(Enabled(dialog, mres::IDC_MANUAL_INSTALL));
        // The picture comes with a later answer of the recorder, so messages have to be pumped
        // until it is there.
        EXPECT_TRUE(PumpUntil([&] { return list.HasItemPicture(0, 13); }));
        ASSERT_EQ(dialog.Pending().size(), 1u);
        EXPECT_EQ(dialog.Pending()[0].useDeviceSetting, u"Y");

        // The same address again: asked, and No keeps one row.
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[1], u"The camera is already in list, would you like to add again?");
        EXPECT_EQ(list.GetItemCount(), 1);

        Choose(dialog, u"Axis", u"Axis:M1011");
        Type(dialog, 192, 168, 1, 202, u"admin", u"admin");
        Click(dialog, mres::IDC_MANUAL_ADD);
        // The listed camera plus one row for each of the four inputs: 1 + 4 = 5. Their channel ids
        // run from 1 to 4, whereas the single camera above has 0.
        ASSERT_EQ(list.GetItemCount(), 5);
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(list.GetItemText(row, 2), CString(std::to_string(row).c_str()));

        // A video server's second channel on a listed address is no duplicate.
        Choose(dialog, u"WQD", u"WQD:virtual");
        Type(dialog, 10, 0, 7, 1, u"admin", u"admin");
        dialog.SetDlgItemText(mres::IDC_MANUAL_CHANNEL_ID, u"1:0");
        Click(dialog, mres::IDC_MANUAL_ADD);
        dialog.SetDlgItemText(mres::IDC_MANUAL_CHANNEL_ID, u"2:0");
        Click(dialog, mres::IDC_MANUAL_ADD);
        EXPECT_EQ(list.GetItemCount(), 7);
        EXPECT_EQ(boxes.texts.size(), 2u);
        dialog.SetDlgItemText(mres::IDC_MANUAL_CHANNEL_ID, u"2:0");
        Click(dialog, mres::IDC_MANUAL_ADD);
        EXPECT_EQ(list.GetItemCount(), 7);
        EXPECT_EQ(boxes.texts.size(), 3u);
        // Index 5 is the first virtual device row, after the camera at 0 and the four inputs at 1
        // to 4. It has two ports of its own and starts with the device setting off, where the Axis
        // camera starts with Y.
        EXPECT_EQ(dialog.Pending()[5].streamPort, u"60002");
        EXPECT_EQ(dialog.Pending()[5].messagePort, u"60003");
        EXPECT_EQ(dialog.Pending()[5].useDeviceSetting, u"N");

        // An edit that leaves a bad port puts 80 back and copies the row into its record.
        list.SetItemText(0, 5, u"99999");
        list.SetItemText(0, 3, u"root");
        // SetItemText notifies nobody, so the end of the edit is announced by hand, with row and
        // column as parameters. It names column 3, yet the port in column 5 is corrected too: the
        // whole row is checked, not just the edited cell.
        dialog.SendMessage(WM_XLISTCTRL_EDIT_END, 0, 3);
        EXPECT_EQ(list.GetItemText(0, 5), u"80");
        EXPECT_EQ(dialog.Pending()[0].loginId, u"root");
        list.SetCheckbox(0, 12, 0);
        dialog.SendMessage(WM_XLISTCTRL_CHECKBOX_CLICKED, 0, 12);
        EXPECT_EQ(dialog.Pending()[0].useDeviceSetting, u"N");

        // A video server's row asks with its message port; its Test button with the row's
        // connection port, which a video server leaves empty.
        ASSERT_TRUE(PumpUntil([&] { return ServerGrabs().size() == 2; }));
        // Two requests are there because two virtual rows were added and the refused repeat sent
        // none. The Axis rows ask under another request name and are not recorded here.
        EXPECT_NE(ServerGrabs()[0].find("'60003'"), std::string::npos) << ServerGrabs()[0];
        dialog.SendMessage(WM_XLISTCTRL_BUTTON_PUSHED, 5, 14);
        ASSERT_TRUE(PumpUntil([&] { return ServerGrabs().size() == 3; }));
        EXPECT_EQ(ServerGrabs()[2].find("'60003'"), std::string::npos) << ServerGrabs()[2];

        // Del takes the selected row and its record together.
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Row 1 held input 1 of the four-input server. After the deletion index 1 must be input 2;
        // if only the row or only the record went, each later row would be paired with its
        // neighbour's data.
        Click(dialog, mres::IDC_MANUAL_DELETE);
        EXPECT_EQ(list.GetItemCount(), 6);
        EXPECT_EQ(dialog.Pending().size(), 6u);
        EXPECT_EQ(dialog.Pending()[1].portId, u"2");
        Click(dialog, IDCANCEL);
    });
    // Account and password are both admin for every camera typed here, so this search covers
    // either of them in all the boxes shown.
    for (const CString& text : boxes.texts)
        EXPECT_EQ(text.Find(u"admin"), -1) << text.ToUtf8();
}

TEST_F(InstallManualTest, InstallAddsTheCameraAndKeepsTheUnreachableOneListed)
{
    boxes.answer = IDNO;
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    // Filled inside the RunModal body, because the list is a control of the open window. The
    // installed channel guids are kept by the dialog object and are read after it has closed.
    std::vector<CString> afterRun;
    size_t pendingAfterRun = 0;
    // The simulated recorder may already have channels, so the test compares with this count and
    // not with a fixed number.
    const size_t before = cameras.ChannelCount();
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        // A recording file whose path holds the characters a body must escape.
        Choose(dialog, u"WQD", u"WQD:fake");
        dialog.SetDlgItemText(mres::IDC_MANUAL_SOURCE_FILE, u"/video/a'b&c.ava");
        Click(dialog, mres::IDC_MANUAL_ADD);
        Choose(dialog, u"Axis", u"Axis:P1344");
        Type(dialog, 10, 0, 5, 20, u"admin", u"admin");
        Click(dialog, mres::IDC_MANUAL_ADD);
        // Vendor and model stay chosen from the camera before; only the address changes. This is
        // the camera that fails as unreachable.
        Type(dialog, 10, 9, 9, 9, u"admin", u"admin");
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(dialog.List().GetItemCount(), 3);
        Click(dialog, mres::IDC_MANUAL_INSTALL); // returns when the run ended (at once on a failure)
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            afterRun.push_back(dialog.List().GetItemText(row, 0));
        pendingAfterRun = dialog.Pending().size();
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The camera the search cannot find is on the recorder and in the kernel.
    EXPECT_EQ(cameras.ChannelCount(), before + 1);
    std::vector<GUID> channels;
    dialog.GetInstalledChannelGuids(channels);
    ASSERT_EQ(channels.size(), 1u);
    // A guid that is not found and an element of another type both end as null here, so the
    // assertion below covers the two cases.
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(wq::CElementContainer::Of(unit)->Find(channels[0]));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetIPAddress(), u"10.0.5.20");
    // The failed ones stay listed, rows and records paired.
    EXPECT_EQ(afterRun, (std::vector<CString>{u"/video/a'b&c.ava", u"10.9.9.9"}));
    EXPECT_EQ(pendingAfterRun, 2u);

    const std::vector<std::string> sent = Installs();
    // One request for each row, in list order. The recording file fails first, and the two cameras
    // are still tried after it.
    ASSERT_EQ(sent.size(), 3u);
    // The quote and the ampersand are escaped only in the request body; the list row compared
    // above still shows the path as typed.
    EXPECT_NE(sent[0].find("ava_path='/video/a&apos;b&amp;c.ava'"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("<wq:camera_axis><wq:install "), std::string::npos) << sent[1];
    EXPECT_NE(sent[1].find("ip_addr='10.0.5.20'"), std::string::npos);
    EXPECT_NE(sent[1].find("vmodel='Axis:P1344'"), std::string::npos);
    EXPECT_NE(sent[1].find("use_device_setting='Y'"), std::string::npos);
    EXPECT_NE(sent[2].find("ip_addr='10.9.9.9'"), std::string::npos) << sent[2];
    for (const CString& text : boxes.texts)
        EXPECT_EQ(text.Find(u"admin"), -1) << "a password was shown: " << text.ToUtf8();
}

TEST_F(InstallManualTest, PasswordsStayOutOfTheListsTextsAndAnEditedOneIsInstalled)
{
    // A row's password is the cell's secret, not its item text (which a window probe or an
    // accessibility reader reads in the clear); the in-place editor still edits it, and the
    // install sends the edited one.
    CDlgManualAddCamera dialog(unit->m_vantorGuid, mask, *controller);
    boxes.answer = IDNO;
    bool editedInPlace = false;
    std::vector<CString> texts;
    // Next, once the run shows it completed.
    QTimer next;
    // The Install click does not return before the run has ended, so the test cannot press Next
    // itself. The timer keeps firing in the message loop of the run and looks every 20 ms.
    next.setInterval(20);
    QObject::connect(&next, &QTimer::timeout, [&] {
        CDlgCancelBusyControlJr* busy = dialog.BusyDialog();
        // BusyDialog is null until the run has begun, and the button may be pressed only in state
        // 1 and once enabled. Earlier ticks do nothing.
        if (busy != nullptr && busy->State() == 1 && busy->IsButtonEnabled(CDlgCancelBusyControlJr::BusyButtonId))
            busy->ClickButton(CDlgCancelBusyControlJr::BusyButtonId);
    });
    next.start();
    const INT_PTR result = pelion::test::RunModal(dialog, [&] {
        CXListCtrl& list = dialog.List();
        Choose(dialog, u"Axis", u"Axis:P1344");
        // The account differs from both passwords, so a later find of admin or wrongpw in a row's
        // text can only come from the password.
        Type(dialog, 10, 0, 5, 20, u"operator", u"wrongpw");
        Click(dialog, mres::IDC_MANUAL_ADD);
        ASSERT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemSecret(0, 4), u"wrongpw");

        auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
        ASSERT_NE(view, nullptr);
        const QRect line = view->visualItemRect(view->topLevelItem(0));
        const int left = view->header()->sectionViewportPosition(4);
        // Clicks the middle of the password cell: the column's left edge plus half its width, at
        // the row's centre line. A column starting at 300 and 80 wide is clicked at 340. The real
        // mouse event makes the list open its own editor.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(left + view->columnWidth(4) / 2, line.center().y()));
        ASSERT_NE(list.Editor(), nullptr);
        auto* editor = qobject_cast<QLineEdit*>(wq::mfc::WidgetOf(*list.Editor()));
        ASSERT_NE(editor, nullptr);
        // The echo mode hides the characters on screen only; text() still returns the stored
        // password, which the next check relies on.
        EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor->text(), QString("wrongpw"));
        // Selects the old password so that the typed one replaces it. Return then commits the text
        // and closes the editor.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "admin");
        QTest::keyClick(editor, Qt::Key_Return);
        // True only if the editor has closed, the single record is still there and it holds the
        // new password. It is read now, before the install changes the list.
        editedInPlace = list.Editor() == nullptr && dialog.Pending().size() == 1 && dialog.Pending()[0].password == u"admin";
        // Every column is read twice, through the list control and from the Qt item beneath it,
        // since a password could show up in either one.
        for (int column = 0; column < list.GetColumns(); ++column) {
            texts.push_back(list.GetItemText(0, column));
            texts.push_back(CString(view->topLevelItem(0)->text(column).toStdU16String().c_str()));
        }
        Click(dialog, mres::IDC_MANUAL_INSTALL); // Next ends the dialog with OK
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(editedInPlace);
    for (const CString& text : texts) {
        EXPECT_EQ(text.Find(u"admin"), -1) << text.ToUtf8();
        EXPECT_EQ(text.Find(u"wrongpw"), -1) << text.ToUtf8();
    }
    const std::vector<std::string> sent = Installs();
    // A single request proves that the old password was not tried first; the body must hold the
    // edited one with the unchanged account.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("login_passwd='admin'"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("login_id='operator'"), std::string::npos) << sent[0];
    std::vector<GUID> channels;
    dialog.GetInstalledChannelGuids(channels);
    EXPECT_EQ(channels.size(), 1u);
}

} // namespace
} // namespace pelion::settings::test
