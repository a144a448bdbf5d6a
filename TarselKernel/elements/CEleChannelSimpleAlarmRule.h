#pragma once

// The simple alarm rules of one camera channel, as the GUI edits them: four choices (record on
// motion, index motion as an alarm, record on video loss, index video loss as an alarm), the
// recorder ids of the three rules that carry them (motion on, motion off, video loss) and the
// change flags that tell the controller which rules to create, modify or remove. Reads the
// recorder's rules of type "simple" and writes each back as a whole wq:rule element.

#include <cstdint>
#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "platform/afx/CString.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq {

class CEleChannel;

class TARSELKERNEL_API CEleChannelSimpleAlarmRule : public ISimpleAlarmRuleView {
public:
    // changeFlags bits; the create and modify values are also the request factory's selectors.
    static constexpr uint32_t kRemoveMotionOn = 0x1;
    static constexpr uint32_t kRemoveMotionOff = 0x2;
    static constexpr uint32_t kRemoveVideo = 0x4;
    static constexpr uint32_t kCreateMotionOn = 0x8;
    static constexpr uint32_t kCreateMotionOff = 0x10;
    static constexpr uint32_t kCreateVideo = 0x20;
    static constexpr uint32_t kModifyMotionOn = 0x40;
    static constexpr uint32_t kModifyMotionOff = 0x80;
    static constexpr uint32_t kModifyVideo = 0x100;

    /** `channel` supplies the channel id and name; not owned (it owns this rule). */
    explicit CEleChannelSimpleAlarmRule(CEleChannel* channel);
    ~CEleChannelSimpleAlarmRule() override;
    CEleChannelSimpleAlarmRule(const CEleChannelSimpleAlarmRule&) = delete;
    CEleChannelSimpleAlarmRule& operator=(const CEleChannelSimpleAlarmRule&) = delete;

    /** Choices and flags 0, ids emptied; the channel stays. */
    void Reset();
    /** A copy bound to `channel`. */
    std::shared_ptr<CEleChannelSimpleAlarmRule> Clone(CEleChannel* channel) const;

    CString GetMotionOnXML() const override;
    CString GetMotionOffXML() const override;
    CString GetVideoXML() const override;
    /** Reads one wq:rule element of type "simple": the conditions say which of the three rules it
     *  is (and give its id), the actions set the choices of that kind. */
    void UpdateXML(const CComPtr<IXMLDOMNode>& rule);

    int32_t motionRecord = 0;
    int32_t motionAlarm = 0;
    int32_t videoRecord = 0;
    int32_t videoAlarm = 0;
    uint32_t changeFlags = 0;
    CString motionOnRuleId;
    CString motionOffRuleId;
    CString videoRuleId;
    CEleChannel* channel = nullptr;

private:
    enum class StartTag { BlankBeforeLineEnd, Plain };
    /** The whole rule: start tag, the fixed lines, the conditions and the actions given. */
    CString Compose(const WCHAR* kind, const CString& ruleId, StartTag form, const CString& conditions,
                    const CString& actions) const;
    CString ChannelId() const;
};

} // namespace wq
