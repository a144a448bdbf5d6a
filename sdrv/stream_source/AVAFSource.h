#pragma once

// The recording-file source: plays a local recording file (".ava" data with its ".pmf" index)
// through the recording-file reader. It hands out a header record before the first picture and
// at every new group of pictures, the channel name stored in the index, video, multi-picture
// video and audio records, answers clip and alarm queries from the index, pauses, resumes and
// reports the end of the recording. Live video, camera controls and recorder logs do not exist
// for a file.
//
// Thread safety: none; the operator that owns the source calls it from its own thread.

#include "sdrv/stream_source/SourceInterface.h"
#include "xutil/domain.h"

#include <cstdint>
#include <memory>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class AVAFPacket;
class AVAFReader;
class BaseException;

class AVAFSource : public SourceInterface {
public:
    AVAFSource();
    ~AVAFSource() override;

    /** Stores the data file and index file paths (UTF-16, absolute); 0. */
    int32_t setParameters(const std::u16string& dataPath, const std::u16string& indexPath);
    /** 0 without effect: a file has no stream flags. */
    int32_t setStreamOptions(uint32_t) override { return RET_OK; }
    /** Opens the files: 0 (state 1) or 3. */
    int32_t connect() override;
    /** 4: a file has no live video. */
    int32_t live(bool) override { return RET_NOT_SUPPORTED; }
    /** Positions at the time, clamped into the recording: 0 (state 3) or 3. */
    int32_t seek(double time, int32_t direction, double speed, bool withVideoSubframe, bool gopMode) override;
    int32_t readHeader(std::shared_ptr<StreamData>& out) override;
    int32_t readFrame(std::shared_ptr<StreamData>& out) override;
    int32_t disconnect() override;
    int32_t stop() override { return RET_OK; }
    int32_t pause() override;
    int32_t resume() override;
    /** Whether a read would give a record now: not while paused, unless an answer or the
     *  header and name of a new position are due (a paused file is read again when resumed). */
    bool hasFrame() override { return !m_paused || m_alarmQuery || m_clipQuery || m_headerDue || m_nameDue; }
    bool isValid() override { return true; }
    bool canPlayLive() const override { return false; }
    bool selectorsMatch() const override { return false; }

    bool controlManualRecord(double) override { return false; }
    bool controlChangeSWindow(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool controlSavePreset(int32_t, const std::string&) override { return false; }
    bool controlCallPreset(int32_t) override { return false; }
    bool controlMovePTZ(int32_t, int32_t, int32_t) override { return false; }
    bool controlMoveCenterPTZ(int32_t, int32_t, int32_t, int32_t) override { return false; }

    /** Every clip and alarm of the recording, at once. */
    bool queryTimeline(CmfRecQueue& clips, AmfRecQueue& alarms) override;
    /** The next readFrame answers with the whole recording's clips; the range is not applied. */
    bool queryClip(double begin, double end, int32_t order) override;
    /** The next readFrame answers with the whole recording's alarms. */
    bool queryAlarm(double begin, double end, int32_t order) override;
    /** Accepted and remembered; a file has no event list to answer it with. */
    bool queryEvent(double begin, double end, int32_t order) override;
    bool exportClip(const TimeValue&, const TimeValue&) override { return true; }
    bool logPlayback(double) override { return true; }
    bool logSnapshot(double) override { return true; }

    /** The reader's speed code for a speed (exact values only; others play at 1x). */
    static uint8_t SpeedCode(double speed, bool gopMode);

    /** The channel of the file's header (0:0 before connect). */
    const Channel::retval& channel() const { return m_channel; }
    /** The channel name of the index ("" when it has none). */
    const std::string& channelName() const { return m_channelName; }

private:
    int32_t onIOError();
    void logException(const char* operation, BaseException& e, int line);
    /** A query record of the whole recording's clips or alarms, or none when the file cannot
     *  be read. */
    std::shared_ptr<StreamData> runQuery(bool clips);
    std::shared_ptr<StreamData> recordOf(const AVAFPacket& packet);
    const char* ch() const { return m_channelText.c_str(); }

    std::unique_ptr<AVAFReader> m_reader;
    std::u16string m_dataPath;
    std::u16string m_indexPath;
    std::string m_dataPathUtf8;
    std::string m_indexPathUtf8;
    log4cpp::Category& m_log;
    Channel::retval m_channel{};
    std::string m_channelText = "0:0";
    std::string m_channelName;
    /** A packet the reader handed out with the start of a new group of pictures: the group's
     *  header goes first, the packet with the next call. */
    std::unique_ptr<AVAFPacket> m_pending;
    bool m_clipQuery = false;
    bool m_alarmQuery = false;
    bool m_eventQuery = false;
    bool m_headerDue = false;
    bool m_paused = false;
    bool m_nameDue = false;
};

} // namespace wq
