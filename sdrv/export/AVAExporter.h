#pragma once

// The recording-file clip writer: keeps the recorder's pictures as they are. Every video record
// becomes one packet of a recording file (".ava" with its ".pmf" index) written by the
// unlimited recording-file writer, every change of the stream header starts a new GOP, a header
// without video stores a video-loss event, and after the end of the stream the clip and alarm
// lists of the window go into the index. It can continue the partial file of an interrupted
// export.
//
// Threads: used only from its export job's thread (see ClipExporter).

#include "avaf/element.h"
#include "sdrv/export/ClipExporter.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

#include <memory>
#include <string>

namespace wq {

class AVAFUnlimitedWriter;
class HeaderData;
class VideoData;

class AVAExporter : public ClipExporter {
public:
    /** Stores the arguments and opens the file (`newFile` 1: a new file, 0: continue one); a
     *  failed opening is logged and leaves a writer whose appends and close fail. */
    AVAExporter(const std::string& avaPath, const std::string& indexPath, const Channel::retval& channelId,
                const std::string& channelName, double startTime, double endTime, int newFile);
    ~AVAExporter() override;

    bool doExport(const std::shared_ptr<StreamData>& record) override;
    /** Stores the clip list (limited to the window) and the alarm list in the index; true when
     *  both were stored. The event list is not stored. */
    bool writeClipInfoData(const AmfRecQueue& alarms, const AmfRecQueue& events, const CmfRecQueue& clips,
                           double startTime, double endTime) override;

    /** The GOP header's codec letter of a header's codec id ('?' for an unknown one). */
    static char CodecLetter(int32_t codec);

private:
    void open();
    bool handleGOPHeader(const HeaderData& header);
    void writeVideoFrame(const VideoData& video);
    bool close();
    const char* ch() const { return m_channelText.c_str(); }

    AVAFGOPHeader m_gopHeader;
    std::unique_ptr<AVAFUnlimitedWriter> m_writer;
    bool m_gopHeaderDue = true;
    Channel::retval m_channelId;
    std::string m_channelText;
    std::string m_channelName;
    std::string m_avaPath;
    std::string m_indexPath;
    TimeValue m_lastPacketTime;
    int m_newFile;
};

} // namespace wq
