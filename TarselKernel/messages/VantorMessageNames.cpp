/*
 * Decides which texts count as camera kinds, section suffixes and vendor commands, and joins
 * checked pieces into message names. Kind words are cut out of kMessageCatalogue on each call and
 * a short local list is added, so a new Update entry in the catalogue is picked up with no second
 * table to edit. Both Compose functions check every piece first and concatenate last, throwing
 * InvalidArgumentException when a piece fails. Nothing is cached and no state is shared between
 * calls.
 */
#include "TarselKernel/messages/VantorMessageNames.h"

#include <algorithm>
#include <string_view>

#include "xutil/exception.h"

namespace wq {

namespace {

// 21 characters long. Query and Control names of a kind do not start with it, so just the Update
// names feed the kind searches below.
constexpr std::u16string_view kCameraPrefix = u"Update.Vantor.Camera-";

// Camera kinds whose names the controller writes in place rather than through a constant.
constexpr std::u16string_view kKindsOutsideCatalogue[] = {u"Sanyo", u"AASSET"};

// Passes a name that has the prefix, no further dot, and an exact, case-sensitive match in the
// catalogue. "Update.Vantor.Camera-Sony" passes, "Update.Vantor.Camera-Sony.Video" stops at the
// dot test, and "Update.Vantor.Camera-ZIV" fails the search because ZIV has no bare entry.
bool IsBareCameraName(std::u16string_view name)
{
    if (name.substr(0, kCameraPrefix.size()) != kCameraPrefix)
        return false;
    if (name.find(u'.', kCameraPrefix.size()) != std::u16string_view::npos)
        return false;
    for (const CatalogueEntry& e : kMessageCatalogue) {
        if (e.section == CatalogueSection::CameraKind && name == e.text)
            return true;
    }
    return false;
}

// Compares the word, ignoring case, with the kind cut from each Update name.
// "Update.Vantor.Camera-Axis.DIO" leaves "Axis.DIO" after the prefix, then "Axis" up to the dot. A
// bare name has no dot, and find then returns npos, which makes substr keep the whole rest.
bool IsCameraKindWord(const CString& word)
{
    if (word.IsEmpty())
        return false;
    for (const CatalogueEntry& e : kMessageCatalogue) {
        const std::u16string_view text(e.text);
        if (e.section != CatalogueSection::CameraKind || text.substr(0, kCameraPrefix.size()) != kCameraPrefix)
            continue;
        const std::u16string_view rest = text.substr(kCameraPrefix.size());
        const CString kind(rest.substr(0, rest.find(u'.')));
        if (kind.CompareNoCase(word) == 0)
            return true;
    }
    for (std::u16string_view kind : kKindsOutsideCatalogue) {
        if (CString(kind).CompareNoCase(word) == 0)
            return true;
    }
    return false;
}

} // namespace

// A null on either side gives false, even when both are null.
bool IsSameMessageName(const WCHAR* a, const WCHAR* b)
{
    return a && b && CString(a).CompareNoCase(b) == 0;
}

namespace {

constexpr std::u16string_view kSectionSuffixes[] = {u".Common", u".Network", u".ConnectInfo", u".Image",
    u".Video", u".Camera", u".Motion", u".ObjectDetection", u".Tampering", u".PTZ", u".DIO"};
constexpr std::u16string_view kVendorCommands[] = {u".FactoryDefault", u".SaveToFlash"};

} // namespace

bool IsCameraSectionSuffix(const WCHAR* suffix)
{
    if (!suffix)
        return false;
    // This comparison is case-sensitive, unlike the kind-word search: ".Video" is found and
    // ".video" is not.
    for (std::u16string_view s : kSectionSuffixes) {
        if (s == suffix)
            return true;
    }
    return false;
}

std::vector<CString> CameraSectionSuffixes()
{
    return std::vector<CString>(std::begin(kSectionSuffixes), std::end(kSectionSuffixes));
}

std::vector<CString> CameraVendorCommands()
{
    return std::vector<CString>(std::begin(kVendorCommands), std::end(kVendorCommands));
}

std::vector<CString> CameraKindWords()
{
    std::vector<CString> words;
    // Keeps the first spelling met and drops later ones that differ at most in case, since a kind
    // usually has several Update entries. The search is linear over the words found so far.
    const auto add = [&](const CString& word) {
        for (const CString& known : words)
            if (known.CompareNoCase(word) == 0)
                return;
        words.push_back(word);
    };
    for (const CatalogueEntry& e : kMessageCatalogue) {
        const std::u16string_view text(e.text);
        if (e.section != CatalogueSection::CameraKind || text.substr(0, kCameraPrefix.size()) != kCameraPrefix)
            continue;
        const std::u16string_view rest = text.substr(kCameraPrefix.size());
        add(CString(rest.substr(0, rest.find(u'.'))));
    }
    for (std::u16string_view kind : kKindsOutsideCatalogue)
        add(CString(kind));
    return words;
}

CString ComposeCameraSectionName(const WCHAR* bareName, const WCHAR* suffix)
{
    // The null test has to come first, because building a string_view from a null pointer is
    // undefined.
    if (!bareName || !IsBareCameraName(bareName))
        WQ_THROW(InvalidArgumentException);
    if (!IsCameraSectionSuffix(suffix))
        WQ_THROW(InvalidArgumentException);
    return CString(bareName) + suffix;
}

CString ComposeCameraVendorName(const WCHAR* vendorText, const WCHAR* command)
{
    // Null becomes an empty string, which IsCameraKindWord rejects, so a missing vendor ends in
    // the same exception as an unknown one.
    const CString vendor(vendorText ? vendorText : u"");
    if (!IsCameraKindWord(vendor))
        WQ_THROW(InvalidArgumentException);
    const CString cmd(command ? command : u"");
    // The command must match in exact case, while the vendor above may differ in case.
    if (std::find(std::begin(kVendorCommands), std::end(kVendorCommands), std::u16string_view(cmd.GetString())) ==
        std::end(kVendorCommands))
        WQ_THROW(InvalidArgumentException);
    // The vendor keeps the caller's spelling: "axis" with ".SaveToFlash" gives
    // "Update.Vantor.Camera-axis.SaveToFlash".
    return CString(kCameraPrefix) + vendor + cmd;
}

} // namespace wq
