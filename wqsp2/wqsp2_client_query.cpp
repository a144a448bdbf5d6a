// Time-range queries: a long range is cut into slices, each sent as its own request under the
// query's one transaction id (whole seconds, both ends included, so that the slices meet without
// overlap); the recorder answers every slice with one result message on the stream, and the
// client adds a closing packet (status 201) after the last result it hands out.

#include "wqsp2/wqsp2_client.h"

#include <log4cpp/Category.hh>

#include "avaf/query_packet.h"
#include "wqsp2/wqcp2_query_resp.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_client_internal.h"
#include "xutil/wq_init_guard.h"

namespace wq {

namespace {

constexpr uint32_t kQueryWarn = 0x040300A0;
const TimeValue kOneSecond(1, 0);

} // namespace

#define QLOG(...) WQ_LOG(m_log, 400, kQueryWarn, __VA_ARGS__)

TimeValue WQSP2Client::SliceLengthFor(const TimeValue& span)
{
    if (span < TimeValue(3600))
        return TimeValue(1800);
    if (span < TimeValue(10800))
        return TimeValue(5400);
    if (span < TimeValue(43200))
        return TimeValue(14400);
    return TimeValue(28800);
}

bool WQSP2Client::appendQueryResult(const boost::shared_ptr<WQCP2RespMessage>& message)
{
    if (message->msg_type == wqsp2::kQueryRespData) {
        appendFrame(boost::static_pointer_cast<WQCP2QueryRespData>(message)->to_packet());
        return true;
    }
    if (message->msg_type == wqsp2::kQueryQuantizedRespData) {
        appendFrame(boost::static_pointer_cast<WQCP2QueryQuantizedRespData>(message)->to_packet());
        return true;
    }
    return false;
}

void WQSP2Client::queueClosingPacket(const std::string& tid, bool quantized, int16_t status)
{
    if (quantized) {
        WQCP2QueryQuantizedRespData done(status);
        done.tid = tid;
        done.time = m_clock.Now();
        m_frames->pushFront(done.to_packet());
    } else {
        WQCP2QueryRespData done(status);
        done.tid = tid;
        done.time = m_clock.Now();
        m_frames->pushFront(done.to_packet());
    }
}

void WQSP2Client::expireQueries()
{
    const TimeValue now = m_clock.Now();
    for (auto it = m_sliceCounts.begin(); it != m_sliceCounts.end();) {
        if (now - it->second.lastActivity >= m_queryExpiry) {
            QLOG("query %s given up: %u results never came.", it->first.c_str(), it->second.remaining);
            // The caller learns it from the query's closing packet, as for any query.
            queueClosingPacket(it->first, it->second.quantized, wqsp2::kStatusServiceUnavailable);
            it = m_sliceCounts.erase(it);
        } else {
            ++it;
        }
    }
}

void WQSP2Client::bookkeepQuery(const AVAFElementPtr& frame)
{
    std::string tid;
    bool quantized = false;
    if (auto p = std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame)) {
        tid = p->tid;
    } else if (auto q = std::dynamic_pointer_cast<AVAFQueryQuantizedDataPacket>(frame)) {
        tid = q->tid;
        quantized = true;
    } else {
        return;
    }
    auto found = m_sliceCounts.find(tid);
    if (found == m_sliceCounts.end())
        return;
    found->second.lastActivity = m_clock.Now();
    if (--found->second.remaining == 0) {
        m_sliceCounts.erase(found);
        queueClosingPacket(tid, quantized);
    }
}

void WQSP2Client::openQuery(const std::string& tid, int sent, bool quantized)
{
    if (sent > 0)
        m_sliceCounts[tid] = OpenQuery{static_cast<uint32_t>(sent), m_clock.Now(), quantized};
    else
        queueClosingPacket(tid, quantized);
}

template <typename Send>
int WQSP2Client::sendSlices(const TimeValue& rangeBegin, const TimeValue& rangeEnd, const TimeValue& slice,
                            bool order, Send send)
{
    const TimeValue now = m_clock.Now();
    int sent = 0;
    if (order) {
        for (TimeValue position = rangeBegin; position <= rangeEnd; position += slice) {
            const TimeValue sliceBegin = position;
            const TimeValue sliceEnd = std::min(position + slice - kOneSecond, rangeEnd);
            // The recorder counts whole seconds, both ends included: a slice that begins and
            // ends in the range's last second still asks for that second.
            if (sliceBegin > sliceEnd || sliceBegin >= now)
                break;
            if (!send(sliceBegin, sliceEnd))
                return -1;
            ++sent;
        }
    } else {
        for (TimeValue position = rangeEnd; position >= rangeBegin; position -= slice) {
            const TimeValue sliceEnd = position;
            const TimeValue sliceBegin = std::max(position - slice + kOneSecond, rangeBegin);
            if (sliceBegin > sliceEnd || sliceEnd <= TimeValue::earliest)
                break;
            if (!send(sliceBegin, sliceEnd))
                return -1;
            ++sent;
        }
    }
    return sent;
}

