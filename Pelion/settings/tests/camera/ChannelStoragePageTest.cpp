// The storage tab of a camera against the recorder simulator: a channel without a volume is
// assigned one with the volume picker and the recorder attaches it on Apply; Remove Storage
// detaches it again. A channel the recorder records already shows its volume with its disks,
// recorded span and usage bar. And the page's tabs for sub-streams, without a recorder.

#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageAxisVideoV2.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/CPageChannelStorage.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasA.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"

#include <QApplication>

#include <algorithm>
#include <QTimer>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// Each test starts with two volumes in the simulator's storage model: Main, which already records
// channel 3:0, and Archive, which is empty. Tests act on the storage page inside a running
// container dialog, then check two sides separately: Records reads the simulator's model, while
// unit and CElementContainer show what the kernel has read from it. The second side lags behind
// the first, so each needs its own wait.
class ChannelStorageTest : public CameraFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        // The order of the two AddVolume calls matters: the tests look the volumes up by fixed
        // ids, Main as v1 and Archive as v2, and pick Archive as block 1 of the picker.
        CameraFixture::InstallModels(sim);
        main = storage.AddVolume("Main");
        archive = storage.AddVolume("Archive");
        // These byte counts yield the figures checked later: 10737418240 is 10 * 1024^3 and shows
        // as 10.00 GB, and 6442450944 is 6 * 1024^3, the 60 percent segment of the usage bar.
        storage.AddRepository(main, "D:\\store\\hd1", "10737418240", "8589934592", "6442450944");
        storage.RecordChannel(main, "3:0", "2027-03-04 16:30:05", "2027-03-05 01:00:00", "1536");
        storage.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        CameraFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the wait below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The kernel reads the volumes asynchronously. Waiting for v2, the one added last, keeps a
        // test from opening a page or picker before Archive is known; if it never comes, the fatal
        // failure makes gtest skip the test body.
        ASSERT_TRUE(PumpUntil([&] { return wq::CElementContainer::Of(unit)->FindVolumeById(u"v2") != nullptr; }));
    }

    /** Opens the camera's container and acts on its storage page. */
    void Open(const char16_t* channelId, const std::function<void(CProPageContainerDialog&, CPageChannelStorage&)>& act)
    {
        // The dialog lives on this stack frame, so the references handed to act must not be kept
        // after Open returns.
        CProPageContainerDialog dialog(Stored(channelId), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            // The page is found by its class name and cast without a runtime check, so the string
            // and the type in the cast have to be changed together.
            auto* page = static_cast<CPageChannelStorage*>(dialog.Catalogue().Page(u"CPageChannelStorage"));
            ASSERT_NE(page, nullptr);
            act(dialog, *page);
        });
    }
