// The map pages: the hierarchy's depth rules for the buttons and for drops, the moves and the
// order they store, a map whose element is gone; the hierarchy page's buttons and drops in a
// window; the configuration page's checks and change marking; and both pages in the settings
// dialog, Apply changing the program's maps.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/pages/CPageMapConfig.h"
#include "Pelion/settings/pages/CPageMapHierarchy.h"
#include "Pelion/settings/pages/MapTreeModel.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "platform/mfc/OleDragDrop.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/webview/tests/WebTestSupport.h"

#include <QMimeData>
#include <QTest>

#include <functional>

namespace pelion::settings::test {
namespace {

namespace maps = pelion::settings::maps;
using namespace pelion::settings::res;

/** A hierarchy of maps given as "name" or "name/child/grandchild" paths, in order. */
std::unique_ptr<wq::CEleMapHierarchy> MapHierarchyOf(std::initializer_list<const char*> paths)
{
    // The result has two halves: wrappers form the tree, while the maps lie in one flat list. A
    // wrapper refers to its map by GUID, so either half can be changed without the other.
    auto hierarchy = std::make_unique<wq::CEleMapHierarchy>(nullptr);
    hierarchy->root = std::make_shared<wq::CEleWrapper>();
    hierarchy->root->SetName(u"Maps");
    for (const char* path : paths) {
        // Each path is walked from the root and only missing names are created: "B/B1" followed by
        // "B/B2" gives one B with two children.
        wq::CEleWrapper* parent = hierarchy->root.get();
        std::string rest = path;
        for (;;) {
            const size_t slash = rest.find('/');
            // Without a slash, find returns npos and substr takes the whole rest, so the last name
            // needs no case of its own.
            const CString name(rest.substr(0, slash).c_str());
            wq::CEleWrapper* found = nullptr;
            // Only direct children are compared, so the same name may stand under different
            // parents.
            for (unsigned i = 0; i < parent->GetChildWrapperCount(); ++i)
                if (parent->GetChildWrapper(i)->GetName() == name)
                    found = parent->GetChildWrapper(i);
            if (found == nullptr) {
                auto map = std::make_unique<wq::CEleMap>(nullptr);
                map->SetName(name);
                map->file = u"/maps/" + name + u".html";
                auto wrapper = std::make_shared<wq::CEleWrapper>();
                wrapper->SetName(name);
                // The GUID has to be read before the map is moved into the list below.
                wrapper->SetElementBaseGuid(map->GetGuid());
                // The raw pointer outlives this block because the parent shares ownership of the
                // wrapper; the next round descends through it.
                found = wrapper.get();
                parent->Add(wrapper);
                hierarchy->maps.Add(std::move(map));
            }
            if (slash == std::string::npos)
                break;
            parent = found;
            rest = rest.substr(slash + 1);
        }
    }
    return hierarchy;
}

maps::MapNode* FindMapNode(maps::MapNode& node, const WCHAR* name)
{
    // Searches depth first, a node before its children, and returns the first match, so names have
    // to be unique within a test's tree. A name that is not found gives null.
    if (node.name == name)
        return &node;
    for (const auto& child : node.children)
        if (maps::MapNode* found = FindMapNode(*child, name))
            return found;
    return nullptr;
}

/** The tree as "a(b,c),d". */
std::string MapShape(const maps::MapNode& node)
{
    // The node's own name is left out, so calling this on the root lists the top level without the
    // root's caption. Siblings keep their order, which makes the text a check of order as well as
    // nesting.
    std::string text;
    for (size_t i = 0; i < node.children.size(); ++i) {
        text += (i > 0 ? "," : "") + node.children[i]->name.ToUtf8();
        if (!node.children[i]->children.empty())
            text += "(" + MapShape(*node.children[i]) + ")";
    }
    return text;
}

// Writes stored wrappers in the same form as the model, so that one expected string can serve for
// both before and after storing.
std::string MapShape(const wq::CEleWrapper& wrapper)
{
    std::string text;
    for (unsigned i = 0; i < wrapper.GetChildWrapperCount(); ++i) {
        const wq::CEleWrapper* child = wrapper.GetChildWrapper(i);
        text += (i > 0 ? "," : "") + child->GetName().ToUtf8();
        if (child->GetChildWrapperCount() > 0)
            text += "(" + MapShape(*child) + ")";
    }
    return text;
}

// Covers the cases around the limit: two siblings on level 8, a chain three maps high, and a
// single map without children.
const char* const kDeepMapPaths[] = {"L1/L2/L3/L4/L5/L6/L7/A8", "L1/L2/L3/L4/L5/L6/L7/B8", "T1/T2/T3", "Solo"};

TEST(MapTreeModelTest, NoMapGoesDeeperThanTheEighthLevel)
{
    auto hierarchy = MapHierarchyOf({kDeepMapPaths[0], kDeepMapPaths[1], kDeepMapPaths[2], kDeepMapPaths[3]});
    maps::MapTree tree = maps::MapTree::FromHierarchy(*hierarchy, u"HTML Maps");
    maps::MapNode& root = tree.Root();
    EXPECT_EQ(MapShape(root), "L1(L2(L3(L4(L5(L6(L7(A8,B8))))))),T1(T2(T3)),Solo");
    maps::MapNode* b8 = FindMapNode(root, u"B8");
    // Depth counts a top-level map as 1, so the eighth name of the path stands at 8.
    EXPECT_EQ(b8->Depth(), 8);

    // Left needs a parent other than the root, and up and down need a sibling on that side. Right
    // needs a previous sibling and room below it: T1 with its two levels fits under L1, while A8
    // and L1 are first among their siblings and have nothing to move under.
    struct Buttons {
        const WCHAR* node;
        bool left, right, up, down;
    } const buttons[] = {
        {u"B8", true, false, true, false}, // under A8 it would stand on level 9
        {u"A8", true, false, false, true},
        {u"T1", false, true, true, true},  // under L1: levels 2 to 4
        {u"L1", false, false, false, true},
        {u"Solo", false, true, true, false},
    };
    for (const Buttons& b : buttons) {
        // The answer depends on the node alone, with no tree control involved, so the rules can be
        // checked without a window.
        const maps::MapButtons shown = tree.ButtonsFor(FindMapNode(root, b.node));
        const std::string at = CString(b.node).ToUtf8();
        EXPECT_EQ(shown.left, b.left) << at;
        EXPECT_EQ(shown.right, b.right) << at;
        EXPECT_EQ(shown.up, b.up) << at;
        EXPECT_EQ(shown.down, b.down) << at;
    }
    const maps::MapButtons none = tree.ButtonsFor(&root);
    EXPECT_FALSE(none.left || none.right || none.up || none.down) << "the root moves nowhere";
    // The move itself refuses too, so the depth limit does not rest on the button being disabled.
    EXPECT_FALSE(tree.MoveRight(b8));

    // The target's level plus the height of the dragged subtree may not exceed 8. Solo has height
    // 1, so L7 takes it (7 + 1 = 8); T1 has height 3, so L5 is the deepest level that takes it (5
    // + 3 = 8).
    struct Drop {
        const WCHAR* dragged;
        const WCHAR* target;
        bool allowed;
    } const drops[] = {
        {u"Solo", u"A8", false},   // level 8 takes no map
        {u"Solo", u"L7", true},
        {u"T1", u"L6", false},     // height 3 onto level 6: level 9
        {u"T1", u"L5", true},      // onto level 5: levels 6 to 8
        {u"L2", u"L1", false},     // its own parent
        {u"L1", u"L4", false},     // one of its own maps
        {u"Solo", u"Solo", false},
        {u"Solo", u"HTML Maps", false}, // the root
        {u"HTML Maps", u"Solo", false},
    };
    for (const Drop& d : drops)
        EXPECT_EQ(tree.CanDrop(FindMapNode(root, d.dragged), FindMapNode(root, d.target)), d.allowed)
            << CString(d.dragged).ToUtf8() << " onto " << CString(d.target).ToUtf8();
    EXPECT_FALSE(tree.CanDrop(FindMapNode(root, u"Solo"), nullptr)) << "nothing under the cursor";
}

// The moves build on one another: each expected shape is the starting point of the next step, so a
// new step in the middle changes all the shapes after it.
TEST(MapTreeModelTest, MovesKeepTheirOrderInTheStoredWrappers)
{
    auto hierarchy = MapHierarchyOf({"A", "B/B1", "B/B2", "C"});
    maps::MapTree tree = maps::MapTree::FromHierarchy(*hierarchy, u"HTML Maps");
    maps::MapNode& root = tree.Root();
    ASSERT_TRUE(tree.MoveRight(FindMapNode(root, u"C")));
    EXPECT_EQ(MapShape(root), "A,B(B1,B2,C)") << "the last child of its previous sibling";
    // C was appended behind B1 and B2 and now passes one sibling only, ending up between them.
    ASSERT_TRUE(tree.MoveUp(FindMapNode(root, u"C")));
    EXPECT_EQ(MapShape(root), "A,B(B1,C,B2)");
    ASSERT_TRUE(tree.MoveLeft(FindMapNode(root, u"B1")));
    EXPECT_EQ(MapShape(root), "A,B(C,B2),B1") << "right after its former parent";
    ASSERT_TRUE(tree.MoveDown(FindMapNode(root, u"A")));
    EXPECT_EQ(MapShape(root), "B(C,B2),A,B1");
    EXPECT_FALSE(tree.MoveDown(FindMapNode(root, u"B1"))) << "the last one moves no further down";
    // B1 was a child of B until the move to the left, and such a drop would have put B below its
    // own map. Now they are siblings, and B goes under B1 together with C and B2.
    ASSERT_TRUE(tree.Drop(FindMapNode(root, u"B"), FindMapNode(root, u"B1")));
    EXPECT_EQ(MapShape(root), "A,B1(B(C,B2))");

    // Writes the moved tree back into the wrappers of the hierarchy it was read from.
    tree.StoreTo(*hierarchy);
    EXPECT_EQ(MapShape(*hierarchy->root), "A,B1(B(C,B2))");
    const wq::CEleWrapper* b1 = hierarchy->root->GetChildWrapper(1);
    // The wrapper at index 1 is B1, second on the top level after A. Its GUID must still lead to
    // the right map after all the moves; the cast gives null both for a missing element and for
    // one of another type.
    const auto* map = dynamic_cast<const wq::CEleMap*>(hierarchy->maps.Find(b1->GetElementBaseGuid()));
    ASSERT_NE(map, nullptr) << "each wrapper stands for its map";
    EXPECT_EQ(map->GetName(), CString(u"B1"));
    EXPECT_TRUE(b1->IsVisible());
}

TEST(MapTreeModelTest, AMapWhoseElementIsGoneIsLeftOutAndItsMapsMoveUp)
{
    auto hierarchy = MapHierarchyOf({"A", "Gone/G1", "Gone/G2", "Z"});
    wq::CEleWrapper* gone = hierarchy->root->GetChildWrapper(1);
    // Removes the map from the flat list only. Its wrapper stays in the tree with a GUID that no
    // longer finds anything.
    hierarchy->maps.Remove(gone->GetElementBaseGuid());
    maps::MapTree tree = maps::MapTree::FromHierarchy(*hierarchy, u"HTML Maps");
    ASSERT_NE(FindMapNode(tree.Root(), u"Gone"), nullptr);
    // The node is still shown, with a null map, so code that walks the model has to expect a node
    // without an element.
    EXPECT_EQ(FindMapNode(tree.Root(), u"Gone")->map, nullptr);
    tree.StoreTo(*hierarchy);
    // The children take the place of the dropped wrapper, between A and Z, and keep their own
    // order.
    EXPECT_EQ(MapShape(*hierarchy->root), "A,G1,G2,Z");
}

/** A page made in a window of its own. */
template <class Page>
class MapPageWindow {
public:
    // The frame is made first because the page is created as its child. Both are given a size and
    // shown, as the tests click on buttons and ask for the rectangles of tree items.
    MapPageWindow()
    {
        frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 500), nullptr, 0);
        // In MFC a dialog keeps its template's resource ID in m_nIDHelp, which lets this one class
        // create any page type.
        page.Create(page.m_nIDHelp, &frame);
        page.EnableControls(TRUE);
        page.MoveWindow(0, 0, 800, 500);
        page.ShowWindow(SW_SHOW);
    }
    ~MapPageWindow()
    {
        // The child window is destroyed before its parent, and both while the C++ objects still
        // exist.
        page.DestroyWindow();
        frame.DestroyWindow();
    }
    CWnd frame;
    Page page{nullptr};
};

