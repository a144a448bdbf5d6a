#pragma once

#include "xutil/xutil_api.h"
#include <string>

/**
 * Log storage on an embedded installation (the recorder's own system). There the configuration
 * folder also holds the recorder's system channel database, and the logs belong on the
 * recorder's storage; these steps find that storage, choose between the plain and the
 * memory-overlay logger configuration files and keep the product's registry key and the
 * crash-dump settings in step. Everything here works inside the suite's own registry store and
 * its log folders. Diagnostics go to standard output (the log may not exist yet).
 */
namespace wq {

/** The storage log base: "<repository base>/<brand text>" while a configuration loaded on an
 *  embedded installation found storage; empty otherwise. */
WQ_XUTIL_API std::string storage_log_base();
WQ_XUTIL_API void set_storage_log_base(const std::string& base);

/** The storage step of load_logger: finds the storage, sets storage_log_base and chooses the
 *  configuration file to parse (fileToParse). False ends load_logger with false. */
WQ_XUTIL_API bool embedded_storage_step(const std::string& xconfig, bool update_registry,
                           std::string& fileToParse);

/** Looks the first enabled volume's existing primary or secondary repository up in the
 *  system channel database; out is that base followed by "/" and the brand text, or empty when
 *  no repository exists. False when the database is missing or cannot be read. */
WQ_XUTIL_API bool query_storage_path(std::string& out);

/** storage_log_base on a desktop system or when set; otherwise the "EmbeddedPath" value of the
 *  product's registry key (empty when it cannot be read). */
WQ_XUTIL_API std::string query_embedded_path();

/** Writes "EmbeddedPath", creates the log folder and points the crash-dump settings at it. */
WQ_XUTIL_API bool update_registery_for_embedded();

/** Removes the product's registry key and turns crash dumps off. */
WQ_XUTIL_API bool remove_embedded_registry();

} // namespace wq
