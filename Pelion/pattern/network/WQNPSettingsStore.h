#pragma once

// Where a workstation keeps what it needs to take part in the network pattern: the site's
// shared key and the workstations it takes commands from, in the settings database's protected
// form (encrypted for this workstation's user, never in the clear on disk, never logged), and
// the adapter and port of the group in plain text. The rows belong to no account: they are the
// workstation's, kept under a user number of their own that no account gets and that the
// display-option save (which replaces every row of its user, 0 when nobody is signed in) never
// names. Rows that earlier versions kept under user 0 are moved there at the first chance.

#include <memory>
#include <string>

namespace wq {
class VmsConfigHandler;
struct WQNPSettings;
} // namespace wq

namespace wq::pattern {

class WQNPSettingsStore {
public:
    /** The user number of the rows: accounts are numbered from 1, 0 is "nobody signed in" and
     *  -1 is the settings store's "unset". */
    static constexpr int kWorkstationRows = -2;
    /** Where earlier versions kept the rows, shared with the display options of user 0. */
    static constexpr int kEarlierWorkstationRows = 0;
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

    /**
     * Moves the rows that earlier versions kept under user 0 to the workstation's user number;
     * a row already there is kept and the earlier one dropped. Copy first, then drop: a move cut
     * short leaves a copy, never nothing. Called before anything replaces user 0's rows.
     */
    static void MoveEarlierRows(VmsConfigHandler& store);

private:
    std::shared_ptr<VmsConfigHandler> m_store;
};

} // namespace wq::pattern
