#pragma once

// The common base of the video analytics detectors: frame differencing against a reference
// picture and a minimum duration before a detector reports.

#include "ivs/IvsImage.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * A detector keeps a copy of its reference picture and a working difference mask of the same
 * size. `process` (in the derived detectors) compares a picture of that size with the reference
 * and tells whether the detector reports for it: the condition must have held from `firstHit` for
 * at least `duration` (in the caller's time unit; the analytics operator passes whole seconds).
 * Every setter restarts the duration count.
 *
 * Thread: a detector is used only on its analytics operator's thread; it has no lock.
 */
class CvIVS {
public:
    virtual ~CvIVS();
    CvIVS(const CvIVS&) = delete;
    CvIVS& operator=(const CvIVS&) = delete;

    /** True when the detector reports for this picture. False for an empty picture, no
     *  reference, a picture of another size than the reference, or a region that is empty or
     *  leaves the picture. */
    virtual bool process(const IvsImage& image, int64_t time) = 0;

    virtual void setSensitivity(int32_t sensitivity);
    virtual void setDuration(int32_t duration);
    /** Keeps a copy of `image` as the reference and a zeroed mask of its size; an empty image
     *  clears the reference. */
    virtual void setReference(const IvsImage& image);

    int32_t sensitivity() const { return m_sensitivity; }
    int64_t duration() const { return m_duration; }
    /** When the condition was first seen in the current run; empty when it does not hold. */
    std::optional<int64_t> firstHit() const { return m_firstHit; }
    bool hasReference() const;

    /** The difference threshold of a sensitivity: 256 - 8 x sensitivity (0 lets nothing
     *  through). */
    static int32_t ThresholdOf(int32_t sensitivity) { return 256 - 8 * sensitivity; }

protected:
    CvIVS();

    /** Records that the condition holds at `time`; true once it has held for `duration`. */
    bool hold(int64_t time);
    /** The condition failed: the next hit waits the full duration again. */
    void clearHit() { m_firstHit.reset(); }

    struct Images;
    /** The reference and the mask (OpenCV images), for the derived detectors' sources. */
    Images& images() { return *m_images; }
    log4cpp::Category& log() { return m_log; }

private:
    int32_t m_sensitivity = 0;
    int64_t m_duration = 0;
    std::optional<int64_t> m_firstHit;
    std::unique_ptr<Images> m_images;
    log4cpp::Category& m_log;
};

} // namespace wq
