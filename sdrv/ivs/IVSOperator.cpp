/*
 * Passes each stream record on while comparing due video pictures with a reference picture and
 * putting event records into the same stream. A set-up chooses the reference, has its detector
 * loaded in pixel units and switches the mode on; incomingStreamData then decides whether a
 * picture is due and hands it to analyse. Set-up and analysis share the reference, the detectors
 * and the detection state, and both run under the task lock, while the mode is atomic so that it
 * can be switched without that lock. The reference must be built before a detector runs, and it is
 * built again whenever the picture size changes.
 */
#include "sdrv/ivs/IVSOperator.h"

#include "sdrv/stream_source/EventData.h"

#include "avaf/event_packet.h"
#include "ivs/CvForeignObjectDetector.h"
#include "ivs/CvMissingObjectDetector.h"
#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <mutex>

namespace wq {

namespace {
const char* const kWhere = "wq::IVSOperator::incomingStreamData";
constexpr uint32_t kInfo = 0x020100B0;

// The type tag decides the downcast, so a null record or one of another type gives null and
// callers need only one check.
const VideoData* videoOf(const std::shared_ptr<StreamData>& record)
{
    return record && record->type == StreamData::kVideo ? static_cast<const VideoData*>(record.get()) : nullptr;
}

// Describes plane 0 by pointer, size and pitch. The pitch goes along because a row in memory may
// be longer than the visible width.
IvsImage lumaOf(const UMC::VideoData& picture)
{
    return {picture.GetPlanePointer(0), picture.GetWidth(), picture.GetHeight(), picture.GetPlanePitch(0)};
}

/** The region in pixels of a w x h picture, each value truncated towards zero. */
IvsRect pixelsOf(const ROIData& region, int w, int h)
{
    // Width and height are truncated from the region's extent, not from its pixel edges. With w =
    // 101 and edges 0.25 and 0.75, left is 25 (from 25.25) and the width 50 (from 50.5).
    return {int32_t(w * region.left), int32_t(h * region.top), int32_t(w * (region.right() - region.left)),
            int32_t(h * (region.bottom() - region.top))};
}

// Each side is truncated before the multiplication, to match the whole-pixel sides of pixelsOf.
// Half by half of a 101 x 51 picture gives 50 * 25 = 1250, not 1287.
int32_t areaOf(const ROIData& region, int w, int h)
{
    return int32_t(h * (region.bottom() - region.top)) * int32_t(w * (region.right() - region.left));
}
} // namespace

IVSOperator::IVSOperator()
    : MessagesProcessing("wq-ivs"), m_missing(std::make_unique<CvMissingObjectDetector>()),
      m_region(ROIData::FromEdges(0, 0, 1, 1)), m_foreign(std::make_unique<CvForeignObjectDetector>()),
      m_smallest(ROIData::FromEdges(0, 0, 1, 1)), m_largest(ROIData::FromEdges(0, 0, 1, 1)),
      m_log(log4cpp::Category::getInstance("wq.vms.lumoplayer.ivs")),
      m_converter(std::make_unique<UMC::PictureConverter>())
{
}

IVSOperator::~IVSOperator() = default;

// Runs under the task lock taken by the set-ups. A record that is not video, or whose first
// picture has no planes, is refused before any member changes.
bool IVSOperator::setupReference(const std::shared_ptr<StreamData>& reference, int32_t mode)
{
    std::shared_ptr<StreamData> chosen = reference ? reference : m_lastVideo;
    const VideoData* video = videoOf(chosen);
    if (!video || !video->frames[0] || !video->frames[0]->HasPlanes())
        return false;
    // The record is kept, not just the converted picture, because rebuild goes back to the
    // original each time the stream changes size.
    m_reference = chosen;
    m_analysisPicture.reset();
    rebuild(video->frames[0]->GetWidth(), video->frames[0]->GetHeight(), mode);
    // rebuild has no result of its own; a null analysis picture is how it reports failure.
    return m_analysisPicture != nullptr;
}

// Needs m_reference to be a video record with a picture, which setupReference has checked. The new
// picture keeps the colour format of the source and takes the requested size, so the detector
// compares pictures of equal dimensions.
void IVSOperator::rebuild(int width, int height, int32_t mode)
{
    const UMC::VideoData& source = *videoOf(m_reference)->frames[0];
    auto picture = std::make_shared<UMC::VideoData>();
    if (picture->Init(width, height, source.GetColorFormat(), 8) != UMC::UMC_OK || picture->Alloc() != UMC::UMC_OK ||
        m_converter->Convert(source, *picture) != UMC::UMC_OK) {
        m_analysisPicture.reset(); // no analysis without a reference of this size
        return;
    }
    // Stored as a member before the detector receives its pointer, so the pixels stay allocated
    // after this method returns.
    m_analysisPicture = picture;
    const IvsImage reference = lumaOf(*picture);
    // Regions and area limits are stored as fractions and turned into pixels here, so they follow
    // every change of picture size.
    if (mode == kForeignObject) {
        m_foreign->setReference(reference);
        std::vector<IvsRect> regions;
        for (const ROIData& region : m_foreignRegions)
            regions.push_back(pixelsOf(region, width, height));
        m_foreign->setROIs(regions);
        const int32_t smallest = areaOf(m_smallest, width, height);
        const int32_t largest = areaOf(m_largest, width, height);
        m_foreign->setAreaBounds(smallest, largest);
        WQ_LOG(m_log, 600, kInfo, "Foreign Object Detection: min[%d], max[%d]", smallest, largest);
    } else {
        m_missing->setReference(reference);
        m_missing->setROI(pixelsOf(m_region, width, height));
    }
}

bool IVSOperator::setupMissingObjectDetection(std::shared_ptr<StreamData> reference, const ROIData& region,
                                              int sensitivity, int minTimeSeconds, int intervalMs, bool oneShot)
{
    std::lock_guard lock(taskLock());
    // The region has to be in place before setupReference, since rebuild reads it from the member.
    // The old value is put back when no reference can be built.
    const ROIData previous = m_region;
    m_region = region;
    if (!setupReference(reference, kMissingObject)) {
        m_region = previous;
        return false;
    }
    m_missingSensitivity = sensitivity;
    finishSetup(*m_missing, kMissingObject, sensitivity, minTimeSeconds, intervalMs, oneShot);
    WQ_LOG(m_log, 600, kInfo, "Missing Object Detection: sensitivity %d, min time interval %d", sensitivity,
           minTimeSeconds);
    return true;
}

// Shared last step of both set-ups, called with the task lock held and only after the reference
// was built.
void IVSOperator::finishSetup(CvIVS& detector, int32_t mode, int sensitivity, int minTimeSeconds, int intervalMs,
                              bool oneShot)
{
    detector.setSensitivity(sensitivity);
    detector.setDuration(minTimeSeconds);
    m_detectionStart = 0.0;
    // Zero lets a picture with an ordinary stream time be analysed at once instead of waiting out
    // the interval of an earlier detection.
    m_lastAnalysed = 0.0;
    m_oneShot = oneShot;
    m_intervalMs = intervalMs;
    // The mode is stored last, so that mode(), which takes no lock, does not report a detection
    // whose settings are still being written.
    m_mode.store(mode);
}

bool IVSOperator::setupForeignObjectDetection(std::shared_ptr<StreamData> reference,
                                              const std::vector<ROIData>& regions, const ROIData& smallest,
                                              const ROIData& largest, int sensitivity, int minTimeSeconds,
                                              int intervalMs, bool oneShot)
{
    std::lock_guard lock(taskLock());
    if (regions.empty())
        return false;
    // rebuild reads all three members, so they are replaced first and restored together on
    // failure.
    const auto previousRegions = m_foreignRegions;
    const ROIData previousSmallest = m_smallest;
    const ROIData previousLargest = m_largest;
    m_foreignRegions = regions;
    m_smallest = smallest;
    m_largest = largest;
    if (!setupReference(reference, kForeignObject)) {
        m_foreignRegions = previousRegions;
        m_smallest = previousSmallest;
        m_largest = previousLargest;
        return false;
    }
    m_foreignSensitivity = sensitivity;
    finishSetup(*m_foreign, kForeignObject, sensitivity, minTimeSeconds, intervalMs, oneShot);
    WQ_LOG(m_log, 600, kInfo, "Foreign Object Detection: sensitivity %d, min time interval %d", sensitivity,
           minTimeSeconds);
    return true;
}

// Switches only from off to on: while any detection runs the exchange fails, the mode stays and
// the result is false. Settings and reference are left as they are.
bool IVSOperator::startMissingObjectDetection()
{
    int32_t off = kOff;
    return m_mode.compare_exchange_strong(off, kMissingObject);
}

bool IVSOperator::startForeignObjectDetection()
{
    int32_t off = kOff;
    return m_mode.compare_exchange_strong(off, kForeignObject);
}

// Scales and converts to a small RGB picture of fixed size. Null on failure, in which case the
// event still goes out, without a picture.
std::shared_ptr<const UMC::VideoData> IVSOperator::takeSnapshot(const UMC::VideoData& picture)
{
    auto snapshot = std::make_shared<UMC::VideoData>();
    if (snapshot->Init(kSnapshotWidth, kSnapshotHeight, UMC::RGB24, 8) != UMC::UMC_OK ||
        snapshot->Alloc() != UMC::UMC_OK || m_converter->Convert(picture, *snapshot) != UMC::UMC_OK)
        return nullptr;
    return snapshot;
}

// Called with the task lock held and an analysis picture present. A report is sent only when the
// detector's answer changes: m_detectionStart is 0.0 while nothing is detected and otherwise holds
// the stream time of the detection, so a lasting change is not reported for each picture.
void IVSOperator::analyse(const VideoData& video, const UMC::VideoData& picture)
{
    const double t = video.time;
    m_lastAnalysed = t;
    ++m_analysed;
    // Read once, so that a stop from another thread cannot change the branch halfway through this
    // picture.
    const int32_t mode = m_mode.load();
    // Reference and regions are in pixels of the old size, so both are rebuilt before the detector
    // sees the new picture.
    if (m_analysisPicture->GetWidth() != picture.GetWidth() || m_analysisPicture->GetHeight() != picture.GetHeight())
        rebuild(picture.GetWidth(), picture.GetHeight(), mode);
    // The rebuild may just have failed. Later pictures are then passed on without analysis until a
    // set-up succeeds.
    if (!m_analysisPicture)
        return;
    const IvsImage image = lumaOf(picture);
    // Attaches the current m_snapshot, so a new snapshot must be taken before the call. The event
    // goes out through the same signal as the stream records.
    auto emit = [&](const PacketType& type, double time, const boost::any& event) {
        auto record = std::make_shared<EventData>(type, video.channel, time, event);
        record->snapshot = m_snapshot;
        outputData(record);
    };
    if (mode == kMissingObject) {
        const bool found = m_missing->process(image, int64_t(t));
        WQ_LOG(m_log, 600, kInfo, "[%s] missing objects detecting ...", kWhere);
        if (m_detectionStart == 0.0 && found) {
            WQ_LOG(m_log, 600, kInfo, "[%s] Missing Object Detected!!!", kWhere);
            m_detectionStart = t;
            m_snapshot = takeSnapshot(picture);
            EventSerializer::ivs_missing_object_t event;
            event.channel = video.channel;
            event.value = 1;
            const IvsRect& r = m_missing->roi();
            event.x = r.x;
            event.y = r.y;
            event.width = r.width;
            event.height = r.height;
            // Dated back by the time the change had to last: found at 100.0 with a duration of 5,
            // the event carries 95.0.
            emit(PacketType{23, 1}, t - double(m_missing->duration()), event);
            // One-shot ends here with the first report, since the disappearance of this detection
            // is only logged and sends no event.
            if (m_oneShot)
                m_mode.store(kOff);
        } else if (m_detectionStart != 0.0 && !found) {
            WQ_LOG(m_log, 600, kInfo, "[%s] Missing Objects Gone!!!", kWhere);
            m_detectionStart = 0.0;
        }
    } else if (mode == kForeignObject) {
        const bool found = m_foreign->process(image, int64_t(t));
        WQ_LOG(m_log, 600, kInfo, "[%s] foreign objects detecting ...", kWhere);
        if (m_detectionStart == 0.0 && found) {
            WQ_LOG(m_log, 600, kInfo, "[%s] Foreign Objects Detected!!!", kWhere);
            m_detectionStart = t;
            m_snapshot = takeSnapshot(picture);
            EventSerializer::ivs_foreign_object_begin_t event;
            event.channel = video.channel;
            event.value = 1;
            emit(PacketType{23, 2}, t - double(m_foreign->duration()), event);
        } else if (m_detectionStart != 0.0 && !found) {
            WQ_LOG(m_log, 600, kInfo, "[%s] Foreign Objects Gone!!!", kWhere);
            EventSerializer::ivs_foreign_object_end_t event;
            event.channel = video.channel;
            event.value = 1;
            emit(PacketType{23, 3}, t, event); // with the picture of the beginning
            m_detectionStart = 0.0;
            // One-shot waits for the end event here, so that a begin is followed by its end before
            // the detection switches off.
            if (m_oneShot)
                m_mode.store(kOff);
        }
    }
}

// Events of a picture are emitted before the picture itself is passed on, as analyse runs first.
bool IVSOperator::incomingStreamData(std::shared_ptr<StreamData> record)
{
    std::lock_guard lock(taskLock());
    const VideoData* video = videoOf(record);
    // Stream time is in seconds and the interval in milliseconds. With an interval of 500, after a
    // picture at 10.0 the one at 10.25 is skipped and the one at 10.5 analysed.
    if (video && m_mode.load() != kOff && m_analysisPicture && video->frames[0] && video->frames[0]->HasPlanes() &&
        (video->time - m_lastAnalysed) * 1000.0 >= double(m_intervalMs))
        analyse(*video, *video->frames[0]);
    // Remembered in every mode, also when off, so that a later set-up without its own reference
    // can use it.
    if (video)
        m_lastVideo = record;
    return outputData(std::move(record));
}

} // namespace wq
