/*
 * Holds what the kinds of job share: a name and a fresh identifier, two progress fractions, and a
 * file's bytes kept in memory. LoadDataFrom passes what ReadData returns to SetData, which keeps
 * bytes and length in step. The progress fields are read and written under m_lock; the data fields
 * take no lock.
 */
#include "Pelion/spooler/jobs/CSpoolerElement.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/win/Guid.h"
#include "xutil/wq_unicode.h"

#include <filesystem>
#include <fstream>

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
    // Measured on the member because `data` is empty after the move; null data gives 0.
    m_dataLength = m_data ? static_cast<int32_t>(m_data->size()) : 0;
}

CSpoolerElement::Bytes CSpoolerElement::ReadData(const std::u16string& path)
{
    // The path comes from a stored list: a device or a pipe that never ends, or a file of any
    // size, would be read whole into memory.
    const std::string file = Utf16ToUtf8(path);
    std::error_code error;
    // With the error argument, a missing path gives false here instead of an exception.
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxDataBytes)
        return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
    // A short read sets only the end and fail bits, so it passes here and is trimmed below.
    if (in.bad())
        return nullptr;
    bytes->resize(static_cast<size_t>(in.gcount())); // a file that shrank meanwhile gives what it held
    return bytes;
}

bool CSpoolerElement::LoadDataFrom(const std::u16string& path)
{
    // An empty file gives an empty but non-null buffer, so it replaces the data and counts as
    // loaded.
    Bytes bytes = ReadData(path);
    if (!bytes)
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
