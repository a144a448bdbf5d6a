#include "Pelion/common/controls/CAutoFindListCtrl.h"

#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/rules/ListSortRules.h"

int CAutoFindListCtrl::CompareItemData(DWORD_PTR data1, DWORD_PTR data2)
{
    const auto* first = reinterpret_cast<const CAutoFindItemInfo*>(data1);
    const auto* second = reinterpret_cast<const CAutoFindItemInfo*>(data2);
    if (first == nullptr || second == nullptr)
        return 0;
    return pelion::ListSortRules::CompareFoundCameras(&first->Record(), &second->Record(), Header().GetSortColumn(),
                                                      Header().IsSortAscending() != FALSE);
}
