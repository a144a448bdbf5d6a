#pragma once

// What the installation dialogs keep in a row of their camera lists besides its texts.

#include "Pelion/common/controls/CXListCtrl.h"

#include <array>
#include <cstring>

namespace pelion::install {

/** The row's snapshot request, kept in the row's four extra words (the list holds no GUID of its
 *  own), so that a picture that comes back finds its row however the list was sorted. */
inline void StoreRowGuid(CXListCtrl& list, int row, const GUID& guid)
{
    DWORD words[4];
    std::memcpy(words, &guid, sizeof words);
    list.SetItemExtra(row, words[0], words[1], words[2], words[3]);
}

inline GUID StoredRowGuid(const CXListCtrl& list, int row)
{
    const std::array<DWORD, 4> words = list.GetItemExtra(row);
    GUID guid;
    std::memcpy(&guid, words.data(), sizeof guid);
    return guid;
}

} // namespace pelion::install
