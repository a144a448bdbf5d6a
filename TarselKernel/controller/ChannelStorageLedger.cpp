#include "TarselKernel/controller/ChannelStorageLedger.h"

#include <algorithm>

#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

void ChannelStorageLedger::Moved(const CVantorUnit& unit, const CString& channel, const CString& volumeAfter,
                                 GUID transaction)
{
    if (channel.IsEmpty())
        return;
    if (m_moves.size() >= kMovesKept)
        m_moves.erase(m_moves.begin());
    m_moves.push_back(Move{unit.m_vantorGuid, channel, volumeAfter, transaction});
}

bool ChannelStorageLedger::Expected(const CVantorUnit& unit, const CString& channel, CString& volume) const
{
    // The latest move of the channel says where it ends.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it)
        if (it->unit == unit.m_vantorGuid && it->channel.CompareNoCase(channel) == 0) {
            volume = it->volumeAfter;
            return true;
        }
    return false;
}

void ChannelStorageLedger::Answered(const CVantorUnit& unit, GUID transaction)
{
    if (transaction == GUID_NULL)
        return;
    std::erase_if(m_moves, [&](const Move& move) {
        return move.unit == unit.m_vantorGuid && move.transaction == transaction;
    });
}

void ChannelStorageLedger::Forget(const CVantorUnit& unit)
{
    std::erase_if(m_moves, [&](const Move& move) { return move.unit == unit.m_vantorGuid; });
}

} // namespace wq
