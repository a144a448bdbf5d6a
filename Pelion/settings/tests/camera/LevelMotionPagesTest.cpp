// The level motion pages against the simulated recorder: the Panasonic motion tab in the page
// container dialog as an operator uses it (the model's levels, a changed level applied with the
// recorder told of the change, the camera opened again showing it); the iCanTek and Toshiba
// and second-generation Samsung pages, which no camera's tabs show, made and used as pages of their own. Beside them the rule
// of their lists.

#include "Pelion/settings/camera/CPageLevelMotion.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/LevelMotionResource.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "testing/recorder-sim/cameras/SimToshibaPanasonic.h"

#include <memory>
#include <string>
#include <vector>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Lets a test write its expected list as plain literals: the range constructor turns each pointer
// into a CString, so the result compares directly with what Items and LevelRangeItems return.
std::vector<CString> LevelTexts(std::initializer_list<const char16_t*> texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}

TEST(LevelMotionRulesTest, AListHoldsEveryWholeNumberOfTheProfilesRange)
{
    EXPECT_EQ(motion::LevelRangeItems(u"1~5"), LevelTexts({u"1", u"2", u"3", u"4", u"5"}));
    // Both ends belong to the range and may be negative, so -2~0 gives three items; equal ends, as
    // in 7~7, still give one.
    EXPECT_EQ(motion::LevelRangeItems(u"-2~0"), LevelTexts({u"-2", u"-1", u"0"}));
    EXPECT_EQ(motion::LevelRangeItems(u"7~7"), LevelTexts({u"7"}));
    // In turn: no text, no separator, ends that are no numbers, a first end above the second, and
    // a missing second end. Each must give an empty list, not a partial one.
    for (const char16_t* bad : {u"", u"5", u"a~b", u"5~1", u"1~"})
        EXPECT_TRUE(motion::LevelRangeItems(bad).empty()) << CString(bad).ToUtf8();
    // The text names 2000000001 numbers, but the list stops at 1000 items, so its length is
    // bounded by the code and not by what a profile says.
    EXPECT_EQ(motion::LevelRangeItems(u"0~2000000000").size(), 1000u) << "a camera cannot make a list without end";
}

// Holds five simulated cameras and a visible frame window. A test reaches pages in two ways:
// through Open, where the container dialog and its catalogue own them, or through MakePage, which
// puts a single page on the frame and leaves loading, saving and destroying it to the test.
class LevelMotionPagesTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override
    {
        // The chain stops at the first call that fails, so the result is true only when all five
        // cameras stand. An Edit has to come after the AddChannel of the same address.
        return model.AddChannel("30:0", wq::sim::kPanasonicSettingsModel, "Wharf") &&
               model.AddChannel("31:0", "Panasonic:WV-SC385", "Shed") &&
               model.Edit("31:0",
                          [](wq::CEleChannel& channel) {
                              // A cast to a reference throws when the channel is of another class,
                              // so a model text that makes the wrong kind of channel cannot go
                              // unnoticed.
                              auto& panasonic = dynamic_cast<wq::CEleChannelPanasonic&>(channel);
                              panasonic.motion.SetAt(u"enabled", u"y");
                              // With no profile behind this model, 7 and 2 are later expected as
                              // the only item of their lists.
                              panasonic.motion.SetAt(u"sensitivity", u"7");
                              panasonic.motion.SetAt(u"threshold", u"2");
                          }) &&
               model.AddChannel("32:0", "iCanTek:IC-100", "Silo") &&
               model.Edit("32:0",
                          [](wq::CEleChannel& channel) {
                              // Starts switched off, so that ticking the box later is a real
                              // change from N to Y.
                              dynamic_cast<wq::CEleChanneliCanTek&>(channel).motion.SetAt(u"enabled", u"N");
                          }) &&
               model.AddChannel("33:0", wq::sim::kToshibaSettingsModel, "Door") &&
               model.AddChannel("34:0", "Samsung:SNP-3000", "Gate") &&
               model.Edit("34:0", [](wq::CEleChannel& channel) {
                   // Stored as on, so that a clear box after loading shows that the page took
                   // nothing from this map.
                   dynamic_cast<wq::CEleChannelSamsung&>(channel).mapMotion.SetAt(u"enabled", u"Y");
               });
    }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // The addresses match those of AddCameras one for one; the flag is true for just the two
        // cameras added with a settings model constant.
        return {{u"30:0", true}, {u"31:0", false}, {u"32:0", false}, {u"33:0", true}, {u"34:0", false}};
    }
    void SetUp() override
    {
        CameraPageSimFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the frame is made.
        if (HasFatalFailure())
            return;
        // The frame must itself be visible: a child of a hidden parent counts as not visible, and
        // the check that the web note is hidden would then pass whatever the page did.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 1000), nullptr, 0));
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when the frame may have no window
        // yet.
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        CameraPageSimFixture::TearDown();
    }
    /** The motion confirmations the recorder received for that camera family ("Panasonic"). */
    size_t Confirmations(const std::string& family) const
    {
        size_t count = 0;
        // A request counts only if its name, the family's motion section and the word "modify" all
        // match. The sum covers the whole received list, so a test notes it before an edit and
        // expects that number plus one.
        for (const wq::sim::ReceivedRequest& request : recorder->broker().received())
            count += request.name == "Control.Vantor.Alarm.ConfirmUserEvent" &&
                             request.payload.find(family + ".Motion") != std::string::npos &&
                             request.payload.find("modify") != std::string::npos
                         ? 1
                         : 0;
        return count;
    }
    static std::vector<std::string> Captions(CSettingPageCatalog& catalogue)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < catalogue.TabWindow()->GetItemCount(); ++i)
            captions.push_back(catalogue.TabWindow()->GetItem(i)->GetCaption().ToUtf8());
        return captions;
    }
    static std::vector<CString> Items(CWnd& page, int list)
    {
        std::vector<CString> items;
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(list));
        // A missing control gives an empty list instead of a crash, and the comparison with the
        // expected items then fails. The cast above checks nothing, so the id must be that of a
        // combo box.
        for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }
    static CString Shown(CWnd& page, int list)
    {
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(list));
        CString text;
        // GetCurSel is negative when nothing is selected; that case and a missing control both
        // give an empty text.
        if (box != nullptr && box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), text);
        return text;
    }
    /** A page of its own on the test's frame, made, editable and shown, as the catalogue would. */
    template <class Page>
    std::unique_ptr<Page> MakePage(UINT templateId)
    {
        auto page = std::make_unique<Page>(controller.get());
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The window has to be made before the two calls below, which act on it and its controls.
        EXPECT_TRUE(page->Create(templateId, &frame));
        page->EnableControls(TRUE);
        page->ShowWindow(SW_SHOW);
        return page;
    }

    CWnd frame;
};

