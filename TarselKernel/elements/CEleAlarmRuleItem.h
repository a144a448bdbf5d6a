#pragma once

// One condition or action of an alarm rule: what the recorder watches for (video lost, motion,
// a digital input, a user logging on, a sensor out of bounds...) or what it does (record, move a
// PTZ camera to a preset, switch an output, send a mail, pop up a dialog or a video pattern,
// index the event as an alarm). Each item knows its XML element, a display name, a one-line
// description and its parameters as sub-items that the rule editor shows and edits. Plain items
// keep every parameter as a sub-item; the kinds with fields of their own derive from this class.
//
// Values are kept in display form (translated where the editor shows a translation); writing
// turns them back into the protocol values through one table, so what is sent never depends on
// the language. Items are held by shared pointers and copied only with Clone.
// User-interface thread only.

#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq {

class CVantorUnit;

/** One parameter of a rule item. */
struct TARSELKERNEL_API CEleAlarmRuleSubItem {
    CEleAlarmRuleSubItem(const CString& attribute, const CString& value, const CString& label, bool editable, bool key);

    bool editable = false; //< the editor lets the user change the value (from `choices` when given)
    bool key = false;      //< the value takes part in IsSelectedItem
    CString label;         //< translated label
    CString attribute;     //< the XML attribute the value belongs to
    CString value;         //< display form
    std::vector<CString> choices;
    /** For a value read from the recorder: the recorder's text and the display form made of it.
     *  A user id that is still shown as read goes back as the recorder wrote it. */
    CString recorderValue;
    CString shownValue;
    bool fromRecorder = false;
};

class TARSELKERNEL_API CEleAlarmRuleItem {
public:
    CEleAlarmRuleItem(const CString& displayName, const CString& xmlTag);
    virtual ~CEleAlarmRuleItem();
    CEleAlarmRuleItem(const CEleAlarmRuleItem&) = delete;
    CEleAlarmRuleItem& operator=(const CEleAlarmRuleItem&) = delete;

    /** The item's XML for the recorder at `recorderAddress`: "<tag attr='value' ... />", every
     *  attribute followed by one blank (so an item without sub-items has two blanks before the
     *  slash), values in wire form and escaped. */
    virtual CString GetXmlTag(const CString& recorderAddress);
    virtual CString GetDisplayName() const { return displayName; }
    /** One line for the editor: "label='value' " per sub-item (channel names and preset names
     *  looked up in the unit's container), or the translated TRUE for an item without any. */
    virtual CString GetDescription(CVantorUnit* unit) const;
    virtual std::shared_ptr<CEleAlarmRuleItem> Clone() const;
    /** Whether `other` stands for the same selection: the same tag and sub-items whose key
     *  values match. */
    virtual bool IsSelectedItem(const CEleAlarmRuleItem* other) const;
    CString GetXmlTagHead() const { return xmlTag; }

    /** A value read from the recorder in display form: a user id becomes the user's name on that
     *  recorder, A/I of a digital output's state and the severity of a dialog pop-up their
     *  translated texts, a recording setting its translated text. */
    static CString ToDisplayForm(const CString& elementName, const CString& attribute, const CString& value,
                                 const CString& recorderAddress);
    /** A display value in the form the recorder expects: translated states, severities and
     *  settings become their protocol values; other values pass unchanged. */
    static CString ToWireForm(const CString& attribute, const CString& value);
    /** The wire form of one sub-item: a user id shown as read goes back as read; any other user
     *  id is the id of the account signed in to that recorder now. */
    static CString ToWireForm(const CString& recorderAddress, const CEleAlarmRuleSubItem& sub);
    /** A sub-item of a value read from the recorder: display form, remembering the original. */
    static CEleAlarmRuleSubItem FromRecorder(const CString& elementName, const CString& attribute, const CString& value,
                                             const CString& label, bool editable, bool key,
                                             const CString& recorderAddress);

    // Readers of the kinds that are plain items with sub-items of their own making.
    /** wq:camera_di_active / wq:camera_di_inactive: tag "wq:camera_di_", channel, point, type. */
    static std::shared_ptr<CEleAlarmRuleItem> ReadDigitalInput(const CComPtr<IXMLDOMNode>& node);
    /** wq:ptz_go_to_preset / wq:ptz_go_home: tag "wq:ptz_", channel and point (Home). */
    static std::shared_ptr<CEleAlarmRuleItem> ReadPtzPreset(const CComPtr<IXMLDOMNode>& node);
    /** wq:camera_do / wq:camera_do_pulse: channel, point, state and (pulse) duration. */
    static std::shared_ptr<CEleAlarmRuleItem> ReadDigitalOutput(const CComPtr<IXMLDOMNode>& node,
                                                                const CString& recorderAddress);

    /** Clones of every item of the list, in order. */
    static std::vector<std::shared_ptr<CEleAlarmRuleItem>> CloneAll(const std::vector<std::shared_ptr<CEleAlarmRuleItem>>& items);

    /** The value of the last sub-item for `attribute` (without regard to case); empty when none. */
    CString SubItemValue(const WCHAR* attribute) const;

    std::vector<CEleAlarmRuleSubItem> subItems;
    CString displayName;
    CString xmlTag;

protected:
    /** The value as XML character data. */
    static CString Esc(const CString& value);
    void CopyItemTo(CEleAlarmRuleItem& copy) const;
};

} // namespace wq
