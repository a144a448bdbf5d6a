// Pictures of the side panel signed in to a simulated recorder with two cameras and a volume,
// drawn off-screen (`make screenshots`): the side tabs of each working mode as a whole and each
// element tree on its own tab; and the hardware-monitor view with a recorder's sensors.

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/shell/columns/HWMView.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Set in main before the first Save.
QString g_folder;
// Counts failures instead of stopping at the first one, so the remaining pictures are still taken;
// main turns it into the exit status.
int g_failed = 0;

// The condition is never true, so messages are pumped for the full time and the windows can finish
// updating before a picture.
void Settle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void Save(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_folder, name))
        ++g_failed;
}

/** Items of the tree, counted over every level. */
int ItemCount(CTreeCtrlView* view)
{
    if (view == nullptr)
        return 0;
    int count = 0;
    CTipTreeCtrl& tree = view->Tree();
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
        ++count;
    return count;
}

/** Expands every item, so that the picture shows the whole tree. */
void ExpandAll(CTreeCtrlView* view)
{
    if (view == nullptr)
        return;
    CTipTreeCtrl& tree = view->Tree();
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextItem(item))
        tree.Expand(item, TVE_EXPAND);
}

/** Each tab of the view selected in turn, the panel's picture taken under the tab's name. */
void ShootTabs(CWnd& panel, CTreeTabs& view, std::initializer_list<const char*> names)
{
    int index = 0;
    for (const char* name : names) {
        // Names and tabs are paired by position, the first name with tab 0. Names beyond the last
        // tab are left out without counting as failures.
        if (index >= view.Tabs().GetItemCount())
            break;
        view.Tabs().SetCurSel(index++);
        Settle(150);
        Save(panel, name);
    }
}

/** The hardware-monitor view as the settings page fills it: a recorder's board chip with its
 *  voltage, temperature and fan sensors, one of them renamed and selected. */
