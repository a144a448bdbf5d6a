/*
 * Turns each message name into a window-message id, registered with the system on first request
 * and then kept for the life of the process. Equal names yield equal ids, so the code that posts a
 * message and the code that receives it agree without sharing a constant.
 */
#include "Pelion/viewer/control/ViewerMessages.h"

#include "platform/win/WinMessages.h"

namespace viewer_msg {

// The ids are known only at run time, so they cannot serve as case labels. The function-local
// static registers once, even when first calls coincide.
#define WQ_VIEWER_MESSAGE(function, name)                        \
    uint32_t function()                                          \
    {                                                            \
        static const uint32_t id = RegisterWindowMessageW(name); \
        return id;                                               \
    }

WQ_VIEWER_MESSAGE(UpdateTimestamp, u"WQ_VIEWERWND_UPDATE_TIMESTAMP")
WQ_VIEWER_MESSAGE(UpdateState, u"WQ_VIEWERWND_UPDATE_STATE")
WQ_VIEWER_MESSAGE(UpdateChannelName, u"WQ_VIEWERWND_UPDATE_CHANNEL_NAME")
WQ_VIEWER_MESSAGE(UpdateLooping, u"WQ_VIEWERWND_UPDATE_LOOPING")
WQ_VIEWER_MESSAGE(UpdatePtzState, u"WQ_VIEWERWND_UPDATE_PTZ_STATE")
WQ_VIEWER_MESSAGE(UpdateAlarmNumber, u"WQ_VIEWERWND_UPDATE_ALARM_NUMBER")
WQ_VIEWER_MESSAGE(Reset, u"WQ_VIEWERWND_RESET")
WQ_VIEWER_MESSAGE(SpecifySeek, u"WQ_VIEWERWND_SPECIFY_SEEK")
WQ_VIEWER_MESSAGE(UpdateVideoLoss, u"WQ_VIEWERWND_UPDATE_VIDEOLOSS")
WQ_VIEWER_MESSAGE(UpdateRecording, u"WQ_VIEWERWND_UPDATE_RECORDING")
WQ_VIEWER_MESSAGE(UpdateProfilerData, u"WQ_VIEWERWND_UPDATE_PROFILERDATA")
WQ_VIEWER_MESSAGE(FullDecode, u"WQ_VIEWER_FULLDECODE")
WQ_VIEWER_MESSAGE(LivePump, u"TIMEBAR_LIVE_PUMP")
WQ_VIEWER_MESSAGE(HideDisplayOption, u"TIMEBAR_HIDE_DISPLAY_OPTION")

#undef WQ_VIEWER_MESSAGE

} // namespace viewer_msg
