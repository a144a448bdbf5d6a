// Each vendor's motion page in the page container dialog against the simulated recorder, as an
// operator uses it: the motion tab of the camera, a window dragged (or cells marked) in the
// preview, Apply, the recorder's camera holds the change, and opening the camera again shows it.

#include "Pelion/settings/camera/CPageAxisMotion.h"
#include "Pelion/settings/camera/CPageGridMotion.h"
#include "Pelion/settings/camera/CPageIQEyeMotion.h"
#include "Pelion/settings/camera/CPageRegionMotion.h"
#include "Pelion/settings/camera/CPageSonyMotion.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <functional>

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

/** One vendor's round trip. */
struct MotionSimCase {
    const char* id;
    const char* vmodel;
    const char16_t* page;
    std::function<void(wq::CEleChannel&)> seed; //< the camera's motion settings on the recorder
    std::function<void(CMotionPage&)> edit;     //< what the user does on the page
    std::function<CString(wq::CEleChannel&)> read; //< the value the edit changes, from a channel
    const char16_t* expected;                   //< its value after Apply
};

template <class Channel>
Channel& As(wq::CEleChannel& channel)
{
    return dynamic_cast<Channel&>(channel);
}

/** A member of the first group; empty without groups. */
template <class Group>
CString First(const std::vector<Group>& groups, CString Group::*member)
{
    return groups.empty() ? CString() : groups.front().*member;
}

/** The preview's drag: the first window grabbed (and so selected) and moved right by a tenth of
 *  its frame. */
void DragFirstWindow(CMotionPage& page)
{
    auto& windows = dynamic_cast<CPageWindowMotion&>(page).Windows();
    std::scoped_lock guard(windows.lock);
    for (wq::MotionWindow& other : windows.windows)
        other.selected = false;
    wq::MotionWindow& window = windows.windows.at(0);
    window.selected = true;
    const int32_t dx = window.frameWidth / 10;
    window.left += dx;
    window.right += dx;
    window.moved = true;
}

/** The preview's left drag over the first cell: marked while it lasts, then on. */
void MarkFirstCell(CMotionPage& page)
{
    auto& cells = dynamic_cast<CPageGridMotion&>(page).Cells();
    {
        std::scoped_lock guard(cells.lock);
        cells.cells.at(0).marked = true;
    }
    page.CheckEdits();
    std::scoped_lock guard(cells.lock);
    cells.cells.at(0).detect = true;
    cells.cells.at(0).marked = false;
}

