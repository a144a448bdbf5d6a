/*
 * Holds a rule item's parameters as sub-items and moves their values between the recorder's form
 * and the form the user sees. The readers build items from XML, with FromRecorder keeping the
 * original text beside the shown one. GetXmlTag sends each sub-item through ToWireForm and escapes
 * the result. One table serves both directions, so a value translated on reading finds its
 * protocol value again on writing.
 */
#include "TarselKernel/elements/CEleAlarmRuleItem.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/ElementDirectory.h"

namespace wq {

using ele::Attr;
using ele::Fill;
using ele::Tr;

namespace {

/** Every value that the editors show translated, with the protocol value it stands for. */
struct ValueForm {
    const WCHAR* attribute;
    const WCHAR* wire;
    const WCHAR* key;
};
// Both directions search this table by attribute first, then by value. A new translated value
// needs a row here, and its element must also be accepted by ShownTranslated, or reading leaves it
// raw.
constexpr ValueForm kValueForms[] = {
    {u"state", u"A", u"@#D-Active@@1-49-090219"},
    {u"state", u"I", u"@#D-Inactive@@1-49-090219"},
    {u"severity", u"INFO", u"@#INFO@@1-49-090219"},
    {u"severity", u"WARNING", u"@#WARNING@@1-49-090219"},
    {u"severity", u"FATAL", u"@#FATAL@@1-49-090219"},
    {u"setting", u"standard", u"@#standard@@1-49-090219"},
    {u"setting", u"boost", u"@#boost@@1-49-090219"},
};

/** The elements whose attribute is read into its translated form. */
bool ShownTranslated(const CString& elementName, const CString& attribute)
{
    // The element decides as well as the attribute: a state of "A" is translated under
    // wq:camera_do but stays "A" under an element not listed here.
    if (attribute.CompareNoCase(u"state") == 0)
        return ele::IsOneOf(elementName, u"wq:camera_do", u"wq:camera_do_pulse");
    if (attribute.CompareNoCase(u"severity") == 0)
        return elementName.CompareNoCase(u"wq:dialog_popup") == 0;
    if (attribute.CompareNoCase(u"setting") == 0)
        return ele::IsOneOf(elementName, u"wq:start_recording", u"wq:recording");
    return false;
}

bool IsUserId(const CString& attribute)
{
    return attribute.CompareNoCase(u"user_id") == 0;
}

} // namespace

CEleAlarmRuleSubItem::CEleAlarmRuleSubItem(const CString& attributeName, const CString& shown, const CString& labelText,
                                           bool isEditable, bool isKey)
    : editable(isEditable), key(isKey), label(labelText), attribute(attributeName), value(shown)
{
}

CEleAlarmRuleItem::CEleAlarmRuleItem(const CString& display, const CString& tag) : displayName(display), xmlTag(tag) {}

CEleAlarmRuleItem::~CEleAlarmRuleItem() = default;

CString CEleAlarmRuleItem::Esc(const CString& value)
{
    return ele::EscapeText(value);
}

CString CEleAlarmRuleItem::ToDisplayForm(const CString& elementName, const CString& attribute, const CString& value,
                                         const CString& recorderAddress)
{
    // Tested before the table because user names come from the recorder's directory, not from a
    // translation key.
    if (IsUserId(attribute))
        return ElementDirectory::GetUserName(recorderAddress, value);
    if (!ShownTranslated(elementName, attribute))
        return value;
    for (const ValueForm& form : kValueForms)
        if (attribute.CompareNoCase(form.attribute) == 0 && value.CompareNoCase(form.wire) == 0)
            return Tr(form.key);
    // A value without a row, such as an unlisted severity, is shown as the recorder wrote it.
    return value;
}

CString CEleAlarmRuleItem::ToWireForm(const CString& attribute, const CString& value)
{
    // Only the attribute is checked here, not the element. A value that matches no row's text
    // passes through, so one that is already "A" or "INFO" stays valid.
    for (const ValueForm& form : kValueForms) {
        if (attribute.CompareNoCase(form.attribute) != 0)
            continue;
        if (ele::IsTextOf(value, form.key))
            return form.wire;
    }
    return value;
}

CString CEleAlarmRuleItem::ToWireForm(const CString& recorderAddress, const CEleAlarmRuleSubItem& sub)
{
    if (!IsUserId(sub.attribute))
        return ToWireForm(sub.attribute, sub.value);
    // The shown name cannot be turned back into an id, so the recorder's own text is returned as
    // long as the value has not changed.
    if (sub.fromRecorder && sub.value == sub.shownValue)
        return sub.recorderValue;
    // Reached for items the editor made and for changed values. The text in the sub-item is
    // ignored; the signed-in account decides.
    return CString(CAuthManager::GetInstance().GetCurrentAccountId(recorderAddress).c_str());
}

CEleAlarmRuleSubItem CEleAlarmRuleItem::FromRecorder(const CString& elementName, const CString& attribute,
                                                     const CString& value, const CString& label, bool editable,
                                                     bool key, const CString& recorderAddress)
{
    CEleAlarmRuleSubItem sub(attribute, ToDisplayForm(elementName, attribute, value, recorderAddress), label, editable,
                             key);
    sub.recorderValue = value;
    // Taken from the finished display form before any edit; ToWireForm compares against it to tell
    // whether the user id is still the one read.
    sub.shownValue = sub.value;
    sub.fromRecorder = true;
    return sub;
}

CString CEleAlarmRuleItem::GetXmlTag(const CString& recorderAddress)
{
    CString attributes;
    // Attributes follow the order of subItems, so the order in which a reader or constructor adds
    // them is the order sent.
    for (const CEleAlarmRuleSubItem& sub : subItems)
        attributes += Fill(u"%s='%s' ", {sub.attribute, Esc(ToWireForm(recorderAddress, sub))});
    return Fill(u"<%s %s />", {xmlTag, attributes});
}

CString CEleAlarmRuleItem::GetDescription(CVantorUnit* unit) const
{
    if (subItems.empty())
        return Tr(u"@#TRUE@@1-49-090219");
    const CElementContainer* container = CElementContainer::Of(unit);
    // Remembered from the channel_id sub-item for the preset lookup further down, so channel_id
    // has to come before point in the list, as ReadPtzPreset arranges it.
    const CEleChannel* channel = nullptr;
    CString text;
    for (const CEleAlarmRuleSubItem& sub : subItems) {
        if (sub.attribute.CompareNoCase(u"channel_id") == 0 && container != nullptr) {
            // An unknown channel falls through to the last line of the loop and is shown by its
            // id.
            if (const CEleChannel* found = container->FindChannelById(sub.value)) {
                channel = found;
                text += Fill(u"%s='%s' ", {sub.label, found->GetName()});
                continue;
            }
        }
        // Point numbers of digital inputs and outputs are not presets, hence the test of the tag.
        // A home position matches no preset id unless one equals its translated text, and is then
        // shown by its own value.
        if (sub.attribute.CompareNoCase(u"point") == 0 && xmlTag.CompareNoCase(u"wq:ptz_") == 0 && channel != nullptr) {
            const PresetPointTag* preset = nullptr;
            for (const PresetPointTag& p : channel->ptz_presets)
                if (p.id == sub.value) {
                    preset = &p;
                    break;
                }
            if (preset != nullptr) {
                text += Fill(u"%s='%s:%s' ", {sub.label, preset->id, preset->name});
                continue;
            }
        }
        text += Fill(u"%s='%s' ", {sub.label, sub.value});
    }
    return text;
}

void CEleAlarmRuleItem::CopyItemTo(CEleAlarmRuleItem& copy) const
{
    // Sub-items are held by value, so the copy gets its own values and choices and can be edited
    // without touching the source.
    copy.subItems = subItems;
    copy.displayName = displayName;
    copy.xmlTag = xmlTag;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleItem::Clone() const
{
    auto copy = std::make_shared<CEleAlarmRuleItem>(displayName, xmlTag);
    CopyItemTo(*copy);
    return copy;
}

std::vector<std::shared_ptr<CEleAlarmRuleItem>> CEleAlarmRuleItem::CloneAll(
    const std::vector<std::shared_ptr<CEleAlarmRuleItem>>& items)
{
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> copies;
    copies.reserve(items.size());
    // Empty pointers are dropped, so the result can be shorter than the input and positions need
    // not correspond. Clone is virtual, so derived items keep their type and their own fields.
    for (const auto& item : items)
        if (item != nullptr)
            copies.push_back(item->Clone());
    return copies;
}

bool CEleAlarmRuleItem::IsSelectedItem(const CEleAlarmRuleItem* other) const
{
    if (other == nullptr || xmlTag.CompareNoCase(other->xmlTag) != 0)
        return false;
    // An item without parameters is identified by its tag alone; the sub-items of the other are
    // not looked at.
    if (subItems.empty())
        return true;
    if (subItems.size() != other->subItems.size())
        return false;
    for (const CEleAlarmRuleSubItem& mine : subItems) {
        bool matched = false;
        for (const CEleAlarmRuleSubItem& theirs : other->subItems) {
            if (mine.attribute.CompareNoCase(theirs.attribute) != 0)
                continue;
            // A non-key sub-item only has to exist on the other side. Two wq:camera_do items for
            // channel 3, point 1 match even if one state is active and the other inactive. Only
            // this item's key flags count, so the result can differ when the two are swapped.
            if (!mine.key || mine.value.CompareNoCase(theirs.value) == 0) {
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

CString CEleAlarmRuleItem::SubItemValue(const WCHAR* attribute) const
{
    CString value;
    // No early exit: with a duplicated attribute the last sub-item wins.
    for (const CEleAlarmRuleSubItem& sub : subItems)
        if (sub.attribute.CompareNoCase(attribute) == 0)
            value = sub.value;
    return value;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleItem::ReadDigitalInput(const CComPtr<IXMLDOMNode>& node)
{
    // Both input elements share this one tag, and the difference between them moves into the
    // di_type sub-item below. Channel and point are keys and fixed; the type is neither.
    auto item = std::make_shared<CEleAlarmRuleItem>(Tr(u"@#DI@@1-49-090219"), u"wq:camera_di_");
    item->subItems.emplace_back(u"channel_id", Attr(node, u"channel_id"), Tr(u"@#channel@@1-49-090219"), false, true);
    item->subItems.emplace_back(u"point", Attr(node, u"point"), Tr(u"@#point@@1-49-090219"), false, true);
    const CString active = Tr(u"@#D-Active@@1-49-090219");
    const CString inactive = Tr(u"@#D-Inactive@@1-49-090219");
    // Any element other than wq:camera_di_active is taken as inactive. The initial value is one of
    // the two choices, so the editor can preselect it.
    CEleAlarmRuleSubItem type(u"di_type", ele::NameIs(node, u"wq:camera_di_active") ? active : inactive,
                              Tr(u"@#Type@@1-49-090219"), true, false);
    type.choices = {active, inactive};
    item->subItems.push_back(std::move(type));
    return item;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleItem::ReadPtzPreset(const CComPtr<IXMLDOMNode>& node)
{
    auto item = std::make_shared<CEleAlarmRuleItem>(Tr(u"@#PTZ Preset@@1-49-090219"), u"wq:ptz_");
    item->subItems.emplace_back(u"channel_id", Attr(node, u"channel_id"), Tr(u"@#channel@@1-49-090219"), false, true);
    // The go-home element is given the translated word as its point, which lets both PTZ elements
    // share one tag and the same two sub-items.
    const CString point = ele::NameIs(node, u"wq:ptz_go_home") ? Tr(u"@#Home@@1-49-090219") : Attr(node, u"point");
    item->subItems.emplace_back(u"point", point, Tr(u"@#point@@1-49-090219"), false, true);
    return item;
}

std::shared_ptr<CEleAlarmRuleItem> CEleAlarmRuleItem::ReadDigitalOutput(const CComPtr<IXMLDOMNode>& node,
                                                                       const CString& recorderAddress)
{
    const bool pulse = ele::NameIs(node, u"wq:camera_do_pulse");
    const CString tag = pulse ? u"wq:camera_do_pulse" : u"wq:camera_do";
    auto item = std::make_shared<CEleAlarmRuleItem>(Tr(u"@#DO Control@@1-49-090219"), tag);
    item->subItems.emplace_back(u"channel_id", Attr(node, u"channel_id"), Tr(u"@#channel@@1-49-090219"), true, true);
    item->subItems.emplace_back(u"point", Attr(node, u"point"), Tr(u"@#point@@1-49-090219"), true, true);
    // The state goes through FromRecorder so that "A" or "I" appears translated; this relies on
    // the tag being one of the two that ShownTranslated accepts for a state.
    item->subItems.push_back(
        FromRecorder(tag, u"state", Attr(node, u"state"), Tr(u"@#state@@1-49-090219"), true, false, recorderAddress));
    // Only a pulse has a duration, so a plain output is written without that attribute.
    if (pulse)
        item->subItems.emplace_back(u"duration", Attr(node, u"duration"), Tr(u"@#Duration(ms)@@1-49-090219"), true,
                                    false);
    return item;
}

} // namespace wq
