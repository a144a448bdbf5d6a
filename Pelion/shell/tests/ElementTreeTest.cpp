// The element tree control against the recorder simulator's device and system nodes: what it
// inserts, the mark-and-sweep rebuild, hidden remote-command templates, the drag data of a channel and
// the refusals of move mode.

#include "Pelion/shell/tests/SimCameras.h"
#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "Pelion/shell/trees/TreeDragText.h"
#include "Pelion/shell/trees/TreeIcons.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace pelion::shell::test {
namespace {

using pelion::settings::test::KernelFixture;
using pelion::settings::test::PumpUntil;

// Each UTF-16 unit is cut down to one char, so the result is right only for ASCII text. That is
// enough for the picture file names and the drag text it is used on here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Gives each test a logged-on-demand recorder from KernelFixture plus a tree control inside a
// visible host window. The tree starts empty: a test logs on, takes a node and calls
// RebuildFromNode itself. Items are looked up by their text, because a rebuild may replace the
// handles a test already holds.
class ElementTreeTest : public KernelFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the tree's constructor takes the controller that the base
        // fixture provides. The host window must likewise exist before the tree is created as its
        // child.
        KernelFixture::SetUp();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 900), nullptr, 0));
        tree = std::make_unique<CTipTreeCtrl>(controller.get());
        ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                 CRect(0, 0, 400, 900), &host, 32785));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the tree's window and object go while its
        // parent window and the controller still exist.
        tree->DestroyWindow();
        tree.reset();
        host.DestroyWindow();
        KernelFixture::TearDown();
    }

    /** Every item with its text, in outline order. */
    std::vector<std::pair<HTREEITEM, CString>> Items() const
    {
        std::vector<std::pair<HTREEITEM, CString>> items;
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = tree->GetNextItem(item))
            items.emplace_back(item, tree->GetItemText(item));
        return items;
    }
    std::string Dump() const
    {
        // One line of text naming the whole tree, used in failure messages and to search for a
        // name that must not be shown.
        std::string out;
        for (const auto& [item, text] : Items())
            out += text.ToUtf8() + " | ";
        return out;
    }
    wq::CVantorUnit& LogOnWithCameras()
    {
        // The cameras are given to the simulator before the logon, so the channel list fetched at
        // logon already holds them. The wait ends when two child nodes are visible. A timeout is
        // not reported here, so each test asserts on the node or item it needs.
        ListSimCameras(*recorder);
        wq::CVantorUnit& unit = LogOn();
        PumpUntil([&] { return ItemsOfDevice(unit) >= 2; });
        return unit;
    }
    size_t ItemsOfDevice(wq::CVantorUnit& unit) const
    {
        // Counts the visible direct children of the device node, not items of the tree control, so
        // it can be polled before any rebuild. A node that does not exist yet counts as 0, which
        // keeps the wait in LogOnWithCameras going.
        size_t shown = 0;
        wq::CEleWrapper* device = wq::TarselBackground::DeviceNode(unit);
        for (unsigned i = 0; device != nullptr && i < device->GetChildWrapperCount(); ++i)
            shown += device->GetChildWrapper(i)->IsVisible() ? 1 : 0;
        return shown;
    }
    HTREEITEM ItemOf(const CString& text) const
    {
        // The match is exact, so "Yard" does not find "Yard 2". With equal texts the first in
        // outline order wins, and null means no such item.
        for (const auto& [item, itemText] : Items())
            if (itemText == text)
                return item;
        return nullptr;
    }
    void ExpandAll()
    {
        // Items() returns a copy of the list, so expanding does not disturb the walk.
        for (const auto& [item, text] : Items())
            tree->Expand(item, TVE_EXPAND);
        // The condition is never true, so this just lets pending messages be handled for the given
        // time before a test hit-tests the layout.
        PumpUntil([] { return false; }, 50);
    }
    /** A point on the item's label, found by hit-testing the client area. */
    std::optional<CPoint> LabelPoint(HTREEITEM wanted) const
    {
        // The steps of 3 by 4 pixels are finer than a label and cover the 400 by 900 client area
        // of the tree. An item inside a closed branch or scrolled out of view is not found and
        // gives nullopt, so callers expand first.
        for (int y = 1; y < 900; y += 3)
            for (int x = 1; x < 400; x += 4) {
                UINT flags = 0;
                if (tree->HitTest(CPoint(x, y), &flags) == wanted && (flags & TVHT_ONITEMLABEL) != 0)
                    return CPoint(x, y);
            }
        return std::nullopt;
    }

    // Declared before the tree, so it is also destroyed after it.
    CWnd host;
    std::unique_ptr<CTipTreeCtrl> tree;
};

