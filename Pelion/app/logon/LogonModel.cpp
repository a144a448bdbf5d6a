/*
 * Keeps the recorder list and its heartbeat table as two separate vectors tied together by
 * address, not by index. Rows are added to both and removed from both, but moving a row changes
 * only the list, so a heartbeat has to be looked up through HeartbeatFor. Discovery goes through
 * the list in two steps: DiscoveryPass refreshes known rows and hands unknown addresses to a
 * query, and AddDiscovered later appends those that answered. Nothing here locks, so callers must
 * keep to one thread at a time.
 */
#include "Pelion/app/logon/LogonModel.h"

#include "platform/text/TextConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace pelion {

int LogonModel::HeartbeatFor(const CString& address) const
{
    for (const HeartbeatRecord& record : heartbeats)
        if (record.address == address)
            return record.timeoutSeconds;
    return kDefaultHeartbeatSeconds;
}

int LogonModel::FindRow(const CString& address) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].address.CompareNoCase(address.GetString()) == 0)
            return static_cast<int>(i);
    return -1;
}

// Does not look for duplicates; AddDiscovered checks with FindRow before calling it.
void LogonModel::AddRow(const CString& address, const CString& product, bool checked, int heartbeatSeconds)
{
    rows.push_back(LogonRow{address, product, checked});
    heartbeats.push_back(HeartbeatRecord{address, heartbeatSeconds});
}

int LogonModel::RemoveRow(int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return -1;
    const CString address = rows[static_cast<size_t>(index)].address;
    // Searched by address because MoveRow may have put the rows in another order than the records.
    // At most one record goes, the first that matches exactly.
    const auto record = std::find_if(heartbeats.begin(), heartbeats.end(),
                                     [&](const HeartbeatRecord& r) { return r.address == address; });
    if (record != heartbeats.end())
        heartbeats.erase(record);
    rows.erase(rows.begin() + index);
    if (rows.empty())
        return -1;
    // Of three rows, removing index 1 selects 1, the row that moved up; removing index 2 leaves
    // two rows, so the selection goes to 0.
    return index < static_cast<int>(rows.size()) ? index : 0;
}

int LogonModel::MoveRow(int index, int delta)
{
    const int target = index + delta;
    if ((delta != -1 && delta != 1) || index < 0 || index >= static_cast<int>(rows.size()) || target < 0 ||
        target >= static_cast<int>(rows.size()))
        return -1;
    std::swap(rows[static_cast<size_t>(index)], rows[static_cast<size_t>(target)]);
    return target;
}

bool LogonModel::AnyChecked() const
{
    return std::any_of(rows.begin(), rows.end(), [](const LogonRow& row) { return row.checked; });
}

bool LogonModel::AllChecked() const
{
    // all_of is true for an empty range, hence the separate test for an empty list.
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const LogonRow& row) { return row.checked; });
}

void LogonModel::ForEachRecorder(
    const std::function<void(const CString&, int, bool, int, int)>& add) const
{
    // Row 0 is passed on with tree index 10, row 2 with 12.
    for (size_t i = 0; i < rows.size(); ++i)
        add(rows[i].address, kBrokerPort, rows[i].checked, static_cast<int>(i) + 10, HeartbeatFor(rows[i].address));
}

CString LogonModel::ClampDiscoveryTimeout(const CString& text)
{
    const std::string narrow = platform::text::ToUtf8(text.GetString());
    char* end = nullptr;
    // strtol sets errno only on failure, so an old value has to be cleared first.
    errno = 0;
    long value = std::strtol(narrow.c_str(), &end, 10);
    if (errno != 0 || end == narrow.c_str())
        value = 0;
    if (value > kMaxDiscoverySeconds)
        return u"60";
    if (value < kMinDiscoverySeconds)
        return u"5";
    return text;
}

int LogonModel::CountdownRemaining(int64_t elapsedSeconds)
{
    // The remainder of a negative number is negative in C++, so 60 is added and the remainder
    // taken again. Elapsed 3 and 63 both leave 2 seconds; -1 becomes 59 and gives -54.
    const int64_t elapsed = ((elapsedSeconds % 60) + 60) % 60;
    return kCountdownSeconds - static_cast<int>(elapsed);
}

void LogonModel::DiscoveryPass(const std::vector<DiscoveredDevice>& devices,
                               const std::function<void(const CString&, const CString&)>& query)
{
    for (const DiscoveredDevice& device : devices) {
        if (device.productName.find("Orvalis") == std::string::npos)
            continue;
        const CString address(platform::text::ToUtf16(device.address).c_str());
        const CString product(platform::text::ToUtf16(device.productName + " " + device.productVersion).c_str());
        const int row = FindRow(address);
        if (row >= 0) {
            rows[static_cast<size_t>(row)].product = product;
            continue;
        }
        // The row is not added here, so an address may be handed over again in later passes until
        // AddDiscovered has run.
        query(address, product);
    }
}

bool LogonModel::AddDiscovered(const CString& address, const CString& product)
{
    // Looked up again because the answer comes some time after the pass that found the address
    // missing.
    if (FindRow(address) >= 0)
        return false;
    AddRow(address, product, false, kDefaultHeartbeatSeconds);
    return true;
}

} // namespace pelion
