#include "Pelion/pattern/window/TourListOps.h"

#include "Pelion/pattern/model/PatternText.h"

namespace wq::pattern {

size_t NextTourIndex(size_t index, size_t count)
{
    return count == 0 ? 0 : (index + 1) % count;
}

bool TourNameTaken(const PatternSet& tour, const std::u16string& name, size_t except)
{
    for (size_t i = 0; i < tour.patterns.size(); ++i)
        if (i != except && EqualsNoCase(tour.patterns[i].name, name))
            return true;
    return false;
}

bool AddToTour(PatternSet& tour, size_t& index, PatternInfo pattern)
{
    if (TourNameTaken(tour, pattern.name))
        return false;
    if (tour.patterns.empty()) {
        tour.patterns.push_back(std::move(pattern));
        index = 0;
        return true;
    }
    index = std::min(index + 1, tour.patterns.size());
    tour.patterns.insert(tour.patterns.begin() + std::ptrdiff_t(index), std::move(pattern));
    return true;
}

bool RenameTourEntry(PatternSet& tour, size_t index, const std::u16string& name)
{
    if (index >= tour.patterns.size() || name.empty() || TourNameTaken(tour, name, index))
        return false;
    tour.patterns[index].name = name;
    return true;
}

bool DeleteTourEntry(PatternSet& tour, size_t& index)
{
    if (index >= tour.patterns.size())
        return false;
    tour.patterns.erase(tour.patterns.begin() + std::ptrdiff_t(index));
    if (index > 0)
        --index;
    return true;
}

bool MoveTourEntry(PatternSet& tour, size_t& index, size_t position)
{
    if (index >= tour.patterns.size())
        return false;
    PatternInfo moved = tour.patterns[index];
    tour.patterns.erase(tour.patterns.begin() + std::ptrdiff_t(index));
    if (index < position)
        --position;
    position = std::min(position, tour.patterns.size());
    tour.patterns.insert(tour.patterns.begin() + std::ptrdiff_t(position), std::move(moved));
    index = position;
    return true;
}

} // namespace wq::pattern