public:
    /** Clicks Assign Storage and picks the volume of that block in the picker (-1: none). */
    static void AssignWithPicker(CPageChannelStorage& page, int block)
    {
        // Has to be queued before the click: the click does not return while the picker's modal
        // loop runs, and it is that loop which fires this timer.
        QTimer::singleShot(0, [block] {
            // The container dialog is modal too, but the picker opened last and is therefore the
            // active modal widget. Its wqHwnd property holds the window handle as a number, which
            // leads back to the dialog object.
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            const auto hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(modal->property("wqHwnd").toULongLong()));
            auto* picker = dynamic_cast<CDlgAssignChannelVolume*>(CWnd::FromHandle(hwnd));
            ASSERT_NE(picker, nullptr);
            const auto& blocks = picker->Form().Blocks();
            // Every block is set, not just the wanted one, so a choice the picker preset does not
            // survive. With two volumes and block 1, index 0 is unchecked and 1 checked; -1 equals
            // no index, so all end unchecked and OK is still sent.
            for (size_t i = 0; i < blocks.size(); ++i)
                blocks[i]->choice.SetCheck(static_cast<int>(i) == block ? BST_CHECKED : BST_UNCHECKED);
            picker->SendMessage(WM_COMMAND, IDOK, 0);
        });
        // Sent rather than posted, so on return the picker is closed and the caller can check the
        // page at once.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STORAGE_ASSIGN, BN_CLICKED), 0);
    }
    /** Shown on its page (the page itself may be a tab not selected). */
    static bool Shown(CWnd& page, int id) { return (page.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

protected:
    // Asks the simulator, not the kernel, so it tells whether an Apply really reached the
    // recorder.
    bool Records(const std::string& volume, const std::string& channel) const
    {
        const std::vector<std::string> channels = storage.ChannelsOf(volume);
        return std::find(channels.begin(), channels.end(), channel) != channels.end();
    }

    wq::sim::SimStorageModel storage;
    std::string main, archive;
};

// Follows one channel through both directions. The page changes as soon as a volume is picked or
// removed, whereas the recorder's assignment is checked after each Apply.
TEST_F(ChannelStorageTest, AVolumeAssignedWithThePickerIsAttachedOnApplyAndRemovedStorageIsDetached)
{
    Open(u"1:0", [&](CProPageContainerDialog& dialog, CPageChannelStorage& page) {
        EXPECT_FALSE(page.HasTabs());
        EXPECT_TRUE(Shown(page, IDC_STORAGE_ASSIGN));
        EXPECT_TRUE(page.GetDlgItem(IDC_STORAGE_ASSIGN)->IsWindowEnabled());
        EXPECT_FALSE(Shown(page, IDC_STORAGE_REMOVE));
        EXPECT_FALSE(page.IsModified());

        AssignWithPicker(page, 1); // Archive
        EXPECT_EQ(page.ChosenVolumeId(), CString(u"v2"));
        EXPECT_TRUE(page.IsModified());
        EXPECT_FALSE(Shown(page, IDC_STORAGE_ASSIGN));
        EXPECT_TRUE(Shown(page, IDC_STORAGE_REMOVE));
        CPageVolume& view = page.VolumeView();
        EXPECT_TRUE((view.GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(view.GetControlText(IDC_VOLUME_NAME), u"Archive");
        ASSERT_EQ(view.Channels().GetItemCount(), 1) << "the channel is listed before the recorder lists it";
        // The row comes from the pending choice, so there is no recorded span yet and its size is
        // 0.
        EXPECT_EQ(view.Channels().GetItemText(0, 1), u"N/A - N/A");
        EXPECT_EQ(view.Channels().GetItemText(0, 2), u"0");
        ASSERT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return Records(archive, "1:0"); }));
        // The recorder tells that its storage changed, and the kernel reads the volumes again.
        EXPECT_TRUE(PumpUntil([&] { return unit->GetChannelRecordVolume(u"1:0") != nullptr; }));

        // Remove Storage asks first; No keeps the volume.
        boxes.answer = IDNO;
        // The answer must be set beforehand, because the handler asks its question within this
        // call. The single text found afterwards also shows that assigning and applying raised no
        // message box.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STORAGE_REMOVE, BN_CLICKED), 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString(u"Would you like to remove the storage?"));
        EXPECT_TRUE(Shown(page, IDC_STORAGE_REMOVE));
        boxes.answer = IDYES;
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STORAGE_REMOVE, BN_CLICKED), 0);
        EXPECT_TRUE(Shown(page, IDC_STORAGE_ASSIGN));
        EXPECT_FALSE((page.VolumeView().GetStyle() & WS_VISIBLE) != 0);
        // The choice is cleared before Apply, while the simulator still has the channel on
        // Archive; the wait after Apply sees it go.
        EXPECT_TRUE(page.ChosenVolumeId().IsEmpty());
        ASSERT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return !Records(archive, "1:0"); }));
    });
    // The last wait watched the simulator's model alone. The kernel's view of the volumes follows
    // later, so it is checked after settling.
    Settle();
    EXPECT_EQ(unit->GetChannelRecordVolume(u"1:0"), nullptr) << "the recorder records it nowhere";
}

