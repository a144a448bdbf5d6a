#pragma once

// Fuzz entry for the single-instance signal: the bytes are a datagram that a process of the same
// user writes to the running instance's signal slot, read back as the instance's listener reads
// it and turned into the message it would post. A dropped signal is an expected outcome; a crash,
// a sanitizer report, a datagram that stays queued (the listener would read it for ever), or a
// signal that registers a message name or names a message the process does not know is a
// finding. The seeds are the restore request the program sends and names near it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ipc/Mailslot.h"
#include "platform/ipc/SingleInstance.h"
#include "platform/win/WinError.h"
#include "platform/win/WinMessages.h"

namespace wq::fuzz {

namespace signal_detail {

/** The names the program registers for its instance's window. */
inline constexpr const char16_t* kRegistered[] = {u"uMsgPelionAppRestore", u"WM_RESOURCE_MONITOR_ALARM"};

inline void Fail(const char* what)
{
    std::fprintf(stderr, "single-instance signal: %s\n", what);
    std::abort();
}

inline std::string SlotName() { return "wq-fuzz-signal-" + std::to_string(::getpid()) + ".signal"; }

/** The slot of the run, read as the listener reads its own (the listener's size, no wait). */
inline ipc::Mailslot& Slot()
{
    static ipc::Mailslot* slot = [] {
        auto* made = new ipc::Mailslot(); // lives as long as the process
        if (made->Create(SlotName(), 255, 0, ipc::ObjectKind::kInstance) != ERROR_SUCCESS)
            Fail("the slot cannot be made");
        return made;
    }();
    return *slot;
}

/** The name as the listener reads it, when every byte is printable ASCII. */
inline std::u16string AsciiName(const char* bytes, size_t length)
{
    std::u16string name;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c >= 0x7F)
            return {};
        name += static_cast<char16_t>(c);
    }
    return name;
}

inline void Check(const char* bytes, size_t length)
{
    const std::u16string name = AsciiName(bytes, length);
    const UINT before = name.empty() ? 0 : win::FindRegisteredMessage(name.c_str());
    const UINT message = ipc::SingleInstance::SignalledMessage(bytes, length);
    if (message != before)
        Fail("a signal names another message than the one registered under its name");
    if (!name.empty() && win::FindRegisteredMessage(name.c_str()) != before)
        Fail("a signal registered a message name");
}

} // namespace signal_detail

inline void SetUpSignal()
{
    for (const char16_t* name : signal_detail::kRegistered)
        RegisterWindowMessageW(name);
    signal_detail::Slot();
}

inline void FuzzSignal(const uint8_t* data, size_t size)
{
    using namespace signal_detail;
    const char* bytes = reinterpret_cast<const char*>(data);
    Check(bytes, size); // the bytes as they came
    ipc::Mailslot& slot = Slot();
    if (size == 0 || ipc::WriteMailslot(SlotName(), bytes, static_cast<DWORD>(size), ipc::ObjectKind::kInstance, 0) !=
                         ERROR_SUCCESS)
        return;
    char buffer[255];
    for (int reads = 0;; ++reads) {
        DWORD length = 0;
        const DWORD status = slot.Read(buffer, sizeof buffer, length);
        if (status == ERROR_SEM_TIMEOUT)
            return;
        if (reads == 4)
            Fail("a datagram stays queued");
        if (status == ERROR_SUCCESS)
            Check(buffer, length);
    }
}

inline std::vector<std::string> SignalSeeds()
{
    return {"uMsgPelionAppRestore", "UMSGPELIONAPPRESTORE", "WM_RESOURCE_MONITOR_ALARM", "uMsgPelionAppRestored",
            std::string(255, 'a'), std::string("uMsg\x01Restore", 12)};
}

} // namespace wq::fuzz
