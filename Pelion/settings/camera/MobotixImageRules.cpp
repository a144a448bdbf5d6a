/*
 * Holds the fixed table of Mobotix image settings and turns the camera profile's texts into a lens
 * count and into the choices a row's list offers.
 */
#include "Pelion/settings/camera/MobotixImageRules.h"

#include "Pelion/settings/camera/ConnectionPolicies.h"
#include "Pelion/settings/camera/ImagePolicies.h"

namespace pelion::settings {

const std::vector<MobotixImageRow>& MobotixImageRows()
{
    static const std::vector<MobotixImageRow> rows = {
        {u"contrast", false, 1965, u"@#Automatic Contrast:@@1-88-091102", 2394, 2378},
        {u"brightness", true, 303, u"@#Brightness:@@1-88-091102", 2377, 2379},
        {u"whitebalance", false, 304, u"@#White Balance:@@1-88-091102", 2380, 2381},
        {u"blue", true, 305, u"@#Blue Balance:@@1-88-091102", 2382, 2383},
        {u"red", true, 306, u"@#Red Balance:@@1-88-091102", 2384, 2385},
        {u"saturation", true, 299, u"@#Color Saturation:@@1-88-091102", 2386, 2387},
        {u"sharpness", true, 1963, u"@#Sharpness:@@1-88-091102", 2388, 2389},
        {u"rotate", false, 300, u"@#Rotate:@@1-88-091102", 2390, 2391},
        {u"mirror", false, 298, u"@#Mirror:@@1-88-091102", 2392, 2393},
    };
    return rows;
}

int MobotixLensCount(const CString& lens)
{
    // Works on a copy because Trim changes the string in place. " 2 " gives 2; anything else, an
    // empty text included, counts as one lens.
    CString text = lens;
    return text.Trim() == u"2" ? 2 : 1;
}

std::vector<CString> MobotixRowItems(const MobotixImageRow& row, const CString& profile)
{
    if (profile.IsEmpty())
        return {};
    if (!row.range)
        return SplitConnectionChoices(profile);
    // A range row without "~" still offers one item, "0", whatever the profile's text is.
    if (profile.Find(u'~') < 0)
        return {CString(u"0")};
    // "1~3" gives "1", "2", "3"; a range whose high end is below its low end gives an empty list.
    return ImageRangeItems(ParseImageRange(profile));
}

} // namespace pelion::settings
