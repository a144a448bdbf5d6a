/*
 * Fakes that let a unit be driven through its element interfaces without the real element classes.
 * FakeElementModel hands out the one container and makes recorder elements and tree nodes on
 * request. The container owns elements through unique_ptr, while a tree node owns its children
 * through shared_ptr and refers to its element by GUID alone. Removing a node therefore leaves the
 * element in the container, and removing an element leaves its node in the tree; the code under
 * test has to do both.
 */
#pragma once

// A small element model for the unit's element-side tests: plain elements of the kinds the unit
// looks into, a container that owns them, tree nodes that behave as the element trees' nodes do,
// and a model that makes them.

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "TarselKernel/units/UnitElementModel.h"

namespace wq::test {

inline GUID NewGuid()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

// The GUID is drawn on construction, so two fakes can be told apart without further setup. A
// derived kind overrides its own As... method to return itself, which lets a caller holding the
// base view reach the kind without a cast.
struct FakeElement : IUnitElementView {
    GUID guid = NewGuid();
    CString name;
    GUID GetGuid() const override { return guid; }
    CString GetName() const override { return name; }
};

struct FakeChannel : FakeElement, IUnitChannelView {
    FakeChannel(const WCHAR* channelId, bool detail) : id(channelId), detail(detail) {}
    CString id;
    bool detail;
    const IUnitChannelView* AsChannel() const override { return this; }
    CString GetChannelId() const override { return id; }
    bool HasDetail() const override { return detail; }
};

struct FakeVolume : FakeElement, IUnitVolumeView {
    FakeVolume(const WCHAR* volumeId, std::vector<CString> channels) : id(volumeId), channels(std::move(channels)) {}
    CString id;
    std::vector<CString> channels;
    const IUnitVolumeView* AsVolume() const override { return this; }
    CString getID() const override { return id; }
    std::vector<CString> GetRecChannelIds() const override { return channels; }
};

struct FakeAlarmRule : FakeElement, IUnitAlarmRuleView {
    std::vector<CString> channels, users, groups;
    const IUnitAlarmRuleView* AsAlarmRule() const override { return this; }
    static bool Holds(const std::vector<CString>& list, const WCHAR* id)
    {
        // Wrapping the id in a CString makes the search compare text instead of pointer values. An
        // empty list gives false.
        return std::find(list.begin(), list.end(), CString(id)) != list.end();
    }
    bool IsContainedChannel(const WCHAR* id) const override { return Holds(channels, id); }
    bool IsContainedUser(const WCHAR* id) const override { return Holds(users, id); }
    bool IsContainedGroup(const WCHAR* id) const override { return Holds(groups, id); }
};

struct FakeRecorderElement : IUnitVantorElement {
    explicit FakeRecorderElement(CVantorUnit* unit) : unit(unit) {}
    // Borrowed, not owned: the unit has to outlive any use of this pointer.
    CVantorUnit* unit;
    GUID guid = NewGuid();
    CString name, address;
    GUID GetGuid() const override { return guid; }
    CString GetName() const override { return name; }
    void SetName(const WCHAR* text) override { name = text; }
    void SetAddress(const WCHAR* text) override { address = text; }
};

class FakeContainer : public IElementContainer {
public:
    int GetCount() const override { return static_cast<int>(m_elements.size()); }
    IUnitElementView* Get(int index) const override
    {
        // The range test comes before the cast because a negative index would turn into a huge
        // size_t. The pointer handed out stays valid until its element is removed.
        return index >= 0 && index < GetCount() ? m_elements[static_cast<size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<IUnitElementView> element) override { m_elements.push_back(std::move(element)); }
    // Drops each element with that GUID; an unknown GUID changes nothing. The parameter is a copy,
    // so a caller may pass the GUID field of the very element being destroyed.
    void Remove(GUID guid) override
    {
        std::erase_if(m_elements, [&](const auto& e) { return e->GetGuid() == guid; });
    }
    /** Adds an element and returns it, still owned by the container. */
    template <typename T>
    T* Put(std::unique_ptr<T> element)
    {
        // Taken before the move, since `element` is null afterwards.
        T* raw = element.get();
        Add(std::move(element));
        return raw;
    }
    bool Holds(GUID guid) const
    {
        return std::any_of(m_elements.begin(), m_elements.end(), [&](const auto& e) { return e->GetGuid() == guid; });
    }

private:
    std::vector<std::unique_ptr<IUnitElementView>> m_elements;
};

// A node has its own GUID and, separately, that of the element it stands for. FindWrapper accepts
// either one.
class FakeWrapper : public IEleWrapper {
public:
    explicit FakeWrapper(GUID recorder = GUID_NULL) : recorder(recorder) {}
    GUID own = NewGuid();
    GUID element = NewGuid();
    GUID recorder;
    CString name, tag;
    std::deque<std::shared_ptr<IEleWrapper>> children;
    /** A node that never lets a child go. */
    bool stubborn = false;

