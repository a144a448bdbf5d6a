/*
 * Finds the small id of a camera or monitor by scanning an ordered map for an equal target. Reload
 * fetches the rows from the settings handler and hands them to Load, which rebuilds both maps and
 * then tells the registered windows. Addresses are compared as text, so they are first brought to
 * one form: Load turns an own address into the first own address, and InsertNvrIps turns a
 * recorder's addresses into its first one. InsertNvrIps rewrites the cameras present at that
 * moment, so it takes effect on rows that are already loaded.
 */
#include "TarselCommon/keyboard/CKeyboardAssistant.h"

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "platform/win/WinMessages.h"
#include "xutil/wq_unicode.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <set>

namespace wq {

CKeyboardAssistant& CKeyboardAssistant::GetInstance()
{
    static CKeyboardAssistant instance;
    return instance;
}

std::vector<std::string> CKeyboardAssistant::ReadOwnAddresses()
{
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    std::set<std::string> seen; // one address per interface: its first
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        if (!seen.insert(a->ifa_name).second)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        out.push_back(text);
    }
    ::freeifaddrs(list);
    // The loopback address is this workstation's too, also on a computer without a network (a
    // control room's workstations side by side on one computer address each other by it).
    out.push_back("127.0.0.1");
    return out;
}

CKeyboardAssistant::CKeyboardAssistant() : m_ownAddresses(ReadOwnAddresses()) {}

CKeyboardAssistant::CKeyboardAssistant(std::vector<std::string> ownAddresses)
    : m_ownAddresses(std::move(ownAddresses))
{
}

UINT CKeyboardAssistant::CameraIdChangeMessage()
{
    static const UINT id = RegisterWindowMessageW(u"wm_CAMERA_ID_CHANGE");
    return id;
}

std::u16string CKeyboardAssistant::OwnOrFirst(const std::string& dns) const
{
    if (IsOneOfMyIP(dns))
        return Utf8ToUtf16(m_ownAddresses.front());
    return Utf8ToUtf16(dns);
}

bool CKeyboardAssistant::Reload()
{
    auto handler = ConfigManager::instance()->getHandler<KeyboardConfigHandler>();
    // Without a handler the mapping in use stays as it was, and no window is told.
    if (!handler)
        return false;
    std::vector<CMsgVmsKeyboardTargetCamera> cameras;
    std::vector<CMsgVmsKeyboardTargetMonitor> monitors;
    handler->queryCameraTarget(cameras, 1);
    handler->queryMonitorTarget(monitors, 1);
    return Load(cameras, monitors);
}

bool CKeyboardAssistant::Load(const std::vector<CMsgVmsKeyboardTargetCamera>& cameras,
                              const std::vector<CMsgVmsKeyboardTargetMonitor>& monitors)
{
    m_cameras.clear();
    for (const auto& row : cameras) {
        // A negative id would wrap when made unsigned, -1 becoming 4294967295, so such rows are
        // left out.
        if (row.camera_id < 0)
            continue;
        // emplace leaves an existing entry alone, which is what lets the first row of an id win.
        m_cameras.emplace(unsigned(row.camera_id),
                          _Camera(OwnOrFirst(row.dns), Utf8ToUtf16(row.port), Utf8ToUtf16(row.channel)));
    }
    m_monitors.clear();
    for (const auto& row : monitors) {
        if (row.monitor_id < 0)
            continue;
        m_monitors.emplace(unsigned(row.monitor_id),
                           _Monitor(OwnOrFirst(row.dns), Utf8ToUtf16(row.physical_monitor_id)));
    }
    // Runs after both maps are complete, so a window that handles the message looks up the new
    // ids. erase returns the next position, hence the step forward only in the other branch.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (IsWindow(it->first)) {
            PostMessageW(it->first, CameraIdChangeMessage(), 0, 0);
            ++it;
        } else {
            it = m_windows.erase(it);
        }
    }
    return true;
}

unsigned CKeyboardAssistant::GetCameraID(const _Camera& camera) const
{
    for (const auto& [id, target] : m_cameras) // ascending: the smallest id wins
        if (target == camera)
            return id;
    return 0;
}

unsigned CKeyboardAssistant::GetCameraID(const std::u16string& address, const std::u16string& port,
                                         const std::u16string& channel) const
{
    // The caller may know the recorder by another of its addresses; the alias leads to the one the
    // cameras are stored under. An address without an alias is looked up as given.
    auto alias = m_aliases.find(address);
    return GetCameraID(_Camera(alias == m_aliases.end() ? address : alias->second, port, channel));
}

unsigned CKeyboardAssistant::GetCameraID(const std::u16string& address, int port, const std::u16string& channel) const
{
    // Ports are stored as text, so 5000 has to become "5000" before the comparison.
    return GetCameraID(address, Utf8ToUtf16(std::to_string(port)), channel);
}

unsigned CKeyboardAssistant::GetMonitorID(const _Monitor& monitor) const
{
    // Ids are visited in ascending order here too, so of two ids for the same monitor the smaller
    // is returned.
    for (const auto& [id, target] : m_monitors)
        if (target == monitor)
            return id;
    return 0;
}

unsigned CKeyboardAssistant::GetMonitorID(const std::u16string& address, const std::u16string& physicalMonitorId) const
{
    return GetMonitorID(_Monitor(address, physicalMonitorId));
}

unsigned CKeyboardAssistant::GetMonitorID(const std::u16string& address, unsigned physicalMonitorId) const
{
    return GetMonitorID(address, Utf8ToUtf16(std::to_string(physicalMonitorId)));
}

std::string CKeyboardAssistant::GetOneIP() const
{
    return m_ownAddresses.empty() ? std::string() : m_ownAddresses.front();
}

bool CKeyboardAssistant::IsOneOfMyIP(const std::string& address) const
{
    return std::find(m_ownAddresses.begin(), m_ownAddresses.end(), address) != m_ownAddresses.end();
}

bool CKeyboardAssistant::InsertNvrIps(const std::vector<std::u16string>& addresses)
{
    if (addresses.empty())
        return false;
    const std::u16string& first = addresses.front();
    // The first address also becomes an alias of itself, which replaces an older alias that led
    // elsewhere.
    for (const auto& address : addresses)
        m_aliases[address] = first;
    if (IsOneOfMyIP(Utf16ToUtf8(first)))
        m_aliases[u"127.0.0.1"] = first;
    for (auto& [id, camera] : m_cameras) {
        auto alias = m_aliases.find(camera.address);
        if (alias != m_aliases.end())
            camera.address = alias->second;
    }
    return true;
}

bool CKeyboardAssistant::Reg(HWND wnd)
{
    // The window is the key, so registering it twice still brings one message per load.
    if (wnd != nullptr && IsWindow(wnd))
        m_windows[wnd] = true;
    return false;
}

void CKeyboardAssistant::UnReg(HWND wnd)
{
    if (wnd != nullptr)
        m_windows.erase(wnd);
}

} // namespace wq
