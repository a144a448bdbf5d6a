#pragma once

// One advanced alarm rule of a recorder: a named, prioritised rule, active under a schedule,
// whose conditions combine by AND or OR and whose actions the recorder carries out when they
// hold. Read from the recorder's wq:rule element, edited by the GUI's rule wizard and written
// back as the wq:rule element of the create and modify requests. The class also builds the
// lists of ready-made items that the editor offers, per recorder and per channel.
//
// The items are shared with the editor while it works on them; a clone copies them deeply.
// User-interface thread only.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq {

class CEleChannel;

/** What the reader needs of one table-driven item: its display name and its attributes with
 *  their labels, in the order the sub-items are made. Both translated when the table is filled. */
struct TARSELKERNEL_API CEleAlarmRuleTableItem {
    CString displayName;
    std::vector<std::pair<CString, CString>> attributes;
};

class TARSELKERNEL_API CEleAlarmRule : public CElementBase, public IUnitAlarmRuleView, public IXmlElementView {
public:
    /** Fields reset; the class-wide tables are filled when still empty (in the language of that
     *  moment: they are never refilled). */
    explicit CEleAlarmRule(CVantorUnit* unit);
    ~CEleAlarmRule() override;

    static CString ClassName() { return u"CEleAlarmRule"; }
    CString GetClassNameW() const override { return ClassName(); }
    std::unique_ptr<CElementBase> Clone() const override;
    void ResetData() override;
    /** Rules are read with UpdateXML; so SetXML only resets. */
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override;
    CString GetToolTip() const override { return name; }
    bool IsSameData(const CElementBase*) const override { return false; }
    /** Only a rule of exactly this class counts as an alarm rule for the unit. */
    const IUnitAlarmRuleView* AsAlarmRule() const override;

    /** A new rule: enabled, schedule "1", and the "index as alarm" action appended. */
    void SetToDefualtValue();
    /** Reads the rule from its wq:rule element; the id is not read (the controller sets it). */
    void UpdateXML(const CComPtr<IXMLDOMNode>& rule);
    /** The second half of UpdateXML: description, instruction, logic and both item lists. */
    void CreateConditionActions(const CComPtr<IXMLDOMNode>& rule);

    bool IsContainedChannel(const WCHAR* channelId) const override;
    bool IsContainedUser(const WCHAR* userId) const override;
    bool IsContainedGroup(const WCHAR* groupId) const override;
    /** Removes the first "index as alarm" action. */
    void RemoveIndexAsAlarm();
    /** Shows the PTZ actions' preset points as "id:name" (the wizard calls it when it opens). */
    void ResearchPresetName();

    // The items the editor offers.
    /** The recorder's system conditions (storage failure, storage warning) and user condition
     *  (key trigger of the signed-in user); both lists emptied first. */
    static void InitialAlarmRuleConditions(std::vector<std::shared_ptr<CEleAlarmRuleItem>>& system,
                                           std::vector<std::shared_ptr<CEleAlarmRuleItem>>& user);
    /** The recorder's actions that need no channel (index as alarm). */
    static void InitialAlarmRuleAction(std::vector<std::shared_ptr<CEleAlarmRuleItem>>& actions);
    /** The events the channel can raise: video lost and back, motion (main channels whose
     *  motion detection the client configures), tampering, each enabled digital input. */
    static void ResetAlarmRuleChannelEvents(CEleChannel* channel);
    /** The actions the channel can carry out: recording, PTZ presets, each enabled output. */
    static void ResetAlarmRuleChannelActions(CEleChannel* channel);

    /** The table of the conditions read by element name, and of the actions. */
    static const std::map<CString, CEleAlarmRuleTableItem>& ConditionTable();
    static const std::map<CString, CEleAlarmRuleTableItem>& ActionTable();

    bool enabled = false;
    CString logic; //< "AND" (any case) or anything else for OR
    CString id;
    CString name;
    CString description; //< line breaks as CR LF
    CString instruction; //< line breaks as CR LF
    CString priority;
    CString schedule;    //< id of the schedule that enables the rule
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> conditions;
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> actions;

private:
    CString RecorderAddress() const;
    std::shared_ptr<CEleAlarmRuleItem> ReadTableItem(const std::map<CString, CEleAlarmRuleTableItem>& table,
                                                     const CComPtr<IXMLDOMNode>& node) const;
};

} // namespace wq
