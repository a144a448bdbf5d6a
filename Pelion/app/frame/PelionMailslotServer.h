#pragma once

// The main program's mailslot: the video-wall programs and the player ask it for configuration
// and element information and ask it to export clips. One message is served per poll (the main
// frame polls every 50 ms on the user-interface thread).
//
// Only programs of the same user reach the slot (the mailslot layer drops other users'
// messages). Replies go only to a bare slot name in the program's own mailslot folder; a
// request naming anything else gets no reply. Exports and live playback need the signed-in
// account's right on that channel.

#include "platform/afx/CString.h"

#include <cstdint>
#include <memory>
#include <string>

class CMapOperation;

namespace wq {
class CLumoViewControlTag;
namespace ipc {
class Mailslot;
}
} // namespace wq

namespace pelion {

/** What the server needs of the program. Thread: the user-interface thread. */
class MailslotServices {
public:
    virtual ~MailslotServices() = default;
    /** A general client setting ("viewmode", ...); empty when missing. */
    virtual CString Setting(const WCHAR* key) = 0;
    virtual bool IsMapAutoFit(const CString& mapUrl) = 0;
    /** The main view; null while there is none. */
    virtual CMapOperation* MapOperation() = 0;
    /** Right `function` ("CAMERA_EXPORT", "CAMERA_VIEW_LIVE") of the signed-in account. */
    virtual bool HasChannelRight(const CString& recorder, const CString& channel, const WCHAR* function) = 0;
    /** Queues the clip export (times in whole seconds since 1970); false when refused. */
    virtual bool ExportClip(const CString& recorder, const CString& channel, int64_t start, int64_t end) = 0;
    /** The channel's snapshot folder and format (1 JPEG, else BMP); false when unknown. */
    virtual bool SnapshotPath(const CString& recorder, const CString& channel, CString& folder, int& format) = 0;
    virtual std::u16string PermissionString() = 0;
    /** Writes the reply to the slot (CLumoViewControlHelper::SendTo in the program). */
    virtual void Reply(const std::u16string& slot, const std::u16string& message) = 0;
};

class PelionMailslotServer {
public:
    /** The largest message the slot takes, and the read buffer. */
    static constexpr uint32_t kMaxMessageBytes = 0x8000;
    static constexpr uint32_t kReadBufferBytes = 0x20000;
    /** Characters a reply slot's own name may have at most. */
    static constexpr size_t kMaxSlotNameChars = 64;

    explicit PelionMailslotServer(MailslotServices& services);
    ~PelionMailslotServer();
    PelionMailslotServer(const PelionMailslotServer&) = delete;
    PelionMailslotServer& operator=(const PelionMailslotServer&) = delete;

    /** Creates the slot (the program's: "\\.\mailslot\WqdMailSlotPELION"); false when it
     *  cannot be made (another instance holds it, or the runtime folder is refused). */
    bool Create(const std::u16string& name);
    bool IsOpen() const;
    void Close();

    /** Reads one message, without waiting, and serves it; false when none was waiting. */
    bool ServeOne();
    /** Serves one message text; false when it does not parse or is refused. */
    bool Serve(const std::u16string& text);

    /** True for "\\.\mailslot\<name>" or "<name>" where the name is 1 to 64 letters, digits,
     *  '_', '-' and '.', and not made of dots alone. */
    static bool IsBareSlotName(const std::u16string& slot);

private:
    bool Serve(const wq::CLumoViewControlTag& tag);
    void Reply(const wq::CLumoViewControlTag& tag, const std::u16string& message);

    MailslotServices& m_services;
    std::unique_ptr<wq::ipc::Mailslot> m_slot;
    std::unique_ptr<char[]> m_buffer;
};

} // namespace pelion