TEST_F(ElementTreeTest, TheDeviceNodeListsTheRecorderAndItsChannelsAndARebuildKeepsUnrelatedItems)
{
    wq::CVantorUnit& unit = LogOnWithCameras();
    // The client station's item exists only in the station product; the recorder then stands
    // at the top.
    const HTREEITEM station = tree->AddRootItem();
    wq::CEleWrapper* device = wq::TarselBackground::DeviceNode(unit);
    ASSERT_NE(device, nullptr);
    tree->RebuildFromNode(device, false);

    HTREEITEM first = ItemOf(u"Door");
    HTREEITEM second = ItemOf(u"Yard");
    ASSERT_NE(first, nullptr) << "the simulator's channels are listed in " << Dump();
    ASSERT_NE(second, nullptr);
    // Both ends of the range are checked, so an icon from outside the camera group fails whichever
    // side it lies on.
    EXPECT_GE(tree->GetItemIcon(first), 23);
    EXPECT_LE(tree->GetItemIcon(first), 74) << "a channel shows a camera icon";
    ASSERT_NE(dynamic_cast<wq::CEleChannel*>(tree->GetElementOfItem(first)), nullptr);
    const size_t before = Items().size();

    // Rebuilding unchanged keeps every item.
    tree->RebuildFromNode(device, false);
    EXPECT_EQ(Items().size(), before);
    EXPECT_EQ(ItemOf(u"Door"), first);

    // A rebuild that asks for the channel order puts the channels in their order numbers' order.
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    ASSERT_NE(container, nullptr);
    // Door (1:0) gets 7 and Yard (2:0) gets 3, the reverse of their ids, so Yard can come first
    // only if the rebuild really sorts by seq_id.
    container->FindChannelById(u"1:0")->seq_id = 7;
    container->FindChannelById(u"2:0")->seq_id = 3;
    // Door is selected before the sort, so the selection has to survive its item changing place.
    tree->SelectItem(ItemOf(u"Door"));
    const size_t count = Items().size();
    tree->RebuildFromNode(device, true);
    HTREEITEM recorderItem = tree->GetParentItem(ItemOf(u"Door"));
    ASSERT_NE(recorderItem, nullptr);
    EXPECT_EQ(tree->GetItemText(tree->GetChildItem(recorderItem)), u"Yard");
    EXPECT_EQ(tree->GetSelectedItem(), ItemOf(u"Door")) << "the selection follows its item";
    EXPECT_EQ(tree->GetElementOfItem(ItemOf(u"Door")), container->FindChannelById(u"1:0"));
    EXPECT_EQ(Items().size(), count);
    // Sorting may have inserted the items anew, so the handles are read again before the next step
    // compares against them.
    first = ItemOf(u"Door");
    second = ItemOf(u"Yard");

    // Taking one channel's node away deletes exactly its item.
    tree->SelectItem(second);
    // The tree item leads to its element, and the element's GUID leads to the node under the
    // device. Removing that node changes only the node tree; the item goes when the next rebuild
    // no longer finds it.
    wq::CEleWrapper* firstNode = device->FindWrapperByElementGuid(tree->GetElementOfItem(first)->GetGuid());
    ASSERT_NE(firstNode, nullptr);
    ASSERT_TRUE(device->Remove(firstNode));
    tree->RebuildFromNode(device, false);
    EXPECT_EQ(ItemOf(u"Door"), nullptr);
    EXPECT_EQ(ItemOf(u"Yard"), second) << "the other channel keeps its item";
    EXPECT_EQ(tree->GetSelectedItem(), second) << "and the selection";
    EXPECT_EQ(Items().size(), before - 1);

    // Removing the recorder's node takes everything inserted from it and leaves the station.
    tree->RemoveNode(device);
    // AddRootItem returns null where the product has no station item, so the tree must end with
    // one item or none.
    ASSERT_EQ(Items().size(), station != nullptr ? 1u : 0u);
}