TEST_F(ChannelStorageTest, ARecordedChannelShowsItsVolumeWithDisksSpanAndUsage)
{
    Open(u"3:0", [&](CProPageContainerDialog&, CPageChannelStorage& page) {
        EXPECT_EQ(page.ChosenVolumeId(), CString(u"v1"));
        CPageVolume& view = page.VolumeView();
        EXPECT_TRUE((view.GetStyle() & WS_VISIBLE) != 0);
        ASSERT_EQ(view.Disks().GetItemCount(), 1);
        EXPECT_EQ(view.Disks().GetItemText(0, 0), u"hd1");
        EXPECT_EQ(view.Disks().GetItemText(0, 1), u"10.00 GB");
        ASSERT_EQ(view.Channels().GetItemCount(), 1);
        EXPECT_EQ(view.Channels().GetItemText(0, 0), u"Gate");
        // The 1536 bytes given to RecordChannel, divided by 1024, make 1.50 KB.
        EXPECT_EQ(view.Channels().GetItemText(0, 2), u"1.50 KB");
        EXPECT_EQ(view.GetControlText(IDC_VOLUME_SUMMARY), u"( / 10.00 GB)") << "the recorder reports no status";
        ASSERT_EQ(view.Segments().size(), 3u);
        EXPECT_FLOAT_EQ(view.Segments()[1].percentage, 60.0f);
        // 2 GiB of the 10 GiB disk make 20 percent.
        EXPECT_FLOAT_EQ(view.Segments()[2].percentage, 20.0f);
        // Filling the page from an existing assignment must not count as an edit.
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(ChannelStorageTest, AnUpdateOfAnotherVolumeLeavesTheViewAndItsOwnShowsIt)
{
    Open(u"3:0", [&](CProPageContainerDialog&, CPageChannelStorage& page) {
        CPageVolume& view = page.VolumeView();
        wq::CEleVolume* other = wq::CElementContainer::Of(unit)->FindVolumeById(u"v2");
        ASSERT_NE(other, nullptr);
        wq::KernelNotice notice = wq::MakeNotice(other);
        // The notice is a local passed by address, which works because SendMessage returns after
        // the view has handled it.
        view.SendMessage(wq::wm_BK_MSG_ELEMENT_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(view.GetControlText(IDC_VOLUME_NAME), u"Main");
        // Renaming a clone leaves the kernel's own v1 called Main, so the new name can reach the
        // view only through the element in the notice.
        std::unique_ptr<wq::CEleVolume> renamed =
            wq::CElementBase::CloneAs(*wq::CElementContainer::Of(unit)->FindVolumeById(u"v1"));
        renamed->SetName(u"Main renamed");
        notice = wq::MakeNotice(renamed.get());
        view.SendMessage(wq::wm_BK_MSG_ELEMENT_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(view.GetControlText(IDC_VOLUME_NAME), u"Main renamed");
    });
}

TEST_F(ChannelStorageTest, AVolumeOfTheStorageTreeShowsOnItsOwnPageWhichAsksForFreshUsage)
{
    const auto usageAsked = [&] {
        const std::vector<wq::sim::ReceivedRequest> received = recorder->broker().received();
        return std::count_if(received.begin(), received.end(), [](const wq::sim::ReceivedRequest& r) {
            return r.name == "Query.Vantor.Storage.VolumeUsageDetail";
        });
    };
    // Counted before the dialog opens, since the request goes out when the page is shown and
    // earlier ones may already be in the log; the test looks for an increase, not a fixed number.
    const auto before = usageAsked();
    CProPageContainerDialog dialog(wq::CElementContainer::Of(unit)->FindVolumeById(u"v1"), nullptr, nullptr,
                                   controller.get());
    RunModal(dialog, [&] {
        auto* page = static_cast<CPageVolume*>(dialog.Catalogue().Page(u"CPageVolume"));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsWindowVisible());
        EXPECT_EQ(page->GetControlText(IDC_VOLUME_NAME), u"Main");
        EXPECT_EQ(page->Disks().GetItemCount(), 1);
        EXPECT_TRUE(page->Validate()) << "the page edits nothing";
        EXPECT_TRUE(PumpUntil([&] { return usageAsked() > before; })) << "shown, it asks for the volumes' usage";
    });
}

/** A camera with a video page (its recording block) on a recorder with a volume. */
class StorageAndRecordingTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasA(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override { return {{u"1:0", true}}; }
    // Without this wait the test could open the picker before the volume is known, and there would
    // be no block 0 to tick.
    bool AlsoReady() const override { return wq::CElementContainer::Of(unit)->FindVolumeById(u"v1") != nullptr; }
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        CameraPageSimFixture::InstallModels(sim);
        storage.AddVolume("Main");
        storage.Install(sim.replies(), sim.broker());
    }

    wq::sim::SimStorageModel storage;
};

// Both pages belong to one dialog, and Apply is never called: the video page has to react to the
// choice made on the storage page, not to news from the recorder.
TEST_F(StorageAndRecordingTest, AssigningAVolumeMakesTheRecordScheduleUsableAtOnce)
{
    CProPageContainerDialog dialog(Stored(u"1:0"), nullptr, nullptr, controller.get());
    RunModal(dialog, [&] {
        auto* video = static_cast<CPageAxisVideoV2*>(dialog.Catalogue().Page(u"CPageAxisVideoV2"));
        auto* storagePage = static_cast<CPageChannelStorage*>(dialog.Catalogue().Page(u"CPageChannelStorage"));
        ASSERT_NE(video, nullptr);
        ASSERT_NE(storagePage, nullptr);
        CWnd* schedules = video->GetDlgItem(IDC_RECORD_SCHEDULE);
        ASSERT_NE(schedules, nullptr);
        EXPECT_FALSE(schedules->IsWindowEnabled()) << "nothing is recorded without a volume";
        ChannelStorageTest::AssignWithPicker(*storagePage, 0);
        EXPECT_EQ(storagePage->ChosenVolumeId(), CString(u"v1"));
        EXPECT_TRUE(schedules->IsWindowEnabled()) << "before anything is saved";
        // GetCurSel gives -1 when nothing is selected, so the list must also have a schedule
        // chosen, not merely be enabled.
        EXPECT_EQ(static_cast<CComboBox*>(schedules)->GetCurSel() >= 0, true);
    });
}

} // namespace
} // namespace pelion::settings::test
