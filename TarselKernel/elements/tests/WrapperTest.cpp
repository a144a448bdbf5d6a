// The element-tree nodes: adding and refusing, depth-first search, removal, deep copies and the
// channel order.

#include "TarselKernel/elements/CEleWrapper.h"

#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::U8;

// Builds and checks trees of element nodes, in which parents hold their children through shared
// pointers and each node carries its own GUID, an element GUID and perhaps a recorder GUID. This
// helper makes a named node, and a null recorder GUID selects the constructor without a recorder.
// The tests cover adding and binding, search, removal and deep copies, several of them on the
// small fixed tree declared further down. The sorting tests also register elements in a directory,
// because the order comes from the elements behind the nodes.
std::shared_ptr<CEleWrapper> Node(const WCHAR* name, GUID recorder = GUID_NULL)
{
    auto node = recorder == GUID_NULL ? std::make_shared<CEleWrapper>() : std::make_shared<CEleWrapper>(recorder);
    node->SetName(name);
    return node;
}

TEST(EleWrapper, NewNodesAndAddingOrInserting)
{
    CEleWrapper root;
    EXPECT_FALSE(root.HasChildWrapper());
    EXPECT_TRUE(root.IsVisible());
    EXPECT_FALSE(root.IsGroupTag());
    EXPECT_FALSE(root.HasVantorGuid());
    // A new node already has two different GUIDs, one for itself and one for its element. They
    // become equal only when the node is bound to an element.
    EXPECT_NE(root.GetGuid(), root.GetElementBaseGuid());
    // An index past the end gives null instead of failing, here on an empty node and later with
    // the count itself as index.
    EXPECT_EQ(root.GetChildWrapper(0), nullptr);

    auto a = Node(u"a"), b = Node(u"b"), first = Node(u"first");
    EXPECT_TRUE(root.Add(a));
    EXPECT_FALSE(root.Add(a)); // once
    EXPECT_TRUE(root.Add(b));
    // Insert puts the node in front while Add appends, so the order becomes first, a, b. Both
    // refuse a node that is already a child.
    EXPECT_TRUE(root.Insert(first));
    EXPECT_FALSE(root.Insert(b));
    EXPECT_FALSE(root.Add(std::shared_ptr<CEleWrapper>()));
    ASSERT_EQ(root.GetChildWrapperCount(), 3u);
    EXPECT_EQ(root.GetWrapperSize(), 3u);
    EXPECT_EQ(root.GetChildWrapper(0), first.get());
    EXPECT_EQ(root.GetChildWrapper(2), b.get());
    EXPECT_EQ(root.GetChildWrapper(root.GetChildWrapperCount()), nullptr);

    // A node may not become its own ancestor: itself, its parent or any ancestor is refused.
    auto grandchild = Node(u"gc");
    ASSERT_TRUE(a->Add(grandchild));
    // A cycle would make the depth-first walks endless and, with shared pointers, keep the nodes
    // alive for good. That is why the ancestors are checked before a node is taken in.
    EXPECT_FALSE(a->Add(a));
    EXPECT_FALSE(grandchild->Add(a));
    // The root lives on the stack, so this handle gets a deleter that does nothing; the default
    // one would try to delete a local variable.
    auto rootHandle = std::shared_ptr<CEleWrapper>(&root, [](CEleWrapper*) {});
    EXPECT_FALSE(grandchild->Insert(rootHandle));
}

