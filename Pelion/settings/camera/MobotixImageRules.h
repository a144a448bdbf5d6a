#pragma once

// The picture settings of Mobotix cameras as plain rules: a camera has one or two lenses, and each
// setting has a list per lens whose items come from the model's profile ("a,b,c" choices or a
// "low~high" range of whole numbers). The page binds these to its two columns of lists.

#include "platform/afx/CString.h"

#include <vector>

namespace pelion::settings {

struct MobotixImageRow {
    const WCHAR* key;   //< of the profile's "wq:image" and of each lens's settings
    bool range;         //< the profile gives "low~high", else choices
    int label;
    const WCHAR* text;  //< the label's key
    int left;           //< the first lens's list
    int right;          //< the second lens's list
};

/** The rows, top to bottom. */
const std::vector<MobotixImageRow>& MobotixImageRows();

/** The lens count a profile's "lens" text names: 2 for "2", else 1 (every camera has a lens; a
 *  text that is no number, or a profile not there, shows one column). */
int MobotixLensCount(const CString& lens);

/** A row's items from its profile text; none for an empty text. A range's bounds are read low
 *  first; a text without "~" gives the one item "0". */
std::vector<CString> MobotixRowItems(const MobotixImageRow& row, const CString& profile);

} // namespace pelion::settings
