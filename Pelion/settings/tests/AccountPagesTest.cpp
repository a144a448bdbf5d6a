// The read-only account and group pages in the page container against the recorder simulator:
// the rows they show, the rows they leave out, and their refresh on an update.

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/CPageAccount.h"
#include "Pelion/settings/pages/CPageAccountGroup.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <map>

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

/** Caption to value of every row of the page's one category. */
std::map<std::u16string, std::u16string> Rows(CInfoGridPage& page)
{
    // Rows are keyed by caption, so of two rows with the same caption the later one would remain.
    std::map<std::u16string, std::u16string> rows;
    CXTPPropertyGridItems* categories = page.Grid().GetCategories();
    // A page without a category gives an empty map, not a failure; the tests then miss the rows
    // they expect.
    if (categories == nullptr || categories->GetCount() == 0)
        return rows;
    CXTPPropertyGridItems* children = categories->GetAt(0)->GetChilds();
    for (int i = 0; i < children->GetCount(); ++i)
        rows[children->GetAt(i)->GetCaption().str()] = children->GetAt(i)->GetValue().str();
    return rows;
}

// Opens the real page container on an element taken from the simulated recorder and lets a test
// look at its pages while the dialog is up.
class AccountPagesTest : public KernelFixture {
protected:
    // The catalogue belongs to the dialog, which ends with this function, so act must not keep the
    // catalogue or a page of it.
    void Open(wq::CElementBase* element, const std::function<void(CSettingPageCatalog&)>& act)
    {
        CProPageContainerDialog dialog(element, nullptr, nullptr, controller.get());
        RunModal(dialog, [&] { act(dialog.Catalogue()); });
    }
    template <class Page>
    static Page& PageOf(CSettingPageCatalog& catalogue, const char16_t* name)
    {
        // The cast is unchecked: Page has to be the class registered under that name, and the name
        // has to exist.
        return static_cast<Page&>(*catalogue.Page(name));
    }
};

// First the account as the recorder sent it, then a copy whose schedule and group cannot be found.
TEST_F(AccountPagesTest, TheAccountShowsItsRowsAndLeavesOutWhatTheRecorderDoesNotHave)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    ASSERT_NE(container, nullptr);
    wq::CEleAccount* admin = container->FindUserById(u"1");
    ASSERT_NE(admin, nullptr);
    Open(admin, [&](CSettingPageCatalog& catalogue) {
        auto& page = PageOf<CPageAccount>(catalogue, u"CPageAccount");
        ASSERT_EQ(catalogue.ShownPages().size(), 1u);
        auto rows = Rows(page);
        EXPECT_EQ(rows[u"Name"], u"admin");
        EXPECT_EQ(rows[u"Full Name"], u"Administrator");
        EXPECT_EQ(rows[u"Enable"], u"Y");
        // Asked with count, because operator[] would add the missing row with an empty value and a
        // later count would find it.
        EXPECT_EQ(rows.count(u"Group"), 1u);
        EXPECT_EQ(rows.count(u"Logon Schedule"), 1u);
        EXPECT_TRUE(page.Validate());

        // A copy is changed, so the account held by the container stays as it is for the page that
        // shows it.
        std::unique_ptr<wq::CEleAccount> orphan = wq::CElementBase::CloneAs(*admin);
        orphan->sched_template_id = u"99";
        orphan->group_id = u"77";
        page.ShowAccount(orphan.get());
        // Rows returns a snapshot, so it is read again after the page has changed.
        rows = Rows(page);
        EXPECT_EQ(rows.count(u"Logon Schedule"), 0u) << "a deleted schedule leaves its row out";
        EXPECT_EQ(rows.count(u"Group"), 0u);
        EXPECT_EQ(rows[u"Name"], u"admin") << "the other rows stay";
    });
}

TEST_F(AccountPagesTest, TheGroupShowsGrantedRightsAndMembersOnly)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    wq::CEleAccountGroup* administrators = container->FindGroupById(u"1");
    ASSERT_NE(administrators, nullptr);
    Open(administrators, [&](CSettingPageCatalog& catalogue) {
        auto& page = PageOf<CPageAccountGroup>(catalogue, u"CPageAccountGroup");
        auto rows = Rows(page);
        // Each member ends with a line break, the last one included.
        EXPECT_EQ(rows[u"Member"], u"admin\r\n");

        std::unique_ptr<wq::CEleAccountGroup> bare = wq::CElementBase::CloneAs(*administrators);
        // No account belongs to a group 42, so the member row has nothing to show.
        bare->id = u"42";
        // All rights are withdrawn first, so the one granted below must be the whole text of the
        // permission row.
        for (auto& [key, rights] : bare->permissions)
            for (auto& [function, permission] : rights)
                permission.allowed = 0;
        bare->permissions[u"System"][u"CONFIG_NVR"] = wq::CPermission{2, 1, u"Configure recorder"};
        page.ShowGroup(bare.get());
        rows = Rows(page);
        EXPECT_EQ(rows[u"System Permission"], u"Configure recorder\r\n");
        EXPECT_EQ(rows.count(u"Member"), 0u) << "a group without members has no member row";
        // Looks through the captions instead of asking for one, since a row for a channel would
        // carry more in its caption than this prefix.
        for (const auto& [caption, value] : rows)
            EXPECT_EQ(caption.find(u"Channel:"), std::u16string::npos) << "no channel right is granted";
    });
}