TEST_F(LevelMotionPagesTest, ThePanasonicMotionTabOffersTheModelsLevelsAndAChangedThresholdReachesTheRecorder)
{
    Open(u"30:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        EXPECT_EQ(Captions(catalogue), (std::vector<std::string>{"Connection Setting", "Video Setting",
                                                                 "Image Adjustment", "Motion Setup", "Storage",
                                                                 "Alarm"}));
        auto* page = ShowPage<CPageLevelMotion>(catalogue, u"CPagePanasonicMotion");
        // ASSERT leaves only this lambda, so the code after Open still runs when the page is not
        // found.
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->Checked(IDC_LEVEL_ENABLE));
        EXPECT_EQ(Items(*page, IDC_LEVEL_SENSITIVITY),
                  LevelTexts({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"}));
        EXPECT_EQ(Shown(*page, IDC_LEVEL_SENSITIVITY), u"5");
        EXPECT_EQ(Items(*page, IDC_LEVEL_THRESHOLD), LevelTexts({u"1", u"2", u"3", u"4", u"5"}));
        EXPECT_EQ(Shown(*page, IDC_LEVEL_THRESHOLD), u"3");
        EXPECT_FALSE(page->IsModified());
        EXPECT_EQ(Text(*page, IDC_CAMERA_LINK), u"192.168.0.130") << "the link to the camera's own page";

        // Only the threshold: the motion section goes with all three, and the recorder is told.
        const size_t told = Confirmations("Panasonic");
        Pick(*page, IDC_LEVEL_THRESHOLD, u"4");
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("30:0", "threshold='4'"));
        EXPECT_NE(cameras.Detail("30:0").find("enabled='Y'"), std::string::npos) << cameras.Detail("30:0");
        EXPECT_NE(cameras.Detail("30:0").find("sensitivity='5'"), std::string::npos) << cameras.Detail("30:0");
        // The confirmation arrives while messages are pumped, not by the time Apply returns. The
        // wait ends at the first one; a duplicate that came later would show in the last
        // comparison of this block.
        ASSERT_TRUE(PumpUntil([&] { return Confirmations("Panasonic") == told + 1; }));
        EXPECT_FALSE(page->IsModified());

        // Applied again unchanged: nothing to tell.
        page->MarkModified();
        // MarkModified sets the flag without touching a control, so this Apply meets a page that
        // is marked as edited but holds the values already stored.
        EXPECT_TRUE(dialog.Apply());
        // The absence of a request cannot be waited for. Letting all outstanding requests finish
        // first keeps the count below from being taken while one is still on its way.
        ASSERT_TRUE(PumpUntil([&] { return controller->IsAllVantorNoWating(); }));
        EXPECT_EQ(Confirmations("Panasonic"), told + 1);
    });

    // The second dialog must not open before the stored channel holds the new threshold, or it
    // could still show 3. A channel not found casts to null and just keeps the wait going.
    ASSERT_TRUE(PumpUntil([&] {
        const auto* panasonic = dynamic_cast<wq::CEleChannelPanasonic*>(Stored(u"30:0"));
        CString threshold;
        return panasonic != nullptr && panasonic->motion.Lookup(u"threshold", threshold) && threshold == u"4";
    }));
    Open(u"30:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageLevelMotion>(catalogue, u"CPagePanasonicMotion");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(*page, IDC_LEVEL_THRESHOLD), u"4");
        // A changed tick alone marks the page as modified; nothing is applied here, so the flag is
        // all that is checked.
        Tick(*page, IDC_LEVEL_ENABLE, false);
        EXPECT_TRUE(page->IsModified());
    });
}

