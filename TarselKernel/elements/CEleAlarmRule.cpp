/*
 * Converts an alarm rule between recorder XML and lists of condition and action items, and answers
 * lookups in those lists. Two tables shared by all rules map element names to labels and
 * attributes; constructing a rule fills them if empty, and ReadTableItem needs them for elements
 * without a reader of their own. UpdateXML reads the rule's attributes, then
 * CreateConditionActions rebuilds both lists. GetXML writes them back, formatting digital inputs
 * and PTZ actions here and leaving the rest to the items. ResearchPresetName adds preset names to
 * PTZ points, and PtzXml cuts them off again.
 */
#include "TarselKernel/elements/CEleAlarmRule.h"

#include <typeinfo>

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRuleDialogPopup.h"
#include "TarselKernel/elements/CEleAlarmRuleHWM.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleAlarmRuleVideoPopup.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

using ele::Attr;
using ele::EscapeText;
using ele::Fill;
using ele::NameIs;
using ele::Tr;

namespace {

using Table = std::map<CString, CEleAlarmRuleTableItem>;

// One element the generic reader understands. There is room for three attributes; a row that needs
// a fourth needs a larger array here.
struct TableRow {
    const WCHAR* element;
    const WCHAR* displayKey;
    const WCHAR* attributes[3][2]; //< attribute and label key; unused places null
};

constexpr WCHAR kChannelLabel[] = u"@#channel@@1-49-090219";
constexpr WCHAR kUserLabel[] = u"@#User@@1-49-090219";
constexpr WCHAR kSettingLabel[] = u"@#setting@@1-49-090219";

// The order of the rows has no effect, since they end up in a map, but the order of the attributes
// within a row becomes the order of the item's sub-items.
const TableRow kConditionRows[] = {
    {u"wq:repository_warning", u"@#Storage Warning@@1-49-090219", {}},
    {u"wq:repository_failure", u"@#Storage Failure@@1-49-090219", {}},
    {u"wq:user_key_trigger", u"@#Key@@1-49-090219", {{u"key", u"@#Key@@1-49-090219"}, {u"user_id", kUserLabel}}},
    {u"wq:user_logon", u"@#Logon@@1-49-090219", {{u"user_id", kUserLabel}}},
    {u"wq:user_logout", u"@#Logout@@1-49-090219", {{u"user_id", kUserLabel}}},
    {u"wq:user_acknowledged_alarm", u"@#ACK Alarm@@1-49-090219", {{u"user_id", kUserLabel}}},
    {u"wq:user_changed_system_setting", u"@#Change System@@1-49-090219", {{u"user_id", kUserLabel}}},
    {u"wq:video_lost", u"@#Video Lost@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:video_back", u"@#Regain Video@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:motion_on", u"@#Motion ON@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:motion_off", u"@#Motion OFF@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:ptz_activated", u"@#PTZ Active@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:ptz_locked", u"@#PTZ Locked@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:ptz_stopped", u"@#PTZ Stopped@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:recording_started", u"@#ecording Started@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:recording_stopped", u"@#Recording Stopped@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:channel_reconnected", u"@#Reconnected@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:video_recycled", u"@#Video Recycle@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:camera_tampering", u"@#Tampering@@1-49-090219", {{u"channel_id", kChannelLabel}}},
};

// PTZ, digital-output, mail and popup actions have no row here because CreateConditionActions
// sends them to readers of their own before it tries this table.
const TableRow kActionRows[] = {
    {u"wq:stop_recording", u"@#Stop Recording@@1-49-090219", {{u"channel_id", kChannelLabel}}},
    {u"wq:start_recording", u"@#Start Recording@@1-49-090219",
     {{u"channel_id", kChannelLabel}, {u"setting", kSettingLabel}}},
    {u"wq:recording", u"@#Recording@@1-49-090219",
     {{u"channel_id", kChannelLabel}, {u"setting", kSettingLabel}, {u"duration", u"@#Duration(seconds)@@1-49-090219"}}},
    {u"wq:index_as_user_alarm", u"@#Index As Alarm@@1-49-090219", {}},
};

// Function-local statics are built at first use, so a rule constructed during static
// initialisation elsewhere still finds a valid table.
Table& Conditions()
{
    static Table table;
    return table;
}

Table& Actions()
{
    static Table table;
    return table;
}

template <size_t N>
void FillOnce(Table& table, const TableRow (&rows)[N])
{
    // The first fill stands for the life of the process: later rules reuse it, and its labels keep
    // the language that was active then.
    if (!table.empty())
        return;
    for (const TableRow& row : rows) {
        CEleAlarmRuleTableItem item{Tr(row.displayKey), {}};
        // Places left out of a row are null and skipped; a row with {} gives an item type without
        // attributes, such as wq:repository_warning.
        for (const auto& attribute : row.attributes)
            if (attribute[0] != nullptr)
                item.attributes.emplace_back(attribute[0], Tr(attribute[1]));
        table.emplace(row.element, std::move(item));
    }
}

/** The digital-input condition, which the rule writes itself. */
CString DigitalInputXml(const CEleAlarmRuleItem& item)
{
    // The item holds the state as display text, so it is matched against the label, not against an
    // element name. Any other di_type is written as inactive.
    const bool active = ele::IsTextOf(item.SubItemValue(u"di_type"), u"@#D-Active@@1-49-090219");
    return Fill(u"<%s channel_id='%s' point='%s' />",
                {active ? u"wq:camera_di_active" : u"wq:camera_di_inactive", EscapeText(item.SubItemValue(u"channel_id")),
                 EscapeText(item.SubItemValue(u"point"))});
}

/** The PTZ action, which the rule writes itself. A point shown as "id:name" goes as its id. */
CString PtzXml(const CEleAlarmRuleItem& item)
{
    const CString channel = EscapeText(item.SubItemValue(u"channel_id"));
    CString point = item.SubItemValue(u"point");
    // Tested before the colon is looked for, because the home position has an element of its own
    // that carries no point.
    if (ele::IsTextOf(point, u"@#Home@@1-49-090219"))
        return Fill(u"<wq:ptz_go_home channel_id='%s' />", {channel});
    // Cuts at the first colon: "3:Gate" and "3:Gate:2" both give "3". A plain "3" has no colon and
    // stays whole, and so does a text that starts with one, since an empty id would be left.
    const int colon = point.Find(u':');
    if (colon > 0)
        point = point.Left(colon);
    return Fill(u"<wq:ptz_go_to_preset channel_id='%s' point='%s' />", {channel, EscapeText(point)});
}

// Looks at mail actions only; the cast skips every other kind of item. `group` selects which of
// the two receiver maps is searched, and the value found in `type` is not used, just the fact that
// the id is there.
bool HasReceiver(const std::vector<std::shared_ptr<CEleAlarmRuleItem>>& actions, const WCHAR* id, bool group)
{
    if (id == nullptr)
        return false;
    CString type;
    for (const auto& action : actions)
        if (const auto* mail = dynamic_cast<const CEleAlarmRuleMail*>(action.get()))
            if ((group ? mail->groupReceivers : mail->userReceivers).Lookup(id, type))
                return true;
    return false;
}

} // namespace