    GUID GetGuid() const override { return own; }
    void SetName(const WCHAR* text) override { name = text; }
    void SetAsGroupTag(const WCHAR* text) override { tag = text; }
    GUID GetElementBaseGuid() const override { return element; }
    bool SetElementBaseGuid(GUID guid) override
    {
        element = guid;
        return true;
    }
    unsigned GetChildWrapperCount() const override { return static_cast<unsigned>(children.size()); }
    IEleWrapper* GetChildWrapper(unsigned index) const override
    {
        return index < children.size() ? children[index].get() : nullptr;
    }
    bool Add(std::shared_ptr<IEleWrapper> child) override
    {
        // Refuses null, the node itself and a child it already has, so a direct child appears
        // once. Deeper descendants are not compared.
        if (child == nullptr || child.get() == this || std::find(children.begin(), children.end(), child) != children.end())
            return false;
        children.push_back(std::move(child));
        return true;
    }
    // Searches the whole subtree depth first: each child is compared, then its descendants, then
    // the next sibling. A stubborn node answers false before the walk, so it also keeps nodes
    // deeper below it.
    bool Remove(IEleWrapper* node) override
    {
        if (node == nullptr || stubborn)
            return false;
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->get() == node) {
                // Erasing may destroy the node and invalidates the iterator, so the method returns
                // at once.
                children.erase(it);
                return true;
            }
            if ((*it)->Remove(node))
                return true;
        }
        return false;
    }
    IEleWrapper* FindWrapper(GUID guid) override
    {
        // The node checks itself before its children, so a parent wins over a descendant standing
        // for the same element.
        if (own == guid || element == guid)
            return this;
        for (const auto& child : children)
            if (IEleWrapper* found = child->FindWrapper(guid))
                return found;
        return nullptr;
    }

    /** A child node standing for `elementGuid`. */
    FakeWrapper* AddFor(GUID elementGuid)
    {
        // The child takes over the recorder GUID. Being new, it passes the checks in Add, so the
        // raw pointer stays valid for as long as this node holds the child.
        auto child = std::make_shared<FakeWrapper>(recorder);
        child->element = elementGuid;
        FakeWrapper* raw = child.get();
        Add(std::move(child));
        return raw;
    }
};

class FakeElementModel : public IUnitElementModel {
public:
    IElementContainer& GetContainer() override { return container; }
    std::unique_ptr<IUnitVantorElement> CreateVantorElement(CVantorUnit& unit) override
    {
        auto recorder = std::make_unique<FakeRecorderElement>(&unit);
        // Lets a test reach the newest recorder element after ownership has gone to the caller. It
        // dangles once that element is destroyed.
        lastRecorder = recorder.get();
        return recorder;
    }
    std::shared_ptr<IEleWrapper> CreateWrapper(GUID recorderGuid) override
    {
        return std::make_shared<FakeWrapper>(recorderGuid);
    }
    // Two system conditions, one user condition, one action (their contents are the alarm
    // rule's business; the unit only keeps the lists).
    void InitialAlarmRuleConditions(AlarmRuleItemList& system, AlarmRuleItemList& user) override
    {
        // The entries are null, so only the list sizes mean anything and no entry may be
        // dereferenced. assign replaces old contents, so a repeated call does not grow the lists.
        system.assign(2, nullptr);
        user.assign(1, nullptr);
    }
    void InitialAlarmRuleAction(AlarmRuleItemList& actions) override { actions.assign(1, nullptr); }

    FakeContainer container;
    FakeRecorderElement* lastRecorder = nullptr;
};

} // namespace wq::test
