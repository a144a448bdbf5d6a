#include "TarselKernel/elements/CEleMap.h"

namespace wq {

CEleMap::CEleMap(CVantorUnit* unit) : CElementBase(unit) {}

CEleMap::~CEleMap() = default;

std::unique_ptr<CElementBase> CEleMap::Clone() const
{
    auto copy = std::make_unique<CEleMap>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    copy->file = file;
    copy->autofit = autofit;
    return copy;
}

} // namespace wq
