#pragma once

// The video-analysis stage of one tile: every record from the decoder passes through unchanged
// to the renderer operator; while a detection is switched on, decoded pictures are analysed at a
// set interval of stream time, and each report becomes an event record (with a 160 x 120 picture
// of the moment) inserted into the stream. Missing-object detection watches one region against a
// reference picture and reports when something there is gone; foreign-object detection watches
// several regions and reports when objects of a size range appear and when they are gone again.

#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/MessagesProcessing.h"

#include <sigc++/signal.h>

#include <atomic>
#include <memory>
#include <vector>

namespace log4cpp {
class Category;
}

namespace UMC {
class PictureConverter;
class VideoData;
} // namespace UMC

namespace wq {

class CvForeignObjectDetector;
class CvIVS;
class CvMissingObjectDetector;

/**
 * Threads: its own worker is never started. `incomingStreamData` runs on the decoder operator's
 * thread (inside the decoder's locks) and emits `outputData` there, with the task lock held; the
 * set-ups run on the tile's user-interface thread and take the task lock too, so a set-up never
 * runs in the middle of an analysis. Start and stop only change the mode (an atomic).
 */
class IVSOperator : public MessagesProcessing {
public:
    static constexpr int32_t kOff = 0;
    static constexpr int32_t kMissingObject = 1;
    static constexpr int32_t kForeignObject = 3;
    static constexpr int32_t kSnapshotWidth = 160;
    static constexpr int32_t kSnapshotHeight = 120;

    using OutputSignal = sigc::signal<bool(std::shared_ptr<StreamData>)>;

    IVSOperator();
    ~IVSOperator() override;

    /** The decoder's output: analyses when due, passes the record on; returns what `outputData`
     *  returns. */
    bool incomingStreamData(std::shared_ptr<StreamData> record);

    /** `reference` (a video record) or else the last video is the reference picture; `region`
     *  in fractions of the picture; `minTimeSeconds` how long the change must last; `intervalMs`
     *  the least stream time between analysed pictures. False without a reference picture. */
    bool setupMissingObjectDetection(std::shared_ptr<StreamData> reference, const ROIData& region, int sensitivity,
                                     int minTimeSeconds, int intervalMs, bool oneShot);
    /** The same for foreign objects: the regions watched and the smallest and largest object
     *  (their areas in pixels of the analysed picture). False also for an empty region list. */
    bool setupForeignObjectDetection(std::shared_ptr<StreamData> reference, const std::vector<ROIData>& regions,
                                     const ROIData& smallest, const ROIData& largest, int sensitivity,
                                     int minTimeSeconds, int intervalMs, bool oneShot);
    /** From off only: true when switched on. */
    bool startMissingObjectDetection();
    bool startForeignObjectDetection();
    void stopDetection() { m_mode.store(kOff); }
    int32_t mode() const { return m_mode.load(); }
    /** Pictures analysed so far, and the detectors (tests, statistics). */
    uint64_t analysedPictures() const { return m_analysed.load(); }
    const CvMissingObjectDetector& missingDetector() const { return *m_missing; }
    const CvForeignObjectDetector& foreignDetector() const { return *m_foreign; }

    /** Every record and every report; the renderer operator's pushData is its slot. */
    OutputSignal outputData;

private:
    struct Pixels;
    /** Takes the reference (or the last video) and builds the analysis picture and the
     *  detector of `mode` for its size. */
    bool setupReference(const std::shared_ptr<StreamData>& reference, int32_t mode);
    /** A new analysis picture of this size from the reference, and the detector's reference,
     *  regions and limits in its pixels. */
    void rebuild(int width, int height, int32_t mode);
    /** The detector's sensitivity and time, a fresh detection state, and the mode. */
    void finishSetup(CvIVS& detector, int32_t mode, int sensitivity, int minTimeSeconds, int intervalMs, bool oneShot);
    std::shared_ptr<const UMC::VideoData> takeSnapshot(const UMC::VideoData& picture);
    void analyse(const VideoData& video, const UMC::VideoData& picture);

    std::shared_ptr<StreamData> m_lastVideo;
    std::shared_ptr<StreamData> m_reference;
    std::shared_ptr<UMC::VideoData> m_analysisPicture;
    int32_t m_intervalMs = 33;
    std::atomic<int32_t> m_mode{kOff};
    std::unique_ptr<CvMissingObjectDetector> m_missing;
    ROIData m_region;
    int32_t m_missingSensitivity = 0;
    std::unique_ptr<CvForeignObjectDetector> m_foreign;
    std::vector<ROIData> m_foreignRegions;
    ROIData m_smallest;
    ROIData m_largest;
    int32_t m_foreignSensitivity = 0;
    double m_detectionStart = 0.0;
    double m_lastAnalysed = 0.0;
    bool m_oneShot = false;
    log4cpp::Category& m_log;
    std::unique_ptr<UMC::PictureConverter> m_converter;
    std::shared_ptr<const UMC::VideoData> m_snapshot;
    std::atomic<uint64_t> m_analysed{0};
};

} // namespace wq