CEleAlarmRule::CEleAlarmRule(CVantorUnit* unit) : CElementBase(unit)
{
    // Named with its class because virtual dispatch does not reach a derived class during
    // construction; a derived override does not run here.
    CEleAlarmRule::ResetData();
    FillOnce(Conditions(), kConditionRows);
    FillOnce(Actions(), kActionRows);
}

CEleAlarmRule::~CEleAlarmRule() = default;

// Empty until the first CEleAlarmRule has been constructed, as only the constructor fills the
// table; the same holds for ActionTable.
const std::map<CString, CEleAlarmRuleTableItem>& CEleAlarmRule::ConditionTable()
{
    return Conditions();
}

const std::map<CString, CEleAlarmRuleTableItem>& CEleAlarmRule::ActionTable()
{
    return Actions();
}

const IUnitAlarmRuleView* CEleAlarmRule::AsAlarmRule() const
{
    // Compares the exact dynamic type, so an object of a class derived from this one gets null
    // even though it is a CEleAlarmRule by inheritance.
    return typeid(*this) == typeid(CEleAlarmRule) ? this : nullptr;
}

std::unique_ptr<CElementBase> CEleAlarmRule::Clone() const
{
    auto copy = std::make_unique<CEleAlarmRule>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    copy->enabled = enabled;
    copy->logic = logic;
    copy->id = id;
    copy->name = name;
    copy->description = description;
    copy->instruction = instruction;
    copy->priority = priority;
    copy->schedule = schedule;
    // The lists hold shared pointers, so copying the vectors would leave both rules editing the
    // same items; CloneAll is used for the lists instead.
    copy->conditions = CEleAlarmRuleItem::CloneAll(conditions);
    copy->actions = CEleAlarmRuleItem::CloneAll(actions);
    return copy;
}

void CEleAlarmRule::ResetData()
{
    enabled = false;
    logic.Empty();
    id.Empty();
    name.Empty();
    description.Empty();
    instruction.Empty();
    priority.Empty();
    schedule.Empty();
    conditions.clear();
    actions.clear();
}

// Works on the rule as it stands: nothing is cleared first, and each call appends another index
// action. Call ResetData before it if the rule may already have content.
void CEleAlarmRule::SetToDefualtValue()
{
    enabled = true;
    schedule = u"1";
    actions.push_back(std::make_shared<CEleAlarmRuleItem>(Tr(u"@#Index As Alarm@@1-49-090219"), u"wq:index_as_user_alarm"));
}

