#pragma once

// How the strips under a viewer read its playback and hear of changes. The viewer window
// implements both interfaces; panels hold the pointers and never own the viewer.

#include <cstdint>
#include <string>

/** Told of every change of the viewer, with the id of the registered message that names it
 *  ("WQ_VIEWERWND_UPDATE_STATE" and the others); user-interface thread. */
class IPlaybackListener {
public:
    virtual void OnPlaybackMessage(uint32_t message) = 0;

protected:
    ~IPlaybackListener() = default;
};

/** What a viewer reports of its playback (user-interface thread). A viewer whose window is gone
 *  answers the defaults named below. */
class IPlaybackState {
public:
    virtual int32_t GetMouseMode() = 0;
    virtual bool IsForward() = 0;         //< true
    virtual double GetSpeed() = 0;        //< 1.0
    virtual bool IsFullDecode() = 0;      //< false
    virtual bool IsSynchronised() = 0;    //< false
    /** The loop flag, with the range in `begin` and `end`. */
    virtual bool GetLoopRange(double& begin, double& end) = 0;
    virtual std::u16string GetChannelName() = 0;
    /** The viewer type (16 stream, 32 file, 64 region, 128 map) OR 4 paused, 1 live, 2 playback. */
    virtual uint32_t GetStateFlags() = 0;
    virtual bool GetOperatorFlag() = 0;
    /** The channel receives neither audio nor video. */
    virtual bool IsVideoLost() = 0;
    /** Seconds since 1970 of the picture shown (0: none). */
    virtual double GetCurrentTime() = 0;
    /** False for null; a listener added twice is called once. */
    virtual bool AddListener(IPlaybackListener* listener) = 0;
    virtual void RemoveListener(IPlaybackListener* listener) = 0;
    virtual bool Notify(uint32_t message) = 0;
    virtual ~IPlaybackState() = default;
};

/** The mouse modes of a viewer. */
class IPanTiltZoomControl {
public:
    static constexpr int32_t kPtzAvailable = 8;
    static constexpr int32_t kHasPtz = 9;
    /** 0 normal, 1 pan-tilt-zoom, 2 digital zoom. */
    virtual void SetMouseMode(int32_t mode) = 0;
    virtual bool IsCapable(int32_t capability) = 0;
    virtual ~IPanTiltZoomControl() = default;
};
