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
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/MotionSimCameras.h"
#include "Pelion/settings/tests/camera/MotionSimCamerasB.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/WndClassName.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

/** One vendor's round trip. */
struct MotionSimCase {
    // The id names the camera both to the simulator and in the client's lookups, so it must be
    // unique among all cases.
    const char* id;
    const char* vmodel;
    // The name under which the dialog's catalogue finds the page.
    const char16_t* page;
    std::function<void(wq::CEleChannel&)> seed; //< the camera's motion settings on the recorder
    std::function<void(CMotionPage&)> edit;     //< what the user does on the page
    std::function<CString(wq::CEleChannel&)> read; //< the value the edit changes, from a channel
    // It must differ from the value before the edit, or the round trip would prove nothing;
    // RoundTrip asserts this.
    const char16_t* expected;                   //< its value after Apply
};

/** A member of the first group; empty without groups. */
template <class Group>
CString FirstGroupValue(const std::vector<Group>& groups, CString Group::*member)
{
    return groups.empty() ? CString() : groups.front().*member;
}

/** The preview's drag: the first window grabbed (and so selected) and moved right by a tenth of
 *  its frame. */
void DragFirstWindow(CMotionPage& page)
{
    // The cast to a reference throws if the page does not edit windows, so a case that pairs this
    // edit with a grid page cannot pass unnoticed.
    auto& windows = dynamic_cast<CPageWindowMotion&>(page).Windows();
    std::scoped_lock guard(windows.lock);
    // Selection is exclusive during a drag, so any window the page selected on loading is cleared
    // first.
    for (wq::MotionWindow& other : windows.windows)
        other.selected = false;
    // An empty list makes at() throw instead of touching memory past its end.
    wq::MotionWindow& window = windows.windows.at(0);
    window.selected = true;
    // Whole-number division in the window's current frame, whatever that is. Both edges move by
    // the same step, so the width stays and only the position changes.
    const int32_t dx = window.frameWidth / 10;
    window.left += dx;
    window.right += dx;
    // Without this flag the vendors' rules keep the stored coordinates, and the changed edges
    // would never be saved.
    window.moved = true;
}

/** The preview's left drag over the first cell: marked while it lasts, then on. */
void MarkFirstCell(CMotionPage& page)
{
    auto& cells = dynamic_cast<CPageGridMotion&>(page).Cells();
    {
        // The inner scope ends the lock before CheckEdits runs, so the page can lock the cells
        // itself while it looks for edits.
        std::scoped_lock guard(cells.lock);
        cells.cells.at(0).marked = true;
    }
    // A tick of the edit timer can fall in the middle of a drag; this plays that case, with the
    // cell marked but not yet switched on.
    page.CheckEdits();
    // The release of the mouse: the mark turns into detection. The caller has to run CheckEdits
    // once more to have the final state counted.
    std::scoped_lock guard(cells.lock);
    cells.cells.at(0).detect = true;
    cells.cells.at(0).marked = false;
}

