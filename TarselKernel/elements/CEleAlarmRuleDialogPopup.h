#pragma once

// The dialog pop-up action of an alarm rule (wq:dialog_popup): title, severity and message, kept
// as sub-items that the editor changes; writing takes the fields from them.

#include "TarselKernel/elements/CEleAlarmRuleItem.h"

namespace wq {

class TARSELKERNEL_API CEleAlarmRuleDialogPopup : public CEleAlarmRuleItem {
public:
    /** Adds the editor's three sub-items: title, severity (INFO, with the three choices) and
     *  message. */
    CEleAlarmRuleDialogPopup(const CString& displayName, const CString& xmlTag);
    ~CEleAlarmRuleDialogPopup() override;

    static std::shared_ptr<CEleAlarmRuleDialogPopup> Read(const CComPtr<IXMLDOMNode>& node,
                                                          const CString& recorderAddress);

    CString GetXmlTag(const CString& recorderAddress) override;
    std::shared_ptr<CEleAlarmRuleItem> Clone() const override;

    CString title, severity, message;

private:
    static std::vector<CString> Severities();
};

} // namespace wq
