#pragma once

// Where a workstation keeps what it needs to take part in the network pattern: the site's
// shared key and the workstations it takes commands from, in the settings database's protected
// form (encrypted for this workstation's user, never in the clear on disk, never logged), and
// the adapter and port of the group in plain text. The rows belong to no account: they are the
// workstation's.

#include <memory>
#include <string>

namespace wq {
class VmsConfigHandler;
struct WQNPSettings;
} // namespace wq

namespace wq::pattern {

class WQNPSettingsStore {
public:
    /** The user number of the rows: accounts are numbered from 1. */
    static constexpr int kWorkstationRows = 0;
    static constexpr const char* kKeyRow = "wqnp.shared_key";
    static constexpr const char* kWorkstationsRow = "wqnp.workstations";
    static constexpr const char* kInterfaceRow = "wqnp.interface";
    static constexpr const char* kPortRow = "wqnp.udp_port";

    /** `store`: the settings database (the program's when null). */
    explicit WQNPSettingsStore(std::shared_ptr<VmsConfigHandler> store = nullptr);

    /**
     * Reads the settings into `out` (fields without a row keep their values). False, with a
     * reason in `error` that never holds a secret, when a protected value cannot be read (another
     * user's protection, damage) or a stored address or number is not one: the network pattern
     * then stays off rather than run with half its settings. A key or list found in the clear (a
     * hand-made row) is taken and stored protected at once.
     */
    bool Load(WQNPSettings& out, std::string& error);
    /** Writes every field; false when the database refused one (the others may be written). */
    bool Save(const WQNPSettings& settings);

private:
    std::shared_ptr<VmsConfigHandler> m_store;
};

} // namespace wq::pattern
