/*
 * Builds the table of image pages, one policy per page, and converts the range and number texts
 * that go with such settings. Small helpers fill in control rows, MakeImagePolicies and
 * AddImagePoliciesB gather them into policies, and ImagePolicies keeps the finished vector in a
 * static made on first use. FindImagePolicy returns pointers into that vector, which stay valid
 * because it is constant once built. The table is plain data: it says which control shows which
 * key, where its range or choices come from and which other control enables it. Range texts such
 * as "0~100" become a low and high pair, and ImageRangeItems turns a pair into list entries.
 */
#include "Pelion/settings/camera/ImagePolicies.h"

#include "TarselKernel/camera/CCameraUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace pelion::settings {

namespace {

using Kind = ImageKind;
using Source = ImageSource;

/** A slider whose range is the profile's (or its own while there is none). */
ImageControl ProfileSlider(int control, int label, const WCHAR* text, int display, const WCHAR* key, int tick = 10,
                           const WCHAR* hint = nullptr)
{
    // The attribute is the key without its first six characters, the length of "image/":
    // "image/hue" gives "hue". It points into the same literal, so nothing is allocated. A key
    // with a longer prefix such as "camera/" would keep its slash, so it must not go through this
    // helper.
    return {.control = control, .label = label, .text = text, .display = display, .key = key,
            .source = Source::Profile, .attribute = key + 6, .tick = tick, .hint = hint};
}
/** A slider of a fixed range. */
ImageControl FixedSlider(int control, int label, const WCHAR* text, int display, const WCHAR* key, int low, int high,
                         int tick, const WCHAR* hint)
{
    // No source or attribute is set here, so the range is the low and high passed in and no
    // profile attribute is named. The hint is only text beside the slider and has to be kept in
    // step with those two numbers by hand.
    return {.control = control, .label = label, .text = text, .display = display, .key = key, .low = low,
            .high = high, .tick = tick, .hint = hint};
}
/** A list of the profile's choices (attribute: its name when it is not the key's). */
ImageControl ProfileList(int control, int label, const WCHAR* text, const WCHAR* key, const WCHAR* attribute = nullptr,
                         Source source = Source::Profile)
{
    // The attribute falls back to the key without "image/", as for a slider. Sanyo's
    // "image/day_night_sw" shows why it can be overridden: the profile attribute named there is
    // "day_night", not "day_night_sw".
    return {.control = control, .label = label, .text = text, .key = key, .kind = Kind::List, .source = source,
            .attribute = attribute != nullptr ? attribute : key + 6};
}
ImageControl FixedList(int control, int label, const WCHAR* text, const WCHAR* key, std::vector<ImageChoice> items)
{
    return {.control = control, .label = label, .text = text, .key = key, .kind = Kind::List, .items = std::move(items)};
}
ImageControl Box(int control, int label, const WCHAR* text, const WCHAR* caption, const WCHAR* key, const WCHAR* on,
                 const WCHAR* off, const WCHAR* attribute = nullptr)
{
    // Here the attribute is not derived from the key. Leaving it out makes the box Fixed, while
    // naming it makes it depend on the profile, so Tessar's flip box passes "flip" although its
    // key already ends that way. The on and off texts are the setting's two values and differ by
    // vendor: "Y" and "N", or "1" and "0".
    return {.control = control, .label = label, .text = text, .caption = caption, .key = key, .kind = Kind::Check,
            .source = attribute != nullptr ? Source::Profile : Source::Fixed, .attribute = attribute, .on = on,
            .off = off};
}

// Passed by address as a control's variant test, so its signature has to match that field. It is
// true for two models, whose exposure range and sharpness codes differ from those of the other
// Quiron cameras.
bool IsQuironSmallModel(const WCHAR* vmodel)
{
    return wq::CCameraUtility::IsQuironQZ100(vmodel) || wq::CCameraUtility::IsDorvo_DV100(vmodel);
}

/** The Arecont image page: the picture (image section) and the exposure (camera section). */
ImagePolicy ArecontImagePolicy()
{
    // Differs from ProfileSlider in carrying a low and high of its own. The key must begin with
    // "image/" here too, because of the same offset of six.
    const auto picture = [](int control, int label, const WCHAR* text, int display, const WCHAR* key, int low, int high,
                            int tick) {
        // The range while the profile is not there is the page's own.
        return ImageControl{.control = control, .label = label, .text = text, .display = display, .key = key,
                            .source = Source::Profile, .attribute = key + 6, .low = low, .high = high, .tick = tick};
    };
    // The first button's identifier doubles as the identifier of the whole group, so the list of
    // buttons must not be empty. Initialisers in braces run from left to right, which means
    // front() is read before the vector is moved from; the control has to stay ahead of the
    // buttons.
    const auto choice = [](int label, const WCHAR* text, const WCHAR* key, std::vector<int> buttons,
                           std::vector<ImageChoice> items, int width = 60) {
        return ImageControl{.control = buttons.front(), .label = label, .text = text, .key = key, .kind = Kind::Choice,
                            .items = std::move(items), .buttons = std::move(buttons), .buttonWidth = width};
    };
    ImageControl gamma = picture(1803, 243, u"Gamma:", 1915, u"image/gamma", 0, 100, 5);
    gamma.reciprocal = true;
    ImageControl rotation = ProfileList(1139, 237, u"Image Rotate:", u"image/rotation");
    rotation.items = {{u"0"}, {u"180"}};
    ImageControl autoExposure = Box(1255, 2700, u"Misc", u"Auto Exposure", u"camera/auto_exposure", u"Y", u"N");
    // The buttons are given in the order of the choices, not by number, so the two lists must be
    // changed together. 1776 comes first, goes with "H" and so becomes the identifier of the
    // group.
    ImageControl lowLight = choice(2701, u"Low Light Mode", u"camera/low_light_mode", {1776, 1779, 1775, 1778, 1777},
                                   {{u"Highspeed Short exposures(ms):", u"H"}, {u"Speed", u"S"}, {u"Balanced", u"B"},
                                    {u"Quality", u"Q"}, {u"Moonlight", u"M"}},
                                   140);
    // The exposure times count only in the high-speed mode: 1776 stands for the whole low light
    // group, and "H" is the value of its first choice. Reordering that group's buttons would
    // change its identifier and break this link.
    ImageControl shortExposure{.control = 1176, .key = u"camera/short_exposure", .kind = Kind::List,
                               .items = {{u"1"}, {u"2"}, {u"3"}, {u"4"}, {u"5"}, {u"6"}, {u"7"}, {u"8"}, {u"9"}, {u"10"}},
                               .enabledBy = 1776, .enabledWhen = u"H"};
    // The attribute is written out because the key begins with "camera/". The tag names the
    // profile's camera part, which the picture controls of this page leave at its default.
    ImageControl autoIris = Box(1105, 2702, u"Auto Iris", u"Enable:", u"camera/auto_iris", u"Y", u"N", u"auto_iris");
    autoIris.tag = u"wq:camera";
    // Two conditions are attached to the gain: the auto iris box 1105 and the auto exposure box
    // 1255, both at "Y". These are the boxes' on values, so changing what either box stores means
    // changing the condition as well.
    ImageControl irisGain{.control = 1794, .display = 1370, .key = u"camera/iris_gain", .source = Source::Profile,
                          .attribute = u"iris_gain", .tag = u"wq:camera", .enabledBy = 1105, .enabledWhen = u"Y",
                          .alsoEnabledBy = 1255, .alsoEnabledWhen = u"Y"};
    // The choice helper sets no source, so the profile source, the attribute and the tag are added
    // afterwards. This has to happen before the return statement below, which copies the control
    // into the policy.
    ImageControl dayNight = choice(2703, u"Day / Night", u"camera/day_night_mode", {1657, 1658, 1659},
                                   {{u"Auto", u"A"}, {u"Day", u"D"}, {u"Night", u"N"}});
    dayNight.source = Source::Profile;
    dayNight.attribute = u"day_night_mode";
    dayNight.tag = u"wq:camera";
    ImageControl dayGain{.control = 1853, .label = 228, .text = u"Day Gain:", .display = 1418,
                         .key = u"camera/gain_trigger_day", .source = Source::Profile, .attribute = u"gain_trigger_day",
                         .tag = u"wq:camera"};
    ImageControl nightGain{.control = 1859, .label = 229, .text = u"Night Gain:", .display = 1450,
                           .key = u"camera/gain_trigger_night", .source = Source::Profile,
                           .attribute = u"gain_trigger_night", .tag = u"wq:camera"};
    // The controls prepared above are copied into the list, so a later change to those locals
    // would not reach the policy. The sliders' numbers are the page's own ranges, for example -50
    // to 50 for brightness and 0 to 4 for sharpness.
    return {.builder = u"Arecont", .page = u"CPageArecontImage", .templateId = 588, .section = u"1-10-090323",
            .controls = {picture(1799, 232, u"Brightness:", 1911, u"image/brightness", -50, 50, 10),
                         picture(1829, 233, u"Sharpness:", 1934, u"image/sharpness", 0, 4, 1),
                         picture(1821, 234, u"Saturation:", 1926, u"image/saturation", 0, 5, 1),
                         picture(1795, 235, u"Blue:", 1907, u"image/blue", -10, 10, 1),
                         picture(1817, 236, u"Red:", 1922, u"image/red", -10, 10, 1), gamma, rotation,
                         choice(2697, u"Lighting", u"camera/lighting", {1773, 1774}, {{u"50Hz", u"5"}, {u"60Hz", u"6"}}),
                         choice(2698, u"Illumination", u"camera/illumination", {1769, 1770, 1772, 1771},
                                {{u"Automatic", u"A"}, {u"Indoor", u"I"}, {u"Outdoor", u"O"}, {u"Mix", u"M"}}),
                         autoExposure, lowLight, shortExposure, autoIris, irisGain, dayNight, dayGain, nightGain},
            .sections = 0x104};
}

// The second group of vendors: HikVision, Panasonic, second-generation Pelco, Tessar, Halden,
// Toshiba. Their pages are never left modified by an unsent change (each change is sent at once),
// but the second-generation Pelco page's.
void AddImagePoliciesB(std::vector<ImagePolicy>& policies)
{
    // The four sliders rely on the helper's defaults, a tick of 10 and no hint. This is the one
    // policy that asks for KeptUnlessOrdered, so its handling of an unordered range such as
    // "100~0" is not that of the other pages.
    policies.push_back(
        {.builder = u"HikVision", .page = u"CPageHikVisionImage", .templateId = 689, .section = u"1-82-090915",
         .controls = {ProfileSlider(2342, 2236, u"Brightness:", 2344, u"image/brightness"),
                      ProfileSlider(2341, 2337, u"Contrast:", 2345, u"image/contrast"),
                      ProfileSlider(2340, 2338, u"Hue:", 2318, u"image/hue"),
                      ProfileSlider(2343, 2339, u"Saturation:", 2346, u"image/saturation")},
         .modifiedByUnsent = false, .ranges = ImageRanges::KeptUnlessOrdered});

    // Brightness passes a tick of 1 in place of the default 10. The five lists carry no choices of
    // their own, so what they offer depends on the profile.
    policies.push_back(
        {.builder = u"Panasonic", .page = u"CPagePanasonicImage", .templateId = 683, .section = u"1-85-090817",
         .controls = {ProfileSlider(1849, 1945, u"Brightness:", 2253, u"image/brightness", 1),
                      ProfileList(2244, 1946, u"Backlight:", u"image/backlight"),
                      ProfileList(1247, 1948, u"White Balance:", u"image/whitebalance"),
                      ProfileList(2245, 1950, u"AC Power Source Frequency:", u"image/ac_pwr_freq"),
                      ProfileList(2246, 1952, u"Automatic Focus Range:", u"image/auto_focus_range"),
                      ProfileList(2247, 1954, u"Mounting Type:", u"image/mounting_type")},
         .modifiedByUnsent = false});

    // Each picture value has its mode: the slider is the user's only in "Manual".
    std::vector<ImageControl> pelco2;
    // One picture value: the identifiers of its mode list, slider, value display and label, then
    // its label text, its own key and the key of its mode.
    struct Pelco2Row {
        int mode, slider, display, label;
        const WCHAR* text;
        const WCHAR* key;
        const WCHAR* modeKey;
    };
    for (const Pelco2Row& row : {Pelco2Row{1159, 1849, 1513, 1945, u"Brightness:", u"image/brightness", u"image/brightness_mode"},
                                 Pelco2Row{1207, 1860, 1571, 1946, u"Saturation:", u"image/saturation", u"image/saturation_mode"},
                                 Pelco2Row{2149, 2309, 2306, 1948, u"Hue:", u"image/hue", u"image/hue_mode"},
                                 Pelco2Row{1162, 1851, 1517, 1950, u"Contrast:", u"image/contrast", u"image/contrast_mode"}}) {
        // The mode list goes in first and carries the row's label, which is why the slider after
        // it has label 0 and no text. Its attribute comes from the value's key and not from the
        // mode's: the hue list stores "image/hue_mode" but looks to the attribute "hue", so mode
        // and value are offered together.
        pelco2.push_back({.control = row.mode, .label = row.label, .text = row.text, .key = row.modeKey,
                          .kind = Kind::Coded, .source = Source::Profile, .attribute = row.key + 6,
                          .items = {{u"Manual", u"0"}, {u"Auto", u"1"}}});
        ImageControl slider = ProfileSlider(row.slider, 0, nullptr, row.display, row.key, 10, u"(0~100)");
        slider.enabledBy = row.mode;
        // The condition is the stored code, not the text on screen: the list shows "Manual" and
        // holds "0". For hue, slider 2309 is enabled while list 2149 holds "0".
        slider.enabledWhen = u"0";
        pelco2.push_back(slider);
    }
    // The eight controls are copied in pairs of mode and slider. The page has a builder name of
    // its own but names "Pelco" as its save branch, and modifiedByUnsent is left at its default.
    policies.push_back({.builder = u"Pelco2", .page = u"CPagePelco2Image", .saveBranch = u"Pelco", .templateId = 692,
                        .section = u"1-67-090928", .controls = pelco2, .liveKey = u"@#Live Viewer@@1-67-090506"});

    // The text is a complete key that names a section other than the page's, so it must be taken
    // as it stands and not be joined to the page's section again.
    ImageControl tessarHue = ProfileSlider(2309, 1954, u"@#Hue:@@1-79-090910", 2306, u"image/hue");
    policies.push_back(
        {.builder = u"Tessar", .page = u"CPageTessarImage", .templateId = 685, .section = u"1-79-090512",
         .controls = {ProfileSlider(1851, 1945, u"Contrast:", 1517, u"image/contrast"),
                      ProfileSlider(1860, 1946, u"Saturation:", 1571, u"image/saturation"),
                      ProfileSlider(1849, 1948, u"Brightness:", 1513, u"image/brightness"),
                      ProfileSlider(2304, 1950, u"Sharpness:", 2303, u"image/sharpness"), tessarHue,
                      Box(1252, 0, nullptr, u"@#Flip:@@1-79-090910", u"image/flip", u"1", u"0", u"flip"),
                      Box(1254, 0, nullptr, u"Mirror:", u"image/mirror", u"1", u"0", u"mirror")},
         .modifiedByUnsent = false});

    // Key spelling passes unchanged into the attribute: "image/HueAngle" gives "HueAngle" and
    // "image/MaxGain" gives "MaxGain". The capitals are therefore part of what is looked up. The
    // hints are fixed text, while the sliders' ranges come from the profile.
    policies.push_back(
        {.builder = u"Halden", .page = u"CPageHaldenImage", .templateId = 675, .section = u"1-84-090625",
         .controls = {ProfileSlider(2309, 297, u"Hue:", 2252, u"image/HueAngle", 10, u"(-100~100)"),
                      ProfileSlider(1849, 298, u"Brightness:", 2253, u"image/Brightness", 10, u"(-100~100)"),
                      ProfileSlider(1860, 299, u"Saturation:", 2254, u"image/Saturation", 10, u"(-100~100)"),
                      ProfileSlider(1851, 300, u"Contrast:", 2376, u"image/Contrast", 10, u"(-100~100)"),
                      ProfileList(1247, 1954, u"White Balance:", u"image/WhiteBalance"),
                      ProfileList(2257, 2021, u"Exposure:", u"image/Exposure"),
                      ProfileList(2258, 2019, u"Max Exposure Time:", u"image/MaxExposureTime"),
                      ProfileList(2259, 2011, u"Max Gain Control:", u"image/MaxGain"),
                      Box(2255, 0, nullptr, u"@#Mirror vertically@@1-65-090625", u"image/Mirror.Vert", u"Y", u"N",
                          u"Mirror.Vert"),
                      Box(2256, 0, nullptr, u"@#Mirror horizontally@@1-65-090625", u"image/Mirror.Hori", u"Y", u"N",
                          u"Mirror.Hori")},
         .modifiedByUnsent = false});

    // Shares its slider identifiers and save branch with the policy above, but its keys are in
    // lower case and hue is "image/hue", not "image/HueAngle". The two sets of rows therefore
    // cannot be merged.
    policies.push_back(
        {.builder = u"Halden2", .page = u"CPageHalden2Image", .saveBranch = u"Halden", .templateId = 698,
         .section = u"1-86-091028",
         .controls = {ProfileSlider(1851, 300, u"Contrast:", 2376, u"image/contrast", 10, u"(-100~100)"),
                      ProfileSlider(1849, 298, u"Brightness:", 2253, u"image/brightness", 10, u"(-100~100)"),
                      ProfileSlider(2309, 297, u"Hue:", 2252, u"image/hue", 10, u"(-100~100)"),
                      ProfileSlider(1860, 299, u"Saturation:", 2254, u"image/saturation", 10, u"(-100~100)")},
         .modifiedByUnsent = false});

    // ProfileRange means the list is made from a low and high pair and not from named choices.
    // This is the one control that asks for descending order; ImageRangeItems by itself counts
    // upward.
    ImageControl dcLevel = ProfileList(2779, 1976, u"DC Level:", u"image/dc_level", nullptr, Source::ProfileRange);
    dcLevel.descending = true;
    policies.push_back(
        {.builder = u"iCanTek", .page = u"CPageiCanTekImage", .templateId = 2765, .section = u"1-iCanTek Image-100401",
         .controls = {ProfileSlider(2768, 366, u"Contrast:", 2771, u"image/contrast"),
                      ProfileSlider(2769, 363, u"Brightness:", 2774, u"image/brightness"),
                      ProfileSlider(2770, 1954, u"Sharpness:", 2775, u"image/sharpness", 1),
                      ProfileList(2772, 1973, u"White Balance:", u"image/whitebalance"),
                      ProfileList(2778, 1975, u"BLC Control:", u"image/blc"),
                      ProfileList(2780, 1977, u"DSS Control:", u"image/dss"), dcLevel,
                      ProfileList(2773, 1974, u"Video Rotation:", u"image/rotation")},
         .modifiedByUnsent = false});

    // All five values are picked from lists of numbers and not set with sliders. The first key is
    // "image/bright", so its attribute is "bright" and not "brightness" as on the other pages.
    policies.push_back(
        {.builder = u"Lilin", .page = u"CPageLilinImage", .templateId = 710, .section = u"1-89-091120",
         .controls = {ProfileList(2429, 1945, u"Brightness:", u"image/bright", nullptr, Source::ProfileRange),
                      ProfileList(2430, 1946, u"Contrast:", u"image/contrast", nullptr, Source::ProfileRange),
                      ProfileList(2431, 1948, u"Hue:", u"image/hue", nullptr, Source::ProfileRange),
                      ProfileList(2432, 1950, u"Saturation:", u"image/saturation", nullptr, Source::ProfileRange),
                      ProfileList(2434, 1952, u"Sharpness:", u"image/sharpness", nullptr, Source::ProfileRange)},
         .modifiedByUnsent = false});

    // FlexWATCH: an unsent image change keeps the page modified; its save writes what it shows.
    std::vector<ImageControl> flexwatch = {ProfileList(2501, 1945, u"Light Frequency:", u"image/light_frequency"),
                                           ProfileList(2499, 1946, u"Video Source:", u"image/color_mode")};
    // Tuple deduction turns the string literals into pointers, which gives every entry the same
    // type although the texts differ in length. Without that the braces could not form one list to
    // loop over.
    for (const auto& [slider, label, text, display, key] :
         {std::tuple{2495, 1948, u"Hue:", 2491, u"image/hue"}, std::tuple{2496, 1950, u"Stauration:", 2492, u"image/saturation"},
          std::tuple{2497, 1952, u"Contrast:", 2493, u"image/contrast"},
          std::tuple{2498, 1954, u"Brightness:", 2494, u"image/brightness"}}) {
        ImageControl control = ProfileSlider(slider, label, text, display, key, 10, u"(-100~100)");
        // ProfileSlider has no parameter for a range, so the lower end used while there is no
        // profile is set afterwards. The upper end stays at its default.
        control.low = -100;
        flexwatch.push_back(control);
    }
    policies.push_back({.builder = u"FlexWATCH", .page = u"CPageFlexWATCHImage", .templateId = 716,
                        .section = u"1-94-100129", .controls = flexwatch});

    // Sanyo: the day and night switch decides which of its settings are the user's.
    ImageControl sanyoLevel = ProfileList(2622, 1954, u"LEVEL:", u"image/dn_level", u"level");
    // Control 2621 is the day and night list, and the level can be set only while it holds "AUTO".
    sanyoLevel.enabledBy = 2621;
    sanyoLevel.enabledWhen = u"AUTO";
    std::vector<ImageControl> sanyoThresholds;
    for (const auto& [control, label, text, key, attribute] :
         {std::tuple{2627, 1956, u"COLOR to B/W:", u"image/dn_bw_color_bw", u"color_to_bw"},
          std::tuple{2628, 1958, u"B/W to COLOR:", u"image/dn_bw_bw_color", u"bw_to_color"}}) {
        // Listed from the lower number up, as the profile names them.
        ImageControl threshold = ProfileList(control, label, text, key, attribute, Source::ProfileRange);
        // Each threshold names two conditions: the level list at "ADJ" and the day and night list
        // at "AUTO". The level alone would not do, as it can still hold "ADJ" after the day and
        // night list has left "AUTO" and the level itself is disabled.
        threshold.enabledBy = 2622;
        threshold.enabledWhen = u"ADJ";
        threshold.alsoEnabledBy = 2621;
        threshold.alsoEnabledWhen = u"AUTO";
        sanyoThresholds.push_back(threshold);
    }
    ImageControl sanyoInfrared = ProfileList(2623, 1960, u"Infrared Compensation:", u"image/dn_bw_focus", u"infrared");
    sanyoInfrared.enabledBy = 2621;
    // One string names two values, "AUTO" and "B/W". With the controls around it this gives level
    // and infrared for "AUTO", infrared alone for "B/W", and the external alarm for "COLOR".
    sanyoInfrared.enabledWhen = u"AUTO|B/W";
    ImageControl sanyoAlarm = ProfileList(2624, 1962, u"EXT Alarm:", u"image/dn_ext_alarm", u"ext_alarm");
    sanyoAlarm.enabledBy = 2621;
    sanyoAlarm.enabledWhen = u"COLOR";
    // The thresholds are taken by index, so the loop above must yield at least two. A third entry
    // there would not appear on the page until it is also listed here.
    policies.push_back(
        {.builder = u"Sanyo", .page = u"CPageSanyoImage", .templateId = 729, .section = u"1-95-100324",
         .controls = {ProfileList(2625, 1945, u"Gamma:", u"image/gamma"), ProfileList(2626, 1946, u"Mirror:", u"image/mirror"),
                      ProfileList(2621, 1948, u"Day/Night:", u"image/day_night_sw", u"day_night"), sanyoLevel,
                      sanyoThresholds[0], sanyoThresholds[1], sanyoInfrared, sanyoAlarm}});

    // The manual value has no label or text of its own; it sits next to the white balance list
    // 1247, which enables it at "manual". Identifier 1247 also serves other vendors' pages, so it
    // has a meaning only within one policy.
    ImageControl manualBalance = ProfileList(12403, 0, nullptr, u"image/manual", nullptr, Source::ProfileRange);
    manualBalance.enabledBy = 1247;
    manualBalance.enabledWhen = u"manual";
    policies.push_back(
        {.builder = u"DynaColor", .page = u"CPageDynaColorImage", .templateId = 2864,
         .section = u"1-DynaColor Image Page-100628",
         .controls = {ProfileList(2429, 1945, u"Brightness:", u"image/brightness", nullptr, Source::ProfileRange),
                      ProfileList(2430, 1946, u"Contrast:", u"image/contrast", nullptr, Source::ProfileRange),
                      ProfileList(2432, 1948, u"Saturation:", u"image/saturation", nullptr, Source::ProfileRange),
                      ProfileList(2434, 1950, u"Sharpness:", u"image/sharpness", nullptr, Source::ProfileRange),
                      ProfileList(1247, 1952, u"White Balance:", u"image/white_balance"), manualBalance,
                      ProfileList(12402, 1954, u"Image Rotate:", u"image/rotate")},
         .modifiedByUnsent = false, .liveKey = u"@#Live Viewer@@1-65-090219"});

    // Both controls are fixed, so this page takes neither range nor choices from the profile. The
    // sharpness choices give a text and no separate code.
    policies.push_back(
        {.builder = u"Toshiba", .page = u"CPageToshibaImage", .templateId = 670, .section = u"1-83-090803",
         .controls = {FixedSlider(1849, 1262, u"Brightness:", 1513, u"image/brightness", -99, 99, 10, u"(-99~99)"),
                      FixedList(1216, 20007, u"Sharpness:", u"image/sharpness", {{u"LOW"}, {u"MIDDLE"}, {u"HIGH"}})},
         .modifiedByUnsent = false});
}

// Runs once, for the static in ImagePolicies. Page names have to stay unique, since the lookup
// stops at the first match and a second policy of the same name would never be found.
std::vector<ImagePolicy> MakeImagePolicies()
{
    std::vector<ImagePolicy> policies;

    // The hint "(0~100)" is only shown text. The slider's real range follows the profile, so a
    // profile with another range would not change the hint.
    ImageControl activsHue = ProfileSlider(1836, 297, u"Hue:", 1401, u"image/hue", 10, u"(0~100)");
    policies.push_back({.builder = u"Acti", .page = u"CPageActiVSImage", .templateId = 543, .section = u"1-8-090219",
                        .controls = {activsHue,
                                     ProfileSlider(1835, 298, u"Brightness:", 1400, u"image/brightness", 10, u"(0~100)"),
                                     ProfileSlider(1838, 299, u"Saturation:", 1403, u"image/saturation", 10, u"(0~100)"),
                                     ProfileSlider(1837, 300, u"Contrast:", 1402, u"image/contrast", 10, u"(0~100)")}});

    ImageControl axisRotation = ProfileList(1148, 301, u"Image Rotate:", u"image/rotation");
    axisRotation.items = {{u"0"}, {u"180"}};
    policies.push_back(ArecontImagePolicy());

    policies.push_back(
        {.builder = u"Axis", .page = u"CPageAxisImage", .templateId = 597, .section = u"1-11-090219",
         .controls = {ProfileSlider(1836, 297, u"Color Level:", 1401, u"image/color_level", 10, u"(0~100)"),
                      ProfileSlider(1835, 298, u"Brightness:", 1400, u"image/brightness", 10, u"(0~100)"),
                      ProfileSlider(1838, 299, u"Sharpness:", 1403, u"image/sharpness", 10, u"(0~100)"),
                      ProfileSlider(1837, 300, u"Contrast:", 1402, u"image/contrast", 10, u"(0~100)"), axisRotation,
                      Box(2447, 296, u"Mirror image:", u"@#On@@1-Axis Image Page-100621", u"image/mirror", u"Y", u"N", u"mirror")}});

    // The range 0 to 255 is stated here for all four sliders, so it does not vary with the
    // profile.
    policies.push_back(
        {.builder = u"Bosch", .page = u"CPageBoschImage", .templateId = 547, .section = u"1-12-090219",
         .controls = {FixedSlider(1851, 1945, u"Contrast:", 1517, u"image/contrast", 0, 255, 25, u"(0~255)"),
                      FixedSlider(1860, 1946, u"Saturation:", 1571, u"image/saturation", 0, 255, 25, u"(0~255)"),
                      FixedSlider(1849, 1948, u"Brightness:", 1513, u"image/brightness", 0, 255, 25, u"(0~255)"),
                      FixedSlider(1855, 1950, u"Low-pass filter:", 1540, u"image/low_pass_filter", 0, 255, 25,
                                  u"(0~255)")}});

    // The slider works in whole hundredths: low 0 and high 100 stand for 0.00 and 1.00, and a
    // value of "0.5" is position 50. The range has a text control of its own, because it differs
    // with the profile and a fixed hint could not show it.
    const auto hundredths = [](int control, int label, const WCHAR* text, int display, int range, const WCHAR* key) {
        return ImageControl{.control = control, .label = label, .text = text, .display = display, .rangeText = range,
                            .key = key, .kind = Kind::Hundredths, .source = Source::Profile, .attribute = key + 6,
                            .low = 0, .high = 100};
    };
    policies.push_back(
        {.builder = u"IQEye", .page = u"CPageIQEyeImage", .templateId = 552, .section = u"1-64-090219",
         .controls = {hundredths(1861, 299, u"Saturation:", 1572, 2146, u"image/saturation"),
                      hundredths(1852, 300, u"Contrast:", 1519, 2147, u"image/contrast"),
                      hundredths(1850, 298, u"Brightness:", 1514, 2148, u"image/brightness"),
                      ProfileList(1329, 301, u"Sharpness:", u"image/sharpness"),
                      ProfileList(1324, 302, u"Flip Rotate:", u"image/rotation"),
                      ProfileList(1325, 303, u"Light Grabber:", u"image/lightgrabber"),
                      ProfileList(1326, 304, u"Gain Style:", u"image/gain_style"),
                      ProfileList(1327, 305, u"Gain Shutter Algorithm:", u"image/gain_shutter_algorithm"),
                      ProfileList(1328, 306, u"Gain Speed:", u"image/gain_speed")}});

    // Identifiers 1325 and 1326 also appear on the IQEye page for quite different settings. That
    // is harmless as long as each policy is used with its own template.
    policies.push_back(
        {.builder = u"Infinova", .page = u"CPageInfinovaImage", .templateId = 550, .section = u"1-72-090323",
         .controls = {FixedList(1325, 1948, u"Brightness:", u"image/brightness",
                                {{u"Brightest"}, {u"Brighter"}, {u"Bright"}, {u"Natural"}, {u"Dark"}, {u"Darker"},
                                 {u"Darkest"}}),
                      FixedList(1326, 1950, u"Color:", u"image/color",
                                {{u"Highest"}, {u"Higher"}, {u"High"}, {u"Average"}, {u"Low"}, {u"Lower"},
                                 {u"Lowest"}})}});

    // Most models use -9 to 9; where the variant test is true the range is -7 to 7 instead. The
    // setting is labelled as an EV adjustment but is stored under "image/brightness".
    ImageControl exposure = FixedSlider(1854, 1262, u"EV Adjustment:", 1419, u"image/brightness", -9, 9, 1, nullptr);
    exposure.variant = &IsQuironSmallModel;
    exposure.variantLow = -7;
    exposure.variantHigh = 7;
    // The same code means different things by model: "1" is "Low" in the ordinary list but "Sharp"
    // in the variant one. A stored value can therefore only be read with the list that belongs to
    // the camera's model.
    ImageControl quironSharpness{.control = 1216, .label = 20007, .text = u"Sharpness:", .key = u"image/sharpness",
                                 .kind = Kind::Coded,
                                 .items = {{u"Low", u"1"}, {u"Middle", u"2"}, {u"High", u"3"}},
                                 .variant = &IsQuironSmallModel,
                                 .variantItems = {{u"Sharp", u"1"}, {u"Soft", u"2"}}};
    policies.push_back({.builder = u"Quiron", .page = u"CPageQuironImage", .templateId = 561, .section = u"1-16-090219",
                        .controls = {exposure, quironSharpness, Box(1252, 0, nullptr, u"Flip", u"image/flip", u"Y", u"N"),
                                     Box(1254, 0, nullptr, u"Mirror", u"image/mirror", u"Y", u"N")}});

    // The slider depends on box 1274, and "Y" is that box's on value. If the box's values change,
    // this condition must follow.
    ImageControl backlight = ProfileSlider(1853, 1945, u"Backlight:", 1512, u"image/backlight", 15, u"(0~255)");
    backlight.enabledBy = 1274;
    backlight.enabledWhen = u"Y";
    ImageControl quiron2WhiteBalance = ProfileList(1248, 1954, u"White Balance:", u"image/white_balance_mode",
                                                   u"wite_balance_mode"); // so the profile spells it
    ImageControl quiron2DayNight = ProfileList(1163, 1956, u"Day and Night:", u"image/day_night_mode");
    ImageControl quiron2Binning = ProfileList(1158, 1958, u"Binning /Skipping mode:", u"image/binning_skipping_mode");
    // The loop goes through pointers so that it marks the lists themselves and not copies. It has
    // to run before they are copied into the policy below.
    for (ImageControl* list : {&quiron2WhiteBalance, &quiron2DayNight, &quiron2Binning})
        list->sorted = true;
    policies.push_back(
        {.builder = u"Quiron2", .page = u"CPageQuiron2Image", .saveBranch = u"Quiron", .templateId = 556,
         .section = u"1-71-090323",
         .controls = {Box(1274, 0, nullptr, u"BLC", u"image/blc_enable", u"Y", u"N", u"blc_enable"), backlight,
                      ProfileSlider(1852, 1946, u"Contrast:", 1519, u"image/contrast", 15, u"(0~255)"),
                      ProfileSlider(1850, 1948, u"Brightness:", 1514, u"image/brightness", 15, u"(0~255)"),
                      ProfileSlider(1861, 1950, u"Saturation:", 1572, u"image/saturation", 15, u"(0~255)"),
                      ProfileSlider(2199, 1952, u"Sharpness:", 1582, u"image/sharpness", 15, u"(0~255)"),
                      quiron2WhiteBalance, quiron2DayNight, quiron2Binning},
         .modifiedByUnsent = false});

    // Key and attribute have unrelated names here, "image/exposure_value" and "manualexposure", so
    // the attribute must be passed. The condition is "Manual" with a capital, whereas the Sony and
    // DynaColor conditions use "manual"; the text has to match the list's own value.
    ImageControl manual = ProfileList(2214, 295, u"Manual :", u"image/exposure_value", u"manualexposure",
                                      Source::ProfileRange);
    manual.enabledBy = 2213;
    manual.enabledWhen = u"Manual";
    // The picture's two sliders keep the keys of a later date of the page's section.
    ImageControl samsungBrightness = ProfileSlider(2242, 2238, u"@#Brightness:@@1-82-090828", 1514, u"image/brightness");
    ImageControl samsungContrast = ProfileSlider(2243, 2239, u"@#Contrast:@@1-82-090828", 1519, u"image/contrast");
    // Both flip boxes point at label 294, but only the first supplies its text. This is also the
    // one policy that sets notReadyDisables and asks for OnlyOrdered ranges.
    policies.push_back(
        {.builder = u"Samsung", .page = u"CPageSamsungImage", .templateId = 667, .section = u"1-82-090604",
         .controls = {Box(1252, 294, u"Image Flip:", u"Horizontal", u"image/hflip", u"1", u"0", u"hflip"),
                      // "Image Flip:" stands for both boxes: usable while either flip is offered.
                      Box(1254, 294, nullptr, u"Vertical", u"image/vflip", u"1", u"0", u"vflip"),
                      ProfileList(2212, 297, u"Image:", u"image/image", u"imagetype"),
                      ProfileList(1247, 301, u"White Balance:", u"image/whitebalance"),
                      ProfileList(2213, 299, u"Exposure Mode:", u"image/exposuremode"), manual,
                      ProfileList(2215, 302, u"Adaptive Light Mode:", u"image/adaptive_light_mode", u"adaptivelight"),
                      ProfileList(2216, 296, u"Power Line(Hz):", u"image/power_line", u"acfrequency"),
                      ProfileList(1207, 298, u"Saturation:", u"image/saturation", nullptr, Source::ProfileRange),
                      ProfileList(1216, 300, u"Detail:", u"image/detail", nullptr, Source::ProfileRange),
                      samsungBrightness, samsungContrast},
         .modifiedByUnsent = false, .notReadyDisables = true, .ranges = ImageRanges::OnlyOrdered,
         .liveKey = u"@#Live Viewer@@1-65-090219"});

    // The two gains pass a tick of 25, while the page's other sliders pass 0.
    ImageControl redGain = ProfileSlider(1874, 369, u"R gain:", 1482, u"image/r_gain", 25);
    ImageControl blueGain = ProfileSlider(1862, 370, u"B gain:", 1465, u"image/b_gain", 25);
    for (ImageControl* gain : {&redGain, &blueGain}) {
        // The gains are the user's only in manual white balance.
        gain->enabledBy = 1236;
        gain->enabledWhen = u"manual";
    }
    // The gains are copied here, after the loop has given them their condition on list 1236, which
    // is the white balance list of this same page.
    policies.push_back({.builder = u"Sony", .page = u"CPageSonyImage", .templateId = 570, .section = u"1-21-090219",
                        .controls = {ProfileSlider(1863, 363, u"Brightness:", 1466, u"image/brightness", 0),
                                     ProfileSlider(1875, 364, u"Saturation:", 1483, u"image/saturation", 0),
                                     ProfileSlider(1876, 1954, u"Sharpness:", 1484, u"image/sharpness", 0),
                                     ProfileSlider(1864, 366, u"Contrast:", 1469, u"image/contrast", 0),
                                     ProfileList(1236, 368, u"White balance:", u"image/wbmode"), redGain, blueGain},
                        .modifiedByUnsent = false});

    // The four picture values are number lists built from the profile's range, whereas white
    // balance uses the profile's named choices. The flip and mirror boxes pass no attribute, so
    // they are Fixed and do not depend on the profile.
    policies.push_back(
        {.builder = u"Vivotek", .page = u"CPageVivotekImage", .templateId = 576, .section = u"1-65-090219",
         .controls = {ProfileList(1159, 297, u"Brightness:", u"image/brightness", nullptr, Source::ProfileRange),
                      ProfileList(1207, 298, u"Saturation:", u"image/saturation", nullptr, Source::ProfileRange),
                      ProfileList(1162, 299, u"Contrast:", u"image/contrast", nullptr, Source::ProfileRange),
                      ProfileList(1216, 300, u"Sharpness:", u"image/sharpness", nullptr, Source::ProfileRange),
                      ProfileList(1247, 301, u"White balance:", u"image/whitebalance"),
                      Box(1252, 294, u"Video orientation:", u"Flip", u"image/flip", u"1", u"0"),
                      Box(1254, 0, nullptr, u"Mirror", u"image/mirror", u"1", u"0")},
         .modifiedByUnsent = false});

    policies.push_back(
        {.builder = u"Zavio", .page = u"CPageZavioImage", .templateId = 705, .section = u"1-87-091028",
         .controls = {ProfileSlider(12393, 363, u"Brightness:", 2402, u"image/brightness"),
                      ProfileSlider(12394, 366, u"Contrast:", 2403, u"image/contrast"),
                      ProfileSlider(12395, 364, u"Saturation:", 2404, u"image/saturation"),
                      ProfileSlider(12396, 1954, u"Sharpness:", 2405, u"image/sharpness"),
                      ProfileSlider(12384, 1972, u"Hue:", 12368, u"image/hue"),
                      ProfileList(12376, 1973, u"White Balance:", u"image/white_balance"),
                      ProfileList(12377, 1974, u"Rotation:", u"image/rotated")}});
    // Appends to the same vector, so the second group follows the first in the finished table.
    AddImagePoliciesB(policies);
    return policies;
}

} // namespace

