/*
 * Turns a camera request into a message name and an XML body, mostly from one constant row of data
 * per vendor. Each class made by the macro hands its row to ComposeByRow, which picks the search
 * or one of the other requests, builds the vendor's element and wraps it with LensetupBodyFrame. A
 * request that a row does not offer leaves the caller's name and body as they were. The maker's
 * own devices do not fit the row pattern and have their compositions written out at the end.
 */
#include "Lensetup/VendorHandlers.h"

#include "Lensetup/LensetupText.h"

namespace wq {

namespace {

/** How a vendor searches: not at all, with its vendor element alone, with a bare command, with
 *  the parameters, or with the parameters and a search timeout. */
enum class VendorSearch { Not, ElementOnly, Bare, Attributes, Timed };

/** A vendor's row: its search, its install and whether it carries the remove, codec, detail,
 *  default and picture requests (all under its install word and element). */
struct VendorRow {
    // The rows are filled by position, so the order of these fields must not change without
    // changing every row. The search word and element may be null only together with
    // VendorSearch::Not, because any other search reads both.
    VendorSearch search;
    const char16_t* searchWord;
    const char16_t* searchElement;
    // May differ from the search word: a vendor can be searched under its own name and installed
    // under another's.
    const char16_t* installWord; //< null: no install
    const char16_t* installElement;
    // Includes the codec change, so codecOnly matters only while this is false.
    bool settings = false;       //< the six requests beside search and install
    bool codecOnly = false;      //< the codec change alone
};

/** The timeout, in seconds, of the searches that carry one. */
constexpr int kVendorSearchTimeout = 3;

/** One command element inside the vendor element, its attributes after one blank. */
CString VendorCommand(const char16_t* element, const char16_t* command, const std::map<CString, CString>& params)
{
    // With element camera_axis, command autofind and the entry a=1 this gives
    // "<wq:camera_axis><wq:autofind a='1' /></wq:camera_axis>"; without entries the command is
    // "<wq:autofind />". Element and command are written as they are, so they must be valid XML
    // names.
    return CString(u"<wq:") + element + u"><wq:" + command + u" " + lensetup::Attributes(params) + u"/></wq:" + element +
           u">";
}

// Tries the search first, then the table of the remaining requests. There is no return value: a
// caller that must know whether anything was composed has to empty msgName or body beforehand and
// look at them afterwards.
void ComposeByRow(const VendorRow& row, const std::string& type, CString& msgName, CString& body,
                  const std::map<CString, CString>& params)
{
    using Type = LensetupHandler::MessageType;
    // For a vendor without search this fails and control goes on to the table, which has no search
    // entry, so nothing is written.
    if (type == Type::CAMERA_AUTOFIND && row.search != VendorSearch::Not) {
        // For the Axis row the name becomes "Control.Vantor.Camera-Axis.AutoFind".
        msgName = CString(u"Control.Vantor.Camera-") + row.searchWord + u".AutoFind";
        const CString element(row.searchElement);
        CString inner;
        switch (row.search) {
        // This form and the bare one ignore `params`; entries passed with such a search are
        // dropped.
        case VendorSearch::ElementOnly:
            inner = u"<wq:" + element + u"/>";
            break;
        case VendorSearch::Bare:
            inner = u"<wq:" + element + u"><wq:autofind/></wq:" + element + u">";
            break;
        case VendorSearch::Attributes:
            inner = VendorCommand(row.searchElement, u"autofind", params);
            break;
        // The command here is "search", not "autofind". The timeout is written as '3' ahead of the
        // parameters, so the map must not hold a key "timeout": an XML element may not carry the
        // same attribute twice.
        case VendorSearch::Timed: {
            CString timeout;
            timeout.Format(u"%d", kVendorSearchTimeout);
            inner = u"<wq:" + element + u"><wq:search timeout='" + timeout + u"' " + lensetup::Attributes(params) +
                    u"/></wq:" + element + u">";
            break;
        }
        // Not reached, since the condition above excludes it; it completes the list of
        // enumerators.
        case VendorSearch::Not:
            break;
        }
        body = LensetupBodyFrame(inner);
        return;
    }
    // The install word is part of every name below, so a row without one offers none of these
    // requests, whatever its flags say.
    if (row.installWord == nullptr)
        return;
    struct Request {
        // A reference is enough, because the constants are static members that outlive the table.
        const std::string& type;
        const char16_t* kind;
        const char16_t* command;
        const char16_t* element;
        bool offered;
    };
    // Rebuilt on each call, since the last column depends on the row. For Sony, with codecOnly
    // set, a codec change gives "Update.Vantor.Camera-Sony.Video" around update_video, while a
    // remove is not offered and changes nothing.
    const Request requests[] = {
        {Type::CAMERA_INSTALL, u"Update", u"Install", u"install", true},
        {Type::CAMERA_REMOVE, u"Update", u"Remove", u"remove", row.settings},
        {Type::CAMERA_CHANGECODEC, u"Update", u"Video", u"update_video", row.settings || row.codecOnly},
        {Type::CAMERA_DETAIL, u"Query", u"ChannelDetail", u"query_channel_detail", row.settings},
        {Type::CAMERA_DEFAULT_IMAGE_VALUE, u"Query", u"ImageDefault", u"query_image_default", row.settings},
        {Type::CAMERA_DEFAULT_VIDEO_VALUE, u"Query", u"VideoDefault", u"query_video_default", row.settings},
        {Type::CAMERA_GET_IMAGE, u"Control", u"GetImage", u"get_image", row.settings},
    };
    // The types differ from one another, so at most one entry matches and the order of the table
    // has no effect.
    for (const Request& request : requests)
        if (request.offered && type == request.type) {
            msgName = CString(request.kind) + u".Vantor.Camera-" + row.installWord + u"." + request.command;
            body = LensetupBodyFrame(VendorCommand(row.installElement, request.element, params));
            return;
        }
}

using S = VendorSearch;

} // namespace

// The variadic part carries the row's fields, commas included; flags left out at the end take
// their default, false. The row is a function-local static, built at the first call and only read
// afterwards.
#define WQ_LENSETUP_VENDOR_ROW(Class, ...)                                                                     \
    void Class::composeXMLByMessageType(const std::string& type, CString& msgName, CString& body,              \
                                        const std::map<CString, CString>& params)                              \
    {                                                                                                          \
        static const VendorRow row{__VA_ARGS__};                                                               \
        ComposeByRow(row, type, msgName, body, params);                                                        \
    }

// Some rows borrow from another vendor. GE equals Arecont in search and install. AD, AASSET and
// Dorvo search under their own word but install as Tessar, Hikvision and Quiron2. Quiron2 and
// Halden2 have no search and change only the message name, keeping the elements camera_quiron and
// camera_halden.
WQ_LENSETUP_VENDOR_ROW(ActiLensetupHandler, S::Bare, u"ACTi", u"camera_acti", u"ACTi", u"camera_acti")
WQ_LENSETUP_VENDOR_ROW(ArecontLensetupHandler, S::ElementOnly, u"Arecont", u"camera_arecont", u"Arecont", u"camera_arecont")
WQ_LENSETUP_VENDOR_ROW(GELensetupHandler, S::ElementOnly, u"Arecont", u"camera_arecont", u"Arecont", u"camera_arecont")
WQ_LENSETUP_VENDOR_ROW(AxisLensetupHandler, S::Attributes, u"Axis", u"camera_axis", u"Axis", u"camera_axis")
WQ_LENSETUP_VENDOR_ROW(BoschLensetupHandler, S::Not, nullptr, nullptr, u"Bosch", u"camera_bosch")
WQ_LENSETUP_VENDOR_ROW(IQEyeLensetupHandler, S::Bare, u"IQeye", u"camera_iqeye", u"IQeye", u"camera_iqeye")
WQ_LENSETUP_VENDOR_ROW(InfinovaLensetupHandler, S::Not, nullptr, nullptr, u"Infinova", u"camera_infinova")
WQ_LENSETUP_VENDOR_ROW(QuironLensetupHandler, S::Timed, u"Quiron", u"camera_quiron", u"Quiron", u"camera_quiron")
WQ_LENSETUP_VENDOR_ROW(QuironV2LensetupHandler, S::Not, nullptr, nullptr, u"Quiron2", u"camera_quiron")
WQ_LENSETUP_VENDOR_ROW(PanasonicLensetupHandler, S::Bare, u"Panasonic", u"camera_panasonic", u"Panasonic", u"camera_panasonic")
WQ_LENSETUP_VENDOR_ROW(PelcoLensetupHandler, S::Bare, u"Pelco", u"camera_pelco", u"Pelco", u"camera_pelco")
WQ_LENSETUP_VENDOR_ROW(HaldenLensetupHandler, S::Bare, u"Halden", u"camera_halden", u"Halden", u"camera_halden")
WQ_LENSETUP_VENDOR_ROW(HaldenV2LensetupHandler, S::Not, nullptr, nullptr, u"Halden2", u"camera_halden")
WQ_LENSETUP_VENDOR_ROW(SamsungLensetupHandler, S::Bare, u"Samsung", u"camera_samsung", u"Samsung", u"camera_samsung")
WQ_LENSETUP_VENDOR_ROW(SonyLensetupHandler, S::Bare, u"Sony", u"camera_sony", u"Sony", u"camera_sony", false, true)
WQ_LENSETUP_VENDOR_ROW(ToshibaLensetupHandler, S::Bare, u"Toshiba", u"camera_toshiba", u"Toshiba", u"camera_toshiba")
WQ_LENSETUP_VENDOR_ROW(VivotekLensetupHandler, S::Bare, u"Vivotek", u"camera_vivotek", u"Vivotek", u"camera_vivotek")
WQ_LENSETUP_VENDOR_ROW(TessarLensetupHandler, S::Bare, u"Tessar", u"camera_tessar", u"Tessar", u"camera_tessar")
WQ_LENSETUP_VENDOR_ROW(ADLensetupHandler, S::Bare, u"AD", u"camera_ad", u"Tessar", u"camera_tessar")
WQ_LENSETUP_VENDOR_ROW(DorvoLensetupHandler, S::Timed, u"Dorvo", u"camera_dorvo", u"Quiron2", u"camera_quiron")
WQ_LENSETUP_VENDOR_ROW(HikVisionLensetupHandler, S::Bare, u"Hikvision", u"camera_hikvision", u"Hikvision", u"camera_hikvision")
WQ_LENSETUP_VENDOR_ROW(AassetLensetupHandler, S::Bare, u"AASSET", u"camera_aasset", u"Hikvision", u"camera_hikvision")
WQ_LENSETUP_VENDOR_ROW(MobotixLensetupHandler, S::Bare, u"Mobotix", u"camera_mobotix", u"Mobotix", u"camera_mobotix")
WQ_LENSETUP_VENDOR_ROW(ZavioLensetupHandler, S::Bare, u"Zavio", u"camera_zavio", u"Zavio", u"camera_zavio", true)
WQ_LENSETUP_VENDOR_ROW(LilinLensetupHandler, S::Attributes, u"Lilin", u"camera_lilin", u"Lilin", u"camera_lilin", true)
WQ_LENSETUP_VENDOR_ROW(FlexWATCHLensetupHandler, S::Bare, u"FlexWATCH", u"camera_flexwatch", u"FlexWATCH", u"camera_flexwatch", true)
WQ_LENSETUP_VENDOR_ROW(SanyoLensetupHandler, S::Bare, u"Sanyo", u"camera_sanyo", u"Sanyo", u"camera_sanyo")
WQ_LENSETUP_VENDOR_ROW(iCantTekLensetupHandler, S::Bare, u"iCanTek", u"camera_icantek", u"iCanTek", u"camera_icantek")
WQ_LENSETUP_VENDOR_ROW(DynaColorLensetupHandler, S::Bare, u"DynaColor", u"camera_dynacolor", u"DynaColor", u"camera_dynacolor")

#undef WQ_LENSETUP_VENDOR_ROW

// The maker's own devices.

void WQDFakeLensetupHandler::composeXMLByMessageType(const std::string& type, CString& msgName, CString& body,
                                                     const std::map<CString, CString>& params)
{
    // Install is the only request this device answers; a search leaves both outputs alone.
    if (type != MessageType::CAMERA_INSTALL)
        return;
    msgName = u"Update.Vantor.Camera-ZIV.Install";
    // The device's own element, laid out as its recorders read it (two blanks after the name).
    body = LensetupBodyFrame(u"<wq:channel  vmodel='WQD:fake'><wq:stream id='1' " + lensetup::Attributes(params) +
                             u"/></wq:channel >");
}

// Overrides the pure virtual function so that the class can be instantiated and registered; the
// outputs stay untouched for every type.
void WQDGenericLensetupHandler::composeXMLByMessageType(const std::string&, CString&, CString&,
                                                        const std::map<CString, CString>&)
{
    // A generic device is installed by none of these requests.
}

void WQDVirtualLensetupHandler::composeXMLByMessageType(const std::string& type, CString& msgName, CString& body,
                                                        const std::map<CString, CString>& params)
{
    // The search sends the element alone and ignores `params`; types other than search and install
    // fall through without writing.
    if (type == MessageType::CAMERA_AUTOFIND) {
        msgName = u"Control.Vantor.Camera-WQDV.AutoFind";
        body = LensetupBodyFrame(u"<wq:camera_wqdv/>");
    } else if (type == MessageType::CAMERA_INSTALL) {
        msgName = u"Update.Vantor.Camera-WQDV.Install";
        // vmodel is fixed here and precedes the parameters, so the map must not bring a key of
        // that name.
        body = LensetupBodyFrame(u"<wq:camera_wqdv><wq:install vmodel='WQD:virtual' " + lensetup::Attributes(params) +
                                 u"/></wq:camera_wqdv>");
    }
}

} // namespace wq
