#pragma once

// The elements of one recorder connection (or of a map hierarchy), owned, in the order they were
// added, with the look-ups by GUID, by the recorder's identifiers and by name, and the summaries
// that the controller and the GUI make. Every look-up is a scan in insertion order; texts are
// compared without regard to case. Pointers handed out stay owned by the container and are
// valid until their element is removed.
//
// User-interface thread only; no locks.

#include <concepts>
#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/UnitElementModel.h"

namespace wq {

class CEleAccount;
class CEleAccountGroup;
class CEleAlarmRule;
class CEleChannel;
class CEleDIO;
class CEleSchedule;
class CEleVolume;

class TARSELKERNEL_API CElementContainer : public IElementContainer {
public:
    CElementContainer();
    ~CElementContainer() override;
    /** The container of a unit's element model; null without a unit or model. */
    static CElementContainer* Of(const CVantorUnit* unit);
    CElementContainer(const CElementContainer&) = delete;
    CElementContainer& operator=(const CElementContainer&) = delete;

    /** Appends and takes ownership; returns the element (null stays out). */
    template <std::derived_from<CElementBase> T>
    T* Add(std::unique_ptr<T> element)
    {
        T* raw = element.get();
        AddElement(std::unique_ptr<CElementBase>(std::move(element)));
        return raw;
    }
    /** The unit's view of Add: only elements of the model are kept, anything else is dropped. */
    void Add(std::unique_ptr<IUnitElementView> element) override;

    int GetCount() const override { return static_cast<int>(m_elements.size()); }
    /** Null for a negative index or one not below the count. */
    CElementBase* Get(int index) const override;
    /** The first non-null answer of the elements' own Find, in order; null when none answers. */
    CElementBase* Find(GUID guid) const;
    /** Deletes every element with this GUID; the others keep their order. */
    void Remove(GUID guid) override;
    void RemoveAll();

    // Typed look-ups: the first match in insertion order, null for none or for an empty key.
    CEleSchedule* FindScheduleById(const WCHAR* id) const;
    CEleVolume* FindVolumeById(const WCHAR* id) const;
    CEleVolume* FindVolumeByGuid(GUID guid) const;
    CEleAccount* FindUserById(const WCHAR* id) const;
    CEleAccountGroup* FindGroupById(const WCHAR* id) const;
    CEleAccount* FindUserByName(const WCHAR* name) const;
    CEleAccountGroup* FindGroupByName(const WCHAR* name) const;
    /** A channel by its id, or a sub-channel of a channel by the sub-channel's id. */
    CEleChannel* FindChannelById(const WCHAR* id) const;
    /** The channel one of whose simple rules has this id. As the recorder has just removed that
     *  rule, the choices of the kind matched are cleared (motion on/off: record and alarm;
     *  video loss: record and alarm). */
    CEleChannel* FindChannelByRuleId(const WCHAR* ruleId) const;
    /** An output (DO) or input (DI) point of the channel with that id; later channels with the
     *  same id are searched too. */
    CEleDIO* FindPointDOById(const WCHAR* channelId, const WCHAR* pointId) const;
    CEleDIO* FindPointDIById(const WCHAR* channelId, const WCHAR* pointId) const;
    CEleAlarmRule* FindAlarmRuleById(const WCHAR* id) const;

    /** True for an empty name, or when another schedule (id differing) has that name. */
    bool IsDuplicateScheduleName(const WCHAR* name, const WCHAR* id) const;
    /** True for an empty name, or when another alarm rule (id differing) has that name. */
    bool IsDuplicateAlarmRuleName(const WCHAR* name, const WCHAR* id) const;

    /** The remote-command schedule templates missing on the recorder: bit 0x1 to 0x100 set for
     *  each of the nine fixed template names that no remote-command schedule carries. */
    unsigned long GetCreatedRPCScheduleType() const;

    // Summaries: each empties its output first and returns nonzero when something was found.
    int GetAllGroup(std::vector<CEleAccountGroup*>& out) const;
    int GetAllGroupName(std::vector<AccountInfo>& out) const;
    /** Accounts whose group is not in the container are left out. */
    int GetAllAccounts(std::vector<AccountInfo>& out) const;
    /** The names of the accounts of the group. */
    int FindMembersByGroupId(const WCHAR* groupId, std::vector<CString>& names) const;
    /** Clones of every schedule, for the GUI to edit; always true. */
    bool GetAllClonedSchedule(std::vector<std::shared_ptr<CEleSchedule>>& out) const;

    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    void AddElement(std::unique_ptr<CElementBase> element);
    CEleDIO* FindPoint(const WCHAR* channelId, const WCHAR* pointId, bool output) const;

    std::vector<std::unique_ptr<CElementBase>> m_elements;
};

} // namespace wq
