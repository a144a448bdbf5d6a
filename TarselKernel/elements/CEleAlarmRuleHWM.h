#pragma once

// The hardware-monitor condition (wq:hardware: a sensor of the recorder out of its bounds) and
// the hard-disk condition (wq:harddisk_detect). The editor sets the integer bounds in the unit
// the user sees; the recorder always receives temperatures in Celsius with two decimals.

#include <cstdint>

#include "TarselKernel/elements/CEleAlarmRuleItem.h"

namespace wq {

class TARSELKERNEL_API CEleAlarmRuleHWM : public CEleAlarmRuleItem {
public:
    static constexpr float kNotSet = -9999.0f;

    CEleAlarmRuleHWM(const CString& displayName, const CString& xmlTag);
    ~CEleAlarmRuleHWM() override;

    /** wq:hardware or wq:harddisk_detect as the recorder wrote it. */
    static std::shared_ptr<CEleAlarmRuleHWM> Read(const CComPtr<IXMLDOMNode>& node);

    /** Bounds the editor did not change since reading are written as read. */
    CString GetXmlTag(const CString& recorderAddress) override;
    CString GetDescription(CVantorUnit* unit) const override;
    std::shared_ptr<CEleAlarmRuleItem> Clone() const override;

    bool IsTemperature() const;

    CString hardwareId, hwName, hwFun, hwExtra, sensorId, sensorName, sensorExtra;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    float minCelsius = kNotSet;
    float maxCelsius = kNotSet;
    float minFahrenheit = kNotSet;
    float maxFahrenheit = kNotSet;
    uint32_t spare = 0;

private:
    /** The integer bounds as reading set them; a change means the editor set new ones. */
    bool BoundsAsRead() const;
    bool m_read = false;
    int32_t m_readMin = 0;
    int32_t m_readMax = 0;
};

} // namespace wq
