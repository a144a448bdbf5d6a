#pragma once

// Picture lists that many windows show: each is made once per process, on first use, and every
// control that shows it is given the same list (a control never deletes the list it is given),
// so opening another window reads no picture again.
//
// User-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/ImageList.h"

#include <string>
#include <vector>

namespace pelion {

/** Fills `images` (made with pictures of `side` pixels when it does not exist yet; emptied, but
 *  kept, when it does, so that the controls showing it show the new pictures) with the picture
 *  files `files` of `folder`, `mask` showing through. Every file takes exactly one place, a blank
 *  one when it cannot be read, so that the pictures after a missing or odd-sized file keep their
 *  indexes; a strip wider than one picture counts with its first. */
void LoadFileImages(CImageList& images, const CString& folder, const std::vector<std::u16string>& files, int side,
                    COLORREF mask);

/** The common module's bitmap strip `bitmapId` cut into square pictures of `side` pixels, white
 *  showing through; an empty list when the strip is missing. */
CImageList& SharedStripImages(UINT bitmapId, int side);

} // namespace pelion
