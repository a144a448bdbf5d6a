#pragma once
// What a recorder channel can deliver right now, and in the recording variant what it records.

#include "avaf/avaf_api.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wq {

/** Codec set texts: 2 "jpeg", 4 "mpeg4", 8 "h264", pairs such as 10 "jpeg-h264"; 26 is written
 *  "h264-mjpeg" but read from "h264-jpeg". Any other value is "unknown". */
WQ_AVAF_API std::string CodecSetToText(int32_t set);
/** Exact, case-sensitive; 0 for any other text. */
WQ_AVAF_API int CodecSetFromText(const std::string& text);

class WQ_AVAF_API LiveReadyAttrs {
public:
    LiveReadyAttrs() = default;
    LiveReadyAttrs(const LiveReadyAttrs&) = default;
    LiveReadyAttrs& operator=(const LiveReadyAttrs&) = default;
    virtual ~LiveReadyAttrs();
    /** Builds the text line; writes it with a newline to standard output unless quiet. */
    virtual std::string dump(bool quiet) const;

    bool av_receiving = false;
    bool with_ptz = false;
    bool ptz_locked = false;
    bool md_happening = false;
    bool is_day_mode = true;
    int32_t live_codecs = 0;
};

class WQ_AVAF_API LiveRecordReadyAttrs : public LiveReadyAttrs {
public:
    std::string dump(bool quiet) const override;

    char connect_status = 'N';
    std::vector<char> rec_types;
    int32_t rec_codec = 0;
    TimeValue overdue_time{1000000000, 0};
    int32_t total_active_alarm = 0;
};

} // namespace wq
