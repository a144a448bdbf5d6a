#pragma once

// The plain records ("tags") that the kernel hands the GUI in registered window messages or
// returns from look-ups: pop-up requests, clip sizes, pending snapshot and get-image requests,
// auto-find results, the client settings record, partitions, account summaries, error reports,
// recorder-action notices and PTZ preset points. Value types: copying copies every field; a
// default-constructed tag has empty texts and zero numbers, flags and GUIDs unless noted.
// (The disk record of a new volume, CreateVolumeHdTag, and the camera-model row,
// ConfigCameraDevice, live with the request bodies and the recorder unit.)
//
// Image data of the get-image tags belongs to the recorder connection's receive buffer: valid
// only during the message that carries the tag, and copies point to the same bytes.

#include <cstdint>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/win/Guid.h"

namespace wq {

/** A recorder asks to show a video pattern as an alarm pop-up (one per wq:video_pattern_popup). */
struct TARSELKERNEL_API AlarmPopupItemTag {
    CString address;   //< the recorder connection's network address
    int32_t port = 0;  //< the recorder's stream-protocol port
    CString xml;       //< the wq:video_pattern_popup element as XML
};

/** The recorded size of one channel over a time span. Times are seconds since 1970, 64-bit so
 *  that dates after 2038 survive. */
struct TARSELKERNEL_API RecordedClipInfo {
    CString channelId;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int64_t size = 0;
    GUID guid{}; //< the request the reply answers
};

/** A pending request for the snapshot of an alarm. */
struct TARSELKERNEL_API AlarmGetImageTag {
    GUID guid{};
    CString requestText; //< set by the requester, passed through
    CString codec;
    CString channelId;
    const char* data = nullptr; //< not owned; valid only during the message
    int32_t dataSize = 0;
};

/** A pending request for a still image of a camera. The request texts are what the request
 *  carried, placed per vendor by the requesting operation. */
struct TARSELKERNEL_API GenericGetImageTag {
    GUID guid{};
    CString errorType; //< "type" of the failure reply's wq:error
    CString errorCode; //< its "code"
    CString address;
    CString cameraId;
    CString port;
    CString loginId;
    CString password; //< never logged; the requester may leave it empty
    const char* data = nullptr; //< not owned; valid only during the message
    int32_t dataSize = 0;
};

/** The pending get-image request of one of the maker's devices that serve channels (WQDV) and
 *  of its generic devices (WQDG): the layout of GenericGetImageTag, a type of its own so that
 *  the windows tell the kinds apart by the type that travels with the message. */
struct TARSELKERNEL_API WQDVGetImageTag : GenericGetImageTag {};
struct TARSELKERNEL_API WQDGGetImageTag : GenericGetImageTag {};

/** One camera found by an auto-find request (attributes of a wq:camera element). */
struct TARSELKERNEL_API GenericAutoFindTag {
    CString vmodel, macAddr, ipAddr, camId, httpPort, rtspPort, subMask, defaultRouter;
    CString loginId, password; //< left empty by the replies
    CString controlType;
};

struct TARSELKERNEL_API GenericAutoFindList {
    GUID guid{};
    std::vector<GenericAutoFindTag> items;
};

/** One channel found by an auto-find of the maker's virtual devices. */
struct TARSELKERNEL_API WQDVAutoFindTag {
    CString name, svrIpAddr, streamPort, messagePort, serverMac; //< of the serving wq:server
    CString channelId, model;                                    //< of its wq:channel
    CString spare;                                               //< left empty
    CString channelMac;
};

struct TARSELKERNEL_API WQDVAutoFindList {
    GUID guid{};
    std::vector<WQDVAutoFindTag> items;
};

/** The client settings record that the controller fills from the local settings database. */
struct TARSELKERNEL_API ConfigPelion {
    CMapStringToString general; //< program settings by key ("snapshotformat", "show_ip", ...)
    CMapStringToString further;
    CMapStringToString alarm;   //< "soundplay", "soundpath", "enablesound", ...
    CMapStringToString monitor; //< "monitor<id>" to application name
    CString languageId;         //< decimal
    CString spare;              //< decimal
    int32_t hwmUpdateFrequency = 0;  //< seconds
    int32_t hwmTemperatureFormat = 0; //< non-zero: temperatures shown in Fahrenheit
};

/** One partition that can be attached to a volume (a wq:partition element). */
struct TARSELKERNEL_API AttachablePartition {
    CString base, total_space, used_space, free_space, location, partition_style, rewritable;
};

/** One line of the container's account summaries; the group summary fills the first two. */
struct TARSELKERNEL_API AccountInfo {
    CString groupId, groupName, accountId, accountName, email;
};

/** One failed recorder request, kept by the controller under an id for the GUI. */
struct TARSELKERNEL_API ErrorReportTag {
    CString spare;       //< left empty
    CString messageName; //< the request that failed
    CString code;        //< "code" of wq:error, "--" without one
    CString text;        //< the error text the controller's table holds for the code
    CString type, item, source, srcFile, srcLine;
    CString xml;         //< the error element's XML
};

/** A recorder reports a change of its service state. */
struct TARSELKERNEL_API RPCNotifyTag {
    CString address;
    CString name;
    CString state; //< "ServiceRestart", "SystemReboot", "SystemShutdown"
    int32_t seconds = 0;
};

/** A recorder asks to show a message to the operator (one per wq:message_dialog_popup). */
struct TARSELKERNEL_API AlarmMessagePopupItem {
    CString title;
    CString severity;
    CString message;
};

/** A recorder disabled or destroyed a volume. */
struct TARSELKERNEL_API VolumeDisableTag {
    CString address;  //< the recorder connection's network address
    CString volumeId;
};

/** One PTZ preset point of a camera. */
struct TARSELKERNEL_API PresetPointTag {
    CString id;
    CString name;
};

} // namespace wq
