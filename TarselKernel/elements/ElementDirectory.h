#pragma once

// What the elements ask of the kernel controller: an element by GUID anywhere in the kernel,
// the names of channels, digital inputs and accounts on a recorder named by its network
// address, and the temperature unit the client shows. The controller installs its answers once
// at start-up; until then (and in tests without a controller) every question gets the fallback
// the element model expects: no element, the channel id for a channel or input name, the empty
// text for an account name, Celsius.
//
// User-interface thread only.

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

namespace wq {

class CElementBase;

class TARSELKERNEL_API IElementDirectory {
public:
    virtual ~IElementDirectory();
    /** The element with that GUID (the station, a map, an element of a unit); null for none. */
    virtual CElementBase* GetElementBase(GUID guid) = 0;
    /** The channel's name on that recorder; the channel id when it is not known there. */
    virtual CString GetChannelName(const WCHAR* recorderAddress, const WCHAR* channelId) = 0;
    /** The name of the channel's digital input `point`; the channel id when there is none. */
    virtual CString GetChannelDIName(const WCHAR* recorderAddress, const WCHAR* channelId, const WCHAR* point) = 0;
    /** The name of the account with that id on that recorder; empty when unknown. */
    virtual CString GetUserNameW(const WCHAR* recorderAddress, const WCHAR* accountId) = 0;
    /** The client shows temperatures in Fahrenheit. */
    virtual bool IsFahrenheitDisplay() = 0;
};

/** The installed directory and the questions the elements ask it. */
class TARSELKERNEL_API ElementDirectory {
public:
    /** Installs the controller's answers (null: back to the fallbacks). Not owned. */
    static void Install(IElementDirectory* directory);
    static IElementDirectory* Installed();

    static CElementBase* GetElementBase(GUID guid);
    static CString GetChannelName(const CString& recorderAddress, const CString& channelId);
    static CString GetChannelDIName(const CString& recorderAddress, const CString& channelId, const CString& point);
    static CString GetUserName(const CString& recorderAddress, const CString& accountId);
    static bool IsFahrenheitDisplay();
};

} // namespace wq
