// The copy-settings dialog driven offscreen against a fake kernel: which channels it offers,
// its refusals, its question and the updates it sends.

#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/TestChannel.h"

#include <gtest/gtest.h>

using pelion::test::FakeKernel;
using pelion::test::MakeUnit;
using pelion::test::RecordingBoxes;
using pelion::test::RunModal;
using wq::test::TestChannel;

namespace {

const CString kNotFound = pelion::Trans(u"@#Not found the same cameras to copy!@@2-33-090219");
const CString kSelect = pelion::Trans(u"@#Please select at least a camera to copy!@@2-33-090219");
const CString kVideoQuestion = pelion::Trans(u"@#Would you like to copy video setting to other cameras?@@2-33-090219");
const CString kImageQuestion = pelion::Trans(u"@#Would you like to copy image setting to other cameras?@@2-33-090219");

class CopySettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unit = MakeUnit(u"NVR", u"10.0.2.1");
        unit->m_vantorGuid = GUID{7, 7, 7, {7}};
        unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
        kernel.units = {unit.get()};
        kernel.channelNode = &root;
        kernel.elements = [this](GUID guid) { return Container().Find(guid); };
        source = Channel(u"1:0", u"Lobby");
        source->AddSubChannel(Sub(u"1:1"));
    }
    wq::CElementContainer& Container() { return *wq::CElementContainer::Of(unit.get()); }
    TestChannel* Channel(const WCHAR* id, const WCHAR* name, const WCHAR* model = u"Axis:P1346",
                         wq::CEleWrapper* parent = nullptr)
    {
        TestChannel* channel = Container().Add(std::make_unique<TestChannel>(unit.get(), id, name));
        channel->vmodel = model;
        (parent != nullptr ? parent : &root)->AddElement(channel, true);
        return channel;
    }
    std::unique_ptr<TestChannel> Sub(const WCHAR* id)
    {
        auto sub = std::make_unique<TestChannel>(unit.get(), id);
        sub->is_sub_channel = true;
        return sub;
    }
    std::shared_ptr<wq::CElementBase> Source()
    {
        return std::shared_ptr<wq::CElementBase>(source, [](wq::CElementBase*) {});
    }
    static std::vector<CString> Names(CTreeCtrl& tree)
    {
        std::vector<CString> names;
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            names.push_back(tree.GetItemText(item));
            EXPECT_EQ(tree.GetChildItem(item), nullptr);
        }
        return names;
    }
    static void Tick(CTreeCtrl& tree, const WCHAR* name)
    {
        for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == name)
                tree.SetCheck(item);
    }

    FakeKernel kernel;
    std::unique_ptr<wq::CVantorUnit> unit;
    wq::CEleWrapper root;
    TestChannel* source = nullptr;
};

TEST_F(CopySettingTest, OffersTwinsAtTheTopLevelAndCopiesVideoToTheTickedOnesAndTheirSubChannels)
{
    auto heading = std::make_shared<wq::CEleWrapper>(); // a node of no channel: not shown
    heading->SetElementBaseGuid(GUID{9, 9, 9, {9}});
    root.Add(heading);
    TestChannel* twin = Channel(u"2:0", u"Gate", u"axis:p1346", heading.get());
    twin->AddSubChannel(Sub(u"2:1"));
    twin->AddSubChannel(Sub(u"2:2")); // the source has no second sub-channel
    Channel(u"3:0", u"Yard", u"Other:1");
    Channel(u"4:0", u"Hall")->visible = false;
    Channel(u"5:0", u"Dock");
    RecordingBoxes boxes(IDYES);
    CDlgCopySettingFrom dlg(kernel, 0x08 | 0x104, Source());
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_EQ((std::vector<CString>{u"Gate", u"Dock"}), Names(dlg.Tree()));
        dlg.SendMessage(WM_COMMAND, IDOK, 0); // nothing ticked
        Tick(dlg.Tree(), u"Gate");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{kSelect, kVideoQuestion}), boxes.texts);
    EXPECT_EQ(unsigned(MB_YESNO | MB_ICONQUESTION), boxes.styles.back());
    EXPECT_EQ((std::vector<CString>{u"lensetup 2:0 0x9", u"lensetup 2:1 0x9"}), kernel.sent);
}

TEST_F(CopySettingTest, ImageGoesToTheChannelAloneAndNoKeepsTheDialogOpen)
{
    TestChannel* twin = Channel(u"2:0", u"Gate");
    twin->AddSubChannel(Sub(u"2:1"));
    RecordingBoxes boxes(IDNO);
    CDlgCopySettingFrom dlg(kernel, 0x104, Source());
    const INT_PTR result = RunModal(dlg, [&] {
        Tick(dlg.Tree(), u"Gate");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(kernel.sent.empty());
        boxes.answer = IDYES;
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{kImageQuestion, kImageQuestion}), boxes.texts);
    EXPECT_EQ((std::vector<CString>{u"lensetup 2:0 0x104"}), kernel.sent);
}

TEST_F(CopySettingTest, ARecorderWithoutTwinsShowsAnEmptyTreeAndSaysSo)
{
    RecordingBoxes boxes(IDYES);
    CDlgCopySettingFrom dlg(kernel, 0x08, Source());
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_TRUE(Names(dlg.Tree()).empty());
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<CString>{kNotFound}), boxes.texts);
    EXPECT_TRUE(kernel.sent.empty());
}

TEST_F(CopySettingTest, ATickedChannelRemovedMeanwhileIsSkipped)
{
    Channel(u"2:0", u"Gate");
    TestChannel* gone = Channel(u"3:0", u"Dock");
    RecordingBoxes boxes(IDYES);
    CDlgCopySettingFrom dlg(kernel, 0x08, Source());
    const INT_PTR result = RunModal(dlg, [&] {
        Tick(dlg.Tree(), u"Gate");
        Tick(dlg.Tree(), u"Dock");
        root.Remove(root.FindWrapperByElementGuid(gone->GetGuid()));
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<CString>{u"lensetup 2:0 0x9"}), kernel.sent);
}

} // namespace
