#include "Pelion/spooler/jobs/CSpoolerElement.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/win/Guid.h"
#include "xutil/wq_unicode.h"

#include <fstream>
#include <iterator>

namespace wq {

CSpoolerElement::CSpoolerElement(std::u16string name) : m_name(std::move(name))
{
    CoCreateGuid(&m_identifier);
}

CSpoolerElement::~CSpoolerElement() = default;

double CSpoolerElement::GetProgress() { return GetProgressFraction() * 100.0; }

double CSpoolerElement::GetProgressFraction() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_progress;
}

void CSpoolerElement::SetProgressFraction(double fraction)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_progress = fraction;
}

double CSpoolerElement::GetBaseProgress() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_baseProgress;
}

void CSpoolerElement::SetBaseProgress(double fraction)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_baseProgress = fraction;
}

void CSpoolerElement::SetData(Bytes data)
{
    m_data = std::move(data);
    m_dataLength = m_data ? static_cast<int32_t>(m_data->size()) : 0;
}

bool CSpoolerElement::LoadDataFrom(const std::u16string& path)
{
    std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
    if (!in)
        return false;
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    SetData(std::move(bytes));
    return true;
}

std::u16string CSpoolerElementSnapshot::GetDisplayName() const
{
    return CMultiLanguage2::Trans(u"@#Snapshot@@1-46-090219");
}

void CSpoolerElementSnapshot::GetFiles(std::vector<std::u16string>& files) const
{
    files.clear();
    files.push_back(GetPath());
}

} // namespace wq
