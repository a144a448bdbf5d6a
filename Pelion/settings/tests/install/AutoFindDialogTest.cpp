// The auto-find dialog against the simulated recorder: the vendor list of a family mask, a search
// that lists the vendor's cameras with their snapshots (the refused one without), the select-all
// box and Back.

#include "Pelion/settings/install/CDlgAutoFindCamera.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"

#include <QTimer>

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
        EXPECT_EQ(list.GetItemText(0, 8), u"admin"); // drawn masked
        // The camera with another password refuses its picture.
        pictured = PumpUntil([&] { return list.HasItemPicture(0, 9); });
        refused = PumpUntil([&] { return controller->GetPendingImageCount() == 0; }) && !list.HasItemPicture(1, 9);
        EXPECT_EQ(CDlgAutoFindCamera::FoundCameraCount, 2);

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

} // namespace
} // namespace pelion::settings::test