TEST(EleWrapper, AddElementBindsTheNodeToTheElementAndTheRecorder)
{
    CEleMap map(nullptr);
    map.SetName(u"Lobby");
    // The temporary channel only supplies a fresh GUID. The value is copied, so it stays usable
    // after the channel is gone.
    const GUID recorder = test::TestChannel().GetGuid();
    CEleWrapper recorderNode(recorder);
    // The new child takes its name and both GUIDs from the element, its visibility from the second
    // argument and its recorder GUID from the parent node. Since both GUIDs are the element's,
    // either search finds it.
    CEleWrapper* bound = recorderNode.AddElement(&map, false);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetName(), u"Lobby");
    EXPECT_EQ(bound->GetGuid(), map.GetGuid());
    EXPECT_EQ(bound->GetElementBaseGuid(), map.GetGuid());
    EXPECT_FALSE(bound->IsVisible());
    EXPECT_TRUE(bound->HasVantorGuid());
    EXPECT_EQ(bound->GetVantorGuid(), recorder);
    EXPECT_EQ(recorderNode.FindWrapper(map.GetGuid()), bound);
    EXPECT_EQ(recorderNode.FindWrapperByElementGuid(map.GetGuid()), bound);

    CEleWrapper free;
    CEleWrapper* plain = free.AddElement(&map, true);
    ASSERT_NE(plain, nullptr);
    // A parent without a recorder passes none on, so the child reports no recorder and a null
    // GUID.
    EXPECT_FALSE(plain->HasVantorGuid());
    EXPECT_EQ(plain->GetVantorGuid(), GUID_NULL);
    // A null element yields a null result and adds no node, which the count of one confirms.
    EXPECT_EQ(free.AddElement(nullptr, true), nullptr);
    // The element's node is there once already.
    EXPECT_EQ(free.GetChildWrapperCount(), 1u);
}

/** root -> (a -> (a1, a2 -> a21), b) */
struct Tree {
    Tree()
    {
        // The members below are already built when this body runs, so it only has to link them. A
        // group tag on a2, a hidden a1 and a recorder GUID on a21 give the copy test values that
        // differ from the defaults.
        root->Add(a);
        root->Add(b);
        a->Add(a1);
        a->Add(a2);
        a2->Add(a21);
        a2->SetAsGroupTag(u"CEleSchedule");
        a1->SetVisible(false);
    }
    std::shared_ptr<CEleWrapper> root = Node(u"root");
    std::shared_ptr<CEleWrapper> a = Node(u"a"), b = Node(u"b"), a1 = Node(u"a1"), a2 = Node(u"a2");
    std::shared_ptr<CEleWrapper> a21 = Node(u"a21", test::TestChannel().GetGuid());
};

TEST(EleWrapper, SearchIsDepthFirstWithTheNodeItselfFirst)
{
    Tree t;
    // b stands for the same element as a21: a's whole subtree comes before b.
    t.b->SetElementBaseGuid(t.a21->GetElementBaseGuid());
    // The walk goes root, a, a1, a2, a21 and only then b, so a21 is found first although b lies
    // nearer to the root.
    EXPECT_EQ(t.root->FindWrapper(t.a21->GetElementBaseGuid()), t.a21.get());
    EXPECT_EQ(t.root->FindWrapperByElementGuid(t.b->GetElementBaseGuid()), t.a21.get());
    // The node itself before a descendant with the same GUID.
    t.a2->SetElementBaseGuid(t.a21->GetGuid());
    // FindWrapper accepts a match on either GUID. Here a2 matches through its element GUID and is
    // tested before its child a21, whose own GUID is the one sought.
    EXPECT_EQ(t.a2->FindWrapper(t.a21->GetGuid()), t.a2.get());
    EXPECT_EQ(t.root->FindWrapper(t.b->GetGuid()), t.b.get());
    EXPECT_EQ(t.root->FindWrapper(test::TestChannel().GetGuid()), nullptr);
    // By element GUID only: a node's own GUID is not its element GUID.
    EXPECT_EQ(t.root->FindWrapperByElementGuid(t.b->GetGuid()), nullptr);
}

