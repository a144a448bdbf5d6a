// The hardware-monitor page against the recorder simulator: the tree built from the recorder's
// status reply when its monitor is ready, sensor texts following readings and aliases, the
// recorder item renamed in place, the items gone with the recorder, and keys that never close
// the page.

#include "Pelion/common/dialogs/CDlgHwmTree.h"
#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace wq::vms::apl;
using pelion::settings::test::ContentReply;
using pelion::settings::test::PumpUntil;

const char* const kStatus =
    "<wq:global><wq:hardware_list>"
    "<wq:hardware name='Board' type='MOTHERBOARD' id='0'>"
    "<wq:sensor_group name='VOLTAGE'><wq:sensor name='VCORE' id='0' now_value='1.5 V' min_value='1.1' max_value='1.9'/>"
    "<wq:sensor name='3V3' id='1' now_value='3.3' min_value='0' max_value='4'/></wq:sensor_group>"
    "<wq:sensor_group name='FAN'><wq:sensor name='CPU' id='0' now_value='3000 RPM' min_value='0' max_value='4000'/></wq:sensor_group>"
    "<wq:sensor_group name='CURRENT'><wq:sensor name='I1' id='0' now_value='2.5' min_value='0' max_value='4'/></wq:sensor_group>"
    "</wq:hardware>"
    "<wq:hardware name='Disk' type='HDD' id='1'><wq:sensor_group name='TEMPERTURE'>"
    "<wq:sensor name='T' id='0' now_value='41' min_value='30' max_value='50'/></wq:sensor_group></wq:hardware>"
    "</wq:hardware_list></wq:global>";

class HwmTreeDialogTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        recorder->replies().set("Control.Vantor.Global.GetHardwareStatus", ContentReply(kStatus));
        recorder->replies().set("Query.Vantor.Global.HardwareItemAlias",
                                ContentReply("<wq:global><wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0' "
                                        "alias='Core'/></wq:global>"));
        root = Root::GetInstance();
        root->Initialize(controller.get());
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
        dialog = std::make_unique<CDlgHwmTree>(&host);
        ASSERT_TRUE(dialog->Create(pelion::res::IDD_HWM_TREE, &host));
        dialog->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        root->DestroyRecorders();
        dialog.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }
    HardwareMonitor* Monitor() const { return Nvr::MonitorOf(root->GetGroup()->FindNvr("127.0.0.1")); }
    /** Every item's text, depth first, indented by two blanks per level. */
    std::vector<std::string> Items() const
    {
        std::vector<std::string> texts;
        Walk(dialog->Tree().GetRootItem(), 0, texts);
        return texts;
    }
    void Walk(HTREEITEM item, int depth, std::vector<std::string>& texts) const
    {
        for (; item != nullptr; item = dialog->Tree().GetNextSiblingItem(item)) {
            texts.push_back(std::string(static_cast<size_t>(2 * depth), ' ') + dialog->Tree().GetItemText(item).ToUtf8());
            Walk(dialog->Tree().GetChildItem(item), depth + 1, texts);
        }
    }

    Root* root = nullptr;
    CWnd host;
    std::unique_ptr<CDlgHwmTree> dialog;
};

