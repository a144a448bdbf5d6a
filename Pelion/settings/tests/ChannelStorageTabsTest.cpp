// The channel storage page without a recorder connection: one tab per stream of a channel with
// sub-streams, each stream's choice stored into its own channel, the modified query over the
// tabs, and Assign Storage disabled on a recorder without volumes.

#include "Pelion/settings/pages/CPageChannelStorage.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "Pelion/settings/tests/CatalogueTestSupport.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"

#include <gtest/gtest.h>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

class StorageTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit = MakeRecorderUnit(u"10.0.5.1");
        for (const char16_t* id : {u"1:0", u"1:1", u"1:2"})
            channels.push_back(MakeChannel(*unit, id, u"Toshiba:IK-WB16A"));
        host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 720), nullptr, 0);
        ASSERT_TRUE(page.Create(IDD_CHANNEL_STORAGE_PAGE, &host));
        page.EnableControls(TRUE);
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        host.DestroyWindow();
    }
    void AddVolume(const char16_t* id, const char16_t* recording = nullptr)
    {
        auto volume = std::make_unique<wq::CEleVolume>(unit.get());
        volume->volume_id = id;
        volume->SetName(CString(u"Volume ") + id);
        if (recording != nullptr)
            volume->channels.push_back(wq::CEleVolme_RecChannel{recording, {}, {}, {}, {}, {}, {}});
        wq::CElementContainer::Of(unit.get())->Add(std::move(volume));
    }
    static bool Shown(CWnd& page, int id) { return (page.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

    std::unique_ptr<wq::CVantorUnit> unit;
    std::vector<std::unique_ptr<wq::CEleChannel>> channels;
    CWnd host;
    CPageChannelStorage page;
};

TEST_F(StorageTabsTest, OneTabPerStreamEachStoringItsOwnChoice)
{
    AddVolume(u"v1", u"1:0");
    AddVolume(u"v2", u"1:1");
    wq::CEleChannel* main = channels[0].get();
    wq::CEleChannel* sub1 = channels[1].get();
    wq::CEleChannel* sub2 = channels[2].get();

    struct Case {
        wq::CEleChannel* sub1;
        wq::CEleChannel* sub2;
        int tabs;
    };
    for (const Case& c : {Case{nullptr, nullptr, 0}, Case{sub1, nullptr, 2}, Case{sub1, sub2, 3}}) {
        page.SetChannel(nullptr, main, c.sub1, c.sub2);
        EXPECT_EQ(page.HasTabs(), c.tabs > 0);
        EXPECT_EQ(page.Tabs()->GetItemCount(), c.tabs);
        EXPECT_EQ(Shown(page, IDC_STORAGE_REMOVE), c.tabs == 0) << "a single stream shows its volume here";
    }
    EXPECT_EQ(page.Tabs()->GetItem(0)->GetCaption(), CString(u"Main"));
    EXPECT_EQ(page.Tabs()->GetItem(2)->GetCaption(), CString(u"Sub-2"));
    EXPECT_EQ(page.NestedPage(0)->ChosenVolumeId(), CString(u"v1"));
    EXPECT_EQ(page.NestedPage(1)->ChosenVolumeId(), CString(u"v2"));
    EXPECT_TRUE(page.NestedPage(2)->ChosenVolumeId().IsEmpty());
    EXPECT_TRUE(Shown(*page.NestedPage(2), IDC_STORAGE_ASSIGN));
    EXPECT_FALSE(page.IsModified());

    // A change on one stream's tab makes the page modified; clearing clears every tab.
    page.NestedPage(1)->MarkModified();
    EXPECT_TRUE(page.IsModified());
    page.StoreVolumeChoice(main, sub1, sub2);
    EXPECT_EQ(main->record_volume, CString(u"v1"));
    EXPECT_EQ(sub1->record_volume, CString(u"v2"));
    EXPECT_TRUE(sub2->record_volume.IsEmpty());
    EXPECT_TRUE(sub1->assigned_volume_changed) << "the changed stream's choice is sent";
    EXPECT_FALSE(main->assigned_volume_changed);
    page.ClearModified();
    EXPECT_FALSE(page.IsModified());

    // Back to a channel without sub-streams: no tabs, its own view.
    page.SetChannel(nullptr, sub2, nullptr, nullptr);
    EXPECT_FALSE(page.HasTabs());
    EXPECT_FALSE((page.Tabs()->GetStyle() & WS_VISIBLE) != 0);
}

TEST_F(StorageTabsTest, AssignStorageIsOfferedOnlyWhereItCanBeDone)
{
    wq::CEleChannel* channel = channels[0].get();
    page.SetChannel(nullptr, channel, nullptr, nullptr);
    EXPECT_TRUE(Shown(page, IDC_STORAGE_ASSIGN));
    EXPECT_FALSE(page.GetDlgItem(IDC_STORAGE_ASSIGN)->IsWindowEnabled()) << "the recorder has no volume";
    AddVolume(u"v1");
    page.SetChannel(nullptr, channel, nullptr, nullptr);
    EXPECT_TRUE(page.GetDlgItem(IDC_STORAGE_ASSIGN)->IsWindowEnabled());
    page.EnableControls(FALSE);
    EXPECT_FALSE(page.GetDlgItem(IDC_STORAGE_ASSIGN)->IsWindowEnabled()) << "without the right to edit";
    page.EnableControls(TRUE);
    channel->visible = false; // the recorder reports the channel as not in use
    page.SetChannel(nullptr, channel, nullptr, nullptr);
    EXPECT_FALSE(page.GetDlgItem(IDC_STORAGE_ASSIGN)->IsWindowEnabled());
    // A stored volume that the recorder no longer has: no volume shown, Assign offered again,
    // and the channel keeps the id until the operator assigns or removes.
    channel->visible = true;
    channel->record_volume = u"gone";
    page.SetChannel(nullptr, channel, nullptr, nullptr);
    EXPECT_TRUE(Shown(page, IDC_STORAGE_ASSIGN));
    EXPECT_EQ(page.ChosenVolumeId(), CString(u"gone"));
    page.StoreVolumeChoice(channel, nullptr, nullptr);
    EXPECT_EQ(channel->record_volume, CString(u"gone"));
}

} // namespace
} // namespace pelion::settings::test
