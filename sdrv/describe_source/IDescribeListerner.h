#pragma once

// What a describe session reports to the tiles, time-line profilers and export jobs that
// registered with it: the user's authority on their channel, events and information about it,
// and the results of their time-line queries.

#include <cstdint>
#include <memory>
#include <string>

namespace wq {

class EventData;
class InformationData;
class QueryData;
class QuantizedQueryData;

/** The user's authority on one channel, as the recorder's authorisation list gives it. */
struct AuthorityData {
    uint8_t live = 0;
    uint8_t ptz = 0;
    uint8_t manualRecord = 0;
    uint8_t playback = 0;
};

/**
 * Every call comes on the describe operator's thread. All but a recording file's OnQueryData
 * come while the operator holds its listener lock, so that once
 * DescribeOperator::removeChannel_i (DescribeManager_::disconnect) has returned no call reaches
 * the listener; a listener therefore never removes itself from inside a call. Calls must be short: they hold up the recorder's whole session.
 */
class IDescribeListerner {
public:
    virtual ~IDescribeListerner() = default;

    /** An event for the listener's channel, or one the channel's description produced. */
    virtual void OnEvent(const std::shared_ptr<EventData>& event) = 0;
    /** Information the channel's description produced (lens count 9, channel name 6). */
    virtual void OnInformation(const std::shared_ptr<InformationData>& information) = 0;
    /** Results of one of the listener's clip or alarm queries, or a recording file's time line. */
    virtual void OnQueryData(const std::shared_ptr<QueryData>& results) = 0;
    /** Results of one of the listener's quantized queries. */
    virtual void OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>& results) = 0;
    /** The recorder accepted a query of the listener under this transaction id. */
    virtual void OnQueryIssued(const std::string& tid) = 0;
    /** The authority for the listener's channel; null when the channel is not in the list. */
    virtual void OnAuthority(const std::shared_ptr<AuthorityData>& authority) = 0;
    /** A time-line slice of the listener produced no accepted query; always 0. */
    virtual void OnQueryNotIssued(int32_t reserved) = 0;

    /** A query accepted under `tid` will bring no more results: the session that carried it was
     *  lost. A party that waits for its queries stops waiting for this one. */
    virtual void OnQueryFailed(const std::string& /*tid*/) {}
    /** Every slice of the listener's latest time-line request has been sent (each issued or
     *  reported not issued): from now on the set of its transactions only shrinks. */
    virtual void OnQueryRangeIssued() {}
};

} // namespace wq