TEST_F(ElementTreeTest, AnItemInsertedAgainIsOpenAndSelectedAsTheOperatorLeftIt)
{
    // While a recorder's lists arrive its nodes are hidden and shown again, or its items taken
    // away whole and inserted again: the items of the same nodes come back open and selected as
    // the operator left them (they came back closed, and unselected).
    wq::CVantorUnit& unit = LogOnWithCameras();
    wq::CEleWrapper* device = wq::TarselBackground::DeviceNode(unit);
    ASSERT_NE(device, nullptr);
    tree->RebuildFromNode(device, false);
    // The channel with a sub-stream under it: closed until the operator opens it.
    ASSERT_NE(ItemOf(u"Yard"), nullptr) << Dump();
    ASSERT_TRUE(tree->ItemHasChildren(ItemOf(u"Yard"))) << Dump();
    // The item is looked up on each call because its handle changes when it is inserted again. A
    // missing item counts as closed.
    const auto open = [&] { return ItemOf(u"Yard") && (tree->GetItemState(ItemOf(u"Yard"), TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    tree->Expand(ItemOf(u"Yard"), TVE_EXPAND);
    // The selection sits on the child below Yard, so both the open state of the parent and the
    // selection of an item inside it have to be restored.
    tree->SelectItem(ItemOf(u"Yard 2"));
    ASSERT_TRUE(open());

    wq::CEleWrapper* yard = device->FindWrapperByElementGuid(tree->GetElementOfItem(ItemOf(u"Yard"))->GetGuid());
    ASSERT_NE(yard, nullptr);
    // First way an item can vanish: its node stays but is hidden, and the rebuild drops the item
    // with its child. Showing the node and rebuilding must bring both back in their former state.
    yard->SetVisible(false);
    tree->RebuildFromNode(device, false);
    ASSERT_EQ(ItemOf(u"Yard"), nullptr);
    yard->SetVisible(true);
    tree->RebuildFromNode(device, false);
    EXPECT_TRUE(open()) << "the channel came back closed";
    EXPECT_EQ(tree->GetSelectedItem(), ItemOf(u"Yard 2"));

    // Second way: every item of the recorder is removed at once while the nodes stay as they are.
    // The state must therefore outlive the items, not just a single hidden branch.
    tree->RemoveNode(device);
    ASSERT_EQ(ItemOf(u"Yard"), nullptr);
    tree->RebuildFromNode(device, false);
    EXPECT_TRUE(open()) << "the channel came back closed";
    EXPECT_EQ(tree->GetSelectedItem(), ItemOf(u"Yard 2"));
}

TEST(TreeIconFilesTest, EveryFileTheTreesReadIsDrawnAtTheTreesSize)
{
    std::map<std::string, const wq::pictures::PictureFile*> drawn;
    // The drawn pictures are indexed by path. The names from TreeIconFiles have no folder, so the
    // lookup below puts "icons/" in front of them.
    for (const wq::pictures::PictureFile& file : wq::pictures::PictureFiles())
        drawn[file.path] = &file;
    for (const std::u16string& name : TreeIconFiles()) {
        const auto found = drawn.find("icons/" + Narrow(name));
        ASSERT_NE(found, drawn.end()) << Narrow(name);
        EXPECT_EQ(found->second->width, kTreeIconSize) << Narrow(name);
        EXPECT_EQ(found->second->height, kTreeIconSize) << Narrow(name);
        EXPECT_EQ(found->second->format, wq::pictures::Format::KeyedBitmap) << Narrow(name);
    }
}

// An item's icon number is an index into the image list, so a picture left out would move each
// later one down by a place. The test damages two files, reloads, and then compares list size and
// item pictures with the numbers.
TEST_F(ElementTreeTest, ItemsShowThePicturesTheIconRulesChoseAndAMissingFileShiftsNoPicture)
{
    namespace fs = std::filesystem;
    const fs::path images = wq::test::ProgramInstallEnvironment::Root() / "resource/images";
    ASSERT_TRUE(wq::pictures::WritePictures(images));
    const fs::path icons = images / "icons";
    // One picture missing and one cut short: each still takes exactly one place.
    const std::vector<std::u16string> files = TreeIconFiles();
    fs::remove(icons / Narrow(files[icon::kCameras]));
    {
        // The file is read whole and written back at half its length, so it exists but holds too
        // little data. The temporary output stream closes at the end of its statement, which puts
        // the shortened file on disk before the reload.
        std::ifstream in(icons / Narrow(files[icon::kIo]), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 54u);
        bytes.resize(bytes.size() / 2);
        std::ofstream(icons / Narrow(files[icon::kIo]), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    pelion::shell::ReloadTreeIconImages(); // into the list the tree shows
    // With one file missing and one cut short, the count still equals the number of names, so
    // index n keeps standing for file n.
    EXPECT_EQ(tree->Icons().GetImageCount(), int(files.size())) << "every file holds its index";
    EXPECT_EQ(tree->GetImageList(TVSIL_NORMAL), &tree->Icons());

    wq::CVantorUnit& unit = LogOnWithCameras();
    tree->RebuildFromNode(wq::TarselBackground::DeviceNode(unit), false);
    int checked = 0;
    for (const auto& [item, text] : Items()) {
        // Starts at a value that is no list index, so an output left unwritten cannot pass as a
        // picture.
        int image = -2;
        int selected = -2;
        ASSERT_TRUE(tree->GetItemImage(item, image, selected));
        EXPECT_EQ(image, tree->GetItemIcon(item)) << text.ToUtf8();
        EXPECT_EQ(selected, image) << text.ToUtf8();
        ++checked;
    }
    // Guards against a loop over an empty tree, which would pass without comparing anything. The
    // recorder and its two channels make at least three items.
    EXPECT_GE(checked, 3);

    // A state change picks another icon: the picture follows.
    const HTREEITEM door = ItemOf(u"Door");
    ASSERT_NE(door, nullptr);
    tree->SetItemIcon(door, 27);
    int image = 0;
    int selected = 0;
    ASSERT_TRUE(tree->GetItemImage(door, image, selected));
    EXPECT_EQ(image, 27);
    EXPECT_EQ(tree->GetItemIcon(door), 27);
}

TEST_F(ElementTreeTest, EveryTreeShowsOnePictureListThatTheProcessReadsOnce)
{
    // The counter belongs to the process and may already have grown through earlier tests or a
    // reload, so the test compares with this reading and not with a fixed number.
    const int reads = TreeIconImageReads();
    EXPECT_GE(reads, 1) << "the fixture's tree, or one before it, read the pictures";
    auto second = std::make_unique<CTipTreeCtrl>(controller.get());
    ASSERT_TRUE(second->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 32786));
    EXPECT_EQ(TreeIconImageReads(), reads) << "a second tree reads no picture file";
    ASSERT_NE(second->GetImageList(TVSIL_NORMAL), nullptr);
    // Comparing the pointers proves that the list is shared; two equal copies would fail.
    EXPECT_EQ(second->GetImageList(TVSIL_NORMAL), tree->GetImageList(TVSIL_NORMAL));
    second->DestroyWindow();
    second.reset();
    EXPECT_EQ(tree->GetImageList(TVSIL_NORMAL)->GetImageCount(), int(TreeIconFiles().size()))
        << "a closed tree leaves the others their pictures";
}

TEST_F(ElementTreeTest, RemoteCommandTemplatesAreHiddenAndTheRecordersOwnSchedulesListed)
{
    wq::CVantorUnit& unit = LogOn();
    // The controller creates the nine missing remote-command templates after the first list; the
    // next list holds them beside the recorder's built-in template.
    wq::CElementContainer* container = wq::CElementContainer::Of(&unit);
    ASSERT_NE(container, nullptr);
    // The wait can run out without a result, so the same condition is asserted again afterwards.
    // The rebuild must come after it, or the tree would be checked before the created templates
    // are in the list.
    PumpUntil([&] { return container->GetCreatedRPCScheduleType() == 0; });
    ASSERT_EQ(container->GetCreatedRPCScheduleType(), 0u) << "the simulator keeps the templates the controller created";
    tree->AddRootItem();
    wq::CEleWrapper* system = wq::TarselBackground::SystemNode(unit);
    ASSERT_NE(system, nullptr);
    tree->RebuildFromNode(system, false);

    const std::string shown = Dump();
    // Searching the dump for the common part of the names catches a template at any depth. The two
    // lookups after it show that the schedules were listed at all, so an empty tree cannot pass.
    EXPECT_EQ(shown.find("_schedule_template"), std::string::npos) << shown;
    EXPECT_NE(ItemOf(u"24*7 Schedule Template"), nullptr) << "the recorder's own template is listed: " << shown;
    EXPECT_NE(ItemOf(u"Disable"), nullptr) << shown;
}

TEST_F(ElementTreeTest, ADraggedChannelCarriesItsEscapedFragmentInTheArchiveForm)
{
    wq::CVantorUnit& unit = LogOnWithCameras();
    tree->AddRootItem();
    tree->RebuildFromNode(wq::TarselBackground::DeviceNode(unit), false);
    ExpandAll();
    HTREEITEM channel = ItemOf(u"Yard");
    ASSERT_NE(channel, nullptr);
    const std::optional<CPoint> at = LabelPoint(channel);
    ASSERT_TRUE(at.has_value());

    std::vector<uint8_t> carried;
    DROPEFFECT allowed = 0;
    // Stands in for the drag loop, which would otherwise wait for real mouse input. It copies out
    // the allowed effects and the bytes under the tree's own format, then returns at once with no
    // drop.
    COleDataSource::SetDragLoop([&](const COleDataSource& data, DROPEFFECT effects) {
        allowed = effects;
        if (auto found = data.Data().find(CTipTreeCtrl::TransferFormat()); found != data.Data().end())
            carried = found->second;
        return DROPEFFECT_NONE;
    });
    const LPARAM point = MAKELPARAM(at->x, at->y);
    // The press on the label arms the drag and the move of 8 pixels with the button held starts
    // it, so the loop above runs inside the second SendMessage.
    tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    tree->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at->x + 8, at->y));
    // The replacement refers to local variables of this test, so it is taken out before they go
    // out of scope.
    COleDataSource::SetDragLoop({});

    EXPECT_EQ(tree->GetSelectedItem(), channel);
    EXPECT_EQ(allowed, DROPEFFECT_LINK);
    const std::optional<std::u16string> text = viewer_dnd::ReadArchivedString(carried);
    ASSERT_TRUE(text.has_value());
    // The expected text stops before the port's value, so the check does not depend on which port
    // the simulator uses.
    EXPECT_NE(text->find(u"<wq:channel vantor_ip='127.0.0.1' vantor_stream_port='"), std::u16string::npos) << Narrow(*text);
    EXPECT_NE(text->find(u"channel_id='2:0'/></wq:msgbody>"), std::u16string::npos);
    const auto items = viewer_dnd::ParseDropXml(*text);
    ASSERT_EQ(items.size(), 1u) << "the viewer reads it as one channel";

    // A press on the recorder arms nothing.
    HTREEITEM recorder = tree->GetParentItem(channel);
    if (const std::optional<CPoint> on = LabelPoint(recorder); on && recorder != nullptr) {
        tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on->x, on->y));
        EXPECT_FALSE(tree->IsDragArmed());
    }
}

