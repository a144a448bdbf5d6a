#pragma once

// Which storage moves of camera channels left for a recorder and are not answered yet.
//
// The volume a channel records to is known from the recorder's volume list, and a move (detach
// from one volume, attach to another) changes that list only when the recorder answers it. A
// second storage change of the same channel made before that answer must be decided from where
// the first one takes the channel, not from the list as it was read before: otherwise it detaches
// from a volume the channel has left already and leaves it attached to the first choice as well.
// The ledger keeps, per channel, where its outstanding moves take it; a move is forgotten once
// the recorder answers it (taken or refused), when it never answers, and when the recorder reports
// its volume list again (which then holds every move it took before).
//
// User-interface thread only, like the rest of the controller.

#include <cstddef>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace wq {

class CVantorUnit;

class ChannelStorageLedger {
public:
    /** A move of the channel left under `transaction`; once taken, the channel records to
     *  `volumeAfter` (empty: to no volume). */
    void Moved(const CVantorUnit& unit, const CString& channel, const CString& volumeAfter, GUID transaction);
    /** Where the channel's outstanding moves take it: true with the volume (empty: none) while a
     *  move of it waits for its answer; false when none waits. */
    bool Expected(const CVantorUnit& unit, const CString& channel, CString& volume) const;
    /** The recorder answered (or refused, or never answered) the request under `transaction`. */
    void Answered(const CVantorUnit& unit, GUID transaction);
    /** The recorder reported its volumes again, or the connection ended: nothing waits. */
    void Forget(const CVantorUnit& unit);

    /** Moves kept at most; the oldest is forgotten beyond (one that never got an answer). */
    static constexpr size_t kMovesKept = 256;

private:
    struct Move {
        GUID unit;
        CString channel;
        CString volumeAfter;
        GUID transaction;
    };
    std::vector<Move> m_moves; //< oldest first
};

} // namespace wq
