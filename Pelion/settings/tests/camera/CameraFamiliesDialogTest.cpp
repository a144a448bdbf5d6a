// Every camera family of the simulated recorder in the camera settings dialog, each camera with
// the settings, profile, sub-streams and points its model reports: every page of its tabs loads
// it with its lists filled and accepts what it loaded, so that Apply and OK go through, before
// and after an Apply that sent nothing new.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "platform/mfc/WndClassName.h"
#include "testing/recorder-sim/cameras/SimModelSettings.h"

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

class CameraFamiliesDialogTest : public CameraFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        cameras.SetAddedListener([this](const std::string& id, const std::string& vmodel, const std::string& name) {
            return wq::sim::GiveModelSettings(cameras, id, vmodel, name);
        });
        int number = 0;
        for (const std::string& model : wq::sim::SimFamilyModels()) {
            wq::sim::PrepareModel(cameras, model);
            const std::string id = std::to_string(++number) + ":0";
            ASSERT_TRUE(cameras.AddChannel(id, model, LegalCameraName(model))) << model;
            ids.push_back(id);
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
            for (const std::string& id : ids) {
                const wq::CEleChannel* channel = Stored(CString(id.c_str()).GetString());
                if (channel == nullptr || !channel->has_detail)
                    return false;
            }
            return true;
        }));
        Settle();
    }
    /** The page's enabled and shown drop-down lists that offer nothing. */
    static std::vector<int> EmptyLists(CWnd& page)
    {
        std::vector<int> empty;
        for (CWnd* child = page.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
            char16_t kind[32] = {};
            ::GetClassNameW(child->GetSafeHwnd(), kind, 32);
            if (CString(kind) == u"ComboBox" && child->IsWindowVisible() && child->IsWindowEnabled() &&
                child->SendMessage(CB_GETCOUNT, 0, 0) <= 0)
                empty.push_back(child->GetDlgCtrlID());
        }
        return empty;
    }

    std::vector<std::string> ids;
};

TEST_F(CameraFamiliesDialogTest, EveryFamilysPagesLoadItsCameraWithFilledListsAndAcceptWhatTheyLoaded)
{
    for (const std::string& id : ids) {
        const wq::CEleChannel* stored = Stored(CString(id.c_str()).GetString());
        ASSERT_NE(stored, nullptr) << id;
        const std::string model = stored->vmodel.ToUtf8();
        SCOPED_TRACE(model);
        CDlgCameraModifySetting dialog(nullptr, controller.get());
        dialog.SetChannelList({stored->GetGuid()});
        RunModal(dialog, [&] {
            CSettingPageCatalog& catalogue = dialog.Catalogue();
            ASSERT_FALSE(catalogue.ShownPages().empty());
            for (CBasicPage* page : catalogue.ShownPages()) {
                const std::string type = typeid(*page).name();
                EXPECT_EQ(EmptyLists(*page), std::vector<int>{}) << type << ": lists that offer nothing";
                EXPECT_FALSE(page->IsModified()) << type << " counts as changed as it is loaded";
                boxes.texts.clear();
                EXPECT_TRUE(page->Validate()) << type << " refuses what it loaded";
                EXPECT_TRUE(boxes.texts.empty()) << type << ": " << (boxes.texts.empty() ? "" : boxes.texts[0].ToUtf8());
            }
            // Nothing changed: Apply has nothing to send, and the pages again accept theirs.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgCameraModifySetting::kApply, BN_CLICKED), 0);
            Settle();
            EXPECT_TRUE(catalogue.ValidatePages()) << "after Apply";
            boxes.answer = IDYES;
        });
    }
}

} // namespace
} // namespace pelion::settings::test
