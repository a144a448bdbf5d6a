#pragma once

#include "xutil/xutil_api.h"
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "xutil/install_layout.h"

namespace wq {

/** The product's four version numbers. */
struct ProductVersion {
    struct retval {
        int32_t major = 0;
        int32_t minor = 0;
        int32_t revision = 0;
        int32_t build = 0;

        /** Versions are ordered (and equal) by major, minor and revision; the build takes no
         *  part, so that a version serves as the key of an ordered map. */
        friend std::strong_ordering operator<=>(const retval& a, const retval& b)
        {
            if (auto c = a.major <=> b.major; c != 0)
                return c;
            if (auto c = a.minor <=> b.minor; c != 0)
                return c;
            return a.revision <=> b.revision;
        }
        friend bool operator==(const retval& a, const retval& b) { return (a <=> b) == 0; }
    };
};

/** Shared text of a fixed-size character array (the library's "shared character array"). */
using SharedText = std::shared_ptr<char[]>;

/**
 * Process-wide start and end of the foundation: ACE (with its UUID generator) and Xerces-C,
 * and the read of the product descriptor. Call init once at start-up, fini at exit.
 */
class WQ_XUTIL_API WQInitGuard {
public:
    /** Starts the libraries and reads the descriptor; true when both succeeded. A second call
     *  (even after a failed read) prints "re-init is not allowed.\n" and returns false. */
    static bool init(const std::string& productFile);
    /** Ends what init started; throws CallingSequenceException when init has not run. */
    static bool fini();
    /** The read of the descriptor; true when it names a product and a version. */
    static bool LoadProductInfo(const std::string& productFile);

    /** The logger configuration file of a program in an edition's layout (see
     *  GetLoggerConfigPath). */
    static std::string LoggerConfigPath(Edition edition, LogProgram program)
    {
        return GetLoggerConfigPath(edition, program);
    }
};

/** Product identity read by WQInitGuard::init; copies taken under the product lock. Before a
 *  valid read: "None", zeros, brand 255, empty branch, no internet support. */
WQ_XUTIL_API std::string GetProductName();
WQ_XUTIL_API ProductVersion::retval GetProductVersion();
WQ_XUTIL_API uint8_t GetBrandCode();
WQ_XUTIL_API std::string GetBranchName();
WQ_XUTIL_API bool IsSupportInternet();

/** "%d.%d.%d.%d" when 1 <= major <= 100 and 0 <= minor < 1000000, else "0.0.0.0". The array
 *  has kVersionTextSize bytes; a longer text is cut to fit (always terminated). */
constexpr size_t kVersionTextSize = 20;
WQ_XUTIL_API SharedText ProductVersionToText(const ProductVersion::retval& version);
inline SharedText VersionToText(const ProductVersion::retval& version)
{
    return ProductVersionToText(version);
}
/** The version (major, minor, revision, 0) when valid as above, else all zeros. */
WQ_XUTIL_API ProductVersion::retval MakeProductVersion(int32_t major, int32_t minor, int32_t revision);

/** A new time-based (version 1) UUID as 36 characters, 8-4-4-4-12 hexadecimal groups; empty
 *  when the generator's lock cannot be taken. WQInitGuard::init must have run. */
WQ_XUTIL_API std::string GenerateUuidText();

/** The SHA-1 digest of the text's bytes in the colon-joined form of HexColonText (59
 *  characters). */
WQ_XUTIL_API SharedText Sha1HexDigest(const std::string& text);
/** Two upper-case hexadecimal digits per byte, joined by ':'; null for no bytes. */
WQ_XUTIL_API SharedText HexColonText(const uint8_t* bytes, size_t count);

} // namespace wq
