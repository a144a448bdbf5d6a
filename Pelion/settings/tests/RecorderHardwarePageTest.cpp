// The hardware-monitor page against the recorder simulator: the sensor lines of the recorder's
// status, the temperature unit, the interval's range, an alias (not ASCII) sent for its sensor
// alone, the reset of every alias and the page letting go of a recorder that goes.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/recorder/CPageHardwareMonitorSetting.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/columns/HWMView.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/Root.h"
#include "TarselKernel/elements/KernelTags.h"

#include <algorithm>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using namespace wq::vms::apl;
using pelion::test::RunModal;

// The status the simulator returns: two devices with three sensors in all. Each sensor has id 0,
// so a sensor is identified only by hardware id, group name and sensor id together, as in 1,
// TEMPERTURE, 0. The group name serves as a key in the alias messages and in FindSensor, so its
// spelling must be the same everywhere. Only some values carry a unit, which lets the test see the
// page add the missing ones.
const char* const kHardwarePageStatus =
    "<wq:global><wq:hardware_list>"
    "<wq:hardware name='Board' type='MOTHERBOARD' id='0'>"
    "<wq:sensor_group name='VOLTAGE'><wq:sensor name='VCORE' id='0' now_value='1.5 V' min_value='1.1' max_value='1.9'/>"
    "</wq:sensor_group>"
    "<wq:sensor_group name='FAN'><wq:sensor name='CPU' id='0' now_value='3000 RPM' min_value='0' max_value='4000'/></wq:sensor_group>"
    "</wq:hardware>"
    "<wq:hardware name='Disk' type='HDD' id='1'><wq:sensor_group name='TEMPERTURE'>"
    "<wq:sensor name='T' id='0' now_value='41' min_value='25' max_value='50'/></wq:sensor_group></wq:hardware>"
    "</wq:hardware_list></wq:global>";

// Prepares canned replies by message name and connects the hardware tree's Root to the fixture's
// controller. The replies are in place before the test logs on, so the first status and alias
// queries already find them. The log-on then leads to a monitor under the simulator's address,
// which the page shows and edits.
class HardwarePageTest : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        recorder->replies().set("Control.Vantor.Global.GetHardwareStatus", ContentReply(kHardwarePageStatus));
        // Gives the board's voltage sensor the alias Core, so the first row starts with an alias
        // while the other two fall back to their default names.
        recorder->replies().set("Query.Vantor.Global.HardwareItemAlias",
                                ContentReply("<wq:global><wq:sensor_item hardware_id='0' fun_name='VOLTAGE' sensor_id='0' "
                                             "alias='Core'/></wq:global>"));
        // The reply names the disk's sensor but holds no alias text. The alias the test later
        // finds on the monitor therefore cannot have come from this reply.
        recorder->replies().set("Update.Vantor.Global.SetHardwareItemAlias",
                                ContentReply("<wq:global><wq:sensor_item hardware_id='1' fun_name='TEMPERTURE' "
                                             "sensor_id='0'/></wq:global>"));
        recorder->replies().set("Update.Vantor.Global.RemoveHardwareItemAlias", ContentReply("<wq:global/>"));
        // Root is a shared instance and not made by the fixture, so recorders left in it would
        // carry over into the next test.
        root = Root::GetInstance();
        root->Initialize(controller.get());
    }
    void TearDown() override
    {
        // The recorders go before the base takes down the kernel they were attached to. The test
        // may already have destroyed them, so this can be a second call.
        root->DestroyRecorders();
        KernelFixture::TearDown();
    }
    // Looked up afresh on each call and not stored, since the monitor appears only some time after
    // the log-on and goes with its recorder.
    HardwareMonitor* Monitor() const { return Nvr::MonitorOf(root->GetGroup()->FindNvr("127.0.0.1")); }
    /** The sensor rows' texts, in tree order. */
    static std::vector<std::string> SensorLines(CPageHardwareMonitorSetting& page)
    {
        // The tree has three levels: device, group, sensor. Only the third is collected, so
        // indexes run across devices: 0 is the voltage, 1 the fan, 2 the disk temperature.
        std::vector<std::string> lines;
        CColumnTreeCtrl& tree = page.View().GetTreeCtrl();
        for (HTREEITEM device = tree.GetRootItem(); device != nullptr; device = tree.GetNextSiblingItem(device))
            for (HTREEITEM group = tree.GetChildItem(device); group != nullptr; group = tree.GetNextSiblingItem(group))
                for (HTREEITEM sensor = tree.GetChildItem(group); sensor != nullptr; sensor = tree.GetNextSiblingItem(sensor))
                    lines.push_back(tree.GetItemText(sensor).ToUtf8());
        return lines;
    }
    static HTREEITEM SensorItem(CPageHardwareMonitorSetting& page, size_t index)
    {
        CColumnTreeCtrl& tree = page.View().GetTreeCtrl();
        // Counts in the same walk as SensorLines, so an index means the same row in both. An index
        // past the last sensor gives null.
        size_t at = 0;
        for (HTREEITEM device = tree.GetRootItem(); device != nullptr; device = tree.GetNextSiblingItem(device))
            for (HTREEITEM group = tree.GetChildItem(device); group != nullptr; group = tree.GetNextSiblingItem(group))
                for (HTREEITEM sensor = tree.GetChildItem(group); sensor != nullptr; sensor = tree.GetNextSiblingItem(sensor))
                    if (at++ == index)
                        return sensor;
        return nullptr;
    }
    size_t Requests(const std::string& name) const
    {
        // Counts every request since the simulator started, so a test has to compare with a count
        // taken earlier.
        const auto all = recorder->broker().received();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.name == name; }));
    }

    Root* root = nullptr;
};

