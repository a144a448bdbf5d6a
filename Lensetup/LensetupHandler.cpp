/*
 * Builds the XML text that the camera requests share and the one message the base class composes
 * itself, the user-event confirmation. Names and values pass through Escaped, are joined into
 * attributes or parameter elements, and end up inside LensetupBodyFrame, which the vendor handlers
 * use too. The functions work on their arguments alone, so the order of calls does not matter.
 */
#include "Lensetup/LensetupHandler.h"

#include "Lensetup/LensetupText.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "xutil/wq_namespace.h"

namespace wq {

// These strings are constructed during static initialisation, so another file's static
// initialisers must not rely on them.
const std::string LensetupHandler::MessageType::CAMERA_AUTOFIND = "camera_autofind";
const std::string LensetupHandler::MessageType::CAMERA_INSTALL = "camera_install";
const std::string LensetupHandler::MessageType::CAMERA_REMOVE = "camera_remove";
const std::string LensetupHandler::MessageType::CAMERA_CHANGECODEC = "camera_changecodec";
const std::string LensetupHandler::MessageType::CAMERA_DETAIL = "camera_detail";
const std::string LensetupHandler::MessageType::CAMERA_DEFAULT_IMAGE_VALUE = "camera_default_image_value";
const std::string LensetupHandler::MessageType::CAMERA_DEFAULT_VIDEO_VALUE = "camera_default_video_value";
const std::string LensetupHandler::MessageType::CAMERA_DEFAULT_CAMERA_VALUE = "camera_default_camera_value";
const std::string LensetupHandler::MessageType::CAMERA_GET_IMAGE = "camera_get_image";
const CString LensetupHandler::UserEventMessageType::CONFIRM_USER_EVENT_VIDEOCODEC = u"AlarmConfirmUserEvent_VideoCodec";

namespace lensetup {

// Results are placed between single quotes, so the escaping has to cover the apostrophe as well.
CString Escaped(const CString& text)
{
    return CString(EscapeXml(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()))).c_str());
}

// The entries a=1 and b=2 give "a='1' b='2' ", trailing blank included; an empty map gives an
// empty text. Keys become attribute names, and escaping does not turn an arbitrary key into a
// valid one.
CString Attributes(const std::map<CString, CString>& params)
{
    CString text;
    for (const auto& [key, value] : params)
        text += Escaped(key) + u"='" + Escaped(value) + u"' ";
    return text;
}

} // namespace lensetup

using lensetup::Escaped;

// `inner` goes in unescaped, so callers escape their values first. Its elements need this root,
// which binds the wq prefix.
CString LensetupBodyFrame(const CString& inner)
{
    return CString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + CString(kMessageNamespaceUri) +
           u"'>" + inner + u"</wq:msgbody>";
}

LensetupHandler::LensetupHandler() = default;
LensetupHandler::LensetupHandler(const LensetupHandler& other) = default;
LensetupHandler& LensetupHandler::operator=(const LensetupHandler& other) = default;
LensetupHandler::~LensetupHandler() = default;

void LensetupHandler::composeXMLByMessageType(const CString&, CString& msgName, CString& body,
                                              const std::map<CString, CString>& params, const CString& msgId)
{
    msgName = u"Control.Vantor.Alarm.ConfirmUserEvent";
    CString parameters;
    // The helper appends, so it is given a fresh string.
    composeStringWithKeyValueForUserEvent(params, parameters);
    body = LensetupBodyFrame(u"<wq:alarm_system><wq:confirm_user_event msg_id='" + Escaped(msgId) + u"'>" +
                             parameters + u"</wq:confirm_user_event></wq:alarm_system>");
}

void LensetupHandler::composeStringWithKeyValue(const std::map<CString, CString>& params, CString& out)
{
    out += lensetup::Attributes(params);
}

void LensetupHandler::composeStringWithKeyValueForUserEvent(const std::map<CString, CString>& params, CString& out)
{
    for (const auto& [key, value] : params)
        out += u"<wq:param key='" + Escaped(key) + u"' value='" + Escaped(value) + u"'/>";
}

} // namespace wq
