#pragma once

// Inside the toolkit layer: finding a record or row in the control's arrays from the position
// it last had. Rows and records remember where they were; a removal or an insertion in place
// moves the ones after it by one without telling them (telling them is a walk over the memory
// of every record behind it). What moved is found again by comparing the pointers of the
// array outward from the remembered place: as far as the edits since it was last exact, and
// never a read of another record. Once an element is found far from where it was, the whole
// array is numbered again (one walk), so that many far-off searches in a row stay linear.

#include <cstddef>

namespace wq::toolkit::detail {

/** How far from its remembered place an element may be found before the array is numbered
 *  again. */
constexpr std::ptrdiff_t kNumberAgainBeyond = 4096;

/** The position of the element for which `is` holds, searched outward from `hint` (clamped to
 *  the array); -1 when none. */
template <class Array, class Is>
std::ptrdiff_t FindNear(const Array& array, std::ptrdiff_t hint, Is is)
{
    const auto count = static_cast<std::ptrdiff_t>(array.size());
    if (count == 0)
        return -1;
    const std::ptrdiff_t from = hint < 0 ? 0 : (hint >= count ? count - 1 : hint);
    for (std::ptrdiff_t distance = 0;; ++distance) {
        const std::ptrdiff_t below = from - distance;
        const std::ptrdiff_t above = from + distance;
        if (below < 0 && above >= count)
            return -1;
        if (below >= 0 && is(array[static_cast<std::size_t>(below)]))
            return below;
        if (distance > 0 && above < count && is(array[static_cast<std::size_t>(above)]))
            return above;
    }
}

/** The position of `self` in `array` (pointers, plain or owning, to elements whose remembered
 *  place `place(element)` gives), searched from `last`, its remembered place, which then holds
 *  it; -1 when `self` is not in the array. Found farther than kNumberAgainBeyond from there, every
 *  element's place is set again first. */
template <class Array, class T, class Place>
std::ptrdiff_t FindAgain(const Array& array, const T* self, int& last, Place place)
{
    const std::ptrdiff_t at = FindNear(array, last, [self](const auto& element) { return &*element == self; });
    if (at < 0)
        return -1;
    if (at - last > kNumberAgainBeyond || last - at > kNumberAgainBeyond)
        for (std::size_t i = 0; i < array.size(); ++i)
            place(*array[i]) = static_cast<int>(i);
    last = static_cast<int>(at);
    return at;
}

} // namespace wq::toolkit::detail