std::vector<MotionSimCase> MotionSimCases()
{
    // Each of these cameras starts from its own seed, so an expected value depends on that seed
    // and on the edit together. For a dragged window it is the seeded position plus a tenth of the
    // camera's width; changing a seed means changing the expected value.
    return {
        {"1:0", "Axis:P1344", u"CPageAxisMotion",
         SeedOf("1:0"),
         DragFirstWindow, [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelAxis>(c).motion.groups, &wq::CEleChannelAxis_motion_group::left); },
         u"2000"},
        {"2:0", "Sony:SNC-CH140", u"CPageSonyMotion",
         SeedOf("2:0"),
         DragFirstWindow,
         [](wq::CEleChannel& c) {
             const auto& od = MotionSimAs<wq::CEleChannelSony>(c).odSetting;
             // The windows are read from the last position, the only one that SonyPosition
             // considers. An empty list gives an empty value instead of a bad access.
             return od.positions.empty() ? CString()
                                         : FirstGroupValue(od.positions.back().windows,
                                                 &wq::CEleChannelSony_od_window_group::area_top_left_x);
         },
         u"164"},
        {"3:0", "Arecont:AV2100", u"CPageArecontMotion",
         SeedOf("3:0"),
         MarkFirstCell,
         [](wq::CEleChannel& c) {
             CString grid;
             // Lookup leaves the string empty if the key is missing, which then fails as an
             // unequal value.
             MotionSimAs<wq::CEleChannelArecont>(c).motion.Lookup(u"grid_data", grid);
             return grid;
         },
         u"100011000110"},
        {"4:0", "Quiron:QZ100", u"CPageQuironMotion",
         SeedOf("4:0"),
         MarkFirstCell,
         [](wq::CEleChannel& c) {
             CString grid;
             MotionSimAs<wq::CEleChannelQuiron>(c).motion.Lookup(u"grid_data", grid);
             // Only the first three cells are compared, enough to see the first one switched on
             // without spelling out the whole grid.
             return grid.Left(3);
         },
         u"100"},
        {"5:0", "Zavio:F531E", u"CPageZavioMotion",
         SeedOf("5:0"),
         DragFirstWindow, [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelZavio>(c).motionSetting.groups, &wq::CEleChannelZavio_motion_group::left); },
         u"2000"},
        {"6:0", "ACTi:ACM-4200", u"CPageActiVSMotion",
         SeedOf("6:0"),
         DragFirstWindow, [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelActi>(c).motion.groups, &wq::CEleChannelActi_motion_group::xpos); },
         u"2000"},
        {"7:0", "Vivotek:IP7330", u"CPageVivotekMotion",
         SeedOf("7:0"),
         DragFirstWindow, [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelVivotek>(c).motionSetting.groups, &wq::CEleChannelVivotek_motion_group::xpos); },
         u"64"},
        {"8:0", "IQeye:IQ041S", u"CPageIQEyeMotion",
         SeedOf("8:0"),
         DragFirstWindow, [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelIQEye>(c).motion.groups, &wq::CEleChannelIQEye_motion_group::xpos); },
         u"228"},
    };
}

/** A motion map's value, its first `length` characters (all: 0). */
template <class Channel>
std::function<CString(wq::CEleChannel&)> MotionMapValue(CMapStringToString Channel::*map, const WCHAR* key, int length = 0)
{
    // The captures are copies because the function is called long after this one returns. The key
    // is copied as a pointer only, so it must be a string that lives on, such as a literal.
    return [map, key, length](wq::CEleChannel& c) {
        CString value;
        (MotionSimAs<Channel>(c).*map).Lookup(key, value);
        return length > 0 ? value.Left(length) : value;
    };
}

