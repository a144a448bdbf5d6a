#pragma once

// Static predicates that tell what kind of camera a channel is and what it offers: vendor tests
// on the OEM text (or, when that is empty, the vendor model text), exact model tests, series
// tests, channel classes, motion, tampering and auto-find support, and channel identifiers.
//
// The vendor tests are substring tests on the lower-cased text: callers and message names rely
// on them as they are. A short word therefore matches broadly — "ge" is found in
// "WQD:generic", "ad" in any text that holds those two letters — so test the specific vendors
// before the short-word ones.

#include <cstdint>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "platform/afx/CString.h"

namespace wq {

class TARSELKERNEL_API CCameraUtility {
public:
    CCameraUtility() = default;
    ~CCameraUtility() = default;
    CCameraUtility& operator=(const CCameraUtility&) { return *this; }

#define WQ_VENDOR_TEST(Name) static bool IsCamera##Name(const WCHAR* vmodel, CString oem);
    WQ_VENDOR_TEST(Tessar) WQ_VENDOR_TEST(Arecont) WQ_VENDOR_TEST(Axis) WQ_VENDOR_TEST(Sony)
    WQ_VENDOR_TEST(Quiron) WQ_VENDOR_TEST(Bosch) WQ_VENDOR_TEST(Acti) WQ_VENDOR_TEST(GE)
    WQ_VENDOR_TEST(Vivotek) WQ_VENDOR_TEST(IQEye) WQ_VENDOR_TEST(Infinova) WQ_VENDOR_TEST(Pelco)
    WQ_VENDOR_TEST(Samsung) WQ_VENDOR_TEST(Toshiba) WQ_VENDOR_TEST(Halden) WQ_VENDOR_TEST(Panasonic)
    WQ_VENDOR_TEST(HikVision) WQ_VENDOR_TEST(Aasset) WQ_VENDOR_TEST(Mobotix) WQ_VENDOR_TEST(Zavio)
    WQ_VENDOR_TEST(Lilin) WQ_VENDOR_TEST(FlexWATCH) WQ_VENDOR_TEST(AD) WQ_VENDOR_TEST(Dorvo)
    WQ_VENDOR_TEST(Sanyo) WQ_VENDOR_TEST(iCanTek) WQ_VENDOR_TEST(DynaColor)
#undef WQ_VENDOR_TEST

    // Whole-text comparisons without regard to case. A null text is false.
    static bool IsCameraWqFake(const WCHAR* vmodel);
    static bool IsCameraWqVirtual(const WCHAR* vmodel);
    static bool IsCameraWqGeneric(const WCHAR* vmodel);
    static bool IsAxis241Q(const WCHAR* vmodel);
    static bool IsQuironQZ100(const WCHAR* vmodel);
    static bool IsQuironQN200_A(const WCHAR* vmodel);
    static bool IsQuironQN200_B(const WCHAR* vmodel);
    static bool IsQuironQN210_A(const WCHAR* vmodel);
    static bool IsQuironQN210_B(const WCHAR* vmodel);
    static bool IsQuironHDCamera(const WCHAR* vmodel);
    static bool IsDorvo_DV100(const WCHAR* vmodel);
    static bool IsPelcoIXE30DN(const WCHAR* vmodel);
    static bool IsPelcoIXE20DN(const WCHAR* vmodel);
    static bool IsPelcoIXS0C(const WCHAR* vmodel);
    static bool IsPelcoIP110(const WCHAR* vmodel);
    static bool IsSamsungSNC_M300(const WCHAR* vmodel);

    // Case-sensitive substring tests.
    static bool IsArecont8XSeries(const WCHAR* vmodel);
    static bool IsArecont81XSeries(const WCHAR* vmodel);
    static bool IsArecont83XSeries(const WCHAR* vmodel);

    /** "channel:sub"; true when a colon follows the first character. Both numbers are 0 on
     *  false. */
    static bool ParseChannelId(const WCHAR* text, int& channel, int& sub);
    /** True for the 28 vendor channel classes, false for the plain channel element. */
    static bool IsRuntimeSupportedChannel(ChannelClass type);
    /** An Axis or Sony channel that reported at least one tampering setting. */
    static bool IsSuppportedTamperingCameras(const IChannelView* channel);
    static bool IsSuppportedMotionCameras(const IChannelView* channel, CString oem);
    /** Any bit of the mask 0x0DFFF97C set in the vendor bit set of the auto-find dialog. */
    static bool IsSuppportedAutoFindCameras(unsigned long flags);
};

} // namespace wq
