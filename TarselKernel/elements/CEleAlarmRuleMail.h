#pragma once

// The mail action of an alarm rule (wq:send_alarm_mail): limits, image attachment, subject,
// body and the receivers (accounts and groups). Without receivers it writes nothing, and the
// rule leaves it out.

#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "platform/afx/Collections.h"

namespace wq {

class TARSELKERNEL_API CEleAlarmRuleMail : public CEleAlarmRuleItem {
public:
    CEleAlarmRuleMail(const CString& displayName, const CString& xmlTag);
    ~CEleAlarmRuleMail() override;

    static std::shared_ptr<CEleAlarmRuleMail> Read(const CComPtr<IXMLDOMNode>& node);

    /** Subject and body are escaped once; the blank that pads the body on each side in the
     *  written element is taken off again when it is read. */
    CString GetXmlTag(const CString& recorderAddress) override;
    /** The untranslated "TRUE". */
    CString GetDescription(CVantorUnit*) const override { return u"TRUE"; }
    std::shared_ptr<CEleAlarmRuleItem> Clone() const override;

    CString defaultContent; //< "Y": the recorder's default limits and attachment
    CString maxNum, interval, attachImage, resolution, format, imageNum, subject, body;
    /** Receiver id to receiver type. */
    CMapStringToString groupReceivers;
    CMapStringToString userReceivers;
};

} // namespace wq
