/*
 * Answers yes-or-no questions about a camera from its texts and its channel view. The vendor tests
 * search a lower-cased text through VendorTest, the whole-text model tests go through Equals, and
 * the Arecont series tests use Contains, which keeps case. The motion test combines such checks
 * with single-model exceptions, so its order matters. Nothing is stored between calls: an answer
 * depends on the arguments and on what the channel reports.
 */
#include "TarselKernel/camera/CCameraUtility.h"

#include <climits>
#include <string_view>

#include "TarselKernel/camera/CameraVendorModels.h"

namespace wq {

namespace {

bool VendorTest(const WCHAR* vmodel, const CString& oem, std::u16string_view word)
{
    // A non-empty OEM text decides alone and the model text is not consulted: with oem "Bosch" and
    // vmodel "Pelco:IP110" the Bosch test is true and the Pelco test false. A null vmodel counts
    // as empty text, in which no vendor word is found.
    CString text = oem.IsEmpty() ? CString(vmodel ? vmodel : u"") : oem;
    text.MakeLower();
    return text.str().find(word) != std::u16string::npos;
}

bool Equals(const WCHAR* vmodel, const WCHAR* constant)
{
    return vmodel && CString(vmodel).CompareNoCase(constant) == 0;
}

bool Contains(const WCHAR* vmodel, std::u16string_view part)
{
    return vmodel && std::u16string_view(vmodel).find(part) != std::u16string_view::npos;
}

// Optional sign and decimal digits from the start; 0 when the text starts otherwise. Values
// beyond the 32-bit range are held at its ends.
int ShellTextToInt(std::u16string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Held at 2147483648, one past INT_MAX, so that the next multiplication by ten cannot
        // overflow and a negative number can still reach INT_MIN: "-9999999999" gives -2147483648,
        // the same digits without the sign 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

// Word must be in lower case, since VendorTest lowers the text before it searches. A vendor added
// here also needs its declaration in the class.
#define WQ_VENDOR_DEF(Name, Word)                                                                                 \
    bool CCameraUtility::IsCamera##Name(const WCHAR* vmodel, CString oem) { return VendorTest(vmodel, oem, Word); }
WQ_VENDOR_DEF(Tessar, u"tessar")
WQ_VENDOR_DEF(Arecont, u"arecont")
WQ_VENDOR_DEF(Axis, u"axis")
WQ_VENDOR_DEF(Sony, u"sony")
WQ_VENDOR_DEF(Quiron, u"quiron")
WQ_VENDOR_DEF(Bosch, u"bosch")
WQ_VENDOR_DEF(Acti, u"acti")
WQ_VENDOR_DEF(GE, u"ge")
WQ_VENDOR_DEF(Vivotek, u"vivotek")
WQ_VENDOR_DEF(IQEye, u"iqeye")
WQ_VENDOR_DEF(Infinova, u"infinova")
WQ_VENDOR_DEF(Pelco, u"pelco")
WQ_VENDOR_DEF(Samsung, u"samsung")
WQ_VENDOR_DEF(Toshiba, u"toshiba")
WQ_VENDOR_DEF(Halden, u"halden")
WQ_VENDOR_DEF(Panasonic, u"panasonic")
WQ_VENDOR_DEF(HikVision, u"hikvision")
WQ_VENDOR_DEF(Aasset, u"aasset")
WQ_VENDOR_DEF(Mobotix, u"mobotix")
WQ_VENDOR_DEF(Zavio, u"zavio")
WQ_VENDOR_DEF(Lilin, u"lilin")
WQ_VENDOR_DEF(FlexWATCH, u"flexwatch")
WQ_VENDOR_DEF(AD, u"ad")
WQ_VENDOR_DEF(Dorvo, u"dorvo")
WQ_VENDOR_DEF(Sanyo, u"sanyo")
WQ_VENDOR_DEF(iCanTek, u"icantek")
WQ_VENDOR_DEF(DynaColor, u"dynacolor")
#undef WQ_VENDOR_DEF

bool CCameraUtility::IsCameraWqFake(const WCHAR* v) { return Equals(v, CAMERA_WQD_FAKE); }
bool CCameraUtility::IsCameraWqVirtual(const WCHAR* v) { return Equals(v, CAMERA_WQD_VIRTUAL); }
bool CCameraUtility::IsCameraWqGeneric(const WCHAR* v) { return Equals(v, CAMERA_WQD_GENERIC); }
bool CCameraUtility::IsAxis241Q(const WCHAR* v) { return Equals(v, CAMERA_AXIS_241Q); }
bool CCameraUtility::IsQuironQZ100(const WCHAR* v) { return Equals(v, CAMERA_QUIRON_QZ100); }
bool CCameraUtility::IsQuironQN200_A(const WCHAR* v) { return Equals(v, CAMERA_QUIRON_QN200_A); }
bool CCameraUtility::IsQuironQN200_B(const WCHAR* v) { return Equals(v, CAMERA_QUIRON_QN200_B); }
bool CCameraUtility::IsQuironQN210_A(const WCHAR* v) { return Equals(v, CAMERA_QUIRON_QN210_A); }
bool CCameraUtility::IsQuironQN210_B(const WCHAR* v) { return Equals(v, CAMERA_QUIRON_QN210_B); }
// The suffix counts: "Quiron:QN200-A" passes, while "Quiron:QN200" and "Quiron:QZ100" do not.
bool CCameraUtility::IsQuironHDCamera(const WCHAR* v)
{
    return IsQuironQN200_A(v) || IsQuironQN200_B(v) || IsQuironQN210_A(v) || IsQuironQN210_B(v);
}
bool CCameraUtility::IsDorvo_DV100(const WCHAR* v) { return Equals(v, CAMERA_DORVO_DV_100); }
bool CCameraUtility::IsPelcoIXE30DN(const WCHAR* v) { return Equals(v, CAMERA_PELCO_IXE30DN); }
bool CCameraUtility::IsPelcoIXE20DN(const WCHAR* v) { return Equals(v, CAMERA_PELCO_IXE20DN); }
bool CCameraUtility::IsPelcoIXS0C(const WCHAR* v) { return Equals(v, CAMERA_PELCO_IXS0C); }
bool CCameraUtility::IsPelcoIP110(const WCHAR* v) { return Equals(v, CAMERA_PELCO_IP110); }
bool CCameraUtility::IsSamsungSNC_M300(const WCHAR* v) { return Equals(v, CAMERA_SAMSUNG_SNC_M300); }

// Covers the two narrower series below as well: "Arecont:8185" passes this test and the 81 one,
// but not the 83 one.
bool CCameraUtility::IsArecont8XSeries(const WCHAR* v) { return Contains(v, u"Arecont:8"); }
bool CCameraUtility::IsArecont81XSeries(const WCHAR* v) { return Contains(v, u"Arecont:81"); }
bool CCameraUtility::IsArecont83XSeries(const WCHAR* v) { return Contains(v, u"Arecont:83"); }

bool CCameraUtility::ParseChannelId(const WCHAR* text, int& channel, int& sub)
{
    channel = 0;
    sub = 0;
    if (!text || !*text)
        return false;
    const std::u16string_view t(text);
    const size_t colon = t.find(u':');
    if (colon == std::u16string_view::npos || colon == 0)
        return false;
    // "12:3" gives 12 and 3. "5:" gives 5 and 0 and is still true, because digits are not required
    // on either side. A second colon ends the second number: "1:2:3" gives 1 and 2.
    channel = ShellTextToInt(t.substr(0, colon));
    sub = ShellTextToInt(t.substr(colon + 1));
    return true;
}

bool CCameraUtility::IsRuntimeSupportedChannel(ChannelClass type)
{
    return type != ChannelClass::Base;
}

bool CCameraUtility::IsSuppportedTamperingCameras(const IChannelView* channel)
{
    if (!channel)
        return false;
    const ChannelClass c = channel->GetChannelClass();
    return (c == ChannelClass::Axis || c == ChannelClass::Sony) && channel->GetTamperingCount() > 0;
}

bool CCameraUtility::IsSuppportedMotionCameras(const IChannelView* channel, CString oem)
{
    if (!channel)
        return false;
    const CString vmodel = channel->GetVModel();
    // This one Pelco model is let through before the vendor test below refuses the rest, so the
    // two checks cannot change places.
    if (vmodel.CompareNoCase(CAMERA_PELCO_IP110) == 0)
        return true;
    if (IsCameraPelco(vmodel, oem))
        return false;
    if (vmodel.CompareNoCase(CAMERA_AXIS_241Q) == 0)
        return false;
    if (IsCameraToshiba(vmodel, oem) || IsCameraMobotix(vmodel, oem) || IsCameraiCanTek(vmodel, oem))
        return false;
    if (!IsCameraSamsung(vmodel, oem))
        return true;
    // For a Samsung only the control type Samsung2 goes on to the gui_mode check; an empty type,
    // as from a CEleChannel without a unit, returns true here.
    const CString control = channel->GetControlType();
    if (control.CompareNoCase(u"Samsung1") == 0 || control != u"Samsung2")
        return true;
    const CString mode = channel->GetOtherParameter(u"gui_mode");
    return mode.CompareNoCase(u"neti") == 0 || mode.CompareNoCase(u"ipolis33") == 0;
}

bool CCameraUtility::IsSuppportedAutoFindCameras(unsigned long flags)
{
    // One shared bit is enough: 0x4 and 0x7 pass, while 0x3 does not, as both its bits lie outside
    // the mask.
    return (flags & 0x0DFFF97Cul) != 0;
}

} // namespace wq
