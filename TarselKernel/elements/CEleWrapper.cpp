#include "TarselKernel/elements/CEleWrapper.h"

#include <algorithm>
#include <climits>

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "xutil/domain.h"

namespace wq {

namespace {

GUID NewGuid()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

} // namespace

CEleWrapper::CEleWrapper() : m_guid(NewGuid()), m_elementGuid(NewGuid()) {}

CEleWrapper::CEleWrapper(GUID recorderGuid) : CEleWrapper()
{
    m_hasRecorderGuid = true;
    m_recorderGuid = recorderGuid;
}

CEleWrapper::~CEleWrapper() = default;

bool CEleWrapper::SetElementBaseGuid(GUID guid)
{
    m_elementGuid = guid;
    return true;
}

CEleWrapper* CEleWrapper::GetChildWrapper(unsigned index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

bool CEleWrapper::Contains(const CEleWrapper* node) const
{
    if (node == this)
        return true;
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) { return child->Contains(node); });
}

bool CEleWrapper::Accepts(const CEleWrapper* child) const
{
    if (child == nullptr)
        return false;
    // The node itself or one of its ancestors would make the tree a cycle.
    if (child->Contains(this))
        return false;
    return std::none_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
}

bool CEleWrapper::Add(std::shared_ptr<CEleWrapper> child)
{
    if (!Accepts(child.get()))
        return false;
    m_children.push_back(std::move(child));
    return true;
}

bool CEleWrapper::Add(std::shared_ptr<IEleWrapper> child)
{
    return Add(std::dynamic_pointer_cast<CEleWrapper>(child));
}

bool CEleWrapper::Insert(std::shared_ptr<CEleWrapper> child)
{
    if (!Accepts(child.get()))
        return false;
    m_children.push_front(std::move(child));
    return true;
}

void CEleWrapper::InsertChildrenOf(CEleWrapper& source)
{
    std::deque<std::shared_ptr<CEleWrapper>> kept;
    while (!source.m_children.empty()) {
        std::shared_ptr<CEleWrapper> child = std::move(source.m_children.back());
        source.m_children.pop_back();
        if (!Insert(child))
            kept.push_front(std::move(child));
    }
    source.m_children = std::move(kept);
}

CEleWrapper* CEleWrapper::AddElement(const CElementBase* element, bool visible)
{
    if (element == nullptr)
        return nullptr;
    auto node = m_hasRecorderGuid ? std::make_shared<CEleWrapper>(m_recorderGuid) : std::make_shared<CEleWrapper>();
    node->m_name = element->GetName();
    node->m_elementGuid = element->GetGuid();
    node->m_guid = element->GetGuid();
    node->m_visible = visible;
    CEleWrapper* raw = node.get();
    return Add(std::move(node)) ? raw : nullptr;
}

bool CEleWrapper::Remove(IEleWrapper* node)
{
    if (node == nullptr)
        return false;
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == node) {
            m_children.erase(it);
            return true;
        }
        if ((*it)->Remove(node))
            return true;
    }
    return false;
}

void CEleWrapper::RemoveAllChilds()
{
    m_children.clear();
}

CEleWrapper* CEleWrapper::FindWrapper(GUID guid)
{
    if (m_guid == guid || m_elementGuid == guid)
        return this;
    for (const auto& child : m_children)
        if (CEleWrapper* found = child->FindWrapper(guid))
            return found;
    return nullptr;
}

CEleWrapper* CEleWrapper::FindWrapperByElementGuid(GUID guid)
{
    if (m_elementGuid == guid)
        return this;
    for (const auto& child : m_children)
        if (CEleWrapper* found = child->FindWrapperByElementGuid(guid))
            return found;
    return nullptr;
}

void CEleWrapper::CopyChildrenFrom(const CEleWrapper& source)
{
    for (const auto& child : source.m_children) {
        auto copy = child->m_hasRecorderGuid ? std::make_shared<CEleWrapper>(child->m_recorderGuid)
                                             : std::make_shared<CEleWrapper>();
        copy->m_guid = child->m_guid;
        copy->m_name = child->m_name;
        copy->m_elementGuid = child->m_elementGuid;
        copy->m_visible = child->m_visible;
        copy->m_groupTag = child->m_groupTag;
        copy->CopyChildrenFrom(*child);
        m_children.push_back(std::move(copy));
    }
}

void CEleWrapper::CopyHierarchy(const CEleWrapper* source)
{
    // Copied aside first: the source may be this node or hang below it.
    CEleWrapper copy;
    if (source != nullptr)
        copy.CopyChildrenFrom(*source);
    m_children = std::move(copy.m_children);
}

void CEleWrapper::SortByChannelSeq()
{
    SortByChannelSeq([](GUID guid) { return ElementDirectory::GetElementBase(guid); });
}

void CEleWrapper::SortByChannelSeq(const std::function<CElementBase*(GUID)>& resolve)
{
    // Each child's key is looked up once, not per comparison. Channels the local order does not
    // name share one seq_id: among them the recorder's numbering decides (2:0 before 10:0),
    // whatever order its list came in.
    using Key = std::pair<int64_t, Channel::retval>;
    std::vector<std::pair<Key, std::shared_ptr<CEleWrapper>>> keyed;
    keyed.reserve(m_children.size());
    for (auto& child : m_children) {
        const auto* channel = dynamic_cast<const CEleChannel*>(resolve ? resolve(child->m_elementGuid) : nullptr);
        const Key key = channel != nullptr ? Key{channel->seq_id, ParseChannel(channel->channel_id.ToUtf8())}
                                           : Key{int64_t{INT_MAX} + 1, Channel::retval{}};
        keyed.emplace_back(key, std::move(child));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_children[i] = std::move(keyed[i].second);
}

} // namespace wq