/** The second group: the simulator's motion models, as served. */
std::vector<MotionSimCase> MotionSimCasesB()
{
    // An empty seed: these cameras keep the settings that the simulator's models start with.
    const auto asServed = [](wq::CEleChannel&) {};
    // Expected values cannot be copied from one vendor to another. The same mark on the first cell
    // starts Samsung's text with 8 and Tessar's with 1, because each writes its cells in its own
    // way.
    return {
        {"9:0", "Samsung:SNB-5004", u"CPageSamsungMotion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelSamsung::mapMotion, u"motion_block"), u"8000000000F00F0000000000"},
        {"10:0", "Tessar:TS-300", u"CPageTessarMotion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelTessar::motion, u"block"), u"1000000000F00F0000000000"},
        {"11:0", "Hikvision:DS-2CD852F", u"CPageHikVisionMotion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelHikVision::motion, u"motion_block"), u"1/1,99/0,4/1,18/0,4/1,270/0"},
        {"12:0", "Pelco:IP110", u"CPagePelco2Motion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelPelco::motion, u"mask", 3), u"800"},
        {"13:0", "Lilin:IPS1254", u"CPageLilinMotion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelLilin::motion, u"motion_block", 3), u"100"},
        {"14:0", "FlexWATCH:1120-VE", u"CPageFlexWATCHMotion", asServed, MarkFirstCell,
         MotionMapValue(&wq::CEleChannelFlexWATCH::motion, u"blocks", 3), u"100"},
        {"15:0", "Halden:HD-100", u"CPageHaldenMotion", asServed, DragFirstWindow,
         [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelHalden>(c).motion.groups, &wq::CEleChannelHalden_motion_group::Left); },
         u"232"},
        {"16:0", "Halden:HD-200", u"CPageHalden2Motion", asServed, DragFirstWindow,
         [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelHalden2>(c).motionSetting.groups, &wq::CEleChannelHalden2_motion_group::Left); },
         u"64"},
        {"17:0", "Sanyo:VCC-HD2300", u"CPageSanyoMotion", asServed, MarkFirstCell,
         [](wq::CEleChannel& c) { return MotionSimAs<wq::CEleChannelSanyo>(c).GetValue(CString(u"motion"), CString(u"mask_0_blocks")).Left(3); },
         u"011"},
        {"18:0", "DynaColor:DC-200", u"CPageDynaColorMotion", asServed, DragFirstWindow,
         [](wq::CEleChannel& c) { return FirstGroupValue(MotionSimAs<wq::CEleChannelDynaColor>(c).motion.groups, &wq::CEleChannelDynaColor_motion_window::left); },
         u"55"},
    };
}

// Holds the cameras of both case lists on one simulated recorder. A test compares two views of a
// camera: Stored gives the client's channel, OnRecorder the simulator's own. An edit made in
// OpenMotionTab has to travel from the page to the recorder and back into the client's channel.
class MotionPagesSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override
    {
        for (const auto& group : {MotionSimCases(), MotionSimCasesB()})
            for (const MotionSimCase& motion : group) {
                // The order matters: the channel has to exist before its seed can edit it, and the
                // short-circuit skips the seed if adding failed.
                if (!model.AddChannel(motion.id, motion.vmodel, LegalCameraName(motion.vmodel)) ||
                    !model.Edit(motion.id, motion.seed)) {
                    ADD_FAILURE() << motion.vmodel;
                    return false;
                }
                // Only cameras that were added and seeded are noted, since Awaited turns this list
                // into the ones to wait for.
                m_ids.emplace_back(motion.id);
            }
        return true;
    }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        std::vector<std::pair<const char16_t*, bool>> awaited;
        // The pairs point into the strings of m_ids, so that list must not change while the result
        // is in use. Iterating by reference is needed for the same reason: a copied string would
        // be gone after its turn.
        for (const CString& id : m_ids)
            awaited.emplace_back(id.GetString(), false);
        return awaited;
    }
    using CameraPageSimFixture::Stored;
    // The argument is converted to wide text, so the call goes to the fixture's overload and not
    // back to this one. The temporary string lives until that call returns.
    wq::CEleChannel* Stored(const char* id) const { return Stored(CString(id).GetString()); }
    CString OnRecorder(const MotionSimCase& motion)
    {
        CString value;
        // Edit is used only for access here; the callback reads the value and changes nothing.
        cameras.Edit(motion.id, [&](wq::CEleChannel& channel) { value = motion.read(channel); });
        return value;
    }
    /** The camera's page in the container as the device tree opens it, its tab in front. */
    void OpenMotionTab(const MotionSimCase& motion, const std::function<void(CProPageContainerDialog&, CMotionPage&)>& act)
    {
        // A new dialog for each call, so a second opening shows what the client's channel holds
        // and not what is left in old controls.
        CProPageContainerDialog dialog(Stored(motion.id), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            // A page that is missing or of another type gives null. The assertion then leaves only
            // this lambda: act is skipped, but OpenMotionTab returns normally, so callers have to
            // look for the failure themselves.
            auto* page = dynamic_cast<CMotionPage*>(dialog.Catalogue().Page(motion.page));
            ASSERT_NE(page, nullptr) << CString(motion.page).ToUtf8();
            CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
            // Tabs are selected in turn until the page shows, so no case needs to know the tab's
            // index, which may differ between cameras.
            for (int i = 0; i < tabs->GetItemCount() && !page->IsWindowVisible(); ++i)
                tabs->SetCurSel(i);
            ASSERT_TRUE(page->IsWindowVisible()) << "the motion tab";
            act(dialog, *page);
        });
    }

    /** Each vendor's round trip: the edit applied reaches the recorder and is shown again. */
    void RoundTrip(const std::vector<MotionSimCase>& cases)
    {
        for (const MotionSimCase& motion : cases) {
            SCOPED_TRACE(motion.vmodel);
            // Stops before the next camera once an assertion inside a dialog has failed, because
            // such an assertion does not end this loop.
            if (HasFatalFailure())
                return;
            const CString before = motion.read(*Stored(motion.id));
            // Both views must agree before the edit; otherwise a later match could not be put down
            // to Apply.
            EXPECT_EQ(before, OnRecorder(motion)) << "the client reads what the recorder serves";
            // If the camera already held the expected value, all later checks would pass without
            // any edit.
            ASSERT_NE(before, CString(motion.expected));
            OpenMotionTab(motion, [&](CProPageContainerDialog& dialog, CMotionPage& page) {
                EXPECT_FALSE(page.IsModified());
                motion.edit(page);
                // Stands in for the edit timer's tick, so the test does not depend on when that
                // timer fires.
                page.CheckEdits();
                EXPECT_TRUE(page.IsModified()) << "the preview's edit is seen";
                EXPECT_TRUE(dialog.Apply());
                // A message shown during the edit or Apply is reported with its text, which tells
                // more than the missing value on the recorder would.
                for (const CString& text : boxes.texts)
                    ADD_FAILURE() << "refused: " << text.ToUtf8();
            });
            // The change does not have to be there when Apply returns, so messages are pumped
            // until it arrives. The next wait covers the way back to the client, and keeping the
            // two apart shows which half failed.
            EXPECT_TRUE(PumpUntil([&] { return OnRecorder(motion) == motion.expected; }))
                << "the recorder holds " << OnRecorder(motion).ToUtf8();
            EXPECT_TRUE(PumpUntil([&] { return motion.read(*Stored(motion.id)) == motion.expected; }))
                << "the kernel reads the camera again";
            OpenMotionTab(motion, [&](CProPageContainerDialog&, CMotionPage& page) {
                EXPECT_FALSE(page.IsModified());
                // Saving the untouched page writes what its controls hold into the channel. A page
                // that loaded the new value wrongly would overwrite it here and fail the
                // comparison.
                page.SaveToChannel(page.Channel());
                EXPECT_EQ(motion.read(*page.Channel()), CString(motion.expected)) << "shown as the recorder holds it";
            });
        }
    }

    std::vector<CString> m_ids; //< the cameras' ids, awaited at the start
};

