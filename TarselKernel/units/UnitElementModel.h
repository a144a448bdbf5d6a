#pragma once

// What a recorder connection unit uses of its recorder's element model: the element container
// with the few element kinds the unit looks into, the element-tree nodes, and the element
// classes the unit creates (its recorder element, its tree nodes, its alarm-rule offer lists).
// The element model implements these interfaces; the unit never needs its full classes.
//
// Everything here is used on the user-interface thread only.

#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

namespace wq {

class CVantorUnit;
/** An alarm-rule condition or action offered by a recorder (element model). */
class CEleAlarmRuleItem;
using AlarmRuleItemList = std::vector<std::shared_ptr<CEleAlarmRuleItem>>;

/** A camera channel, of any channel class. */
class TARSELKERNEL_API IUnitChannelView {
public:
    virtual ~IUnitChannelView();
    /** The recorder's channel identifier ("3:0"). */
    virtual CString GetChannelId() const = 0;
    /** The channel-detail reply has been read into the channel. */
    virtual bool HasDetail() const = 0;
};

/** A storage volume. */
class TARSELKERNEL_API IUnitVolumeView {
public:
    virtual ~IUnitVolumeView();
    /** The volume id the recorder gave it. */
    virtual CString getID() const = 0;
    /** The channel identifiers of its recording-channel entries, in list order. */
    virtual std::vector<CString> GetRecChannelIds() const = 0;
};

/** An alarm rule. */
class TARSELKERNEL_API IUnitAlarmRuleView {
public:
    virtual ~IUnitAlarmRuleView();
    virtual bool IsContainedChannel(const WCHAR* channelId) const = 0;
    virtual bool IsContainedUser(const WCHAR* userId) const = 0;
    virtual bool IsContainedGroup(const WCHAR* groupId) const = 0;
};

/** One element of the container. The kind queries stand for the run-time type tests of the
 *  element classes: a channel of any channel class counts as a channel, while a volume and an
 *  alarm rule count only when the element is exactly of that class (not of a derived one). */
class TARSELKERNEL_API IUnitElementView {
public:
    virtual ~IUnitElementView();
    virtual GUID GetGuid() const = 0;
    virtual CString GetName() const = 0;
    virtual const IUnitChannelView* AsChannel() const { return nullptr; }
    virtual const IUnitVolumeView* AsVolume() const { return nullptr; }
    virtual const IUnitAlarmRuleView* AsAlarmRule() const { return nullptr; }
};

/** The recorder element, while the unit sets it up. (A virtual base: the element model's
 *  recorder class is an element view through its element base too.) */
class TARSELKERNEL_API IUnitVantorElement : public virtual IUnitElementView {
public:
    virtual void SetName(const WCHAR* name) = 0;
    /** The recorder's network address as the unit knows it. */
    virtual void SetAddress(const WCHAR* address) = 0;
};

/** The element container of one recorder: owns its elements, in the order they were added. */
class TARSELKERNEL_API IElementContainer {
public:
    virtual ~IElementContainer();
    virtual int GetCount() const = 0;
    /** Null for a negative index or one not below the count. */
    virtual IUnitElementView* Get(int index) const = 0;
    /** Takes ownership. */
    virtual void Add(std::unique_ptr<IUnitElementView> element) = 0;
    /** Deletes every element with this GUID; nothing when none has it. */
    virtual void Remove(GUID guid) = 0;
};

/** A node of the element trees. A node refers to its element only by GUID. */
class TARSELKERNEL_API IEleWrapper {
public:
    virtual ~IEleWrapper();
    /** The node's own GUID. */
    virtual GUID GetGuid() const = 0;
    virtual void SetName(const WCHAR* name) = 0;
    /** Makes the node a heading whose children are elements of this class name. */
    virtual void SetAsGroupTag(const WCHAR* tag) = 0;
    virtual GUID GetElementBaseGuid() const = 0;
    virtual bool SetElementBaseGuid(GUID guid) = 0;
    virtual unsigned GetChildWrapperCount() const = 0;
    /** Null when the index is not below the count. */
    virtual IEleWrapper* GetChildWrapper(unsigned index) const = 0;
    /** Appends; false (and nothing changes) for null, the node itself or a child already there. */
    virtual bool Add(std::shared_ptr<IEleWrapper> child) = 0;
    /** Takes the first occurrence of `node` out of the subtree; false when it is not there. */
    virtual bool Remove(IEleWrapper* node) = 0;
    /** Depth first, the node itself first: the node whose own GUID or element GUID is `guid`. */
    virtual IEleWrapper* FindWrapper(GUID guid) = 0;
};

/** The element model of one unit: its container and the element classes the unit creates. */
class TARSELKERNEL_API IUnitElementModel {
public:
    virtual ~IUnitElementModel();
    virtual IElementContainer& GetContainer() = 0;
    /** A new recorder element for the unit (new GUID, empty name), not yet in the container. */
    virtual std::unique_ptr<IUnitVantorElement> CreateVantorElement(CVantorUnit& unit) = 0;
    /** A new tree node made for a recorder GUID (its own GUID and element GUID new). */
    virtual std::shared_ptr<IEleWrapper> CreateWrapper(GUID recorderGuid) = 0;
    /** Empties and fills the recorder's alarm-rule conditions (system and user). */
    virtual void InitialAlarmRuleConditions(AlarmRuleItemList& system, AlarmRuleItemList& user) = 0;
    /** Empties and fills the recorder's alarm-rule actions. */
    virtual void InitialAlarmRuleAction(AlarmRuleItemList& actions) = 0;
};

} // namespace wq
