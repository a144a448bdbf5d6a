/*
 * Unpacks two rows' records and leaves their order to the shared sorting rules.
 */
#include "Pelion/common/controls/CSortListCtrl.h"

#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/rules/ListSortRules.h"

int CSortListCtrl::CompareItemData(DWORD_PTR data1, DWORD_PTR data2)
{
    const auto* first = reinterpret_cast<const CSortItemInfo*>(data1);
    const auto* second = reinterpret_cast<const CSortItemInfo*>(data2);
    if (first == nullptr || second == nullptr)
        return 0;
    // Text(0) is the start of the record's array of four, so its address gives access to the later
    // texts too.
    return pelion::ListSortRules::CompareAccountRows(&first->Text(0), &second->Text(0), Header().GetSortColumn(),
                                                     Header().IsSortAscending() != FALSE);
}
