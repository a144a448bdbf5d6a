#pragma once

// The state of the log-on dialog apart from its window: the recorder rows with their heartbeat
// table, the automatic sign-in countdown, the discovery time-out, and what a discovery pass does
// with the devices it found. The dialog draws this state and drives it; tests run it alone.

#include "platform/afx/CString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelion {

struct LogonRow {
    CString address;
    CString product; //< filled by discovery; a row found by discovery cannot be edited
    bool checked = false;
};

struct HeartbeatRecord {
    CString address;
    int timeoutSeconds = 0;
};

/** A device the control point keeps, as the discovery pass needs it. */
struct DiscoveredDevice {
    std::string address; //< IPv4 text
    std::string productName;
    std::string productVersion;
};

class LogonModel {
public:
    /** The broker port of every recorder signed in to from the list. */
    static constexpr int kBrokerPort = 60003;
    /** The heartbeat time-out of a recorder the dialog added. */
    static constexpr int kDefaultHeartbeatSeconds = 180;
    /** The countdown of an automatic sign-in and of each retry after a failed connection. */
    static constexpr int kCountdownSeconds = 5;
    static constexpr int kMinDiscoverySeconds = 5;
    static constexpr int kMaxDiscoverySeconds = 60;

    std::vector<LogonRow> rows;
    std::vector<HeartbeatRecord> heartbeats;

    /** The heartbeat time-out kept for the address (exact comparison); 180 without one. */
    int HeartbeatFor(const CString& address) const;
    /** The row of the address compared without case, or -1. */
    int FindRow(const CString& address) const;
    /** Appends a row and its heartbeat record. */
    void AddRow(const CString& address, const CString& product, bool checked, int heartbeatSeconds);
    /** Removes the row and the heartbeat record of its address; the row selected afterwards
     *  (the same index, or 0), -1 when the list is empty or the index is out of range. */
    int RemoveRow(int index);
    /** Moves the row one place up (-1) or down (+1); its new index, or -1 when it cannot move.
     *  The heartbeat table keeps its order. */
    int MoveRow(int index, int delta);
    bool AnyChecked() const;
    /** At least one row, and every row ticked: the state "All" shows. */
    bool AllChecked() const;

    /** The rows as the controller's recorder list: address, broker port, enabled, tree index
     *  (10 + row) and heartbeat time-out, in row order. */
    void ForEachRecorder(const std::function<void(const CString& address, int port, bool enabled, int treeIndex,
                                                  int heartbeatSeconds)>& add) const;

    /** The discovery time-out text as the edit keeps it once it loses the focus: above 60 is
     *  "60", below 5 (an empty or non-numeric text counts as 0) is "5". */
    static CString ClampDiscoveryTimeout(const CString& text);
    /** The seconds the countdown still shows after `elapsedSeconds` (taken modulo 60); 0 or
     *  less means sign in now. */
    static int CountdownRemaining(int64_t elapsedSeconds);

    /**
     * One discovery pass over the devices: a device whose product name does not hold "Orvalis"
     * is skipped; a device already in the list (address without case) gets its product text;
     * any other device is handed to `query` with its product text, which asks the recorder
     * itself (see SystemBasicProbe) and reports through AddDiscovered.
     */
    void DiscoveryPass(const std::vector<DiscoveredDevice>& devices,
                       const std::function<void(const CString& address, const CString& product)>& query);
    /** A recorder that answered the system-basic query: a new unchecked row with heartbeat 180,
     *  unless a row of that address appeared meanwhile. True when a row was added. */
    bool AddDiscovered(const CString& address, const CString& product);
};

} // namespace pelion
