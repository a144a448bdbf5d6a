#pragma once

// Foreign objects: reports when, inside the watched regions, changed areas appear whose bounding
// rectangles lie within the area bounds, for the detector's duration.

#include "ivs/CvIVS.h"

#include <vector>

namespace wq {

class CvForeignObjectDetector : public CvIVS {
public:
    CvForeignObjectDetector();
    ~CvForeignObjectDetector() override;

    /** The regions to watch, in picture pixels; restarts the duration count. */
    void setROIs(const std::vector<IvsRect>& regions);
    /** Smallest and largest bounding-rectangle area (pixels, both inclusive); restarts the
     *  duration count. */
    void setAreaBounds(int32_t minArea, int32_t maxArea);

    const std::vector<IvsRect>& rois() const { return m_rois; }
    /** What the last process found, in whole-picture coordinates. */
    const std::vector<IvsRect>& objects() const { return m_objects; }
    int32_t minArea() const { return m_minArea; }
    int32_t maxArea() const { return m_maxArea; }

    /** False also when any region is empty or leaves the picture. */
    bool process(const IvsImage& image, int64_t time) override;

private:
    std::vector<IvsRect> m_rois;
    std::vector<IvsRect> m_objects;
    int32_t m_minArea = 0;
    int32_t m_maxArea = 0;
};

} // namespace wq