/** The page's own controls that an operator changes with a key, shown and enabled: its check
 *  boxes and radio buttons, lists and sliders (the preview and its windows aside). */
std::vector<HWND> KeyedControls(CWnd& page)
{
    std::vector<HWND> controls;
    // Only direct children are visited. The list is a snapshot of handles: an edit may later hide,
    // disable or destroy one of them, so the caller tests each again just before using it.
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[64] = {};
        ::GetClassNameW(child, name, 64);
        const std::u16string kind(name);
        const DWORD type = DWORD(::GetWindowLongW(child, GWL_STYLE)) & BS_TYPEMASK;
        // Push buttons and group boxes share the class name Button, so the type bits are needed to
        // keep only boxes that change by themselves when clicked. The bits mean nothing for other
        // classes and are read only together with that name.
        const bool box = kind == u"Button" && (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON);
        if (box || kind == u"ComboBox" || kind == u"msctls_trackbar32")
            controls.push_back(child);
    }
    return controls;
}

/** "ComboBox 1281 \"text\"" for a failure's message. */
std::string Described(HWND control)
{
    WCHAR name[64] = {};
    ::GetClassNameW(control, name, 64);
    // Longer text is cut to 127 characters by the buffer, which is enough for a message.
    WCHAR text[128] = {};
    ::GetWindowTextW(control, text, 128);
    return CString(name).ToUtf8() + " " + std::to_string(::GetDlgCtrlID(control)) + " \"" + CString(text).ToUtf8() + "\"";
}

