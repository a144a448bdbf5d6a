#pragma once

#include "platform/embedded/EmbeddedApi.h"
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/WinTypes.h"

/**
 * The write filter of an embedded installation: on the recorders the system disk may be
 * protected so that writes only land in memory until the next restart. Linux has no such
 * filter of ours, so the state is a setting: the environment variable WQ_WRITE_FILTER ("on"
 * reports the filter on now and after the next restart; anything else, or nothing, reports it
 * off), or an override that tests install.
 */

/** Fills *current with 1 when the filter is on now (else 0) and *next with its state after the
 *  next restart. Returns 0 on success, or the override's failure code. A null pointer is left
 *  alone. */
WQ_EMBEDDED_API uint32_t FbwfIsFilterEnabled(ULONG* current, ULONG* next);

namespace wq::embedded {

/** What FbwfIsFilterEnabled reports while an override is installed. */
struct WriteFilterState {
    uint32_t result = 0; //< returned as it is; non-zero means the query failed
    bool current = false;
    bool next = false;
};

/** Installs (or with nullopt removes) the state that FbwfIsFilterEnabled reports, in place of
 *  the environment setting. For tests. */
WQ_EMBEDDED_API void SetWriteFilterOverride(std::optional<WriteFilterState> state);

/**
 * The folder that stands, on an embedded installation, for the fixed drive folder of the
 * original system: log file paths whose "%NAME%" token cannot be placed on the recorder's
 * storage expand to it. The environment variable WQ_EMBEDDED_ROOT sets it; otherwise it is
 * "/opt/WQD". A value set with SetEmbeddedRootFolder (tests) takes precedence.
 */
WQ_EMBEDDED_API std::string EmbeddedRootFolder();
WQ_EMBEDDED_API void SetEmbeddedRootFolder(std::optional<std::string> folder);

} // namespace wq::embedded