std::vector<MotionSimCase> MotionSimCases()
{
    return {
        {"1:0", "Axis:P1344", u"CPageAxisMotion",
         [](wq::CEleChannel& c) {
             wq::CEleChannelAxis_motion_group group{u"0", u"Door", u"1000", u"5000", u"1000", u"5000",
                                                    u"15", u"90", u"90", u"I"};
             As<wq::CEleChannelAxis>(c).motion.groups = {group};
         },
         DragFirstWindow, [](wq::CEleChannel& c) { return First(As<wq::CEleChannelAxis>(c).motion.groups, &wq::CEleChannelAxis_motion_group::left); },
         u"2000"},
        {"2:0", "Sony:SNC-CH140", u"CPageSonyMotion",
         [](wq::CEleChannel& c) {
             auto& sony = As<wq::CEleChannelSony>(c);
             sony.videoSetting.video_codecs = u"jpeg";
             sony.videoSetting.mjpeg_setting.width = u"640";
             sony.videoSetting.mjpeg_setting.height = u"480";
             wq::CEleChannelSony_od_position_group position;
             position.position_id = u"99";
             position.threadhold_r = position.threadhold_g = position.threadhold_b = u"40";
             position.min_object_size_height = position.min_object_size_width = u"32";
             position.windows = {{u"1", u"det", u"Y", u"100", u"100", u"300", u"200"}};
             sony.odSetting.positions = {position};
         },
         DragFirstWindow,
         [](wq::CEleChannel& c) {
             const auto& od = As<wq::CEleChannelSony>(c).odSetting;
             return od.positions.empty() ? CString()
                                         : First(od.positions.back().windows,
                                                 &wq::CEleChannelSony_od_window_group::area_top_left_x);
         },
         u"164"},
        {"3:0", "Arecont:AV2100", u"CPageArecontMotion",
         [](wq::CEleChannel& c) {
             auto& arecont = As<wq::CEleChannelArecont>(c);
             arecont.video.sensor_width = arecont.video.width = u"400";
             arecont.video.sensor_height = arecont.video.height = u"300";
             arecont.video.xpos = arecont.video.ypos = u"0";
             arecont.motion.SetAt(u"grid_width", u"100");
             arecont.motion.SetAt(u"grid_height", u"100");
             arecont.motion.SetAt(u"grid_data", u"000000000000");
             arecont.motion.SetAt(u"obj_size_h", u"5");
             arecont.motion.SetAt(u"obj_size_w", u"5");
             arecont.motion.SetAt(u"threshold", u"40");
             arecont.motion.SetAt(u"enable", u"Y");
         },
         MarkFirstCell,
         [](wq::CEleChannel& c) {
             CString grid;
             As<wq::CEleChannelArecont>(c).motion.Lookup(u"grid_data", grid);
             return grid;
         },
         u"100000000000"},
        {"4:0", "Quiron:QZ100", u"CPageQuironMotion",
         [](wq::CEleChannel& c) {
             auto& quiron = As<wq::CEleChannelQuiron>(c);
             quiron.motion.SetAt(u"grid_data", CString(std::u16string(48, u'0').c_str()));
             quiron.motion.SetAt(u"enable", u"Y");
             quiron.motion.SetAt(u"sensitivity", u"2");
         },
         MarkFirstCell,
         [](wq::CEleChannel& c) {
             CString grid;
             As<wq::CEleChannelQuiron>(c).motion.Lookup(u"grid_data", grid);
             return grid.Left(3);
         },
         u"100"},
        {"5:0", "Zavio:F531E", u"CPageZavioMotion",
         [](wq::CEleChannel& c) {
             As<wq::CEleChannelZavio>(c).motionSetting.groups = {
                 {u"0", u"Y", u"1000", u"5000", u"1000", u"5000", u"5", u"5"}};
         },
         DragFirstWindow, [](wq::CEleChannel& c) { return First(As<wq::CEleChannelZavio>(c).motionSetting.groups, &wq::CEleChannelZavio_motion_group::left); },
         u"2000"},
        {"6:0", "ACTi:ACM-4200", u"CPageActiVSMotion",
         [](wq::CEleChannel& c) {
             As<wq::CEleChannelActi>(c).motion.groups = {{u"1", u"Y", u"1000", u"1000", u"3000", u"3000", u"50", u"50"}};
         },
         DragFirstWindow, [](wq::CEleChannel& c) { return First(As<wq::CEleChannelActi>(c).motion.groups, &wq::CEleChannelActi_motion_group::xpos); },
         u"2000"},
        {"7:0", "Vivotek:IP7330", u"CPageVivotekMotion",
         [](wq::CEleChannel& c) {
             As<wq::CEleChannelVivotek>(c).motionSetting.groups = {
                 {u"0", u"1", u"32", u"24", u"64", u"48", u"70", u"30"}};
         },
         DragFirstWindow, [](wq::CEleChannel& c) { return First(As<wq::CEleChannelVivotek>(c).motionSetting.groups, &wq::CEleChannelVivotek_motion_group::xpos); },
         u"64"},
        {"8:0", "IQeye:IQ041S", u"CPageIQEyeMotion",
         [](wq::CEleChannel& c) {
             auto& iqeye = As<wq::CEleChannelIQEye>(c);
             iqeye.video.video_codecs = u"mjpeg";
             iqeye.video.xpos = iqeye.video.ypos = u"0";
             iqeye.video.width = u"1280";
             iqeye.video.height = u"1024";
             iqeye.video.mjpeg_setting.xpos = iqeye.video.mjpeg_setting.ypos = u"0";
             iqeye.video.mjpeg_setting.width = u"1280";
             iqeye.video.mjpeg_setting.height = u"1024";
             iqeye.motion.groups = {{u"1", u"100", u"100", u"320", u"256", u"40", u"12", u"INCLUDE"}};
         },
         DragFirstWindow, [](wq::CEleChannel& c) { return First(As<wq::CEleChannelIQEye>(c).motion.groups, &wq::CEleChannelIQEye_motion_group::xpos); },
         u"228"},
    };
}

class MotionPagesSimTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        for (const MotionSimCase& motion : MotionSimCases()) {
            ASSERT_TRUE(cameras.AddChannel(motion.id, motion.vmodel, LegalCameraName(motion.vmodel))) << motion.vmodel;
            ASSERT_TRUE(cameras.Edit(motion.id, motion.seed));
        }
        cameras.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        ASSERT_TRUE(PumpUntil([&] {
            for (const MotionSimCase& motion : MotionSimCases())
                if (Stored(motion.id) == nullptr || !Stored(motion.id)->has_detail)
                    return false;
            return true;
        }));
    }
    wq::CEleChannel* Stored(const char* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(CString(id)) : nullptr;
    }
    CString OnRecorder(const MotionSimCase& motion)
    {
        CString value;
        cameras.Edit(motion.id, [&](wq::CEleChannel& channel) { value = motion.read(channel); });
        return value;
    }
    /** The camera's page in the container as the device tree opens it, its tab in front. */
    void OpenMotionTab(const MotionSimCase& motion, const std::function<void(CProPageContainerDialog&, CMotionPage&)>& act)
    {
        CProPageContainerDialog dialog(Stored(motion.id), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<CMotionPage*>(dialog.Catalogue().Page(motion.page));
            ASSERT_NE(page, nullptr) << CString(motion.page).ToUtf8();
            CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
            for (int i = 0; i < tabs->GetItemCount() && !page->IsWindowVisible(); ++i)
                tabs->SetCurSel(i);
            ASSERT_TRUE(page->IsWindowVisible()) << "the motion tab";
            act(dialog, *page);
        });
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
};

TEST_F(MotionPagesSimTest, EachVendorsMotionChangeReachesTheRecorderAndIsShownWhenTheCameraIsOpenedAgain)
{
    for (const MotionSimCase& motion : MotionSimCases()) {
        SCOPED_TRACE(motion.vmodel);
        if (HasFatalFailure())
            return;
        const CString before = motion.read(*Stored(motion.id));
        EXPECT_EQ(before, OnRecorder(motion)) << "the client reads what the recorder serves";
        ASSERT_NE(before, CString(motion.expected));
        OpenMotionTab(motion, [&](CProPageContainerDialog& dialog, CMotionPage& page) {
            EXPECT_FALSE(page.IsModified());
            motion.edit(page);
            page.CheckEdits();
            EXPECT_TRUE(page.IsModified()) << "the preview's edit is seen";
            EXPECT_TRUE(dialog.Apply());
        });
        EXPECT_TRUE(PumpUntil([&] { return OnRecorder(motion) == motion.expected; }))
            << "the recorder holds " << OnRecorder(motion).ToUtf8();
        EXPECT_TRUE(PumpUntil([&] { return motion.read(*Stored(motion.id)) == motion.expected; }))
            << "the kernel reads the camera again";
        OpenMotionTab(motion, [&](CProPageContainerDialog&, CMotionPage& page) {
            EXPECT_FALSE(page.IsModified());
            page.SaveToChannel(page.Channel());
            EXPECT_EQ(motion.read(*page.Channel()), CString(motion.expected)) << "shown as the recorder holds it";
        });
    }
}

} // namespace
} // namespace pelion::settings::test
