#include "ivs/CvMissingObjectDetector.h"

#include "ivs/CvIVSImages.h"
#include "xutil/logging.h"

namespace wq {

namespace {
constexpr uint32_t kIvsInfo = 0x03000000;
}

CvMissingObjectDetector::CvMissingObjectDetector() = default;
CvMissingObjectDetector::~CvMissingObjectDetector() = default;

void CvMissingObjectDetector::setROI(const IvsRect& region)
{
    m_roi = region;
    clearHit();
}

bool CvMissingObjectDetector::process(const IvsImage& image, int64_t time)
{
    Images& m = images();
    if (image.empty() || m.reference.empty())
        return false;
    const cv::Mat current = WrapImage(image);
    // A picture of another size, or a region that is empty or leaves the picture, cannot be
    // compared; the operator rebuilds the reference and the region for a new size first.
    if (current.size() != m.reference.size() || !RegionInside(m_roi, current.size()))
        return false;
    if (m.mask.size() != current.size())
        m.mask = cv::Mat::zeros(current.size(), CV_8UC1);

    const cv::Rect region(m_roi.x, m_roi.y, m_roi.width, m_roi.height);
    cv::Mat mask = m.mask(region);
    Difference(current(region), m.reference(region), mask, ThresholdOf(sensitivity()));
    const int64_t count = CountChanged(mask);
    const int64_t area = m_roi.area();
    const double ratio = static_cast<double>(count) / static_cast<double>(area);
    WQ_LOG(log(), 600, kIvsInfo, "[%s] area size: %lld, diff size: %f, ratio: %f",
           "wq::CvMissingObjectDetector::process", static_cast<long long>(area), static_cast<double>(count), ratio);
    if (ratio >= kRatioThreshold)
        return hold(time);
    clearHit();
    return false;
}

} // namespace wq
