/*
 * Copies an account field by field into a new object on the same unit; a member added to the class
 * must be added here too, or clones lose it without any error.
 */
#include "TarselKernel/elements/CEleAccount.h"

namespace wq {

CEleAccount::CEleAccount(CVantorUnit* unit) : CElementBase(unit) {}

CEleAccount::~CEleAccount() = default;

std::unique_ptr<CElementBase> CEleAccount::Clone() const
{
    auto copy = std::make_unique<CEleAccount>(GetVantorUnit());
    CopyBaseValues(*this, *copy);
    copy->id = id;
    copy->email = email;
    copy->cellphone = cellphone;
    copy->group_id = group_id;
    copy->enabled = enabled;
    copy->full_name = full_name;
    copy->position = position;
    copy->department = department;
    copy->sched_template_id = sched_template_id;
    copy->password = password;
    return copy;
}

} // namespace wq