TEST(ElementTreeDragText, ValuesAreEscapedSoThatTheyCannotAddAttributes)
{
    // The quotes in the address would end the attribute and add a second channel_id; the channel
    // id would close the element and add a map. Escaped, both stay plain values.
    const std::u16string text = ChannelDragText(u"10.0.0.1' channel_id='9", 554, u"1'/><wq:map url='x");
    EXPECT_EQ(text.find(u"' channel_id='9"), std::u16string::npos) << Narrow(text);
    EXPECT_NE(text.find(u"vantor_ip='10.0.0.1&apos; channel_id=&apos;9' vantor_stream_port='554'"), std::u16string::npos);
    const auto items = viewer_dnd::ParseDropXml(text);
    ASSERT_EQ(items.size(), 1u);
    const auto* channel = std::get_if<viewer_dnd::DropChannel>(&items[0]);
    ASSERT_NE(channel, nullptr);
    // Reading the fragment back gives the address with its quotes, so escaping on one side and
    // parsing on the other undo each other.
    EXPECT_EQ(channel->address, u"10.0.0.1' channel_id='9");
    // The escaped attribute must begin where the first "url=" does, which means the ampersand in
    // the path was written as an entity.
    EXPECT_EQ(MapDragText(u"C:/maps/a&b.htm").find(u"url='C:/maps/a&amp;b.htm'"), MapDragText(u"C:/maps/a&b.htm").find(u"url="));
}

