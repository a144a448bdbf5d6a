#pragma once

// What the tests of camera pages in the page container dialog share, against the simulated
// recorder: the cameras a test adds, logged on and waited for (with their models' profiles where
// asked), the dialog opened for one camera, its page's tab shown, and lists picked, edits typed
// and buttons clicked as an operator does, with what the recorder's camera then holds.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/Controls.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelion::settings::test {

class CameraPageSimFixture : public KernelFixture {
protected:
    /** Adds the test's cameras; false when one cannot be made. */
    virtual bool AddCameras(wq::sim::SimCameraModel& model) = 0;
    /** The cameras waited for at the start, and whether each needs its model's profile. */
    virtual std::vector<std::pair<const char16_t*, bool>> Awaited() const = 0;
    /** What else the start waits for (a camera's sub-channels listed, say). */
    virtual bool AlsoReady() const { return true; }

    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        ASSERT_TRUE(AddCameras(cameras));
        cameras.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        ASSERT_TRUE(PumpUntil([&] { return NotReady().empty() && AlsoReady(); })) << "not ready:" << NotReady();
    }
    /** The awaited cameras that have not come with their detail (and profile) yet, by id. */
    std::string NotReady() const
    {
        std::string missing;
        for (const auto& [id, profiled] : Awaited()) {
            const wq::CEleChannel* camera = Stored(id);
            if (camera == nullptr || !camera->has_detail ||
                (profiled && (camera->profile == nullptr || !camera->profile->IsReady())))
                missing += " " + CString(id).ToUtf8() + (camera == nullptr ? " (none)" : "");
        }
        return missing;
    }
    wq::CEleChannel* Stored(const char16_t* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(id) : nullptr;
    }
    using Act = std::function<void(CProPageContainerDialog&, CSettingPageCatalog&)>;
    INT_PTR Open(const char16_t* id, const Act& act)
    {
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get());
        return pelion::test::RunModal(dialog, [&] { act(dialog, dialog.Catalogue()); });
    }
    /** The page of that class in the open dialog, its tab shown; null when it has none. */
    template <class Page>
    static Page* ShowPage(CSettingPageCatalog& catalogue, const char16_t* name)
    {
        auto* page = dynamic_cast<Page*>(catalogue.Page(name));
        for (int tab = 0; page != nullptr && tab < catalogue.TabWindow()->GetItemCount(); ++tab) {
            catalogue.TabWindow()->SetCurSel(tab);
            if (page->IsWindowVisible())
                return page;
        }
        return nullptr;
    }
    /** Picks the tab that shows the page, as the operator clicks it. */
    static bool ShowTabOf(CSettingPageCatalog& catalogue, CWnd& page)
    {
        for (int tab = 0; tab < catalogue.TabWindow()->GetItemCount(); ++tab) {
            catalogue.TabWindow()->SetCurSel(tab);
            if (page.IsWindowVisible())
                return true;
        }
        return false;
    }
    /** Chooses the item as the user does: the selection, then the list's notification. */
    static void Pick(CWnd& page, int list, const char16_t* text)
    {
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(list));
        ASSERT_NE(box, nullptr);
        const int item = box->FindStringExact(-1, text);
        ASSERT_GE(item, 0) << CString(text).ToUtf8();
        box->SetCurSel(item);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
    /** Ticks one radio button of a group as the user does: the others of the group unticked,
     *  then its notification. */
    static void Choose(CWnd& page, int radio, std::initializer_list<int> others)
    {
        ASSERT_NE(page.GetDlgItem(radio), nullptr);
        for (const int other : others)
            page.CheckDlgButton(other, BST_UNCHECKED);
        page.CheckDlgButton(radio, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
    }
    /** Types into an edit as the user does: focus, everything selected, the keys; then the focus
     *  moves on to `next`. */
    static void Type(CWnd& page, int edit, const char* keys, int next)
    {
        page.GetDlgItem(edit)->SetFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, keys);
        page.GetDlgItem(next)->SetFocus();
    }
    static CString Text(CWnd& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    static bool Enabled(CWnd& page, int id)
    {
        CWnd* control = page.GetDlgItem(id);
        return control != nullptr && control->IsWindowEnabled() != FALSE;
    }
    /** Waits until the recorder's camera holds the text in its settings. */
    bool RecorderHas(const char* id, const std::string& text, uint32_t ms = 20000)
    {
        return PumpUntil([&] { return cameras.Detail(id).find(text) != std::string::npos; }, ms);
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
};

} // namespace pelion::settings::test
