/*
 * Spells the camera texts once as constants and then lists them again in one table. CCameraUtility
 * compares a channel's vmodel with many of the model constants, ignoring case, and
 * CEleChannel::GetVendor cuts such a text at its colon. Nothing ties the constants to the table,
 * so a new text needs a line in both, at the same place in the order. Being inline, the
 * definitions can be included in many source files without a clash.
 */
#pragma once

// The vendor and model texts of cameras, as the recorders write them in a channel's vendor model
// text ("Axis:241Q"): a vendor word, and for models that need special handling, a colon and the
// model. Shared by the kernel and the main program.

#include "platform/win/WinTypes.h"

namespace wq {

inline constexpr WCHAR CAMERA_WQD[] = u"WQD";
// The three WQD device texts are matched as a whole, so a longer text such as "WQD:fake2" equals
// none of them.
inline constexpr WCHAR CAMERA_WQD_FAKE[] = u"WQD:fake";
inline constexpr WCHAR CAMERA_WQD_VIRTUAL[] = u"WQD:virtual";
inline constexpr WCHAR CAMERA_WQD_GENERIC[] = u"WQD:generic";
// Case matters for Arecont models: the series tests look for "Arecont:8" as written, so
// "ARECONT:8185" is not found, though with an empty OEM text the vendor test, which lowers the
// text, accepts it.
inline constexpr WCHAR CAMERA_ARECONT[] = u"Arecont";
inline constexpr WCHAR CAMERA_AXIS[] = u"Axis";
// IsSuppportedMotionCameras refuses this model by its whole text, while a plain "Axis" goes on to
// the later checks.
inline constexpr WCHAR CAMERA_AXIS_241Q[] = u"Axis:241Q";
inline constexpr WCHAR CAMERA_SONY[] = u"Sony";
inline constexpr WCHAR CAMERA_QUIRON[] = u"Quiron";
inline constexpr WCHAR CAMERA_QUIRON_QZ100[] = u"Quiron:QZ100";
// This text and the next three make up IsQuironHDCamera; QZ100 is left out of it.
inline constexpr WCHAR CAMERA_QUIRON_QN200_A[] = u"Quiron:QN200-A";
inline constexpr WCHAR CAMERA_QUIRON_QN200_B[] = u"Quiron:QN200-B";
inline constexpr WCHAR CAMERA_QUIRON_QN210_A[] = u"Quiron:QN210-A";
inline constexpr WCHAR CAMERA_QUIRON_QN210_B[] = u"Quiron:QN210-B";
inline constexpr WCHAR CAMERA_BOSCH[] = u"Bosch";
inline constexpr WCHAR CAMERA_ACTI[] = u"ACTi";
inline constexpr WCHAR CAMERA_DORVO[] = u"Dorvo";
// The hyphen is part of the text, though the constant's name has an underscore there:
// "Dorvo:DV100" does not match.
inline constexpr WCHAR CAMERA_DORVO_DV_100[] = u"Dorvo:DV-100";
inline constexpr WCHAR CAMERA_AD[] = u"AD";
inline constexpr WCHAR CAMERA_GE[] = u"GE";
inline constexpr WCHAR CAMERA_INFINOVA[] = u"Infinova";
inline constexpr WCHAR CAMERA_VIVOTEK[] = u"Vivotek";
inline constexpr WCHAR CAMERA_IQEYE[] = u"IQeye";
inline constexpr WCHAR CAMERA_PELCO[] = u"Pelco";
inline constexpr WCHAR CAMERA_PELCO_IXE30DN[] = u"Pelco:IXE30DN";
inline constexpr WCHAR CAMERA_PELCO_IXE20DN[] = u"Pelco:IXE20DN";
inline constexpr WCHAR CAMERA_PELCO_IXS0C[] = u"Pelco:IXS0C";
inline constexpr WCHAR CAMERA_PELCO_IP110[] = u"Pelco:IP110";
inline constexpr WCHAR CAMERA_SAMSUNG[] = u"Samsung";
inline constexpr WCHAR CAMERA_SAMSUNG_SNC_M300[] = u"Samsung:SNC-M300";
inline constexpr WCHAR CAMERA_TOSHIBA[] = u"Toshiba";
inline constexpr WCHAR CAMERA_HALDEN[] = u"Halden";
inline constexpr WCHAR CAMERA_PANASONIC[] = u"Panasonic";
inline constexpr WCHAR CAMERA_TESSAR[] = u"Tessar";
// The vendor test lowers this text, so the small v here and the capital one in IsCameraHikVision
// make no difference.
inline constexpr WCHAR CAMERA_HIKVISION[] = u"Hikvision";
inline constexpr WCHAR CAMERA_AASSET[] = u"AASSET";
inline constexpr WCHAR CAMERA_MOBOTIX[] = u"Mobotix";
inline constexpr WCHAR CAMERA_ZAVIO[] = u"Zavio";
// CCameraUtility has no whole-text test for this model; with an empty OEM text its vendor test
// still accepts it, as "zavio:d6111" contains "zavio".
inline constexpr WCHAR CAMERA_ZAVIO_D6111[] = u"Zavio:D6111";
inline constexpr WCHAR CAMERA_ZAVIO_N510E[] = u"Zavio:N510E";
inline constexpr WCHAR CAMERA_LILIN[] = u"Lilin";
inline constexpr WCHAR CAMERA_LILIN_IPS1358N[] = u"Lilin:IPS1358N";
inline constexpr WCHAR CAMERA_LILIN_VS012[] = u"Lilin:VS012";
inline constexpr WCHAR CAMERA_FLEXWATCH[] = u"FlexWATCH";
inline constexpr WCHAR CAMERA_FLEXWATCH_1170_VO[] = u"FlexWATCH:1170-VO";
inline constexpr WCHAR CAMERA_FLEXWATCH_1173_DS[] = u"FlexWATCH:1173-DS";
inline constexpr WCHAR CAMERA_FLEXWATCH_1177_DE[] = u"FlexWATCH:1177-DE";
inline constexpr WCHAR CAMERA_FLEXWATCH_1178_PE[] = u"FlexWATCH:1178-PE";
inline constexpr WCHAR CAMERA_SANYO[] = u"Sanyo";
inline constexpr WCHAR CAMERA_SANYO_VCC_HD4600P[] = u"Sanyo:VCC-HD4600P";
inline constexpr WCHAR CAMERA_ICANTEK[] = u"iCanTek";
inline constexpr WCHAR CAMERA_DYNACOLOR[] = u"DynaColor";

/** All of the texts above, in their order. */
inline constexpr const WCHAR* kCameraVendorModelTexts[] = {
    CAMERA_WQD,
    CAMERA_WQD_FAKE,
    CAMERA_WQD_VIRTUAL,
    CAMERA_WQD_GENERIC,
    CAMERA_ARECONT,
    CAMERA_AXIS,
    CAMERA_AXIS_241Q,
    CAMERA_SONY,
    CAMERA_QUIRON,
    CAMERA_QUIRON_QZ100,
    CAMERA_QUIRON_QN200_A,
    CAMERA_QUIRON_QN200_B,
    CAMERA_QUIRON_QN210_A,
    CAMERA_QUIRON_QN210_B,
    CAMERA_BOSCH,
    CAMERA_ACTI,
    CAMERA_DORVO,
    CAMERA_DORVO_DV_100,
    CAMERA_AD,
    CAMERA_GE,
    CAMERA_INFINOVA,
    CAMERA_VIVOTEK,
    CAMERA_IQEYE,
    CAMERA_PELCO,
    CAMERA_PELCO_IXE30DN,
    CAMERA_PELCO_IXE20DN,
    CAMERA_PELCO_IXS0C,
    CAMERA_PELCO_IP110,
    CAMERA_SAMSUNG,
    CAMERA_SAMSUNG_SNC_M300,
    CAMERA_TOSHIBA,
    CAMERA_HALDEN,
    CAMERA_PANASONIC,
    CAMERA_TESSAR,
    CAMERA_HIKVISION,
    CAMERA_AASSET,
    CAMERA_MOBOTIX,
    CAMERA_ZAVIO,
    CAMERA_ZAVIO_D6111,
    CAMERA_ZAVIO_N510E,
    CAMERA_LILIN,
    CAMERA_LILIN_IPS1358N,
    CAMERA_LILIN_VS012,
    CAMERA_FLEXWATCH,
    CAMERA_FLEXWATCH_1170_VO,
    CAMERA_FLEXWATCH_1173_DS,
    CAMERA_FLEXWATCH_1177_DE,
    CAMERA_FLEXWATCH_1178_PE,
    CAMERA_SANYO,
    CAMERA_SANYO_VCC_HD4600P,
    CAMERA_ICANTEK,
    CAMERA_DYNACOLOR,
};

} // namespace wq