// The height follows the number of lines of text, and a break at the very end does not add one:
// "admin" with its closing break counts as 1.
TEST_F(AccountPagesTest, TheGroupsRowsAreAsManyLinesHighAsTheyHoldLines)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleAccountGroup* administrators = wq::CElementContainer::Of(&unit)->FindGroupById(u"1");
    ASSERT_NE(administrators, nullptr);
    Open(administrators, [&](CSettingPageCatalog& catalogue) {
        auto& page = PageOf<CPageAccountGroup>(catalogue, u"CPageAccountGroup");
        std::unique_ptr<wq::CEleAccountGroup> group = wq::CElementBase::CloneAs(*administrators);
        // Two breaks between three texts make the 3 lines expected below.
        group->description = u"first\r\nsecond\r\nthird";
        for (auto& [key, rights] : group->permissions)
            for (auto& [function, permission] : rights)
                permission.allowed = 0;
        group->permissions[u"System"][u"CONFIG_NVR"] = wq::CPermission{2, 1, u"Configure recorder"};
        // With the right above, this makes two granted rights and so two lines. The group keeps
        // its id here, which is why its member row remains.
        group->permissions[u"System"][u"ALARM_SEARCH"] = wq::CPermission{1, 1, u"Search alarms"};
        page.ShowGroup(group.get());
        std::map<std::u16string, int> lines;
        CXTPPropertyGridItems* rows = page.Grid().GetCategories()->GetAt(0)->GetChilds();
        for (int i = 0; i < rows->GetCount(); ++i)
            lines[rows->GetAt(i)->GetCaption().str()] = rows->GetAt(i)->GetMultiLinesCount();
        EXPECT_EQ(lines[u"Description"], 3);
        EXPECT_EQ(lines[u"System Permission"], 2);
        EXPECT_EQ(lines[u"Member"], 1) << "admin";
        EXPECT_EQ(lines[u"Name"], 1);
    });
}

TEST_F(AccountPagesTest, AnUpdateReloadsThePageOnlyForTheAccountShown)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleAccount* admin = wq::CElementContainer::Of(&unit)->FindUserById(u"1");
    ASSERT_NE(admin, nullptr);
    Open(admin, [&](CSettingPageCatalog& catalogue) {
        auto& page = PageOf<CPageAccount>(catalogue, u"CPageAccount");
        // Notices go to the outermost window, which passes them on to its pages, so the loop
        // climbs from the page until a window has no parent.
        CWnd* container = page.GetParent();
        while (container != nullptr && container->GetParent() != nullptr)
            container = container->GetParent();
        ASSERT_NE(container, nullptr);
        // The notice is a local and is sent, not posted, so it is still there while the container
        // handles it.
        const auto sendUpdate = [&](const wq::CElementBase& element) {
            const wq::KernelNotice notice = wq::MakeNotice(&element);
            container->SendMessage(wq::wm_BK_MSG_ELEMENT_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
        };

        // The copy gets its own GUID and name but keeps the recorder id, so an equal id alone must
        // not be enough to reload the page.
        std::unique_ptr<wq::CEleAccount> other = wq::CElementBase::CloneAs(*admin);
        other->SetGuid(u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
        other->SetName(u"operator");
        sendUpdate(*other);
        EXPECT_EQ(Rows(page)[u"Name"], u"admin") << "another account's update leaves the page alone";

        // This copy keeps the GUID, which makes it the account shown, now with a changed full
        // name.
        std::unique_ptr<wq::CEleAccount> renamed = wq::CElementBase::CloneAs(*admin);
        renamed->full_name = u"Chief Administrator";
        sendUpdate(*renamed);
        EXPECT_EQ(Rows(page)[u"Full Name"], u"Chief Administrator") << "the shown account's update reloads it";
        // The sender's element is freed here. The page and the container must go on showing its
        // values without it.
        renamed.reset();
        EXPECT_EQ(Rows(page)[u"Full Name"], u"Chief Administrator");
        EXPECT_EQ(catalogue.ShownElement()->GetName(), CString(u"admin")) << "the container keeps its own copy";
    });
}

// Taking the element away while the dialog is open must leave one usable tab, not an empty
// container.
TEST_F(AccountPagesTest, WithoutAnElementTheInformationTabIsTheNoPermissionPage)
{
    wq::CVantorUnit& unit = LogOn();
    wq::CEleAccount* admin = wq::CElementContainer::Of(&unit)->FindUserById(u"1");
    ASSERT_NE(admin, nullptr);
    Open(admin, [&](CSettingPageCatalog& catalogue) {
        catalogue.ShowElement(nullptr);
        ASSERT_EQ(catalogue.ShownPages().size(), 1u);
        // Compares pointers: the page shown must be the catalogue's own instance, not merely one
        // with the same caption.
        EXPECT_EQ(catalogue.ShownPages()[0], catalogue.Page(u"CPageNoPermission"));
        ASSERT_NE(catalogue.TabWindow(), nullptr);
        // Checked with ASSERT, since the next line reads the first tab.
        ASSERT_EQ(catalogue.TabWindow()->GetItemCount(), 1);
        EXPECT_EQ(catalogue.TabWindow()->GetItem(0)->GetCaption(), CString(u"Information"));
        // The remaining page has nothing to enter, so validation must pass.
        EXPECT_TRUE(catalogue.ValidatePages());
    });
}

} // namespace
} // namespace pelion::settings::test
