/*
 * Holds the steps the detectors share: wrapping a picture, checking a region, making and counting
 * the difference, and timing. setReference has to run before a detector can report, as it also
 * gives the mask its size; a derived process then calls Difference on matching regions and passes
 * a hit to hold.
 */
#include "ivs/CvIVS.h"

#include "ivs/CvIVSImages.h"

#include <log4cpp/Category.hh>
#include <opencv2/imgproc.hpp>

namespace wq {

cv::Mat WrapImage(const IvsImage& image)
{
    // cv::Mat takes only a non-const pointer; the pixels stay the caller's, so nothing may write
    // through this view.
    return cv::Mat(image.height, image.width, CV_8UC1, const_cast<uint8_t*>(image.data), image.pitch);
}

bool RegionInside(const IvsRect& region, const cv::Size& size)
{
    // Subtracting, instead of adding x and width, keeps large values from overflowing 32 bits.
    return region.width > 0 && region.height > 0 && region.x >= 0 && region.y >= 0 &&
           region.x <= size.width - region.width && region.y <= size.height - region.height;
}

void Difference(const cv::Mat& current, const cv::Mat& reference, cv::Mat& mask, int32_t threshold)
{
    cv::absdiff(current, reference, mask);
    // OpenCV rounds the threshold down for 8-bit pictures; 256 and above let nothing through.
    if (threshold >= 255) {
        mask.setTo(0);
        return;
    }
    // Sensitivity 20 gives threshold 96: a difference of 96 becomes 0, 97 stays 97.
    cv::threshold(mask, mask, threshold, 1, cv::THRESH_TOZERO);
    // The region is a picture of its own: pixels beyond its edges take no part in the closing.
    const int border = cv::BORDER_CONSTANT | cv::BORDER_ISOLATED;
    cv::dilate(mask, mask, cv::Mat(), cv::Point(-1, -1), 1, border, cv::morphologyDefaultBorderValue());
    cv::erode(mask, mask, cv::Mat(), cv::Point(-1, -1), 1, border, cv::morphologyDefaultBorderValue());
}

int64_t CountChanged(const cv::Mat& mask)
{
    cv::Mat changed;
    cv::inRange(mask, 1, 254, changed);
    return cv::countNonZero(changed);
}

CvIVS::CvIVS() : m_images(std::make_unique<Images>()), m_log(log4cpp::Category::getInstance("wq.common.ivs")) {}

CvIVS::~CvIVS() = default;

void CvIVS::setSensitivity(int32_t sensitivity)
{
    m_sensitivity = sensitivity;
    clearHit();
}

void CvIVS::setDuration(int32_t duration)
{
    m_duration = duration;
    clearHit();
}

void CvIVS::setReference(const IvsImage& image)
{
    clearHit();
    if (image.empty() || image.pitch < static_cast<size_t>(image.width)) {
        m_images->reference.release();
        m_images->mask.release();
        return;
    }
    // Cloned because the wrapped memory is the caller's and may change after the call.
    m_images->reference = WrapImage(image).clone();
    m_images->mask = cv::Mat::zeros(image.height, image.width, CV_8UC1);
}

bool CvIVS::hasReference() const { return !m_images->reference.empty(); }

bool CvIVS::hold(int64_t time)
{
    if (!m_firstHit)
        m_firstHit = time;
    // With duration 2 and a first hit at 5, time 6 gives false and 7 true.
    return time - *m_firstHit >= m_duration;
}

} // namespace wq
