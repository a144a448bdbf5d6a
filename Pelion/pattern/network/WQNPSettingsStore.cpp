/*
 * Keeps the four network settings as text rows of the display-option table, with each value in the
 * row's format column. Load moves rows left under the earlier user number, fills a copy of the
 * caller's settings and hands it over only when every stored row has parsed, so a failed load
 * leaves the caller's values untouched. Save makes the same move, encrypts both secrets before its
 * first write, then writes the rows one after another.
 */
#include "Pelion/pattern/network/WQNPSettingsStore.h"

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/config/tables/PatternTables.h"
#include "platform/secrets/SecretProtector.h"
#include "wqnp/wqnp_settings.h"

#include <cstdlib>
#include <optional>
#include <sstream>

namespace wq::pattern {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Two lower-case digits per byte, high half first: the byte 63 becomes "3f".
std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}

// Accepts digits of either case and replaces `out` only when the whole text is valid. An empty
// text is valid and gives no bytes.
bool FromHex(const std::string& text, std::vector<uint8_t>& out)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "3f" gives 3 * 16 + 15 = 63.
        bytes.push_back(uint8_t(high * 16 + low));
    }
    out = std::move(bytes);
    return true;
}

} // namespace

// Without a store the program's handler is used. Load and Save still test m_store, as that one may
// be null too.
WQNPSettingsStore::WQNPSettingsStore(std::shared_ptr<VmsConfigHandler> store)
    : m_store(store ? std::move(store) : ConfigManager::instance()->getVmsConfigHandler())
{
}

namespace {

/** The text of a row; nothing when there is none. */
std::optional<std::string> Read(VmsConfigHandler& store, const char* name)
{
    CMsgVmsPatternDisplayOption row;
    // A result that is not above zero is taken as no row, so the caller keeps its own value for
    // that field.
    if (store.queryPatternDisplayOption(row, name, WQNPSettingsStore::kWorkstationRows) <= 0)
        return std::nullopt;
    return row.get_format();
}

// True only when the table reports more than zero rows changed or added.
bool Write(VmsConfigHandler& store, const char* name, const std::string& text)
{
    CMsgVmsPatternDisplayOption row;
    row.set_option_name(name);
    row.set_user_id(WQNPSettingsStore::kWorkstationRows);
    row.set_visible(0); // the display columns mean nothing here; the table wants them set
    row.set_r(0);
    row.set_g(0);
    row.set_b(0);
    row.set_format(text);
    // The query chooses between update and add, so that saving again changes the existing row
    // instead of adding a second one with the same name.
    CMsgVmsPatternDisplayOption existing;
    if (store.queryPatternDisplayOption(existing, name, WQNPSettingsStore::kWorkstationRows) > 0)
        return store.updatePatternDisplayOption(row, name, WQNPSettingsStore::kWorkstationRows) > 0;
    return store.addPatternDisplayOption(row) > 0;
}

// The rows MoveEarlierRows looks for; a name absent from this list stays under the earlier user
// number.
constexpr const char* kRows[] = {WQNPSettingsStore::kKeyRow, WQNPSettingsStore::kWorkstationsRow,
                                 WQNPSettingsStore::kInterfaceRow, WQNPSettingsStore::kPortRow};

/** The clear text of a protected row; a row in the clear is protected in place. */
bool ReadSecret(VmsConfigHandler& store, const char* name, std::optional<std::string>& out, std::string& error)
{
    out = Read(store, name);
    // No row and an empty row both succeed without decryption. They differ for Load: no row keeps
    // the caller's value, an empty one replaces it with nothing.
    if (!out || out->empty())
        return true;
    if (!secrets::SecretProtector::IsProtected(*out)) {
        try {
            // The result of this write is not needed to go on, because `out` already holds the
            // clear text the caller asked for.
            Write(store, name, secrets::ProtectForCurrentUser(*out));
        } catch (const secrets::SecretException&) {
            // Taken as it is; protected at the next save that can.
        }
        return true;
    }
    try {
        out = secrets::UnprotectForCurrentUser(*out);
        return true;
    } catch (const secrets::SecretException& e) {
        error = std::string(name) + ": " + e.what();
        return false;
    }
}

} // namespace

