#include "TarselKernel/elements/CElementBase.h"

namespace wq {

CElementBase::CElementBase(CVantorUnit* unit) : m_unit(unit)
{
    if (CoCreateGuid(&m_guid) != S_OK)
        m_guid = GUID_NULL;
}

CElementBase::~CElementBase() = default;

CString CElementBase::GetGuidStr() const
{
    return CString(win::GuidToString(m_guid).c_str());
}

void CElementBase::SetGuid(const WCHAR* text)
{
    if (text == nullptr)
        return;
    const std::string ascii = CString(text).ToUtf8();
    // Exactly the 36-character form: braces are not part of the element GUID text.
    if (ascii.size() != 36)
        return;
    GUID parsed{};
    if (win::GuidFromString(ascii, parsed))
        m_guid = parsed;
}

void CElementBase::CopyBaseValues(const CElementBase& from, CElementBase& to)
{
    to.m_unit = from.m_unit;
    to.m_guid = from.m_guid;
    to.m_name = from.m_name;
}

void CElementBase::UpdateStringWhithEmptyCheck(CString& target, const CString& value)
{
    if (!value.IsEmpty())
        target = value;
}

CElementBase* CElementBase::Find(GUID guid)
{
    return guid == m_guid ? this : nullptr;
}

void CElementBase::SetXML(const WCHAR* xml)
{
    ResetData();
    UpdatePartialXML(xml);
}

CString CElementBase::GetToolTip() const
{
    return CString();
}

} // namespace wq