TEST_F(HwmTreeDialogTest, TheRecordersHardwareIsShownWithReadingsAndFollowsTheModel)
{
    LogOn();
    ASSERT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
    Settle();
    const std::vector<std::string> items = Items();
    const std::vector<std::string> expected{
        "Recorder simulator (127.0.0.1)",
        "  Board",
        "    Voltages",
        "      Core : 1.5 V",
        "      3V3 : 3.3 V",
        "    Fans",
        "      CPU : 3000.0 RPM",
        "    CURRENT",
        "      I1 : 2.5 ", // no unit: the blank before it stays
        "  Disk",
        "    Temperatures",
        "      T : 41.0 \u00B0C",
    };
    EXPECT_EQ(expected, items);
    EXPECT_TRUE(dialog->Tree().GetItemState(dialog->Tree().GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);

    // A new reading and a removed alias rewrite the sensor's text in place.
    HardwareSensor* core = Monitor()->FindSensor(0, "VOLTAGE", 0);
    ASSERT_NE(core, nullptr);
    core->currentValue = 1.75f;
    core->alias.clear();
    Monitor()->Tell([core](HardwareMonitor::Listener& l) { l.OnSensorAliasChanged(core); });
    EXPECT_EQ("      VCORE : 1.8 V", Items()[3]);

    // The recorder's name arriving later renames its item.
    Nvr* nvr = root->GetGroup()->FindNvr("127.0.0.1");
    nvr->displayName = "Gate house";
    root->Tell([nvr](Root::Listener& l) { l.OnNodeChanged(nvr); });
    EXPECT_EQ("Gate house (127.0.0.1)", Items()[0]);

    // The recorder goes: its items go, and its monitor no longer tells this page anything.
    root->DestroyRecorders();
    EXPECT_TRUE(Items().empty());
}

TEST_F(HwmTreeDialogTest, EveryItemShowsThePictureOfItsKindSelectedOrNot)
{
    LogOn();
    ASSERT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
    Settle();
    CTreeCtrl& tree = dialog->Tree();
    std::vector<int> images;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
        for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
            int image = -1;
            int selected = -1;
            ASSERT_TRUE(tree.GetItemImage(item, image, selected));
            EXPECT_EQ(image, selected) << tree.GetItemText(item).ToUtf8();
            images.push_back(image);
            walk(tree.GetChildItem(item));
        }
    };
    walk(tree.GetRootItem());
    // recorder; a board (no picture of its own), voltages, two sensors, fans, a sensor, a group
    // of no known kind, a sensor; a hard disk, temperatures, a sensor
    EXPECT_EQ(images, (std::vector<int>{0, 0, 6, 15, 15, 9, 15, 0, 15, 4, 10, 15}));
    ASSERT_NE(tree.GetImageList(TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetImageCount(), 16);
    EXPECT_EQ(tree.GetBkColor(), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(HwmTreeDialogTest, AMonitorDestroyedUnderItsRecorderTakesItsItemsAndEntriesAlong)
{
    LogOn();
    ASSERT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
    Settle();
    ASSERT_FALSE(Items().empty());
    // The monitor goes while still attached: by the time its recorder lets it go it is a plain
    // node, and its sensors are freed before that.
    const std::string name = Monitor()->GetName();
    root->DestroyNode(name);
    EXPECT_TRUE(Items().empty());
    // A later rename of the recorder finds no monitor entry left to read.
    Nvr* nvr = root->GetGroup()->FindNvr("127.0.0.1");
    ASSERT_NE(nvr, nullptr);
    nvr->displayName = "Gate house";
    root->Tell([nvr](Root::Listener& l) { l.OnNodeChanged(nvr); });
    EXPECT_TRUE(Items().empty());
}

TEST_F(HwmTreeDialogTest, EnterAndEscapeNeverCloseThePage)
{
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg{dialog->Tree().GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
        wq::win::PumpMessages();
        EXPECT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
        EXPECT_TRUE(dialog->IsWindowVisible());
    }
}

TEST_F(HwmTreeDialogTest, APageClosedBeforeItsRecorderWentLeavesNoListenerBehind)
{
    LogOn();
    ASSERT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
    Settle();
    dialog->DestroyWindow();
    dialog.reset();
    // The monitor tells its listeners of a reading: nobody that is gone hears it.
    HardwareSensor* core = Monitor()->FindSensor(0, "VOLTAGE", 0);
    ASSERT_NE(core, nullptr);
    Monitor()->Tell([core](HardwareMonitor::Listener& l) { l.OnSensorValueChanged(core); });
    root->DestroyRecorders();
}

} // namespace