void WQNPSettingsStore::MoveEarlierRows(VmsConfigHandler& store)
{
    // Each row moves on its own, so one that cannot be copied does not hold up the others.
    for (const char* name : kRows) {
        CMsgVmsPatternDisplayOption earlier;
        if (store.queryPatternDisplayOption(earlier, name, kEarlierWorkstationRows) <= 0)
            continue;
        CMsgVmsPatternDisplayOption present;
        if (store.queryPatternDisplayOption(present, name, kWorkstationRows) <= 0) {
            earlier.set_user_id(kWorkstationRows);
            if (store.addPatternDisplayOption(earlier) <= 0)
                continue; // kept where it was; tried again next time
        }
        // Reached when the copy succeeded or the row was already at its new place. If this removal
        // fails, the next call finds the present row, skips the copy and only tries the removal
        // again.
        store.removePatternDisplayOption(name, kEarlierWorkstationRows);
    }
}

bool WQNPSettingsStore::Load(WQNPSettings& out, std::string& error)
{
    if (!m_store) {
        error = "no settings database";
        return false;
    }
    MoveEarlierRows(*m_store);
    // Work goes on in a copy, which also carries over the fields that have no row.
    WQNPSettings settings = out;
    std::optional<std::string> key, workstations;
    if (!ReadSecret(*m_store, kKeyRow, key, error) || !ReadSecret(*m_store, kWorkstationsRow, workstations, error))
        return false;
    if (key && !FromHex(*key, settings.key)) {
        error = std::string(kKeyRow) + ": not a key";
        return false;
    }
    if (workstations) {
        // A stored list replaces the caller's list instead of adding to it; an empty row therefore
        // leaves no workstations.
        settings.workstations.clear();
        std::istringstream list(*workstations);
        // Empty items are skipped, so "a,,b" is read as two items and a trailing comma does no
        // harm.
        for (std::string item; std::getline(list, item, ',');) {
            if (item.empty())
                continue;
            uint32_t address = 0;
            if (!ParseIPv4(item, address)) {
                error = std::string(kWorkstationsRow) + ": not an IPv4 address: " + item;
                return false;
            }
            settings.workstations.push_back(address);
        }
    }
    if (std::optional<std::string> adapter = Read(*m_store, kInterfaceRow))
        settings.interfaceText = *adapter;
    if (std::optional<std::string> port = Read(*m_store, kPortRow)) {
        char* end = nullptr;
        const long value = std::strtol(port->c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "80x" leaves `end` on the x and is
        // refused. A number too large for long is clamped to its limit and fails the range test,
        // as 70000 does.
        if (port->empty() || *end != '\0' || value < 1 || value > 65535) {
            error = std::string(kPortRow) + ": not a port: " + *port;
            return false;
        }
        // The range test above guarantees that the value fits in 16 bits.
        settings.udpPort = uint16_t(value);
    }
    out = std::move(settings);
    return true;
}

bool WQNPSettingsStore::Save(const WQNPSettings& settings)
{
    if (!m_store)
        return false;
    // Moved first, so that the writes below update the moved rows and no older copy stays behind
    // under the earlier number.
    MoveEarlierRows(*m_store);
    std::string list;
    // The comma goes before each address but the first, the form that Load splits again.
    for (uint32_t address : settings.workstations)
        list += (list.empty() ? "" : ",") + IPv4Text(address);
    std::string key, workstations;
    try {
        key = secrets::ProtectForCurrentUser(ToHex(settings.key));
        workstations = secrets::ProtectForCurrentUser(list);
    } catch (const secrets::SecretException&) {
        return false; // nothing is written in the clear
    }
    bool written = Write(*m_store, kKeyRow, key);
    // The call stands left of && so that it runs even when an earlier write failed; the other way
    // round, one failure would skip the remaining rows.
    written = Write(*m_store, kWorkstationsRow, workstations) && written;
    written = Write(*m_store, kInterfaceRow, settings.interfaceText) && written;
    written = Write(*m_store, kPortRow, std::to_string(settings.udpPort)) && written;
    return written;
}

} // namespace wq::pattern
