#include "TarselKernel/controller/ChannelSendLedger.h"

#include <algorithm>

#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

ChannelSendLedger::Track* ChannelSendLedger::Find(const CVantorUnit& unit, const CString& channel)
{
    for (Track& track : m_tracks)
        if (track.unit == unit.m_vantorGuid && track.channel == channel)
            return &track;
    return nullptr;
}

ChannelSendLedger::Track& ChannelSendLedger::Get(const CVantorUnit& unit, const CString& channel)
{
    if (Track* track = Find(unit, channel))
        return *track;
    Track& track = m_tracks.emplace_back();
    track.unit = unit.m_vantorGuid;
    track.channel = channel;
    return track;
}

void ChannelSendLedger::Prune(const CVantorUnit& unit, Track& track)
{
    std::erase_if(track.sendsOut, [&](const GUID& sent) { return !unit.IsSendGuidWaiting(sent); });
}

void ChannelSendLedger::Sent(const CVantorUnit& unit, const CString& channel, GUID transaction)
{
    if (channel.IsEmpty())
        return;
    Track& track = Get(unit, channel);
    track.lastSend = ++m_sends;
    if (track.sendsOut.size() >= kSendsKept)
        track.sendsOut.erase(track.sendsOut.begin());
    track.sendsOut.push_back(transaction);
}

void ChannelSendLedger::Asked(const CVantorUnit& unit, const CString& channel, GUID transaction)
{
    if (channel.IsEmpty())
        return;
    Track& track = Get(unit, channel);
    if (track.queries.size() >= kQueriesKept)
        track.queries.erase(track.queries.begin());
    track.queries.push_back(Query{transaction, m_sends});
}

bool ChannelSendLedger::IsStale(const CVantorUnit& unit, const CString& channel, GUID transaction)
{
    Track* track = Find(unit, channel);
    if (track == nullptr)
        return false;
    const auto query = std::find_if(track->queries.begin(), track->queries.end(),
                                    [&](const Query& q) { return q.transaction == transaction; });
    if (query == track->queries.end())
        return false;
    const bool stale = query->sendsBefore < track->lastSend;
    if (!stale)
        track->readAfter = std::max(track->readAfter, query->sendsBefore);
    track->queries.erase(query);
    return stale;
}

bool ChannelSendLedger::Dropped(const CVantorUnit& unit, const CString& channel)
{
    Track& track = Get(unit, channel);
    Prune(unit, track);
    track.askAgain = !track.sendsOut.empty();
    return !track.askAgain;
}

CString ChannelSendLedger::Answered(const CVantorUnit& unit, GUID transaction, bool refused)
{
    for (Track& track : m_tracks) {
        if (track.unit != unit.m_vantorGuid)
            continue;
        const auto sent = std::find(track.sendsOut.begin(), track.sendsOut.end(), transaction);
        if (sent == track.sendsOut.end())
            continue;
        track.sendsOut.erase(sent);
        track.askAgain = track.askAgain || refused;
        Prune(unit, track);
        if (!track.askAgain || !track.sendsOut.empty())
            return CString();
        track.askAgain = false;
        return track.channel;
    }
    return CString();
}

bool ChannelSendLedger::IsCurrent(const CVantorUnit& unit, const CString& channel)
{
    Track* track = Find(unit, channel);
    if (track == nullptr)
        return true;
    Prune(unit, *track);
    return track->sendsOut.empty() && track->readAfter >= track->lastSend;
}

} // namespace wq