TEST_F(ElementTreeTest, MoveModeRefusesOwnParentDescendantsTheRootAndTooDeepDrops)
{
    // The tree is root with children a and b, and a1 below a. That is the smallest shape with a
    // parent, a descendant and a sibling to drop on.
    HTREEITEM root = tree->InsertItem(u"root");
    HTREEITEM a = tree->InsertItem(u"a", root);
    HTREEITEM a1 = tree->InsertItem(u"a1", a);
    HTREEITEM b = tree->InsertItem(u"b", root);
    EXPECT_EQ(tree->QueryMoveEffect(a, a), DROPEFFECT_NONE);
    EXPECT_EQ(tree->QueryMoveEffect(a, a1), DROPEFFECT_NONE) << "onto its own descendant";
    EXPECT_EQ(tree->QueryMoveEffect(a1, a), DROPEFFECT_NONE) << "onto its own parent";
    EXPECT_EQ(tree->QueryMoveEffect(a, root), DROPEFFECT_NONE) << "onto the root item";
    // b has one ancestor, so a1 (depth 1) gives 2 and a with its child (depth 2) gives 3, both far
    // below the limit of nine.
    EXPECT_EQ(tree->QueryMoveEffect(a1, b), DROPEFFECT_MOVE);
    EXPECT_EQ(tree->QueryMoveEffect(a, b), DROPEFFECT_MOVE);

    // b's ancestors plus the dragged subtree's depth must stay below nine levels.
    HTREEITEM deep = b;
    // Seven items are chained below b, so the last one has six d items, b and root above it: 8
    // ancestors. Adding a1 makes 9, which is refused. One level higher there are 7, so a1 gives 8
    // and may move, while a gives 9 and may not.
    for (int level = 0; level < 7; ++level)
        deep = tree->InsertItem(u"d", deep);
    EXPECT_EQ(tree->QueryMoveEffect(a1, deep), DROPEFFECT_NONE) << "8 ancestors + depth 1";
    EXPECT_EQ(tree->QueryMoveEffect(a1, tree->GetParentItem(deep)), DROPEFFECT_MOVE);
    EXPECT_EQ(tree->QueryMoveEffect(a, tree->GetParentItem(deep)), DROPEFFECT_NONE) << "a brings depth 2";
}

} // namespace
} // namespace pelion::shell::test
