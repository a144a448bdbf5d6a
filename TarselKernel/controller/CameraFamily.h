#pragma once

// The camera families of the controller's per-vendor requests: which family a channel belongs
// to (the maker's fake, virtual and generic devices by their whole vendor model text, then the
// vendor tests on the channel's OEM text, or its vendor model text when that is empty, in one
// fixed order), the word that names the family in element names ("wq:camera_<key>") and in
// message names ("Update.Vantor.Camera-<word>.<suffix>"), and what a configuration update of
// the family sends. Quiron channels of control type "Universal" speak as "Quiron2"; Halden
// channels speak as "Halden" or "Halden2" by their control type and are mute otherwise.
//
// Private to the controller's sources; data only, no state.

#include <vector>

#include "platform/afx/CString.h"

namespace wq {

class CEleChannel;
class CEleChannelSanyo;
class IChannelView;

enum class CameraFamilyId {
    WqFake = 1,
    WqVirtual,
    WqGeneric,
    Arecont,
    Axis,
    Sony,
    Quiron,
    Bosch,
    Infinova,
    Acti,
    Vivotek,
    IQEye,
    Pelco,
    Samsung,
    Toshiba,
    Halden,
    Panasonic,
    Mobotix,
    Tessar,
    HikVision,
    Zavio,
    Lilin,
    FlexWATCH,
    iCanTek,
    DynaColor,
    Sanyo,
};

/** One section request of a configuration update: the mask bit, the message suffix, whether
 *  the confirmation names it, and whether an empty body is skipped silently. */
struct LensetupSection {
    unsigned long bit;
    const char16_t* suffix; //< ".Common"
    bool recorded;
};

struct CameraFamily {
    CameraFamilyId id;
    bool (*test)(const char16_t* vmodel, CString oem); //< null for the maker's devices
    const char16_t* key;                                //< element word: "wq:camera_" + key
    const char16_t* word;                               //< message word
    bool defaults;                                      //< asked for image and video defaults
    bool dio;                                           //< the configuration update sends changed points
    bool subChannels;                                   //< the update sends the sub-channels' sections
    /** One section body of the update; null for the maker's fake device and Sanyo. */
    CString (*sectionBody)(const IChannelView& channel, unsigned long bit, CString command);
    std::vector<LensetupSection> sections;
    const char16_t* dioWord; //< message word of the points' request; null: the family's word
};

class CameraFamilyTable {
public:
    /** Every family in the order in which the tests are tried. */
    static const std::vector<CameraFamily>& All();
    /** The family of the channel: the first whose test holds; null when none does. The maker's
     *  devices are skipped when `withMakerDevices` is false. */
    static const CameraFamily* Of(const CEleChannel& channel, bool withMakerDevices = true);
    static const CameraFamily* Find(CameraFamilyId id);
    /** The message word of the channel in its family: "Quiron2" for a Quiron of control type
     *  "Universal", "Halden" or "Halden2" by the Halden control type; empty when the channel
     *  speaks no request of the family (a Halden of another control type). */
    static CString WordOf(const CameraFamily& family, const CEleChannel& channel);
    /** The body of a per-family request about the channel: the Sanyo class's own text for the
     *  Sanyo family (empty for a Sanyo model of another class), the factory's for the others. */
    static CString RequestBody(const CameraFamily& family, const CEleChannel& channel,
                               CString (CEleChannelSanyo::*sanyoBody)() const,
                               CString (*factory)(CString kindWord, const char16_t* channelId));
    /** The update plan of the channel: its family's, with the variants of the class and the
     *  streams (Quiron "Universal", Halden2, single-stream IQEye and HikVision); null when the
     *  channel has no family. `word` receives the message word (empty: nothing is sent). */
    static const CameraFamily* LensetupPlanOf(const CEleChannel& channel, CString& word);
};

} // namespace wq