void ClickMapButton(CWnd& page, int id)
{
    CWnd* button = page.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    // A real click goes through the widget: a disabled button ignores it, and a check box flips
    // its own mark. A WM_COMMAND sent to the page does neither.
    QTest::mouseClick(wq::mfc::WidgetOf(*button), Qt::LeftButton);
}

TEST(MapHierarchyPageTest, ButtonsMoveTheSelectedMapAndADropIsAChange)
{
    pelion::test::RecordingBoxes boxes;
    MapPageWindow<CPageMapHierarchy> window;
    CPageMapHierarchy& page = window.page;
    auto hierarchy = MapHierarchyOf({"A", "B", "C"});
    page.ShowHierarchy(hierarchy.get());
    CTreeCtrl& tree = page.Tree();
    ASSERT_NE(tree.GetRootItem(), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), CString(u"Maps"));

    tree.SelectItem(tree.GetRootItem());
    for (const int id : {IDC_MAP_LEFT, IDC_MAP_RIGHT, IDC_MAP_UP, IDC_MAP_DOWN})
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << "the root selected: " << id;
    tree.SelectItem(nullptr);
    // Sent straight to the page, so the handler runs whatever state the button is in. With nothing
    // selected it has to answer with a message and leave the page unmodified.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAP_DOWN, BN_CLICKED), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], CString(u"Please select a map item!"));
    EXPECT_FALSE(page.IsModified());

    // The page hands out its model as const; the cast only serves the search helper, and the test
    // changes nothing through it.
    maps::MapNode* c = FindMapNode(const_cast<maps::MapNode&>(page.Model().Root()), u"C");
    tree.SelectItem(page.ItemOf(c));
    ClickMapButton(page, IDC_MAP_UP);
    EXPECT_EQ(MapShape(page.Model().Root()), "A,C,B");
    EXPECT_TRUE(page.IsModified());
    // The item is asked for again after the move instead of being compared with an older handle,
    // so the check also holds if the tree was refilled.
    EXPECT_EQ(tree.GetSelectedItem(), page.ItemOf(c)) << "the moved map stays selected";
    // Cleared so that the flag seen after the drop can only come from the drop.
    page.ClearModified();

    // A drop of A onto C, with the data a drag of A carries.
    maps::MapNode* a = FindMapNode(const_cast<maps::MapNode&>(page.Model().Root()), u"A");
    COleDataSource source;
    // Registering the same format name again returns the same number, so the page finds the data
    // under the format it registered under this name.
    source.CacheData(RegisterClipboardFormatW(u"{48A08796-26D9-4672-A664-70EFE793F836}"),
                     CPageMapHierarchy::DragDataOf(page.ItemOf(a)));
    // The data object works on a raw pointer, so the owner is declared before it and is destroyed
    // after it.
    std::unique_ptr<QMimeData> mime(source.ToolkitData());
    COleDataObject data(mime.get());
    CRect target;
    // TRUE asks for the rectangle of the text alone, so its centre is certain to lie on C's label.
    tree.GetItemRect(page.ItemOf(c), &target, TRUE);
    EXPECT_EQ(page.DropEffect(&data, target.CenterPoint()), DROPEFFECT_MOVE);
    ASSERT_TRUE(page.DropAt(&data, target.CenterPoint()));
    // From "A,C,B", A leaves the top level and becomes the child of C.
    EXPECT_EQ(MapShape(page.Model().Root()), "C(A),B");
    EXPECT_TRUE(page.IsModified()) << "a drop is saved as a button move is";

    COleDataSource foreign;
    // The format is the right one and only the handle is made up. The page has to look it up among
    // its own items before using it, as following it would read an arbitrary address.
    foreign.CacheData(RegisterClipboardFormatW(u"{48A08796-26D9-4672-A664-70EFE793F836}"),
                      CPageMapHierarchy::DragDataOf(reinterpret_cast<HTREEITEM>(std::uintptr_t{0x7777})));
    std::unique_ptr<QMimeData> foreignMime(foreign.ToolkitData());
    COleDataObject foreignData(foreignMime.get());
    EXPECT_EQ(page.DropEffect(&foreignData, target.CenterPoint()), DROPEFFECT_NONE) << "no item of this tree";

    page.StoreToHierarchy(hierarchy.get());
    EXPECT_EQ(MapShape(*hierarchy->root), "C(A),B");
}

