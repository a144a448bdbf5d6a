// What the operator's windows leave behind through the real program: the settings of cameras of
// several models opened from the configuration tree, every tab shown, and closed; the program's
// own window objects (the window layer's, hidden ones too, as its probe lists them) are no more
// with the first camera shown again than they were the first time. The settings view behind the
// dialogs (it shows what the tree's selection is) kept the pages of every model it had shown as
// hidden windows under the main frame (a listing of 693 windows grew to 2,937 over 19 dialogs of
// as many models), and every listing of the windows took longer for it.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using wq::e2e::CameraDialogSteps;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

/** The models of the soak's cameras, one camera each. */
const std::vector<std::string> kDialogModels = {"Axis:P1344", "Sony:SNC-RZ50", "Hikvision:DS-2CD852F", "Lilin:IPS1254",
                                                "Quiron:QN200-A"};

class e2eDialogWindows : public wq::e2e::KitTest {
protected:
    e2eDialogWindows() : KitTest(Options()) {}
    static wq::e2e::KitOptions Options()
    {
        wq::e2e::KitOptions options;
        options.cameras = int(kDialogModels.size());
        options.cameraModels = kDialogModels;
        return options;
    }

    /** The program's window objects by their C++ type (or class), shown or hidden. */
    std::map<std::string, int> windowObjects()
    {
        std::map<std::string, int> kinds;
        const ProgramWindows windows = kit.windows();
        for (const ProbeWindow& w : windows.all())
            ++kinds[w.type == "-" ? w.className : w.type];
        return kinds;
    }
    static int Count(const std::map<std::string, int>& kinds)
    {
        int all = 0;
        for (const auto& [kind, count] : kinds)
            all += count;
        return all;
    }
    /** What `now` holds beyond `before`, kind by kind. */
    static std::string Beyond(const std::map<std::string, int>& now, const std::map<std::string, int>& before)
    {
        std::string text;
        for (const auto& [kind, count] : now) {
            const auto was = before.find(kind);
            const int more = count - (was == before.end() ? 0 : was->second);
            if (more > 0)
                text += " " + kind + " +" + std::to_string(more);
        }
        return text.empty() ? " none" : text;
    }

    /** The settings of cameras `from` to `to` opened from the configuration tree, every tab
     *  shown, and closed:
     *  with Cancel, or (`apply`) after its HTTP port was changed on the connection page, with
     *  Apply and OK, as the soak does. */
    void openCamerasSettings(size_t from, size_t to, bool apply)
    {
        for (size_t camera = from; camera <= to; ++camera) {
            SCOPED_TRACE("camera " + std::to_string(camera) + " (" + kDialogModels[camera - 1] + ")");
            CameraDialogSteps dialog(kit, "CPageVendorConnection");
            ASSERT_TRUE(dialog.openCamera("Camera " + std::to_string(camera)));
            for (const std::string& tab : dialog.tabTitles())
                ASSERT_TRUE(dialog.showTab(tab)) << tab;
            if (!apply) {
                ASSERT_TRUE(dialog.closeWith("Cancel"));
                continue;
            }
            ASSERT_TRUE(dialog.showPage("Connection Setting"));
            constexpr int kHttpPort = 1428;
            const std::optional<ProbeWindow> port = dialog.waitForPageControl(kHttpPort, [](const ProbeWindow& c) { return c.enabled; });
            ASSERT_TRUE(port);
            ASSERT_TRUE(dialog.typeInto(kHttpPort, port->text, port->text == "8100" ? "8101" : "8100"));
            const size_t from = kit.recorderRequests().size();
            ASSERT_TRUE(dialog.clickButton("Apply"));
            ASSERT_TRUE(dialog.askedToUpdate("Network", from));
            ASSERT_TRUE(dialog.closeWith("OK"));
        }
    }
};

TEST_F(e2eDialogWindows, TheWindowsOfCameraSettingsDialogsAndOfTheModelsShownBeforeDoNotStay)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    // The first camera's settings, closed: the settings view behind the dialog shows that camera
    // now (the tree's selection), with its pages, and what the program makes once is made.
    ASSERT_NO_FATAL_FAILURE(openCamerasSettings(1, 1, false));
    ASSERT_NO_FATAL_FAILURE(openCamerasSettings(1, 1, true));
    const std::map<std::string, int> first = windowObjects();
    // Every other model's, closed with Cancel and after an Apply, then the first camera's again:
    // what the view and the dialogs showed of the other models is gone.
    ASSERT_NO_FATAL_FAILURE(openCamerasSettings(2, kDialogModels.size(), false));
    ASSERT_NO_FATAL_FAILURE(openCamerasSettings(2, kDialogModels.size(), true));
    ASSERT_NO_FATAL_FAILURE(openCamerasSettings(1, 1, false));
    const std::map<std::string, int> again = windowObjects();
    EXPECT_LE(Count(again), Count(first)) << "window objects with the first camera shown " << Count(first)
                                          << ", after the other models' dialogs " << Count(again)
                                          << "; beyond the first's:" << Beyond(again, first);
    std::printf("e2e: %d window objects with the first camera's settings shown, %d after %zu more models' dialogs\n",
                Count(first), Count(again), kDialogModels.size() - 1);
}

} // namespace