TEST_F(HardwarePageTest, SensorsUnitsIntervalAndAliases)
{
    wq::CVantorUnit& unit = LogOn();
    // The monitor can exist before its sensors are read, so the wait needs both conditions; the
    // page would otherwise open on an incomplete tree.
    ASSERT_TRUE(PumpUntil([&] { return Monitor() != nullptr && Monitor()->IsReady(); }));
    Settle();
    wq::CEleVantor* element = wq::TarselBackground::RecorderOf(unit);
    // The settings database outlives a test: the unit and interval start from known values.
    controller->GetPelionConfig()->hwmTemperatureFormat = 0;
    // These differ from the values applied later, 60 and 1 (Fahrenheit), so finding those
    // afterwards proves that Apply wrote them.
    controller->GetPelionConfig()->hwmUpdateFrequency = 3;
    CProPageContainerDialog dialog(element, nullptr, nullptr, controller.get());
    RunModal(dialog, [&] {
        // dynamic_cast gives null for a missing page and for a page of another class, so one
        // assertion covers both.
        auto* page = dynamic_cast<CPageHardwareMonitorSetting*>(dialog.Catalogue().Page(u"CPageHardwareMonitorSetting"));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->Monitor(), nullptr);
        // The columns are shown name, current, lowest and highest value, then default name.
        // Voltages get two decimals, so 1.5 V becomes 1.50 V and a bare 1.1 becomes 1.10 V; fan
        // speeds and temperatures stay whole.
        EXPECT_EQ(SensorLines(*page), (std::vector<std::string>{
                                          "Core\t1.50 V\t1.10 V\t1.90 V\tVCORE",
                                          "CPU\t3000 RPM\t0 RPM\t4000 RPM\tCPU", //< no alias: the default name twice
                                          "T\t41 \u00B0C\t25 \u00B0C\t50 \u00B0C\tT",
                                      }));
        // Fahrenheit rewrites the temperature lines only.
        page->CheckRadioButton(IDC_HWM_CELSIUS, IDC_HWM_FAHRENHEIT, IDC_HWM_FAHRENHEIT);
        // Checking the radio button alone does not notify the page; this message makes it rewrite
        // the rows.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HWM_FAHRENHEIT, BN_CLICKED), 0);
        // 41 degrees Celsius is 41 * 9 / 5 + 32 = 105.8, shown rounded as 106; 25 gives 77 and 50
        // gives 122.
        EXPECT_EQ(SensorLines(*page)[2], "T\t106 \u00B0F\t77 \u00B0F\t122 \u00B0F\tT");
        EXPECT_EQ(SensorLines(*page)[0], "Core\t1.50 V\t1.10 V\t1.90 V\tVCORE");
        EXPECT_TRUE(page->IsModified());

        // The order matters: the last text, 60, stays in the field and is what Apply stores
        // further down. Ending on a refused value would make Apply fail.
        for (const auto& [text, good] : std::vector<std::pair<const char16_t*, bool>>{
                 {u"2", false}, {u"61", false}, {u"ab", false}, {u"", false}, {u"3", true}, {u"60", true}}) {
            page->SetDlgItemText(IDC_HWM_INTERVAL, text);
            boxes.texts.clear();
            EXPECT_EQ(page->Validate(), good) << CString(text).ToUtf8();
            EXPECT_EQ(boxes.texts.size(), good ? 0u : 1u);
        }

        // A new alias (not ASCII) for the temperature sensor is sent for it alone.
        page->View().GetTreeCtrl().SetItemName(SensorItem(*page, 2), u"Festplatte \u00FCber");
        // The name was set by code and not by editing in the tree, so the change is flagged by
        // hand.
        page->View().GetTreeCtrl().SetModified(true);
        // The count before Apply, so that the check below can demand exactly one further request:
        // one changed sensor, one message.
        const size_t before = Requests("Update.Vantor.Global.SetHardwareItemAlias");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return Monitor()->FindSensor(1, "TEMPERTURE", 0)->alias == "Festplatte \u00FCber"; }));
        EXPECT_EQ(Requests("Update.Vantor.Global.SetHardwareItemAlias"), before + 1);
        const auto all = recorder->broker().received();
        // Searched from the end, to find the newest request of that name.
        const auto sent = std::find_if(all.rbegin(), all.rend(),
                                       [](const auto& r) { return r.name == "Update.Vantor.Global.SetHardwareItemAlias"; });
        ASSERT_NE(sent, all.rend());
        EXPECT_NE(sent->payload.find("Festplatte \u00FCber"), std::string::npos) << sent->payload;
        EXPECT_EQ(sent->payload.find("VCORE"), std::string::npos) << "the other sensors kept their aliases";
        EXPECT_EQ(controller->GetPelionConfig()->hwmUpdateFrequency, 60);
        EXPECT_EQ(controller->GetPelionConfig()->hwmTemperatureFormat, 1);

        // Reset: once the recorder confirms, every sensor shows its default name again.
        boxes.answer = IDYES;
        // The page asks for confirmation first, and the prepared IDYES answers it.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HWM_RESET_ALIASES, BN_CLICKED), 0);
        // rfind with position 0 tests whether the row starts with the text. The row began with
        // Core, so this becomes true only when the alias has gone.
        EXPECT_TRUE(PumpUntil([&] { return SensorLines(*page)[0].rfind("VCORE\t", 0) == 0; }));
        EXPECT_EQ(SensorLines(*page)[2].substr(0, 2), "T\t");
        EXPECT_EQ(page->View().GetTreeCtrl().GetItemText(page->View().GetTreeCtrl().GetRootItem()), u"Board")
            << "the device keeps its name";

        // The recorder goes: the page lets go of its monitor.
        root->DestroyRecorders();
        // The recorder is destroyed while the dialog is still open. The page must give null here,
        // as a pointer it had kept would dangle.
        EXPECT_EQ(page->Monitor(), nullptr);
    });
}

} // namespace
} // namespace pelion::settings::test