bool WQSP2Client::planQueryRange(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                                 TimeValue& rangeBegin, TimeValue& rangeEnd, TimeValue& sliceLength,
                                 const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    rangeBegin = begin;
    rangeEnd = end;
    sliceLength = TimeValue(28800);
    const DescribeChannelRecord* description = nullptr;
    for (const DescribeChannelRecord& d : m_descriptions)
        if (d.id == channel) {
            description = &d;
            break;
        }
    std::vector<DescribeChannelRecord> described;
    if (!description) {
        const Result r = describe(channel, nullptr, &described, limit);
        if (!r.ok || r.status != wqsp2::kStatusOk || described.empty()) {
            QLOG("failed to deliver request message.");
            return false;
        }
        description = &described.front();
    }
    rangeBegin = std::max(begin, description->data_earliest_time);
    rangeEnd = std::min(end, m_clock.Now());
    sliceLength = SliceLengthFor(rangeEnd - rangeBegin);
    return true;
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::query(const Channel::retval& channel, const TimeValue& begin,
                                             const TimeValue& end, bool order, const uint32_t& type,
                                             const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    if (channel.number < 1 || channel.number > 100000 || !wqsp2::TimeIsValid(begin) || !wqsp2::TimeIsValid(end) ||
        begin >= end)
        WQ_THROW(InvalidArgumentException);
    {
        WQCP2QueryReqMessage check;
        check.set_qtype(type); // a refused type throws before anything is sent
    }
    expireQueries();
    TimeValue rangeBegin, rangeEnd, slice;
    if (!planQueryRange(channel, begin, end, rangeBegin, rangeEnd, slice, limit)) {
        QLOG("failed to retrieve data timeframe.");
        return {};
    }
    const std::string tid = GenerateUuidText();
    const int sent = sendSlices(rangeBegin, rangeEnd, slice, order, [&](const TimeValue& b, const TimeValue& e) {
        boost::shared_ptr<WQCP2QueryReqMessage> request(new WQCP2QueryReqMessage());
        request->SetSingleChannel(channel);
        request->begin_tv = b;
        request->end_tv = e;
        request->order = order;
        request->set_qtype(type);
        if (!m_session.deliver(tid, request).first) {
            QLOG("failed to deliver request message.");
            return false;
        }
        return true;
    });
    if (sent < 0)
        return {};
    openQuery(tid, sent, false);
    return {true, wqsp2::kStatusOk, tid};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::queryQuantized(const std::vector<Channel::retval>& channels,
                                                      const TimeValue& begin, const TimeValue& end, bool order,
                                                      const uint32_t& level, const uint32_t& type,
                                                      const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    if (channels.empty() || !wqsp2::TimeIsValid(begin) || !wqsp2::TimeIsValid(end) || begin >= end || level == 0)
        WQ_THROW(InvalidArgumentException);
    {
        WQCP2QueryQuantizedReqMessage check;
        check.set_qtype(type);
        check.set_qlevel(level);
    }
    expireQueries();
    const TimeValue rangeBegin = std::max(std::max(begin, m_earliestDataTime), TimeValue::earliest);
    const TimeValue rangeEnd = std::min(end, m_clock.Now());
    const TimeValue slice = SliceLengthFor(rangeEnd - rangeBegin);
    const std::string tid = GenerateUuidText();
    const int sent = sendSlices(rangeBegin, rangeEnd, slice, order, [&](const TimeValue& b, const TimeValue& e) {
        boost::shared_ptr<WQCP2QueryQuantizedReqMessage> request(new WQCP2QueryQuantizedReqMessage());
        request->channels = channels;
        request->begin_time = b;
        request->end_time = e;
        request->order = order;
        request->set_qtype(type);
        request->set_qlevel(level);
        if (!m_session.deliver(tid, request).first) {
            QLOG("failed to deliver request message.");
            return false;
        }
        return true;
    });
    if (sent < 0)
        return {};
    openQuery(tid, sent, true);
    return {true, wqsp2::kStatusOk, tid};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::queryClip(const Channel::retval& channel, const TimeValue& begin,
                                                 const TimeValue& end, bool order, const TimeValue* limit)
{
    return query(channel, begin, end, order, 1, limit);
}

WQSP2Client::StreamResult WQSP2Client::queryAlarm(const Channel::retval& channel, const TimeValue& begin,
                                                  const TimeValue& end, bool order, const TimeValue* limit)
{
    return query(channel, begin, end, order, 2, limit);
}

WQSP2Client::StreamResult WQSP2Client::queryEvent(const Channel::retval& channel, const TimeValue& begin,
                                                  const TimeValue& end, bool order, const TimeValue* limit)
{
    return query(channel, begin, end, order, 4, limit);
}

WQSP2Client::StreamResult WQSP2Client::queryQuantizedClip(const Channel::retval& channel, const TimeValue& begin,
                                                          const TimeValue& end, bool order, const uint32_t& level,
                                                          const TimeValue* limit)
{
    if (level == 0)
        return query(channel, begin, end, order, 1, limit);
    return queryQuantized({channel}, begin, end, order, level, 8, limit);
}

WQSP2Client::StreamResult WQSP2Client::queryQuantizedAlarm(const Channel::retval& channel, const TimeValue& begin,
                                                           const TimeValue& end, bool order, const uint32_t& level,
                                                           const TimeValue* limit)
{
    if (level == 0)
        return query(channel, begin, end, order, 2, limit);
    return queryQuantized({channel}, begin, end, order, level, 16, limit);
}

} // namespace wq
