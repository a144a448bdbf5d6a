#pragma once

// What the manual add dialog decides without a window: the vendor entries of a family mask, the
// maker's models a mask offers, the kind of a model, each kind's defaults and input layout, and
// the checks of the typed camera and of the listed ones. Texts are the untranslated keys.

#include "Pelion/common/rules/FoundCameraInfo.h"

#include <cstdint>
#include <vector>

namespace pelion::install {

/** One entry of the vendor list: its text and the family's bit value (0: the maker's devices). */
struct ManualVendorEntry {
    CString text;
    uint32_t value = 0;
};

/** The vendor entries of a family mask in the list's order; the maker's one entry stands for
 *  any of the bits 0 to 2. */
std::vector<ManualVendorEntry> ManualVendorEntries(uint32_t familyMask);

/** The maker's models a mask offers: "WQD:fake" (bit 0), "WQD:virtual" (bit 2), "WQD:generic"
 *  (bit 1), in that order. */
std::vector<CString> ManualMakerModels(uint32_t familyMask);

/** What a model is to the dialog (the maker's kinds tested first: their texts hold short vendor
 *  words). */
enum class ManualModelKind { WqdFake, WqdVirtual, WqdGeneric, Infinova, HikVision, IpCamera };
ManualModelKind ManualModelKindOf(const CString& model, const CString& oem);

/** The layout of a kind: 0 recording file, 1 video server, 2 generic device, 3 IP camera. */
int ManualLayoutOf(ManualModelKind kind);

/** What a layout shows and enables. Label texts are keys; null: the label is hidden. */
struct ManualLayout {
    const char16_t* sourceLabel;
    bool ipShown;
    bool fileShown;
    bool channelIdEnabled;
    bool loginEnabled;
    const char16_t* portLabel;
    bool portEnabled;
    const char16_t* messageLabel;
    bool streamShown; //< codec, protocol and URL with their labels
};
/** Null for a layout number that has none. */
const ManualLayout* ManualLayoutTable(int layout);

/** The field values a model's choice sets; null members are left as they are. */
struct ManualModelDefaults {
    const char16_t* connectionPort;
    const char16_t* messagePort;
    bool clearChannelId;
    bool clearLogin;
    bool loginDisabled;
};
ManualModelDefaults ManualDefaultsOf(ManualModelKind kind);

/** The typed camera, as the fields hold it. */
struct ManualInput {
    ManualModelKind kind = ManualModelKind::IpCamera;
    bool ipBlank = true;
    CString filePath;
    CString account;
    CString password;
    CString connectionPort;
    CString messagePort;
    CString channelId;
};
/** The key of the first failed check of the typed camera; empty when it passes. */
CString ManualInputFailure(const ManualInput& input);

/** A video server's channel id: "n:s" with n from 1 to 256 and s from 0 to 2, digits only. */
bool ManualChannelIdLegal(const CString& text);

/** The first failed check of the listed cameras, its text formatted with the row's number
 *  (from 1); empty when every camera passes. The key is translated by `translate`. */
CString ManualEntriesFailure(const std::vector<FoundCameraInfo>& cameras, CString (*translate)(const WCHAR*));

} // namespace pelion::install
