#pragma once

// The two hive files and their in-memory copies (internal to the registry layer).

#include <functional>
#include <mutex>
#include <string>

#include "platform/registry/HiveFormat.h"
#include "platform/registry/Registry.h"

namespace platform::registry {

enum class HiveId { Machine = 1, User = 2 };

/**
 * The process-wide lock of the registry layer. Every function below expects its caller to hold
 * it; the public calls take it once.
 */
std::unique_lock<std::mutex> LockRegistry();

/**
 * Brings the hive's copy up to date with its file (re-read when the file changed) and hands it to
 * `reader`. A missing file is an empty hive. A damaged file gives ERROR_BADDB; an unreadable
 * one ERROR_ACCESS_DENIED or ERROR_CANTREAD.
 */
LONG ReadHive(HiveId hive, const std::function<LONG(const KeyNode& root)>& reader);

/**
 * Changes the hive under the cross-process lock: re-reads the file, lets `change` work on a
 * copy and, when it succeeds and sets `changed`, writes the copy atomically. A damaged file is
 * kept beside the new one as "<file>.bad" (reported), and the change is applied to what could be
 * read of it.
 */
LONG ChangeHive(HiveId hive, const std::function<LONG(KeyNode& root, bool& changed)>& change);

std::string HiveFilePath(HiveId hive);

} // namespace platform::registry