TEST_F(LevelMotionPagesTest, AnEnableOfAnyCaseIsTickedAndLevelsWithoutTheModelsProfileStayAsStored)
{
    Open(u"31:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageLevelMotion>(catalogue, u"CPagePanasonicMotion");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->Checked(IDC_LEVEL_ENABLE)) << "\"y\" is on";
        // The model has no profile: its levels are shown as the camera holds them, and nothing else.
        EXPECT_EQ(Items(*page, IDC_LEVEL_SENSITIVITY), LevelTexts({u"7"}));
        EXPECT_EQ(Items(*page, IDC_LEVEL_THRESHOLD), LevelTexts({u"2"}));
        Tick(*page, IDC_LEVEL_ENABLE, false);
        EXPECT_TRUE(dialog.Apply());
        // The stored value was a lower case "y"; a save writes the switch in upper case. Both
        // levels must come through that same save unchanged, although each list had just one item
        // to offer.
        EXPECT_TRUE(RecorderHas("31:0", "enabled='N'"));
        EXPECT_NE(cameras.Detail("31:0").find("sensitivity='7'"), std::string::npos) << cameras.Detail("31:0");
        EXPECT_NE(cameras.Detail("31:0").find("threshold='2'"), std::string::npos) << cameras.Detail("31:0");
    });
}

TEST_F(LevelMotionPagesTest, TheICanTekMotionPageIsShownByNoTabAndAsAPageWritesItsSwitchAlone)
{
    Open(u"32:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        const std::vector<std::string> captions = Captions(catalogue);
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Motion Setup"), 0);
        // The catalogue finds a page by its class name even when no tab shows it. The object
        // exists, but without a window handle.
        CWnd* hidden = catalogue.Page(u"CPageiCanTekMotion");
        ASSERT_NE(hidden, nullptr) << "the catalogue holds the page";
        EXPECT_EQ(hidden->GetSafeHwnd(), nullptr) << "its window is never made";
    });

    // As a page: loaded from an edited copy of the camera, as a page container holds it.
    std::unique_ptr<CPageiCanTekMotion> page = MakePage<CPageiCanTekMotion>(IDD_ICANTEK_MOTION);
    // The page edits a clone, so the stored camera keeps its values until the copy is sent on
    // below.
    std::unique_ptr<wq::CElementBase> copy = Stored(u"32:0")->Clone();
    auto& silo = dynamic_cast<wq::CEleChanneliCanTek&>(*copy);
    page->LoadFromChannel(&silo);
    EXPECT_FALSE(page->Checked(IDC_LEVEL_ENABLE));
    EXPECT_EQ(page->GetDlgItem(IDC_LEVEL_SENSITIVITY), nullptr) << "no levels";
    // A save with no edit before it must leave the mask of modified sections at 0.
    page->SaveToChannel(&silo);
    EXPECT_EQ(silo.modified_sections, 0u) << "nothing differs";

    const size_t told = Confirmations("iCanTek");
    Tick(*page, IDC_LEVEL_ENABLE, true);
    EXPECT_TRUE(page->IsModified());
    page->SaveToChannel(&silo);
    CString enabled;
    EXPECT_TRUE(silo.motion.Lookup(u"enabled", enabled));
    EXPECT_EQ(enabled, u"Y");
    EXPECT_EQ(silo.modified_sections, 0x10u);
    // The save itself causes this confirmation: it is awaited before the edited channel has been
    // sent.
    ASSERT_TRUE(PumpUntil([&] { return Confirmations("iCanTek") == told + 1; }));
    // No dialog is here to send the edited copy, so the test does it, passing the mask that the
    // save has set.
    controller->UpdateVantorLensetup(silo, silo.modified_sections);
    EXPECT_TRUE(RecorderHas("32:0", "enabled='Y'"));
    // The copy is declared after the page and so is destroyed before it; the page's window is
    // closed while the copy still exists.
    page->DestroyWindow();
}