CString CEleAlarmRule::RecorderAddress() const
{
    const CVantorUnit* unit = GetVantorUnit();
    return unit != nullptr ? unit->GetIp() : CString();
}

CString CEleAlarmRule::GetXML() const
{
    const CString address = RecorderAddress();
    const CString yesNo = enabled ? u"Y" : u"N";
    CString xml;
    // A rule without an id is written without the attribute, not with an empty one. Apart from
    // that the two forms are the same, so a new attribute has to go into both.
    if (id.IsEmpty())
        xml = Fill(u"<wq:rule name='%s' priority='%s' schedule='%s' enabled='%s' type='advance'>",
                   {EscapeText(name), EscapeText(priority), EscapeText(schedule), yesNo});
    else
        xml = Fill(u"<wq:rule id='%s' name='%s' priority='%s' schedule='%s' enabled='%s' type='advance'>",
                   {EscapeText(id), EscapeText(name), EscapeText(priority), EscapeText(schedule), yesNo});
    xml += Fill(u"<wq:description>%s</wq:description><wq:instruction>%s</wq:instruction>",
                {EscapeText(description), EscapeText(instruction)});
    // Everything except "AND" becomes "OR", including the empty logic that ResetData leaves.
    xml += logic.CompareNoCase(u"AND") == 0 ? u"<wq:conditions logic='AND' >" : u"<wq:conditions logic='OR' >";
    for (const auto& condition : conditions)
        xml += condition->xmlTag.CompareNoCase(u"wq:camera_di_") == 0 ? DigitalInputXml(*condition)
                                                                      : condition->GetXmlTag(address);
    xml += u"</wq:conditions><wq:actions>";
    for (const auto& action : actions)
        xml += action->xmlTag.CompareNoCase(u"wq:ptz_") == 0 ? PtzXml(*action) : action->GetXmlTag(address);
    return xml + u"</wq:actions></wq:rule>";
}

