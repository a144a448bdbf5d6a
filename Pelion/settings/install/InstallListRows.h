#pragma once

// What the installation dialogs keep in a row of their camera lists besides its texts.

#include "Pelion/app/services/FrameToBitmap.h"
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

/** A camera's snapshot into a picture cell: decoded into a bitmap when the frame decodes (a
 *  recorder may answer with a compressed video frame), else the bytes as they came (the cell's
 *  picture loader tries them itself); the row is redrawn. */
inline void ShowRowSnapshot(CXListCtrl& list, int row, int column, const char* data, int size)
{
    std::shared_ptr<uint8_t[]> bitmap;
    int bitmapSize = 0;
    if (pelion::DecodeFrameToBitmap(reinterpret_cast<const uint8_t*>(data), size, bitmap, bitmapSize))
        list.SetItemPicture(row, column, bitmap.get(), bitmapSize);
    else
        list.SetItemPicture(row, column, data, size);
    list.RedrawItems(row, row);
}

} // namespace pelion::install
