#pragma once

// Which camera settings left for a recorder, and which detail queries were asked before them,
// channel by channel.
//
// The recorder answers a detail query from the settings it holds when it reads the query. A query
// asked before a later send of the same channel may therefore be answered with what the camera
// had before that send, and that answer can arrive after the send left (the recorder tells of an
// earlier send, the controller asks, the operator changes the next value). Such an answer must not
// overwrite the channel: it is dropped, and the detail is asked for again once every send of the
// channel has been answered, so that the channel ends with what the recorder really holds (a
// refused send included) and still follows the changes other clients make.
//
// User-interface thread only, like the rest of the controller.

#include <cstdint>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace wq {

class CVantorUnit;

class ChannelSendLedger {
public:
    /** A send of the channel's settings left under `transaction`. */
    void Sent(const CVantorUnit& unit, const CString& channel, GUID transaction);
    /** A detail query of the channel left under `transaction`. */
    void Asked(const CVantorUnit& unit, const CString& channel, GUID transaction);
    /** Whether the answer under `transaction` to a detail query of the channel may predate a
     *  later send (the query left before it). An answer to a query this ledger did not see is
     *  not judged stale. Forgets the query. */
    bool IsStale(const CVantorUnit& unit, const CString& channel, GUID transaction);
    /** A stale answer was dropped: true when the detail is to be asked for again now (no send of
     *  the channel waits for its answer); otherwise it is asked once the last one is answered. */
    bool Dropped(const CVantorUnit& unit, const CString& channel);
    /** The recorder answered (or refused, or never answered) the request under `transaction`.
     *  When it was a send of a channel and either it was refused or a stale answer was dropped
     *  meanwhile, and no other send of the channel waits: the channel whose detail to ask for
     *  again; empty otherwise. */
    CString Answered(const CVantorUnit& unit, GUID transaction, bool refused);
    /** Whether the channel as last read holds every send of it: no send waits for its answer and
     *  the detail was read from a query asked after the latest send (a channel never sent to
     *  holds what the recorder told). Only then may what the channel holds stand for what the
     *  recorder holds. */
    bool IsCurrent(const CVantorUnit& unit, const CString& channel);

    /** Sends and queries kept per channel; the oldest are forgotten beyond these (a send that
     *  never got an answer leaves the unit's waiting list anyway). */
    static constexpr size_t kSendsKept = 64;
    static constexpr size_t kQueriesKept = 16;

private:
    struct Query {
        GUID transaction;
        uint64_t sendsBefore; //< the send count when the query left
    };
    struct Track {
        GUID unit;
        CString channel;
        uint64_t lastSend = 0; //< the send count at the channel's latest send
        uint64_t readAfter = 0; //< the send count when the query of the latest detail read left
        std::vector<GUID> sendsOut;
        std::vector<Query> queries;
        bool askAgain = false;
    };
    Track* Find(const CVantorUnit& unit, const CString& channel);
    Track& Get(const CVantorUnit& unit, const CString& channel);
    /** Forgets the sends that no longer wait for their answer (expired, or the unit stopped). */
    static void Prune(const CVantorUnit& unit, Track& track);

    std::vector<Track> m_tracks;
    uint64_t m_sends = 0;
};

} // namespace wq
