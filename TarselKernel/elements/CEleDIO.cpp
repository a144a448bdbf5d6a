#include "TarselKernel/elements/CEleDIO.h"

namespace wq {

CEleDIO::CEleDIO(DIO_TYPE type, CVantorUnit* unit, const CString& channelId)
    : CElementBase(unit), m_channelId(channelId), m_type(type)
{
}

CEleDIO::~CEleDIO() = default;

std::unique_ptr<CElementBase> CEleDIO::Clone() const
{
    auto copy = std::make_unique<CEleDIO>(m_type, GetVantorUnit(), m_channelId);
    CopyBaseValues(*this, *copy);
    copy->m_point = m_point;
    copy->m_alarmCount = m_alarmCount;
    copy->m_flag = m_flag;
    copy->m_attributes = m_attributes;
    return copy;
}

void CEleDIO::ResetData()
{
    m_flag = false;
    m_alarmCount = 0;
    m_point.Empty();
    m_channelId.Empty();
    m_attributes.RemoveAll();
}

CString CEleDIO::GetSetting(const CString& key) const
{
    CString value;
    m_attributes.Lookup(key, value);
    return value;
}

void CEleDIO::AcknowledgeAlarm()
{
    if (m_alarmCount > 0)
        --m_alarmCount;
}

} // namespace wq
