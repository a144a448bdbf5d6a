#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <vector>

class CWnd;

namespace wq {

struct CMsgVmsKeyboardTargetCamera;
struct CMsgVmsKeyboardTargetMonitor;

/** A camera as the keyboard mapping names it: recorder address, port, channel id. */
struct TARSELCOMMON_API _Camera {
    _Camera() = default;
    _Camera(std::u16string address, std::u16string port, std::u16string channel)
        : address(std::move(address)), port(std::move(port)), channel(std::move(channel))
    {
    }
    virtual ~_Camera() = default;
    bool operator==(const _Camera& o) const
    {
        return address == o.address && port == o.port && channel == o.channel;
    }
    std::u16string address, port, channel;
};

/** A physical monitor of a workstation: its address and its monitor number (from 1). */
struct TARSELCOMMON_API _Monitor {
    _Monitor() = default;
    _Monitor(std::u16string address, std::u16string physicalId)
        : address(std::move(address)), physicalId(std::move(physicalId))
    {
    }
    virtual ~_Monitor() = default;
    bool operator==(const _Monitor& o) const { return address == o.address && physicalId == o.physicalId; }
    std::u16string address, physicalId;
};

/**
 * The mapping between the small numbers of a keyboard controller and this workstation's
 * cameras and monitors (keyboard 1 of the keyboard settings), this workstation's own IPv4
 * addresses and the aliases of recorder addresses. Id 0 means nothing is mapped.
 * Thread: the user-interface thread.
 */
class TARSELCOMMON_API CKeyboardAssistant {
public:
    static CKeyboardAssistant& GetInstance();

    /** Takes the own addresses from the network interfaces. */
    CKeyboardAssistant();
    /** With the given own addresses (in order, "127.0.0.1" already appended when wanted). */
    explicit CKeyboardAssistant(std::vector<std::string> ownAddresses);
    virtual ~CKeyboardAssistant() = default;

    /** Loads keyboard 1 from the settings store's keyboard handler (the store's
     *  CallingSequenceException when it has none) and posts "wm_CAMERA_ID_CHANGE". */
    bool Reload();
    /** Replaces the mapping with these rows (first row of an id wins; an own address becomes
     *  the first own address) and posts "wm_CAMERA_ID_CHANGE" to every live registered window,
     *  dropping the others. */
    bool Load(const std::vector<CMsgVmsKeyboardTargetCamera>& cameras,
              const std::vector<CMsgVmsKeyboardTargetMonitor>& monitors);

    unsigned GetCameraID(const _Camera& camera) const;
    unsigned GetCameraID(const std::u16string& address, const std::u16string& port,
                         const std::u16string& channel) const;
    unsigned GetCameraID(const std::u16string& address, int port, const std::u16string& channel) const;
    unsigned GetMonitorID(const _Monitor& monitor) const;
    unsigned GetMonitorID(const std::u16string& address, const std::u16string& physicalMonitorId) const;
    unsigned GetMonitorID(const std::u16string& address, unsigned physicalMonitorId) const;

    std::string GetOneIP() const;
    bool IsOneOfMyIP(const std::string& address) const;
    /** The addresses of one recorder, the first being the one the system knows it by. */
    bool InsertNvrIps(const std::vector<std::u16string>& addresses);

    /** Registers a live window for "wm_CAMERA_ID_CHANGE"; returns false in every case. */
    bool Reg(HWND wnd);
    void UnReg(HWND wnd);
    /** The same for window objects; in the GUI library TarselCommonGui. */
    bool Reg(CWnd* wnd);
    void UnReg(CWnd* wnd);
    static UINT CameraIdChangeMessage();

    /** This host's IPv4 addresses in interface order, then "127.0.0.1" (none: empty). */
    static std::vector<std::string> ReadOwnAddresses();

private:
    std::u16string OwnOrFirst(const std::string& dns) const;

    std::map<HWND, bool> m_windows;
    std::map<unsigned, _Camera> m_cameras;
    std::map<unsigned, _Monitor> m_monitors;
    std::vector<std::string> m_ownAddresses;
    std::map<std::u16string, std::u16string> m_aliases;
};

} // namespace wq
