#pragma once

// What the detectors look at: an 8-bit, one-channel picture that stays in its owner's memory
// (the luma plane of a decoded picture), and rectangles in its pixels. OpenCV stays inside the
// detectors' sources.

#include <cstddef>
#include <cstdint>

namespace wq {

struct IvsImage {
    const uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t pitch = 0; //< bytes from one row to the next

    bool empty() const { return !data || width <= 0 || height <= 0; }
};

struct IvsRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    int64_t area() const { return static_cast<int64_t>(width) * height; }
    friend bool operator==(const IvsRect&, const IvsRect&) = default;
};

} // namespace wq
