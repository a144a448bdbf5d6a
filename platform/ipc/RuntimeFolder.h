#pragma once

// The per-user folder that holds the sockets and lock files of the local IPC objects.

#include "platform/ipc/IpcApi.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

namespace wq::ipc {

/** The suite's name in the folder path; every program of the suite uses the same one. */
inline constexpr const char* kRuntimeAppName = "orvalis";

/** The kinds of object, each in a sub-folder of its own. */
enum class ObjectKind { kMailslot = 1, kPipe, kInstance };

/**
 * $XDG_RUNTIME_DIR/orvalis when that variable holds an absolute path, else /tmp/orvalis-<uid>.
 * Created with mode 0700 when missing. An existing folder is used only when it is a real
 * folder (not a link), owned by the effective user and closed to group and others; otherwise
 * ERROR_ACCESS_DENIED. Any thread.
 */
WQ_IPC_API DWORD GetRuntimeFolder(std::string& folder);

/**
 * The socket or lock path for an object name. Mailslot and pipe names may carry the original
 * prefixes "\\.\mailslot\" and "\\.\pipe\", which are dropped. Names compare without regard to
 * ASCII case (as on the original platform); characters other than letters, digits, '.', '_' and
 * '-' are escaped as %XX. ERROR_INVALID_NAME for an empty name or a path that does not fit in a
 * socket address.
 */
WQ_IPC_API DWORD GetObjectPath(ObjectKind kind, std::string_view name, std::string& path);

} // namespace wq::ipc