// Refreshes the rule from its XML node; a null node changes nothing. The id is not read, so it
// keeps the value the caller gave it.
void CEleAlarmRule::UpdateXML(const CComPtr<IXMLDOMNode>& rule)
{
    if (!rule)
        return;
    name = Attr(rule, u"name");
    // The name is kept twice, in this class's field and in the base class; setting one alone would
    // let GetName and the written XML differ.
    SetName(name);
    priority = Attr(rule, u"priority");
    schedule = Attr(rule, u"schedule");
    // Only "N" in either case disables the rule; any other text counts as enabled.
    enabled = Attr(rule, u"enabled").CompareNoCase(u"N") != 0;
    CreateConditionActions(rule);
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRule::ReadTableItem(const std::map<CString, CEleAlarmRuleTableItem>& table,
                                                                const CComPtr<IXMLDOMNode>& node) const
{
    const CString element = ele::NodeName(node);
    const auto row = table.find(element);
    // An element without a row gives null, which the callers leave out of the list; such an
    // element is therefore not written again by GetXML.
    if (row == table.end())
        return nullptr;
    const CString address = RecorderAddress();
    auto item = std::make_shared<CEleAlarmRuleItem>(row->second.displayName, element);
    // Each attribute of the row gives one sub-item, in table order. wq:recording, for example,
    // gets channel_id, setting and duration.
    for (const auto& [attribute, label] : row->second.attributes)
        item->subItems.push_back(CEleAlarmRuleItem::FromRecorder(element, attribute, Attr(node, attribute), label, true,
                                                                 true, address));
    return item;
}

void CEleAlarmRule::CreateConditionActions(const CComPtr<IXMLDOMNode>& rule)
{
    // Both lists are emptied first, so reading a rule again replaces its items instead of doubling
    // them. Description, instruction and logic are not cleared: they keep their old values if the
    // node has no such child.
    conditions.clear();
    actions.clear();
    const CString address = RecorderAddress();
    ele::ForEachChildElement(rule, [&](const CComPtr<IXMLDOMNode>& part) {
        if (NameIs(part, u"wq:description")) {
            description = ele::TextWithCrLf(part);
        } else if (NameIs(part, u"wq:instruction")) {
            instruction = ele::TextWithCrLf(part);
        } else if (NameIs(part, u"wq:conditions")) {
            logic = Attr(part, u"logic");
            ele::ForEachChildElement(part, [&](const CComPtr<IXMLDOMNode>& node) {
                std::shared_ptr<CEleAlarmRuleItem> item;
                // The elements with special readers are picked out first; the table is the
                // fallback for the rest. A new condition needs either a branch here or a row in
                // kConditionRows.
                if (ele::IsOneOf(ele::NodeName(node), u"wq:camera_di_active", u"wq:camera_di_inactive"))
                    item = CEleAlarmRuleItem::ReadDigitalInput(node);
                else if (ele::IsOneOf(ele::NodeName(node), u"wq:hardware", u"wq:harddisk_detect"))
                    item = CEleAlarmRuleHWM::Read(node);
                else
                    item = ReadTableItem(Conditions(), node);
                if (item)
                    conditions.push_back(std::move(item));
            });
        } else if (NameIs(part, u"wq:actions")) {
            ele::ForEachChildElement(part, [&](const CComPtr<IXMLDOMNode>& node) {
                // The popup actions and digital outputs that resolve against a recorder get its
                // address, taken once before the walk.
                const CString element = ele::NodeName(node);
                std::shared_ptr<CEleAlarmRuleItem> item;
                if (element.CompareNoCase(u"wq:video_pattern_popup") == 0)
                    item = CEleAlarmRuleVideoPopup::Read(node);
                else if (element.CompareNoCase(u"wq:dialog_popup") == 0)
                    item = CEleAlarmRuleDialogPopup::Read(node, address);
                else if (element.CompareNoCase(u"wq:send_alarm_mail") == 0)
                    item = CEleAlarmRuleMail::Read(node);
                else if (ele::IsOneOf(element, u"wq:camera_do", u"wq:camera_do_pulse"))
                    item = CEleAlarmRuleItem::ReadDigitalOutput(node, address);
                else if (ele::IsOneOf(element, u"wq:ptz_go_to_preset", u"wq:ptz_go_home"))
                    item = CEleAlarmRuleItem::ReadPtzPreset(node);
                else
                    item = ReadTableItem(Actions(), node);
                if (item)
                    actions.push_back(std::move(item));
            });
        }
    });
}

bool CEleAlarmRule::IsContainedChannel(const WCHAR* channelId) const
{
    if (channelId == nullptr)
        return false;
    // Searches conditions and actions alike, so a channel counts as used whether it triggers the
    // rule or is acted on. Only sub-items named channel_id are compared; a point with the same
    // text does not match.
    for (const auto* list : {&conditions, &actions})
        for (const auto& item : *list)
            for (const CEleAlarmRuleSubItem& sub : item->subItems)
                if (sub.attribute.CompareNoCase(u"channel_id") == 0 && sub.value.CompareNoCase(channelId) == 0)
                    return true;
    return false;
}

// Covers mail receivers only; a user named in a condition, such as the user_id of wq:user_logon,
// is not found here.
bool CEleAlarmRule::IsContainedUser(const WCHAR* userId) const
{
    return HasReceiver(actions, userId, false);
}

bool CEleAlarmRule::IsContainedGroup(const WCHAR* groupId) const
{
    return HasReceiver(actions, groupId, true);
}

void CEleAlarmRule::RemoveIndexAsAlarm()
{
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if ((*it)->xmlTag.CompareNoCase(u"wq:index_as_user_alarm") == 0) {
            // Erasing invalidates the iterator, so the method returns at once. Only the first such
            // action goes; a second one would stay.
            actions.erase(it);
            return;
        }
    }
}

// Changes the points of PTZ actions from an id to "id:name" for display: "3" becomes "3:Gate" if
// the channel has a preset 3 called Gate. A value already in that form no longer equals the bare
// id, so running this again normally leaves it alone.
void CEleAlarmRule::ResearchPresetName()
{
    const CElementContainer* container = CElementContainer::Of(GetVantorUnit());
    for (const auto& action : actions) {
        if (action->xmlTag.CompareNoCase(u"wq:ptz_") != 0)
            continue;
        // Reset for every action, so that a point is never matched against the presets of the
        // previous action's channel.
        const CEleChannel* channel = nullptr;
        for (CEleAlarmRuleSubItem& sub : action->subItems) {
            if (sub.attribute.CompareNoCase(u"channel_id") == 0) {
                // The channel_id sub-item must come before the point, because the channel found
                // here is what the point is looked up in. Without a container or a matching
                // channel, the point keeps its bare id.
                channel = container != nullptr ? container->FindChannelById(sub.value) : nullptr;
            } else if (sub.attribute.CompareNoCase(u"point") == 0) {
                if (channel != nullptr) {
                    for (const PresetPointTag& preset : channel->ptz_presets) {
                        if (preset.id.CompareNoCase(sub.value) == 0) {
                            sub.value = Fill(u"%s:%s", {preset.id, preset.name});
                            break;
                        }
                    }
                }
                // Ends the walk over this action's sub-items at its first point, whether or not a
                // preset matched; the next action is still processed.
                break;
            }
        }
    }
}

} // namespace wq
