#pragma once

// The camera configuration library's handler base: a handler turns a request of the camera
// installation dialogs (search the network for cameras of its vendor, install a found camera,
// and for a few vendors remove, change the codec, query details or defaults, fetch a picture)
// into the recorder's message name and body. Handlers only compose text: they open no
// connection and keep no state, so one instance serves every composition.
//
// Every value of the parameter map is written escaped, so that a camera name, address or
// password cannot change the body's structure. Thread: any; compositions share no state.

#include "Lensetup/LensetupApi.h"
#include "platform/afx/CString.h"

#include <map>
#include <string>

namespace wq {

class LENSETUP_API LensetupHandler {
public:
    struct LENSETUP_API MessageType {
        static const std::string CAMERA_AUTOFIND;
        static const std::string CAMERA_INSTALL;
        static const std::string CAMERA_REMOVE;
        static const std::string CAMERA_CHANGECODEC;
        static const std::string CAMERA_DETAIL;
        static const std::string CAMERA_DEFAULT_IMAGE_VALUE;
        static const std::string CAMERA_DEFAULT_VIDEO_VALUE;
        /** No handler composes anything for it. */
        static const std::string CAMERA_DEFAULT_CAMERA_VALUE;
        static const std::string CAMERA_GET_IMAGE;
        MessageType& operator=(const MessageType&) { return *this; }
    };
    struct LENSETUP_API UserEventMessageType {
        static const CString CONFIRM_USER_EVENT_VIDEOCODEC;
        UserEventMessageType& operator=(const UserEventMessageType&) { return *this; }
    };

    LensetupHandler();
    LensetupHandler(const LensetupHandler& other);
    LensetupHandler& operator=(const LensetupHandler& other);
    virtual ~LensetupHandler();

    /** The user-event confirmation "Control.Vantor.Alarm.ConfirmUserEvent": one parameter element
     *  per entry of `params`, in key order, inside the confirmation of `msgId`. `type` is not
     *  examined. */
    virtual void composeXMLByMessageType(const CString& type, CString& msgName, CString& body,
                                         const std::map<CString, CString>& params, const CString& msgId);

    /** The vendor's composition: for a type it handles (compared exactly with the MessageType
     *  constants) `msgName` and `body` are replaced; for any other both stay as they are. */
    virtual void composeXMLByMessageType(const std::string& type, CString& msgName, CString& body,
                                         const std::map<CString, CString>& params) = 0;

protected:
    /** Appends "key='value' " for each entry, in key order (the value escaped). */
    void composeStringWithKeyValue(const std::map<CString, CString>& params, CString& out);
    /** Appends "<wq:param key='...' value='...'/>" for each entry, in key order (both escaped). */
    void composeStringWithKeyValueForUserEvent(const std::map<CString, CString>& params, CString& out);

private:
    CString m_text; //< kept for copies; nothing reads it
};

/** The body frame of every request of the library: the declaration and the message root with the
 *  suite's namespace around `inner`. */
LENSETUP_API CString LensetupBodyFrame(const CString& inner);

} // namespace wq
