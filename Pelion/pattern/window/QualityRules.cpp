/*
 * Chooses the next stream quality, letting a change to High through only when HighQualityAllowed
 * accepts the block count and speed bound.
 */
#include "Pelion/pattern/window/QualityRules.h"

namespace wq::pattern {

// A refused High returns the current quality unchanged, even if that is already High; LimitQuality
// is what lowers it.
Quality RequestQuality(Quality current, Quality wanted, size_t blocks, uint32_t speedBound)
{
    return wanted == Quality::High && !HighQualityAllowed(blocks, speedBound) ? current : wanted;
}

Quality CycleQuality(Quality current, size_t blocks, uint32_t speedBound)
{
    switch (current) {
    case Quality::High: return Quality::Medium;
    case Quality::Medium: return Quality::Low;
    // When High is not allowed, cycling alternates between Low and Medium.
    case Quality::Low: return HighQualityAllowed(blocks, speedBound) ? Quality::High : Quality::Medium;
    }
    return Quality::Medium;
}

Quality QualityByLetter(std::u16string_view letter, Quality current, size_t blocks, uint32_t speedBound)
{
    if (letter == u"L")
        return Quality::Low;
    if (letter == u"M")
        return Quality::Medium;
    if (letter == u"H")
        return RequestQuality(current, Quality::High, blocks, speedBound);
    // Any other text, including empty or lower-case letters, cycles.
    return CycleQuality(current, blocks, speedBound);
}

Quality LimitQuality(Quality current, size_t blocks, uint32_t speedBound)
{
    return current == Quality::High && !HighQualityAllowed(blocks, speedBound) ? Quality::Medium : current;
}

} // namespace wq::pattern