TEST(EleWrapper, RemoveTakesTheFirstOccurrenceWithItsSubtree)
{
    Tree t;
    // Removal reaches down the whole tree: a21 is taken out of a2 although the call is made on the
    // root. The fixture still holds a21, so its pointer can be used again for the second call,
    // which finds nothing.
    EXPECT_TRUE(t.root->Remove(t.a21.get()));
    EXPECT_EQ(t.a2->GetChildWrapperCount(), 0u);
    EXPECT_FALSE(t.root->Remove(t.a21.get()));
    EXPECT_FALSE(t.root->Remove(nullptr));
    // Nobody else holds a and its child any more: removal destroys them.
    std::weak_ptr<CEleWrapper> gone = t.a1;
    // The raw pointer is taken before the fixture lets go of the node. The root still owns it at
    // that point, so it stays valid until Remove is called.
    CEleWrapper* a = t.a.get();
    t.a.reset();
    // This handle must go as well, or a1 would outlive its parent and the weak pointer would never
    // expire.
    t.a1.reset();
    t.a2.reset();
    EXPECT_TRUE(t.root->Remove(a));
    EXPECT_TRUE(gone.expired());
    ASSERT_EQ(t.root->GetChildWrapperCount(), 1u);
    EXPECT_EQ(t.root->GetChildWrapper(0), t.b.get());
    t.root->RemoveAllChilds();
    EXPECT_FALSE(t.root->HasChildWrapper());
}

// Compares two trees below their top nodes, level by level. The top nodes' own names and GUIDs are
// left out because CopyHierarchy keeps those of the target.
void ExpectSameTree(const CEleWrapper& x, const CEleWrapper& y)
{
    // The counts have to agree before the loop starts; otherwise the shorter side would return
    // null children, which are dereferenced below.
    ASSERT_EQ(x.GetChildWrapperCount(), y.GetChildWrapperCount()) << U8(x.GetName());
    for (unsigned i = 0; i < x.GetChildWrapperCount(); ++i) {
        const CEleWrapper* p = x.GetChildWrapper(i);
        const CEleWrapper* q = y.GetChildWrapper(i);
        // Equal content must sit in different objects, which tells a deep copy from shared
        // children.
        EXPECT_NE(p, q);
        EXPECT_EQ(p->GetName(), q->GetName());
        EXPECT_EQ(p->GetGuid(), q->GetGuid());
        EXPECT_EQ(p->GetElementBaseGuid(), q->GetElementBaseGuid());
        EXPECT_EQ(p->GetVantorGuid(), q->GetVantorGuid());
        EXPECT_EQ(p->HasVantorGuid(), q->HasVantorGuid());
        EXPECT_EQ(p->IsVisible(), q->IsVisible());
        EXPECT_EQ(p->GetGroupTag(), q->GetGroupTag());
        ExpectSameTree(*p, *q);
    }
}

TEST(EleWrapper, CopyHierarchyIsDeepAndIndependent)
{
    Tree t;
    CEleWrapper copy;
    copy.SetName(u"mine");
    // This child has to disappear: the source root has two children, so a leftover would make the
    // counts differ.
    copy.Add(Node(u"old child"));
    const GUID own = copy.GetGuid();
    copy.CopyHierarchy(t.root.get());
    EXPECT_EQ(copy.GetName(), u"mine");
    EXPECT_EQ(copy.GetGuid(), own);
    ExpectSameTree(*t.root, copy);

    // Copied nodes keep their GUIDs, so a source GUID finds the counterpart in the copy. Removing
    // that one must leave a with both its children.
    CEleWrapper* copiedA2 = copy.FindWrapper(t.a2->GetGuid());
    ASSERT_NE(copiedA2, nullptr);
    EXPECT_TRUE(copy.Remove(copiedA2));
    EXPECT_EQ(t.a->GetChildWrapperCount(), 2u);
    EXPECT_EQ(t.root->FindWrapper(t.a21->GetGuid()), t.a21.get());

    // Copying a node's own subtree into it, or itself, keeps a sound tree.
    t.root->CopyHierarchy(t.a.get());
    // The source is a child of the target here, so replacing the target's children could destroy
    // what is being copied. The root ends up with a1 and a2, the children of a.
    ASSERT_EQ(t.root->GetChildWrapperCount(), 2u);
    EXPECT_EQ(t.root->GetChildWrapper(1)->GetName(), u"a2");
    t.root->CopyHierarchy(t.root.get());
    EXPECT_EQ(t.root->GetChildWrapperCount(), 2u);
}

