#pragma once

// Inside the detectors: the OpenCV images of CvIVS and the steps the detectors share.

#include "ivs/CvIVS.h"

#include <opencv2/core.hpp>

namespace wq {

struct CvIVS::Images {
    cv::Mat reference; //< 8-bit, one channel; empty until set
    cv::Mat mask;      //< the working difference picture, the reference's size
};

/** The picture as an OpenCV image over the same memory (no copy). */
cv::Mat WrapImage(const IvsImage& image);

/** Whether `region` is non-empty and lies inside a picture of `size`. */
bool RegionInside(const IvsRect& region, const cv::Size& size);

/**
 * The difference of `current` and `reference` into `mask` (all three of one size): the absolute
 * difference; values not above `threshold` become 0, the others keep their value; then one
 * dilation and one erosion with the 3 x 3 element.
 */
void Difference(const cv::Mat& current, const cv::Mat& reference, cv::Mat& mask, int32_t threshold);

/** Pixels of value 1 to 254 (what a 100-bin histogram over [1, 255) counts). */
int64_t CountChanged(const cv::Mat& mask);

} // namespace wq
