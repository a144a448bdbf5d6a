#pragma once

// The video pop-up action of an alarm rule (wq:video_pattern_popup): the element is kept whole as
// the recorder wrote it and goes back unchanged except for its duration.

#include "TarselKernel/elements/CEleAlarmRuleItem.h"

namespace wq {

class TARSELKERNEL_API CEleAlarmRuleVideoPopup : public CEleAlarmRuleItem {
public:
    CEleAlarmRuleVideoPopup(const CString& displayName, const CString& xmlTag);
    ~CEleAlarmRuleVideoPopup() override;

    static std::shared_ptr<CEleAlarmRuleVideoPopup> Read(const CComPtr<IXMLDOMNode>& node);

    /** The stored element with its duration set to `duration`; the stored text becomes the
     *  result. Empty when the stored text holds no wq:video_pattern_popup element. */
    CString GetXmlTag(const CString& recorderAddress) override;
    /** The untranslated "TRUE". */
    CString GetDescription(CVantorUnit*) const override { return u"TRUE"; }
    std::shared_ptr<CEleAlarmRuleItem> Clone() const override;

    CString elementXml;
    CString duration;
};

} // namespace wq