TEST(MapConfigPageTest, BothTextsAreNeededAndOnlyTheUsersEditsAreChanges)
{
    pelion::test::RecordingBoxes boxes;
    MapPageWindow<CPageMapConfig> window;
    CPageMapConfig& page = window.page;
    wq::CEleMap map(nullptr);
    // Only the name is filled in. The address stays empty, which makes the first Validate fail.
    map.SetName(u"Ground floor");
    map.autofit = 1;
    page.ShowMap(&map);
    EXPECT_FALSE(page.IsModified()) << "showing is no change";
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_MAP_AUTO_FIT), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(page.Validate()) << "an empty address";
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], CString(u"len <= 0"));
    page.SetDlgItemText(IDC_MAP_ADDRESS, u"https://maps.example.org/ground.html");
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(page.Validate());
    // The typed address has set the flag already; clearing it shows that the click on the check
    // box sets it by itself.
    page.ClearModified();
    ClickMapButton(page, IDC_MAP_AUTO_FIT);
    EXPECT_TRUE(page.IsModified());
    page.StoreToMap(&map);
    EXPECT_EQ(map.file, CString(u"https://maps.example.org/ground.html"));
    // The map started with 1 and its box was shown checked; one click unchecks it, so 0 is stored.
    EXPECT_EQ(map.autofit, 0);
    page.EnableControls(FALSE);
    EXPECT_FALSE(page.GetDlgItem(IDC_MAP_NAME)->IsWindowEnabled());
}

