#pragma once

// The describe response (type 138): the recorder's nonce for the authentication request, a
// summary of the recorder and one description per channel, with sub-windows and streams.

#include <cstdint>
#include <string>
#include <vector>

#include "wqsp2/wqsp2_message.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

namespace wq {

struct DescribeSummaryRecord {
    DescribeSummaryRecord();

    bool authentication = false;
    TimeFields time;              //< the recorder's clock, UTC fields
    TimeValue earliest_data_time; //< now when made
    TimeValue latest_data_time{1000000000, 0};
};

struct DescribeSWindowRecord {
    Channel::retval id{};
    std::string name;
    int32_t xpos = 0;
    int32_t ypos = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t codec = 0;
    bool enabled = false;
    TimeValue pre_rec_lfr;
    TimeValue pre_rec_ffr;
    TimeValue post_rec;
};

struct DescribeStreamingRecord {
    Channel::retval id{};
    int32_t codec = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fps = 0;
};

struct DescribeChannelRecord {
    Channel::retval id{};
    std::string name;
    int32_t xpos = 0;
    int32_t ypos = 0;
    int32_t height = 0;
    int32_t width = 0;
    bool with_audio_in = false;
    bool with_audio_out = false;
    bool with_ptz = false;
    bool av_receiving = false;
    std::vector<uint8_t> recording; //< record-request kinds
    bool md_happening = false;
    bool day_mode = true;
    int32_t live_codecs = 0;
    int32_t rec_codec = 0;
    int32_t rsession = 0;
    int32_t wsession = 0;
    int32_t lsession = 0;
    int32_t active_alarm_summary = 0;
    std::vector<DescribeSWindowRecord> swindows;
    std::vector<DescribeStreamingRecord> streamings;
    TimeValue ava_overdue_time;
    TimeValue data_earliest_time;
    TimeValue data_latest_time;
    TimeValue pre_rec_lfr;
    TimeValue pre_rec_ffr;
    TimeValue post_rec;
    int32_t day_sensor_height = 0;
    int32_t day_sensor_width = 0;
    int32_t night_sensor_height = 0;
    int32_t night_sensor_width = 0;
    CameraModel::retval camera_model{"unknown", "unknown"};
    int32_t total_lenses = 0;
};

/**
 * "YYYY-MM-DD hh:mm:ss[.mmm|.uuuuuu]" to UTC fields. A text shorter than 19 or longer than 26
 * characters throws InvalidArgumentException; the separators are not checked; 23 characters
 * give milliseconds, 26 microseconds, any other length 0 microseconds.
 */
TimeFields ParseTimeFields(const std::string& text);
/** "%04d-%02d-%02d %02d:%02d:%02d.%06d". */
std::string TimeFieldsText(const TimeFields& fields);

class WQCP2DescribeRespMessage : public WQCP2RespMessage {
public:
    static constexpr uint32_t kNonceSize = 20;
    static constexpr uint32_t kFixedSize = 24;

    WQCP2DescribeRespMessage();
    ~WQCP2DescribeRespMessage() override;

    /** Throws CallingSequenceException when no nonce is held. */
    PduBytes marshal() override;
    /** Fewer than 24 bytes throws InvalidArgumentException; a syntax error of the payload throws
     *  XMLParseException. */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;

    DescribeSummaryRecord get_summary() const { return summary; }
    /** A copy of the nonce with `length` 20, or empty with `length` 0. */
    boost::shared_array<uint8_t> get_nonce(uint32_t& length) const;
    std::vector<DescribeChannelRecord> get_channels() const { return channels; }

    class DescribeRespXMLHandler;

    boost::shared_array<uint8_t> nonce;
    uint32_t payload_len = 0;
    DescribeSummaryRecord summary;
    std::vector<DescribeChannelRecord> channels;

private:
    std::string build_payload() const;
};

} // namespace wq
