#pragma once

// One digital input or output point of a camera channel. The channel makes its points when it
// reads its digital-I/O section and keeps them by shared pointer; points are not in the unit's
// container but are found through their channels. The point's name is the element name.

#include <cstdint>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"
#include "platform/afx/Collections.h"

namespace wq {

class TARSELKERNEL_API CEleDIO : public CElementBase, public IDioView {
public:
    enum DIO_TYPE { DIO_INPUT = 0, DIO_OUTPUT = 1 };

    CEleDIO(DIO_TYPE type, CVantorUnit* unit, const CString& channelId);
    ~CEleDIO() override;

    static CString ClassName() { return u"CEleDIO"; }
    CString GetClassNameW() const override { return ClassName(); }
    std::unique_ptr<CElementBase> Clone() const override;
    /** Flag false, alarm count 0, point and channel id empty, attributes removed; the type stays. */
    void ResetData() override;
    void UpdatePartialXML(const WCHAR*) override {}
    CString GetXML() const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }

    DIO_TYPE GetDIOType() const { return m_type; }
    CString GetChannelId() const override { return m_channelId; }
    bool IsOutput() const override { return m_type == DIO_OUTPUT; }
    CString GetPoint() const override { return m_point; }
    /** A value of the point's attributes; empty when missing. */
    CString GetSetting(const CString& key) const override;

    /** One alarm of the input acknowledged: the count goes down by one, never below 0. */
    void AcknowledgeAlarm();

    /** Every attribute of the point's wq:sensor_in or wq:alarm_out element ("point", "name",
     *  "enabled", "mode", "initial", "pulse", "state"). */
    CMapStringToString m_attributes;
    /** The point id (the "point" attribute). */
    CString m_point;
    /** Unacknowledged alarms of an input; above 0 means the input is in alarm. */
    int32_t m_alarmCount = 0;
    /** Left to the user interface; false unless it sets it. */
    bool m_flag = false;
    CString m_channelId;

private:
    DIO_TYPE m_type;
};

} // namespace wq