// Takes the controller from the fixture but does not log on, because these maps are kept by the
// program and not by the recorder.
class MapSettingsTest : public KernelFixture {};

TEST_F(MapSettingsTest, ApplyRenamesTheProgramsMapAndStoresItsHierarchy)
{
    CString name = u"Lobby";
    CString file = u"/maps/lobby.html";
    controller->AddMapToHierarchy(name, file, 0);
    wq::CEleMapHierarchy* stored = controller->GetMapHierarchy();
    ASSERT_NE(stored, nullptr);
    // Makes sure that the index below, count minus one, is not negative. The map just added is
    // expected at the end of the list.
    ASSERT_GT(stored->maps.GetCount(), 0);
    auto* lobby = dynamic_cast<wq::CEleMap*>(stored->maps.Get(stored->maps.GetCount() - 1));
    ASSERT_NE(lobby, nullptr);

    // The element passed in decides which tabs appear: a map gives HTML and Config, the hierarchy
    // further down gives Hierarchy alone.
    CProPageContainerDialog dialog(lobby, nullptr, nullptr, controller.get());
    pelion::test::RunModal(dialog, [&] {
        CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), 2);
        EXPECT_EQ(tabs->GetItem(0)->GetCaption(), CString(u"HTML")) << "the map itself first";
        EXPECT_EQ(tabs->GetItem(1)->GetCaption(), CString(u"Config"));
        // Two tabs but one settings page, so tab positions cannot be used as page positions.
        ASSERT_EQ(dialog.Catalogue().ShownPages().size(), 1u) << "the view is no settings page";
        auto& page = static_cast<CPageMapConfig&>(*dialog.Catalogue().Page(u"CPageMapConfig"));
        page.SetDlgItemText(IDC_MAP_NAME, u"Main lobby");
        EXPECT_TRUE(dialog.Apply());
    });
    // Checked on the pointer fetched before the dialog opened, so Apply must have changed that
    // very object and not replaced it.
    EXPECT_EQ(lobby->GetName(), CString(u"Main lobby")) << "the program's map took the change";

    // Opened after the rename on the same stored hierarchy, so the new name has to appear in the
    // tree built from it.
    CProPageContainerDialog tree(stored, nullptr, nullptr, controller.get());
    pelion::test::RunModal(tree, [&] {
        CXTPTabControl* tabs = tree.Catalogue().TabWindow();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), 1);
        EXPECT_EQ(tabs->GetItem(0)->GetCaption(), CString(u"Hierarchy"));
        auto& page = static_cast<CPageMapHierarchy&>(*tree.Catalogue().Page(u"CPageMapHierarchy"));
        EXPECT_NE(MapShape(page.Model().Root()).find("Main lobby"), std::string::npos);
    });
}

} // namespace
} // namespace pelion::settings::test
