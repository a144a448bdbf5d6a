#pragma once

// The registered messages a viewer window posts to itself and hands to its listeners; ids are
// registered by name on first use, so every window of the process sees the same ones.

#include <cstdint>

namespace viewer_msg {

uint32_t UpdateTimestamp();   //< "WQ_VIEWERWND_UPDATE_TIMESTAMP"
uint32_t UpdateState();       //< "WQ_VIEWERWND_UPDATE_STATE"
uint32_t UpdateChannelName(); //< "WQ_VIEWERWND_UPDATE_CHANNEL_NAME"
uint32_t UpdateLooping();     //< "WQ_VIEWERWND_UPDATE_LOOPING"
uint32_t UpdatePtzState();    //< "WQ_VIEWERWND_UPDATE_PTZ_STATE"
uint32_t UpdateAlarmNumber(); //< "WQ_VIEWERWND_UPDATE_ALARM_NUMBER"
uint32_t Reset();             //< "WQ_VIEWERWND_RESET"
uint32_t SpecifySeek();       //< "WQ_VIEWERWND_SPECIFY_SEEK"
uint32_t UpdateVideoLoss();   //< "WQ_VIEWERWND_UPDATE_VIDEOLOSS"
uint32_t UpdateRecording();   //< "WQ_VIEWERWND_UPDATE_RECORDING"
uint32_t UpdateProfilerData(); //< "WQ_VIEWERWND_UPDATE_PROFILERDATA"
uint32_t FullDecode();        //< "WQ_VIEWER_FULLDECODE"
uint32_t LivePump();          //< "TIMEBAR_LIVE_PUMP"
uint32_t HideDisplayOption(); //< "TIMEBAR_HIDE_DISPLAY_OPTION"

} // namespace viewer_msg
