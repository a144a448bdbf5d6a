#pragma once

// The AVI clip writer: decodes every picture of the stream (Motion JPEG, MPEG-4 or H.264),
// draws the channel name and the picture's time onto it, encodes it again as a baseline JPEG
// (4:2:2, quality 85) and stores it as a Motion JPEG frame of an AVI file, written by
// libavformat through the "ufile" protocol. A change of picture size closes the file and starts
// the next: "cam1.avi" is written as "cam1_0.avi", "cam1_1.avi"...
//
// Threads: used only from its export job's thread (see ClipExporter).

#include "sdrv/export/ClipExporter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace wq {

class HeaderData;
class VideoData;

class AVIExporter : public ClipExporter {
public:
    /** Opens nothing yet: the first usable stream header opens the first file. */
    AVIExporter(const std::string& path, const std::string& channelName, double startTime, double endTime,
                int pictureIndex);
    /** Closes a file still open (with its trailer). */
    ~AVIExporter() override;

    bool doExport(const std::shared_ptr<StreamData>& record) override;
    /** True; an AVI file stores no clip information. */
    bool writeClipInfoData(const AmfRecQueue& alarms, const AmfRecQueue& events, const CmfRecQueue& clips,
                           double startTime, double endTime) override;

    /** The name of file number `count` of an export to `path`: the folder, "//", the file name up
     *  to its last ".", "_", the number, and the rest of the name from that "." on. A path
     *  without folder stays in the current folder. */
    static std::string NumberedPath(const std::string& path, int count);

    /** Files started so far; whether one is open now (tests). */
    int fileCount() const { return m_fileCount; }
    bool fileOpen() const;

private:
    struct Impl;

    void handleHeader(const std::shared_ptr<HeaderData>& header, bool& ok);
    void handleVideo(const VideoData& video);
    bool initTranscoder(const HeaderData& header);
    bool initDecoder(const VideoData& video);
    /** Decodes, captions and encodes the picture; the JPEG bytes stay in the writer. */
    bool transcodeVideo(const VideoData& video);
    void writeFrame(const VideoData& video);
    void openFile(const std::string& path, const HeaderData& header);
    void closeFile();

    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    int m_fileCount = 0;
    std::string m_channelName;
    std::shared_ptr<HeaderData> m_lastHeader;
    bool m_decoderReady = false;
    int m_pictureIndex;
};

} // namespace wq
