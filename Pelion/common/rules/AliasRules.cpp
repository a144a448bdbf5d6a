/*
 * Accepts an alias of at most 30 characters that also passes the kernel's legal-string check.
 */
#include "Pelion/common/rules/AliasRules.h"

#include "TarselKernel/util/TarselUtility.h"

namespace pelion {

bool AliasRules::IsValid(const CString& name)
{
    CString copy = name;
    return copy.GetLength() <= kMaxChars && wq::TarselUtility::IsLegalString(copy, true);
}

} // namespace pelion