TEST(EleWrapper, SortByChannelSeqOrdersDirectChildrenAndPutsTheUnknownLast)
{
    test::TableDirectory directory;
    test::TestChannel three, one, two;
    three.seq_id = 3;
    one.seq_id = 1;
    two.seq_id = 2;
    CEleMap notAChannel(nullptr);
    // Sorting starts from nodes, which know only an element GUID, so the elements are registered
    // in the directory where their seq_id can be found.
    for (CElementBase* e : std::initializer_list<CElementBase*>{&three, &one, &two, &notAChannel})
        directory.AddElement(*e);

    CEleWrapper parent;
    // This node's element is in no directory, and the map added next is known but is not a
    // channel. Both count as unknown and belong behind the channels.
    parent.Add(Node(u"missing"));
    parent.AddElement(&notAChannel, true);
    CEleWrapper* threeNode = parent.AddElement(&three, true);
    parent.AddElement(&one, true);
    parent.AddElement(&two, true);
    threeNode->AddElement(&one, true); // deeper levels are not sorted
    threeNode->AddElement(&three, true);

    parent.SortByChannelSeq();
    ASSERT_EQ(parent.GetChildWrapperCount(), 5u);
    EXPECT_EQ(parent.GetChildWrapper(0)->GetElementBaseGuid(), one.GetGuid());
    EXPECT_EQ(parent.GetChildWrapper(1)->GetElementBaseGuid(), two.GetGuid());
    EXPECT_EQ(parent.GetChildWrapper(2)->GetElementBaseGuid(), three.GetGuid());
    EXPECT_EQ(threeNode->GetChildWrapper(0)->GetElementBaseGuid(), one.GetGuid());
    // The order of the two unknown nodes is left open, so either name is accepted in both places.
    // The map was never named, hence the empty text.
    for (unsigned i = 3; i < 5; ++i) {
        const CString name = parent.GetChildWrapper(i)->GetName();
        EXPECT_TRUE(name == u"missing" || name.IsEmpty()) << U8(name);
    }
}

TEST(EleWrapper, ChannelsOfOneSeqIdSortByTheirNumbersNotTheirText)
{
    // A recorder's channels that the local order does not name all keep the default seq_id:
    // they follow the recorder's numbering, whatever order its list came in.
    test::TableDirectory directory;
    // Holding the channels by pointer keeps their addresses fixed while the vector grows; the
    // directory was given references to them.
    std::vector<std::unique_ptr<test::TestChannel>> channels;
    CEleWrapper parent;
    for (const char16_t* id : {u"10:0", u"1:0", u"2:1", u"2:0", u"16:0"}) {
        channels.push_back(std::make_unique<test::TestChannel>());
        channels.back()->channel_id = id;
        directory.AddElement(*channels.back());
        parent.AddElement(channels.back().get(), true);
    }
    test::TestChannel ordered;
    ordered.channel_id = u"12:0";
    // It is added last and its number 12 lies in the middle, so only the seq_id can bring it to
    // the front.
    ordered.seq_id = 0; // placed first by the local order
    directory.AddElement(ordered);
    parent.AddElement(&ordered, true);

    parent.SortByChannelSeq();
    std::vector<std::string> order;
    // Turns the sorted nodes back into channel ids by matching GUIDs. The separately placed
    // channel is not in this list, so it is missing from the result and is checked on its own.
    for (unsigned i = 0; i < parent.GetChildWrapperCount(); ++i)
        for (const auto& c : channels)
            if (parent.GetChildWrapper(i)->GetElementBaseGuid() == c->GetGuid())
                order.push_back(c->channel_id.ToUtf8());
    EXPECT_EQ(parent.GetChildWrapper(0)->GetElementBaseGuid(), ordered.GetGuid());
    // Sorted as text, 10:0 and 16:0 would come before 2:0. Compared as numbers, 2 precedes 10, and
    // where the first numbers are equal the second decides, so 2:0 precedes 2:1.
    EXPECT_EQ(order, (std::vector<std::string>{"1:0", "2:0", "2:1", "10:0", "16:0"}));
}

} // namespace
} // namespace wq
