#pragma once

// The record of one camera in the installation dialogs: a camera, or one channel of a video
// server, found by a search or typed in by hand. A plain value: copies copy every field.

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

/** A camera, or a channel of a video server, found by a search or typed in by hand. */
struct FoundCameraInfo {
    CString serverName;
    CString serverMac;
    CString serverAddress;
    CString channelId; //< empty for a camera found directly
    CString channelModel;
    CString channelMac;
    CString macAddress;
    CString model; //< vendor and model joined by a colon
    CString ipAddress;
    CString portId;
    CString connectionPort;
    CString rtspPort;
    CString subnetMask;
    CString defaultRouter;
    CString loginId;
    CString password;
    CString familyOverride;
    CString useDeviceSetting; //< "Y" or "N"
    CString messagePort;
    CString streamPort;
    CString codec;
    CString protocol;
    CString url;
    DWORD reserved = 0;
    GUID channelGuid{}; //< the channel an install created
    CString controlType;
};
