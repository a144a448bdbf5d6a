/*
 * Finds changed areas in the watched regions and reports once they have lasted the duration. A
 * picture is checked against the reference's size and all regions; then each region is differenced
 * into its part of the shared mask, contoured and filtered by box area. Whether a box remains
 * decides if the base class counts on or starts anew; a picture refused by the checks leaves the
 * count as it was.
 */
#include "ivs/CvForeignObjectDetector.h"

#include "ivs/CvIVSImages.h"

#include <opencv2/imgproc.hpp>

namespace wq {

CvForeignObjectDetector::CvForeignObjectDetector() = default;
CvForeignObjectDetector::~CvForeignObjectDetector() = default;

void CvForeignObjectDetector::setROIs(const std::vector<IvsRect>& regions)
{
    clearHit();
    m_rois = regions;
}

void CvForeignObjectDetector::setAreaBounds(int32_t minArea, int32_t maxArea)
{
    clearHit();
    m_minArea = minArea;
    m_maxArea = maxArea;
}

bool CvForeignObjectDetector::process(const IvsImage& image, int64_t time)
{
    Images& m = images();
    if (image.empty() || m.reference.empty() || m.mask.empty())
        return false;
    m_objects.clear();
    const cv::Mat current = WrapImage(image);
    if (current.size() != m.reference.size())
        return false;
    // Cutting a region that leaves the picture out of a cv::Mat throws, so all are checked before
    // the first is used.
    for (const IvsRect& roi : m_rois)
        if (!RegionInside(roi, current.size()))
            return false;

    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    for (const IvsRect& roi : m_rois) {
        const cv::Rect region(roi.x, roi.y, roi.width, roi.height);
        cv::Mat mask = m.mask(region);
        Difference(current(region), m.reference(region), mask, ThresholdOf(sensitivity()));
        // Outer boundaries and holes in two levels; only the outer ones (no parent) count, so a
        // hole inside a changed area is not an object of its own.
        cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
        for (size_t i = 0; i < contours.size(); ++i) {
            if (hierarchy[i][3] >= 0)
                continue;
            const cv::Rect box = cv::boundingRect(contours[i]);
            const int64_t area = static_cast<int64_t>(box.width) * box.height;
            // Contour points are relative to the region: a box at x 8 in a region at 32 is stored
            // as 40.
            if (area >= m_minArea && area <= m_maxArea)
                m_objects.push_back({box.x + roi.x, box.y + roi.y, box.width, box.height});
        }
    }
    if (m_objects.empty()) {
        clearHit();
        return false;
    }
    return hold(time);
}

} // namespace wq
