#pragma once

// The image pages of the camera vendors as data. Every vendor's image tab is the same page
// (`CPageVendorImage`): picture adjustments beside the live preview, each change written into the
// channel's image settings and sent at once by the frame's immediate send (a slider when it comes
// to rest, a list when another item is chosen, a box when it is clicked). What differs from vendor
// to vendor is only this table's row: its controls, the key each writes, where their ranges and
// choices come from (fixed, the camera model's profile, the model itself), which controls depend
// on another one's value, and whether an unsent image change keeps the page modified after a load.

#include "platform/afx/CString.h"

#include <cstdint>
#include <vector>

namespace pelion::settings {

enum class ImageKind {
    Slider = 1, //< a value on a track, sent when the slider comes to rest
    List,       //< a drop-down list of texts, the chosen text sent
    Coded,      //< a drop-down list whose items stand for codes, the chosen code sent
    Check,      //< a box, its on or off text sent
    Hundredths, //< a slider of hundredths: its value a decimal with two places ("0.25" at 25), its
                //< range the profile's decimals, shown beside it as "(0.00~1.99)"
    Choice,     //< radio buttons (`buttons`), each standing for the code of its item; the chosen
                //< button's code sent
};

/** Where a control's range or choices come from. */
enum class ImageSource {
    Fixed = 1,    //< the row's own range or items
    Profile,      //< the profile attribute: a range "low~high" (sliders) or choices "a,b,c" (lists)
    ProfileRange, //< a list of the whole numbers of the profile's range "low~high", ascending
};

struct ImageChoice {
    const WCHAR* text;
    const WCHAR* code = nullptr; //< Coded lists: what the channel holds for it
};

struct ImageControl {
    int control = 0;
    int label = 0;                //< 0: none; a label several rows share is usable while any of them is
    const WCHAR* text = nullptr;  //< the label's English text; its key takes the vendor's section
                                  //< (null: the label is an earlier row's)
    const WCHAR* caption = nullptr; //< Check: the box's own text (a translation key or English)
    int display = 0;              //< a slider's number beside it
    int rangeText = 0;            //< Hundredths: the text that shows its range
    const WCHAR* key = nullptr;   //< "image/<key>" of the channel ("camera/<key>": sent with the
                                  //< camera section)
    ImageKind kind = ImageKind::Slider;
    ImageSource source = ImageSource::Fixed;
    const WCHAR* attribute = nullptr; //< the profile's attribute; with it, an empty one makes the
                                      //< control unavailable
    const WCHAR* tag = u"wq:image";   //< the profile's tag that holds it
    /** A slider's range: fixed, or the one it has before (or without) a profile. */
    int low = 0;
    int high = 100;
    int tick = 10;                //< 0: no ticks
    /** Fixed items, or the ones a list offers while the model's profile is not ready. */
    std::vector<ImageChoice> items{};
    const WCHAR* on = u"Y";       //< Check: the texts of a ticked and a clear box
    const WCHAR* off = u"N";
    /** The control is usable only while this control's value is `enabledWhen` (any case; "A|B":
     *  either). */
    int enabledBy = 0;
    const WCHAR* enabledWhen = nullptr;
    int alsoEnabledBy = 0;        //< a second control that must show `alsoEnabledWhen` too
    const WCHAR* alsoEnabledWhen = nullptr;
    /** Choice: the buttons, one per item, in the items' order, and each one's width. */
    std::vector<int> buttons{};
    int buttonWidth = 60;
    /** Slider: its number beside it shows 100 divided by the position, with two places (a gamma). */
    bool reciprocal = false;
    bool sorted = false;          //< a list that keeps its items in alphabetical order
    bool descending = false;      //< ProfileRange: the numbers from high down to low
    const WCHAR* hint = nullptr;  //< the fixed text right of a slider's number, "(0~100)"
    /** Models whose range and items differ (the model's own choices): the test, its range, its items. */
    bool (*variant)(const WCHAR* vmodel) = nullptr;
    int variantLow = 0;
    int variantHigh = 0;
    std::vector<ImageChoice> variantItems{};
};

/** What a page makes of a profile range "low~high" whose low end is not below its high end (or
 *  that has no "~"). */
enum class ImageRanges {
    Taken = 1,      //< taken as it is (one number, or none)
    KeptUnlessOrdered, //< a slider keeps the range it had before the profile
    OnlyOrdered,    //< offers nothing: a list stays empty and a slider keeps its range, both
                    //< unavailable (as is a list whose choices come out empty)
};

struct ImagePolicy {
    const char16_t* builder = nullptr; //< the catalogue's tree and save branch
    const char16_t* page = nullptr;    //< the page's name in the catalogue
    const char16_t* saveBranch = nullptr; //< the save branch when it is not the tree's
    unsigned templateId = 0;
    const WCHAR* section = nullptr;    //< the translation section of its labels
    std::vector<ImageControl> controls{}; //< in the order the page shows them
    /** After a load the page is modified while the channel holds an unsent image change (its save
     *  then writes the values shown and marks the image section again); otherwise never. */
    bool modifiedByUnsent = true;
    /** While the model's profile is not ready every control that depends on it is unavailable. */
    bool notReadyDisables = false;
    uint32_t sections = 0x4;           //< image, and the camera section of exposure settings
    ImageRanges ranges = ImageRanges::Taken;
    /** The preview's title when its key is not of the page's section (a translation key). */
    const WCHAR* liveKey = nullptr;
};

/** Every vendor's image page, one row each. */
const std::vector<ImagePolicy>& ImagePolicies();
/** The row of a page name; null when none. */
const ImagePolicy* FindImagePolicy(const char16_t* page);

/** A profile range "low~high" as two whole numbers (a missing or non-numeric part reads as 0). */
struct ImageRange {
    int low = 0;
    int high = 0;
};
ImageRange ParseImageRange(const CString& text);
/** Whether a profile range has its "~" and its low end below its high end. */
bool IsOrderedImageRange(const CString& text);

/** A profile range of decimals "0.10~2.55" in hundredths, each rounded to the nearest. */
ImageRange ParseHundredthsRange(const CString& text);
/** A stored decimal in hundredths, rounded to the nearest (0 for a text that is no number). */
int HundredthsOf(const CString& text);
/** Hundredths as the decimal with two places the channel holds ("0.28"). */
CString HundredthsText(int hundredths);

/** The texts of the whole numbers low..high, ascending (none when high < low; at most 1000, so that
 *  a profile cannot make a list without end). */
std::vector<CString> ImageRangeItems(const ImageRange& range);

} // namespace pelion::settings
