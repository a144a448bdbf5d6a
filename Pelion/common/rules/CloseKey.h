#pragma once

// The close key that guards leaving the program and entering configuration mode. It is never
// kept, stored or compared in clear: what is kept is a salted PBKDF2-HMAC-SHA256 digest, stored
// as "pbkdf2-sha256$<iterations>$<salt>$<digest>" (salt and digest in Base64), and a typed key
// is checked by deriving its digest with the same salt and comparing in constant time. "No key"
// is a state of its own (nothing stored), distinct from any key; an empty new key is refused, so
// the only way to have no key is to remove it.

#include "platform/afx/CString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelion {

class CloseKey {
public:
    static constexpr int kIterations = 120000;
    static constexpr size_t kSaltBytes = 16;
    static constexpr size_t kDigestBytes = 32;
    /** Stored digests outside these bounds are refused as malformed (and as a way to make a
     *  check cost unbounded time). */
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10000000;

    /** No key. */
    CloseKey() = default;

    /** A new key: salted with fresh random bytes. Nothing for an empty key or when the system
     *  gives no random bytes. */
    static std::optional<CloseKey> Create(const CString& key, int iterations = kIterations);
    /**
     * The key as the settings keep it: an empty text is no key; a digest text is read back
     * (nothing when it is malformed); any other text is the clear key an earlier version stored,
     * which is digested now and reports NeedsSave, so that the next save drops the clear text.
     */
    static std::optional<CloseKey> FromStored(const std::string& stored);

    bool HasKey() const { return !m_digest.empty(); }
    /** True only when there is a key and `typed` is it; no key matches nothing. */
    bool Matches(const CString& typed) const;
    /** The text the settings keep; empty for no key. */
    std::string Stored() const;
    /** The key came from a clear text and must be saved in its digested form. */
    bool NeedsSave() const { return m_needsSave; }

private:
    static std::vector<uint8_t> Derive(const CString& key, const std::vector<uint8_t>& salt, int iterations);

    int m_iterations = 0;
    std::vector<uint8_t> m_salt;
    std::vector<uint8_t> m_digest;
    bool m_needsSave = false;
};

} // namespace pelion
