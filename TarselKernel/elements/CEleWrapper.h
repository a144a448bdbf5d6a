#pragma once

// A node of the element trees that the GUI shows (recorders and their cameras, accounts,
// schedules, alarm rules, the stations, the maps). A node refers to its element only by GUID;
// to reach the element, look the GUID up in the element containers. A heading node carries as
// group tag the class name of the elements listed under it.
//
// A parent owns its children through shared pointers; a raw pointer handed out stays valid
// while its node is in the tree. A node must not be its own ancestor: Add and Insert refuse the
// node itself and any of its ancestors.
//
// User-interface thread only; no locks.

#include <deque>
#include <functional>
#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/UnitElementModel.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

namespace wq {

class CElementBase;

class TARSELKERNEL_API CEleWrapper : public IEleWrapper {
public:
    /** A free node: new own and element GUIDs, visible, no recorder GUID. */
    CEleWrapper();
    /** A node of the recorder with that GUID. */
    explicit CEleWrapper(GUID recorderGuid);
    ~CEleWrapper() override;
    CEleWrapper(const CEleWrapper&) = delete;
    CEleWrapper& operator=(const CEleWrapper&) = delete;

    CString GetName() const { return m_name; }
    void SetName(const WCHAR* name) override { m_name = name != nullptr ? name : u""; }
    GUID GetGuid() const override { return m_guid; }
    GUID GetVantorGuid() const { return m_recorderGuid; }
    bool HasVantorGuid() const { return m_hasRecorderGuid; }
    GUID GetElementBaseGuid() const override { return m_elementGuid; }
    bool SetElementBaseGuid(GUID guid) override;
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsGroupTag() const { return !m_groupTag.IsEmpty(); }
    void SetAsGroupTag(const WCHAR* tag) override { m_groupTag = tag != nullptr ? tag : u""; }
    CString GetGroupTag() const { return m_groupTag; }

    bool HasChildWrapper() const { return !m_children.empty(); }
    unsigned GetChildWrapperCount() const override { return static_cast<unsigned>(m_children.size()); }
    unsigned GetWrapperSize() const { return GetChildWrapperCount(); }
    /** Null when the index is not below the count. */
    CEleWrapper* GetChildWrapper(unsigned index) const override;

    /** Appends; false (nothing changes) for null, the node itself, an ancestor of it, or a node
     *  that is already a direct child. */
    bool Add(std::shared_ptr<CEleWrapper> child);
    bool Add(std::shared_ptr<IEleWrapper> child) override;
    /** Puts the child first, with the refusals of Add. */
    bool Insert(std::shared_ptr<CEleWrapper> child);
    /** Moves the children of `source` in front of this node's own, in their order (those Add
     *  would refuse stay with `source`). */
    void InsertChildrenOf(CEleWrapper& source);
    /** Appends a node standing for the element (its own and element GUID both the element's,
     *  its name the element's, the recorder GUID of this node); null for a null element. */
    CEleWrapper* AddElement(const CElementBase* element, bool visible);
    /** Takes the first occurrence of `node` out of the subtree with its own subtree. */
    bool Remove(IEleWrapper* node) override;
    void RemoveAllChilds();

    /** Depth first, this node first: the node whose own GUID, or element GUID, equals `guid`. */
    CEleWrapper* FindWrapper(GUID guid) override;
    CEleWrapper* FindWrapperByElementGuid(GUID guid);

    /** Replaces this node's children by a copy of the source's children (same names, GUIDs,
     *  flags and group tags at every level, new objects). This node's own fields stay. */
    void CopyHierarchy(const CEleWrapper* source);

    /** Reorders the direct children by the `seq_id` of the channel each stands for, smallest
     *  first, and channels of one `seq_id` (every channel the local order does not name) by their
     *  channel number and sub-index; children whose element is missing or not a channel go last.
     *  The channel is looked up with `resolve` (by default the element directory's
     *  GetElementBase). */
    void SortByChannelSeq();
    void SortByChannelSeq(const std::function<CElementBase*(GUID)>& resolve);

private:
    bool Accepts(const CEleWrapper* child) const;
    bool Contains(const CEleWrapper* node) const;
    void CopyChildrenFrom(const CEleWrapper& source);

    std::deque<std::shared_ptr<CEleWrapper>> m_children;
    bool m_hasRecorderGuid = false;
    GUID m_guid{};
    GUID m_recorderGuid{};
    CString m_name;
    GUID m_elementGuid{};
    bool m_visible = true;
    CString m_groupTag;
};

} // namespace wq
