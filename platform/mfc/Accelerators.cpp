// Accelerator tables: keys that send a command to a window (a frame's PreTranslateMessage runs
// them on every key).

#include "platform/mfc/Keyboard.h"

#include "platform/mfc/Resource.h"
#include "platform/mfc/Wnd.h"

#include <algorithm>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Guards the table map and the handle counter in NewTable. It is not recursive, so code that holds
// it must not call back into these functions.
std::mutex& TablesMutex()
{
    static std::mutex m;
    return m;
}

// Call with TablesMutex held, and keep it held while an iterator or entry from the map is in use.
std::unordered_map<HACCEL, std::vector<ACCEL>>& Tables()
{
    static std::unordered_map<HACCEL, std::vector<ACCEL>> tables;
    return tables;
}

HACCEL NewTable(std::vector<ACCEL> entries)
{
    static uintptr_t next = 0x700000;
    std::lock_guard lock(TablesMutex());
    // The handle is a number used only as a map key, not an address to read through. It counts up
    // by 4 (the first is 0x700004) and is not given out again after a destroy, so a stale handle
    // finds no table.
    const auto handle = reinterpret_cast<HACCEL>(next += 4);
    Tables().emplace(handle, std::move(entries));
    return handle;
}

bool Matches(const ACCEL& a, const MSG& msg)
{
    const bool virtualKey = (a.fVirt & FVIRTKEY) != 0;
    const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    // wParam holds a key code in key messages and a character in character messages, so each kind
    // of entry is compared with its own kind of message only.
    if (virtualKey ? !keyMessage : !charMessage)
        return false;
    if (virtualKey) {
        if (msg.wParam != a.key)
            return false;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        return shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) && alt == ((a.fVirt & FALT) != 0);
    }
    // a character: the character itself; Alt must match
    const bool alt = msg.message == WM_SYSCHAR;
    return msg.wParam == a.key && alt == ((a.fVirt & FALT) != 0);
}

} // namespace

namespace wq::mfc {

std::vector<std::uint8_t> AcceleratorResource(const std::vector<ACCEL>& entries)
{
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ACCEL& a = entries[i];
        // The end mark 0x80 goes on the last entry, where LoadAcceleratorsW stops. A lone entry
        // with fVirt 0x09, key 0x53 and command 0xE103 gives the bytes 89 00 53 00 03 E1 00 00.
        const WORD flags = static_cast<WORD>(a.fVirt | (i + 1 == entries.size() ? 0x80 : 0));
        for (WORD v : {flags, a.key, a.cmd, WORD{0}}) {
            bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return bytes;
}

} // namespace wq::mfc

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    std::lock_guard lock(TablesMutex());
    return Tables().erase(table) ? TRUE : FALSE;
}

int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count)
{
    std::lock_guard lock(TablesMutex());
    const auto it = Tables().find(table);
    if (it == Tables().end())
        return 0;
    const int n = static_cast<int>(it->second.size());
    // A null buffer asks for the number of entries; nothing is copied.
    if (!out)
        return n;
    const int copied = std::min(n, count);
    std::copy_n(it->second.begin(), std::max(0, copied), out);
    return std::max(0, copied);
}

HACCEL LoadAcceleratorsW(HINSTANCE module, const WCHAR* name)
{
    const HRSRC resource = FindResourceW(module, name, RT_ACCELERATOR);
    if (!resource)
        return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    const DWORD size = SizeofResource(module, resource);
    std::vector<ACCEL> entries;
    // 8 bytes an entry: flags, key, command, padding; the last entry's flags carry 0x80
    for (DWORD at = 0; bytes && at + 8 <= size; at += 8) {
        const auto word = [&](DWORD o) { return static_cast<WORD>(bytes[at + o] | (bytes[at + o + 1] << 8)); };
        const WORD flags = word(0);
        // The mask takes the end mark off, so flags 0x89 become fVirt 0x09.
        entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), word(2), word(4)});
        if (flags & 0x80)
            break;
    }
    if (entries.empty())
        return nullptr;
    return NewTable(std::move(entries));
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg)
{
    if (!msg || !IsWindow(hwnd))
        return 0;
    WORD command = 0;
    {
        std::lock_guard lock(TablesMutex());
        const auto it = Tables().find(table);
        if (it == Tables().end())
            return 0;
        const auto found = std::find_if(it->second.begin(), it->second.end(), [&](const ACCEL& a) { return Matches(a, *msg); });
        if (found == it->second.end())
            return 0;
        // Copied out so that the lock is released before SendMessageW, which waits for the
        // WM_COMMAND handler: a handler that creates or destroys a table takes the same mutex.
        command = found->cmd;
    }
    // a disabled window takes no commands; the key is used up all the same
    if (IsWindowEnabled(hwnd))
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
