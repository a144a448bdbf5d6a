#pragma once

// The main view's interface through which map pages, the alarm pop-up options and the main
// frame's mailslot server resolve and open elements by recorder address and channel id.
// Element types: "channel", "channel-di" (a channel's digital input), "channel-do" (output).

#include "platform/afx/CString.h"
#include "platform/afx/AfxTypes.h"

class CMapView;

/** What CMapOperation::QueryDeviceInfo fills. */
struct MapDeviceInfo {
    int kind = 0;          //< 0 unknown, 1 channel, 2 digital input, 3 digital output
    int channelState = 0;  //< ChannelStatusCode of the channel
    int videoWidth = 0;
    int videoHeight = 0;
    CString displayText;
    bool enabled = false;
    bool active = false;
    bool alarm = false;
};

class CMapOperation {
public:
    virtual ~CMapOperation() = default;
    /** What a map view calls when it shows a map: from then on it receives the state changes of
     *  channels and points. The view registers itself once, however often it navigates. */
    void RegisterMapView(CMapView* view) { AddMapView(view); }
    /** What a map view calls when it stops or goes: it receives no state change any more. */
    void UnregisterMapView(CMapView* view) { RemoveMapView(view); }

    virtual void AddMapView(CMapView* view) = 0;
    virtual void RemoveMapView(CMapView* view) = 0;
    /** False only for an unknown type; an unknown recorder, channel or point is described. */
    virtual bool QueryDeviceInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId,
                                 MapDeviceInfo* info) = 0;
    virtual CString GetDragString(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId) = 0;
    virtual bool GetDragInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, CString& address,
                             CString& port, CString& outChannelId) = 0;
    virtual void DoubleClickElement(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId) = 0;
    virtual bool IsMapAutoFit(CString mapUrl) = 0;
};
