#pragma once

// Missing object: reports when at least half of a watched region differs from the reference
// picture for the detector's duration.

#include "ivs/CvIVS.h"

namespace wq {

class CvMissingObjectDetector : public CvIVS {
public:
    /** The share of changed pixels in the region at which the detector reports. */
    static constexpr double kRatioThreshold = 0.5;

    CvMissingObjectDetector();
    ~CvMissingObjectDetector() override;

    /** The region, in picture pixels; restarts the duration count. */
    void setROI(const IvsRect& region);
    const IvsRect& roi() const { return m_roi; }

    bool process(const IvsImage& image, int64_t time) override;

private:
    IvsRect m_roi;
};

} // namespace wq
