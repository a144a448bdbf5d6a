#include "avaf/live_ready_attrs.h"

#include "avaf/element.h"
#include "xutil/packet_type.h"
#include "xutil/string_format.h"

namespace wq {

namespace {

struct CodecText {
    int32_t set;
    const char* written;
    const char* read;
};

constexpr CodecText kCodecTexts[] = {
    {2, "jpeg", "jpeg"},           {4, "mpeg4", "mpeg4"},           {8, "h264", "h264"},
    {6, "jpeg-mpeg4", "jpeg-mpeg4"}, {10, "jpeg-h264", "jpeg-h264"}, {12, "mpeg4-h264", "mpeg4-h264"},
    {22, "mpeg4-jpeg", "mpeg4-jpeg"}, {26, "h264-mjpeg", "h264-jpeg"}, {28, "h264-mpeg4", "h264-mpeg4"},
};

} // namespace

std::string CodecSetToText(int32_t set)
{
    for (const auto& c : kCodecTexts)
        if (c.set == set)
            return c.written;
    return "unknown";
}

int CodecSetFromText(const std::string& text)
{
    for (const auto& c : kCodecTexts)
        if (text == c.read)
            return c.set;
    return 0;
}

LiveReadyAttrs::~LiveReadyAttrs() = default;

std::string LiveReadyAttrs::dump(bool quiet) const
{
    return EmitDump(FormatString("av-receiving[%c], with-ptz[%c], ptz-locked[%c], md-happening[%c], "
                                 "is_day_mode[%c], live_codecs[%s].",
                                 FlagChar(av_receiving), FlagChar(with_ptz), FlagChar(ptz_locked),
                                 FlagChar(md_happening), FlagChar(is_day_mode),
                                 CodecSetToText(live_codecs).c_str()),
                    quiet);
}

std::string LiveRecordReadyAttrs::dump(bool quiet) const
{
    const std::vector<uint8_t> kinds(rec_types.begin(), rec_types.end());
    return EmitDump(
        FormatString("av-receiving[%c], with-ptz[%c], ptz-locked[%c], md-happening[%c], "
                     "is_day_mode[%c], live_codecs[%s], rec_types[%s], rec-codec[%s], "
                     "overdue_time[%d.%06d], total_active_alarm[%d]. connect_status[%s]",
                     FlagChar(av_receiving), FlagChar(with_ptz), FlagChar(ptz_locked), FlagChar(md_happening),
                     FlagChar(is_day_mode), CodecSetToText(live_codecs).c_str(),
                     RecordRequestListToText(kinds).c_str(), CodecSetToText(rec_codec).c_str(),
                     overdue_time.seconds, overdue_time.microseconds, total_active_alarm,
                     ConnectStatusToText(connect_status).c_str()),
        quiet);
}

} // namespace wq