/** The key an operator changes the control with: Space on a box, the down arrow in a list, the
 *  right arrow on a slider. */
void EditWithAKey(HWND control)
{
    WCHAR name[64] = {};
    ::GetClassNameW(control, name, 64);
    const std::u16string kind(name);
    QWidget* widget = wq::mfc::WidgetOf(control);
    // On failure this leaves only the helper and no key is sent; the caller goes on and finds the
    // page unmodified.
    ASSERT_NE(widget, nullptr);
    // keyClick delivers the press and release before it returns, so the caller can look at the
    // page at once. A list already at its last entry or a slider at its right end does not change,
    // and the caller then counts no edit.
    QTest::keyClick(widget, kind == u"Button" ? Qt::Key_Space : kind == u"ComboBox" ? Qt::Key_Down : Qt::Key_Right);
}

TEST_F(MotionPagesSimTest, EveryMotionPagesControlCountsItsEditAsItIsMadeAndAnApplyRightAfterSendsIt)
{
    int allEdits = 0;
    for (const auto& group : {MotionSimCases(), MotionSimCasesB()})
        for (const MotionSimCase& motion : group) {
            SCOPED_TRACE(motion.vmodel);
            // The whole channel is taken as XML, so a change to any setting shows, whichever
            // control made it.
            const auto onRecorder = [&] {
                CString xml;
                cameras.Edit(motion.id, [&](wq::CEleChannel& channel) { xml = channel.GetXML(wq::CEleChannel::kAllSections, u"update"); });
                return xml;
            };
            const CString before = onRecorder();
            int edits = 0;
            OpenMotionTab(motion, [&](CProPageContainerDialog& dialog, CMotionPage& page) {
                // Each control is tried twice from a freshly loaded page: first to compare the two
                // ways of counting the edit, then to apply it without a tick in between.
                for (HWND control : KeyedControls(page)) {
                    if (!::IsWindow(control) || !::IsWindowVisible(control) || !::IsWindowEnabled(control))
                        continue; //< an earlier edit switched it off
                    // The edit as the page counts it at once, and as the edit timer's next
                    // tick would count it: the same.
                    page.LoadFromChannel(page.Channel());
                    // Reloading has to discard the previous control's edit; if anything remained,
                    // the next result would say nothing about this control.
                    ASSERT_FALSE(page.IsModified()) << Described(control);
                    EditWithAKey(control);
                    // This must be read before CheckEdits, which would count the edit itself and
                    // hide a control that fails to report it.
                    const bool atOnce = page.IsModified();
                    page.CheckEdits();
                    EXPECT_EQ(atOnce, page.IsModified()) << "the edit of " << Described(control)
                                                         << " counted only at the edit timer's tick";
                    if (!page.IsModified())
                        continue; //< a control that changes only what the page shows
                    // The same edit again, and Apply right after it, no tick between.
                    page.LoadFromChannel(page.Channel());
                    // The reload before this returned the control to its starting state, so the
                    // key makes the same edit as before. CheckEdits is left out on purpose: Apply
                    // must send an edit that no tick has counted.
                    EditWithAKey(control);
                    boxes.texts.clear(); //< a question the edit asked is not a refusal
                    EXPECT_TRUE(dialog.Apply()) << Described(control);
                    EXPECT_FALSE(page.IsModified()) << Described(control);
                    for (const CString& text : boxes.texts)
                        ADD_FAILURE() << Described(control) << " refused: " << text.ToUtf8();
                    ++edits;
                }
            });
            // A camera without applied edits is passed over, because its XML would not change and
            // the wait could only run out. The comparison shows that something arrived, not which
            // edit.
            if (edits > 0) {
                EXPECT_TRUE(PumpUntil([&] { return onRecorder() != before; })) << "the applied edits reached the recorder";
            }
            allEdits += edits;
        }
    // Controls that change nothing are skipped silently, so the loops could pass without testing
    // anything; this total over all cameras guards against that.
    EXPECT_GT(allEdits, 10) << "the pages' controls made too few edits to tell";
}

} // namespace
} // namespace pelion::settings::test