const std::vector<ImagePolicy>& ImagePolicies()
{
    // Built on the first call, and only once even when threads race. Callers share this one
    // vector, so references and pointers into it last until the program ends.
    static const std::vector<ImagePolicy> policies = MakeImagePolicies();
    return policies;
}

// Compares the whole page name, including case, and returns null if no policy has it. The result
// belongs to the shared table and must not be deleted.
const ImagePolicy* FindImagePolicy(const char16_t* page)
{
    // This test has to come first: a string view compared with a null pointer would try to measure
    // its length, which is undefined.
    if (page == nullptr)
        return nullptr;
    for (const ImagePolicy& policy : ImagePolicies())
        if (std::u16string_view(policy.page) == page)
            return &policy;
    return nullptr;
}

// Splits at the tilde and reads both halves: "-50~50" gives low -50 and high 50. A text without a
// tilde gives a default range. The order of the ends is not checked here, so "10~0" comes back as
// 10 and 0.
ImageRange ParseImageRange(const CString& text)
{
    const auto number = [](const CString& part) {
        // Leading sign and digits, as a profile writes them; anything else reads as 0.
        const std::string utf8 = part.ToUtf8();
        // Reading stops at the first character that is not a digit, so "100%" is 100 and an empty
        // half is 0. A number too large for long is returned as its limit, and the clamp brings it
        // down to a million, which always fits an int.
        return static_cast<int>(std::clamp(std::strtol(utf8.c_str(), nullptr, 10), -1000000L, 1000000L));
    };
    const int tilde = text.Find(u'~');
    if (tilde < 0)
        return {};
    return {number(text.Left(tilde)), number(text.Mid(tilde + 1))};
}