TEST_F(LevelMotionPagesTest, TheToshibaMotionPageIsShownByNoTabAndNeitherLoadsNorWritesTheCamera)
{
    Open(u"33:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        EXPECT_EQ(Captions(catalogue),
                  (std::vector<std::string>{"Connection Setting", "Video Setting", "Image Adjustment", "Storage", "Alarm"}));
        CWnd* hidden = catalogue.Page(u"CPageToshibaMotion");
        ASSERT_NE(hidden, nullptr);
        EXPECT_EQ(hidden->GetSafeHwnd(), nullptr);
    });

    std::unique_ptr<CPageToshibaMotion> page = MakePage<CPageToshibaMotion>(IDD_TOSHIBA_MOTION);
    // The three texts are there before any camera is loaded, so they do not come from a profile.
    EXPECT_EQ(Items(*page, IDC_LEVEL_SENSITIVITY), LevelTexts({u"HIGH", u"MIDDLE", u"LOW"}));
    std::unique_ptr<wq::CElementBase> copy = Stored(u"33:0")->Clone();
    auto& door = dynamic_cast<wq::CEleChannelToshiba&>(*copy);
    // Set on the copy so that a page that did read the camera would show its ON button checked.
    door.mapMotion.SetAt(u"enabled", u"Y");
    page->LoadFromChannel(&door);
    EXPECT_FALSE(page->Checked(IDC_LEVEL_ON)) << "nothing of the camera is shown";
    Choose(*page, IDC_LEVEL_OFF, {IDC_LEVEL_ON});
    Pick(*page, IDC_LEVEL_SENSITIVITY, u"LOW");
    EXPECT_TRUE(page->IsModified()) << "a click counts as an edit";
    page->SaveToChannel(&door);
    EXPECT_EQ(door.modified_sections, 0u) << "and writes nothing";
    // The entry set above is still the only one; a save that added a key would make it 2.
    EXPECT_EQ(door.mapMotion.GetCount(), 1);
    page->DestroyWindow();
}

TEST_F(LevelMotionPagesTest, TheSecondGenerationSamsungMotionPageIsShownByNoTabAndNeitherLoadsNorWritesTheCamera)
{
    Open(u"34:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        CWnd* hidden = catalogue.Page(u"CPageSamsung2Motion");
        ASSERT_NE(hidden, nullptr) << "the catalogue holds the page";
        EXPECT_EQ(hidden->GetSafeHwnd(), nullptr) << "its window is never made";
        // The cast finds the page by its class, under whatever name or caption it might be shown.
        for (CBasicPage* shown : catalogue.ShownPages())
            EXPECT_EQ(dynamic_cast<CPageSamsung2Motion*>(shown), nullptr);
    });

    std::unique_ptr<CPageSamsung2Motion> page = MakePage<CPageSamsung2Motion>(IDD_SAMSUNG2_MOTION);
    EXPECT_EQ(page->GetControlText(IDC_LEVEL_ENABLE), u"Enable Function");
    EXPECT_EQ(page->GetControlText(IDC_LEVEL_SENSITIVITY_LABEL), u"Sensitivity:");
    EXPECT_EQ(Items(*page, IDC_LEVEL_SENSITIVITY), LevelTexts({u"High", u"Medium", u"Low"}));
    CWnd* note = page->GetDlgItem(IDC_LEVEL_WEB_NOTE);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(page->GetControlText(IDC_LEVEL_WEB_NOTE), u"Please use web to set motion grid");
    // The note is on the template but hidden by itself, since the frame and the page are both
    // visible.
    EXPECT_FALSE(note->IsWindowVisible());
    EXPECT_NE(page->GetDlgItem(IDC_CAMERA_PREVIEW), nullptr) << "a live viewer";

    std::unique_ptr<wq::CElementBase> copy = Stored(u"34:0")->Clone();
    auto& gate = dynamic_cast<wq::CEleChannelSamsung&>(*copy);
    page->LoadFromChannel(&gate);
    EXPECT_FALSE(page->Checked(IDC_LEVEL_ENABLE)) << "nothing of the camera is shown";
    Tick(*page, IDC_LEVEL_ENABLE, true);
    Pick(*page, IDC_LEVEL_SENSITIVITY, u"Low");
    EXPECT_TRUE(page->IsModified()) << "a click counts as an edit";
    page->SaveToChannel(&gate);
    EXPECT_EQ(gate.modified_sections, 0u) << "and writes nothing";
    CString enabled;
    EXPECT_TRUE(gate.mapMotion.Lookup(u"enabled", enabled));
    EXPECT_EQ(enabled, u"Y");
    page->DestroyWindow();
}

} // namespace
} // namespace pelion::settings::test
