#include "TarselKernel/elements/CEleTarsel.h"

namespace wq {

CEleTarsel::CEleTarsel(CVantorUnit* unit) : CElementBase(unit) {}

CEleTarsel::~CEleTarsel() = default;

std::unique_ptr<CElementBase> CEleTarsel::Clone() const
{
    auto copy = std::make_unique<CEleTarsel>(nullptr);
    CopyBaseValues(*this, *copy);
    return copy;
}

} // namespace wq
