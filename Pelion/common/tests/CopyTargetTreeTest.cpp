#include "Pelion/common/rules/CopyTargetTree.h"

#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/tests/TestChannel.h"

#include <gtest/gtest.h>

#include <map>

using pelion::CopyTargetTree;
using wq::test::TestChannel;

namespace {

GUID NewGuid()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

/** Channels by GUID, and the node tree that stands for them. */
class Tree {
public:
    TestChannel* Channel(const WCHAR* id, const WCHAR* model = u"Axis:P1346")
    {
        auto channel = std::make_unique<TestChannel>(nullptr, id, id);
        channel->vmodel = model;
        TestChannel* raw = channel.get();
        m_channels[Key(raw->GetGuid())] = std::move(channel);
        return raw;
    }
    wq::CEleWrapper* Node(wq::CEleWrapper* parent, const wq::CElementBase* element, bool visible = true)
    {
        auto node = std::make_shared<wq::CEleWrapper>();
        node->SetElementBaseGuid(element != nullptr ? element->GetGuid() : NewGuid());
        node->SetVisible(visible);
        wq::CEleWrapper* raw = node.get();
        parent->Add(std::move(node));
        return raw;
    }
    CopyTargetTree::Lookup Lookup()
    {
        return [this](GUID guid) -> wq::CElementBase* {
            auto it = m_channels.find(Key(guid));
            return it != m_channels.end() ? it->second.get() : nullptr;
        };
    }
    wq::CEleWrapper root;

private:
    static std::string Key(GUID g) { return std::string(reinterpret_cast<const char*>(&g), sizeof g); }
    std::map<std::string, std::unique_ptr<TestChannel>> m_channels;
};

std::vector<CString> Ids(const std::vector<CopyTargetTree::Target>& targets)
{
    std::vector<CString> ids;
    for (const auto& t : targets)
        ids.push_back(t.channel->channel_id);
    return ids;
}

} // namespace

TEST(CopyTargetTree, OffersVisibleUsableTwinsInTreeOrder)
{
    Tree tree;
    TestChannel* source = tree.Channel(u"1:0");
    tree.Node(&tree.root, source);
    wq::CEleWrapper* folder = tree.Node(&tree.root, nullptr); // a heading: its children count
    tree.Node(folder, tree.Channel(u"2:0", u"axis:p1346"));
    tree.Node(folder, tree.Channel(u"3:0", u"Axis:Q6035"));
    TestChannel* unusable = tree.Channel(u"4:0");
    unusable->visible = false;
    tree.Node(&tree.root, unusable);
    tree.Node(&tree.root, tree.Channel(u"5:0"), false); // a hidden node
    TestChannel* sub = tree.Channel(u"6:1");
    sub->is_sub_channel = true;
    wq::CEleWrapper* sixth = tree.Node(&tree.root, tree.Channel(u"6:0"));
    tree.Node(sixth, sub);
    wq::CEleWrapper* skipped = tree.Node(&tree.root, tree.Channel(u"7:0", u"Other:1"));
    tree.Node(skipped, tree.Channel(u"8:0")); // below a channel that fails: skipped too
    EXPECT_EQ((std::vector<CString>{u"2:0", u"6:0"}), Ids(CopyTargetTree::Collect(&tree.root, *source, tree.Lookup())));
}

TEST(CopyTargetTree, VideoGoesToSubChannelsPairwiseAndImageToTheChannelOnly)
{
    Tree tree;
    TestChannel* source = tree.Channel(u"1:0");
    TestChannel* target = tree.Channel(u"2:0");
    for (const WCHAR* id : {u"2:1", u"2:2"}) {
        auto sub = std::make_unique<TestChannel>(nullptr, id);
        sub->is_sub_channel = true;
        target->AddSubChannel(std::move(sub));
    }
    auto sourceSub = std::make_unique<TestChannel>(nullptr, u"1:1");
    sourceSub->is_sub_channel = true;
    source->AddSubChannel(std::move(sourceSub));

    std::vector<std::pair<CString, uint32_t>> sent;
    auto update = [&](wq::CEleChannel& channel, uint32_t sections) { sent.emplace_back(channel.channel_id, sections); };
    EXPECT_EQ(2, CopyTargetTree::Copy(*source, *target, 0x08, update));
    EXPECT_EQ((std::vector<std::pair<CString, uint32_t>>{{u"2:0", 9}, {u"2:1", 9}}), sent);
    sent.clear();
    EXPECT_EQ(1, CopyTargetTree::Copy(*source, *target, 0x104, update));
    EXPECT_EQ((std::vector<std::pair<CString, uint32_t>>{{u"2:0", 0x104}}), sent);
    sent.clear();
    EXPECT_EQ(0, CopyTargetTree::Copy(*source, *target, 0x01, update));
    EXPECT_TRUE(sent.empty());
}