// True only for a real range: "0~100" passes, while "5~5" and "10~0" do not. The tilde is tested
// as well, so that the default range returned for a text without one can never count as ordered.
bool IsOrderedImageRange(const CString& text)
{
    const ImageRange range = ParseImageRange(text);
    return text.Find(u'~') >= 0 && range.low < range.high;
}

// Reads a decimal text as whole hundredths: "0.5" gives 50 and "-1.25" gives -125. Text after the
// number is ignored, and a text with no number at its start gives 0.
int HundredthsOf(const CString& text)
{
    const std::string utf8 = text.ToUtf8();
    char* end = nullptr;
    const double value = std::strtod(utf8.c_str(), &end);
    // The bounds are written as a negated test so that NaN, which strtod accepts as text, is
    // refused too: every comparison with it is false. Infinity fails the same test. What remains
    // is below 100 million once multiplied, so it fits an int.
    if (end == utf8.c_str() || !(value > -1e6 && value < 1e6))
        return 0;
    // Rounded: 0.29 is just below 29 hundredths as a double, and must not read (and be sent back)
    // as 0.28.
    return static_cast<int>(std::lround(value * 100));
}

// The reverse of HundredthsOf for values in its range: 29 gives "0.29" and 100 gives "1.00". The
// divisor has to be a floating-point number; dividing by the integer 100 would drop the fraction,
// and the format expects a double.
CString HundredthsText(int hundredths)
{
    CString text;
    text.Format(u"%.2f", hundredths / 100.0);
    return text;
}

// Like ParseImageRange but with decimal ends: "0.00~1.00" gives 0 and 100, the units of a
// Hundredths slider. Using the integer parser on it would give 0 and 1.
ImageRange ParseHundredthsRange(const CString& text)
{
    const int tilde = text.Find(u'~');
    if (tilde < 0)
        return {};
    return {HundredthsOf(text.Left(tilde)), HundredthsOf(text.Mid(tilde + 1))};
}

// Lists each whole number from low to high, both included: -2 to 2 gives five entries. A range
// whose low is above its high gives an empty list, and equal ends give one entry.
std::vector<CString> ImageRangeItems(const ImageRange& range)
{
    std::vector<CString> items;
    constexpr int kMostImageRangeItems = 1000;
    // The cap matters because a parsed range may span two million numbers; 0 to 5000 stops after
    // 999. The counter is wider than int, so stepping past a high end at the largest int cannot
    // overflow and loop on.
    for (long long value = range.low; value <= range.high && items.size() < kMostImageRangeItems; ++value) {
        CString item;
        // The format must stay "%lld" as long as the counter is a long long.
        item.Format(u"%lld", value);
        items.push_back(item);
    }
    return items;
}

} // namespace pelion::settings