void ShootHardwareView()
{
    // A bare popup window serves as the parent, and the picture is taken of it, so the view fills
    // it exactly.
    CWnd holder;
    holder.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 620, 300), nullptr, 0);
    auto* view = new HWMView; // deletes itself with its window
    view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 620, 300), &holder, AFX_IDW_PANE_FIRST);
    // Called by hand, because there is no frame window here to start the view's first update.
    view->OnInitialUpdate();
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    const HTREEITEM recorder = tree.InsertItem(u"Lobby recorder (127.0.0.1)", 0, 0);
    const HTREEITEM chip = tree.InsertItem(u"LPC", 1, 1, recorder);
    // A sensor's text holds five fields separated by tabs: shown name, reading, two bounds and a
    // second name. In the first one "CPU core" differs from "VCORE", which makes it the renamed
    // sensor.
    const struct {
        const char16_t* group;
        int image;
        std::vector<const char16_t*> sensors;
    } groups[] = {
        {u"Voltages", 6, {u"CPU core\t1.3 V\t1.1 V\t1.4 V\tVCORE", u"+12V\t12.1 V\t11.4 V\t12.6 V\t+12V"}},
        {u"Temperatures", 10, {u"SYSTIN\t41.0 °C\t0.0 °C\t70.0 °C\tSYSTIN", u"CPUTIN\t52.5 °C\t0.0 °C\t85.0 °C\tCPUTIN"}},
        {u"Fans", 9, {u"FAN1\t2310.0 RPM\t600.0 RPM\t5000.0 RPM\tFAN1"}},
    };
    HTREEITEM selected = nullptr;
    for (const auto& g : groups) {
        const HTREEITEM group = tree.InsertItem(g.group, g.image, g.image, chip);
        for (const char16_t* sensor : g.sensors) {
            const HTREEITEM item = tree.InsertItem(sensor, 15, 15, group);
            // Only the first sensor inserted is kept, so the renamed one ends up selected.
            if (selected == nullptr)
                selected = item;
        }
        // Expanded after its sensors are in, because a tree item without children has nothing to
        // expand. The chip and the recorder follow for the same reason.
        tree.Expand(group, TVE_EXPAND);
    }
    tree.Expand(chip, TVE_EXPAND);
    tree.Expand(recorder, TVE_EXPAND);
    tree.SelectItem(selected);
    Settle(150);
    Save(holder, "shell-hardware-view");
    // Destroying the parent window takes the view's window with it, and the view then deletes
    // itself, so it must not be deleted here.
    holder.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. It has to come before
    // QApplication, which picks its platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    // Declared at the level of main so that it outlives the block below: its paths serve the
    // initialisation, the pictures and the configuration.
    const wq::test::ProgramInstall install("wq-shell-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    // A failure is only counted, and the run goes on to take what pictures it can.
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_failed;
    {
        // What this block makes is destroyed at its end in reverse order: the container, the
        // panel, the kernel, the simulator and then its models. That comes before the
        // configuration is closed and fini runs.
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        cameras.AddChannel("1:0", "Axis:P1344", "Lobby");
        cameras.AddChannel("2:0", "Axis:P1344", "Car Park");
        wq::sim::SimStorageModel storage;
        storage.AddVolume("Main");
        wq::sim::RecorderSim sim(options);
        // Both models put their replies in place before the simulator starts, so the first request
        // already finds them. They are declared before the simulator and so outlive it.
        cameras.Install(sim.replies(), sim.broker());
        storage.Install(sim.replies());
        if (!sim.start())
            return 1;
        // Opened before the kernel is made and closed only after the kernel has been destroyed.
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        wq::TarselBackground kernel;
        wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
        if (unit == nullptr)
            return 1;

        CWnd panel;
        panel.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 280, 620), nullptr, 0);
        CTabContainer container(&kernel, nullptr);
        container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 620), &panel, 0);
        container.InitialUpdate();
        CTreeTabs& configuration = container.ConfigurationTrees();
        CTreeTabs& watching = container.WatchingTrees();
        // The recorder's cameras reach the trees after their details: wait for both in each.
        const bool filled = wq::win::PumpMessagesUntil(
            [&] { return ItemCount(configuration.Device()) >= 4 && ItemCount(watching.Camera()) >= 3; }, 20000);
        // The wait ends as soon as both trees have enough items, or after 20 seconds. A view that
        // is still null counts as 0 items and so keeps it waiting. Running out of time counts as a
        // failure, but the pictures are taken all the same, which shows what the trees did
        // contain.
        if (!filled) {
            std::fprintf(stderr, "screenshots: the trees did not show the recorder's cameras\n");
            ++g_failed;
        }
        Settle(300);
        // A view that does not exist is skipped by ExpandAll. Expanding once here serves the
        // pictures of the single trees as well as those of the modes.
        for (CTreeCtrlView* view : {configuration.Device(), configuration.Storage(), configuration.System(),
                                    watching.Camera(), watching.Map()})
            ExpandAll(view);

        // Save takes the whole panel, so the mode that shows these trees must be active before
        // their tabs are gone through. By the picture names, 1 is watching, 2 configuration, 3
        // alarm and 4 the event log.
        container.SwitchMode(2);
        ShootTabs(panel, configuration, {"shell-device-tree", "shell-storage-tree", "shell-system-tree"});
        // Back to the first tab, so that the later picture of the whole mode does not show the tab
        // that was shot last.
        configuration.Tabs().SetCurSel(0);
        container.SwitchMode(1);
        ShootTabs(panel, watching, {"shell-camera-tree", "shell-map-tree"});
        watching.Tabs().SetCurSel(0);
        // Mode 1 is still active from the tab pictures, so this one needs no switch.
        Settle(150);
        Save(panel, "shell-side-tabs-watching");
        container.SwitchMode(2);
        Settle(150);
        Save(panel, "shell-side-tabs-configuration");
        container.SwitchMode(3);
        Settle(150);
        Save(panel, "shell-side-tabs-alarm");
        container.SwitchMode(4);
        Settle(150);
        Save(panel, "shell-side-tabs-event-log");

        // The child window goes before its parent, while both C++ objects still exist.
        container.DestroyWindow();
        panel.DestroyWindow();
        // Needs nothing from the simulated recorder, since its rows are fixed texts.
        ShootHardwareView();
    }
    wq::ConfigManager::instance()->close();
    wq::WQInitGuard::fini();
    // Any counted failure gives status 1, which makes a calling make stop with an error.
    return g_failed == 0 ? 0 : 1;
}
