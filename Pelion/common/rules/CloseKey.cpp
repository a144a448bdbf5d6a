/*
 * Turns a key into a salted digest, writes that as one line of text and reads it back. Creating
 * and checking both go through Derive, so a typed key matches only with the same salt, iteration
 * count and UTF-8 bytes. FromStored yields the no-key state, a parsed digest or clear text
 * digested through Create.
 */
#include "Pelion/common/rules/CloseKey.h"

#include "platform/text/Base64.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <string_view>

namespace pelion {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256$";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

/** The next '$'-separated field of `rest`; false when there is none. */
bool NextField(std::string_view& rest, std::string_view& field, bool last)
{
    const size_t at = rest.find('$');
    if (last) {
        // A further '$' would mean a fourth field, so the text is refused as malformed.
        if (at != std::string_view::npos)
            return false;
        field = rest;
        rest = {};
        return !field.empty();
    }
    // A '$' at position 0 means an empty field. "1000$ab$cd" splits into "1000", "ab" and "cd".
    if (at == std::string_view::npos || at == 0)
        return false;
    field = rest.substr(0, at);
    rest.remove_prefix(at + 1);
    return true;
}

} // namespace

std::vector<uint8_t> CloseKey::Derive(const CString& key, const std::vector<uint8_t>& salt, int iterations)
{
    const std::string utf8 = key.ToUtf8();
    std::vector<uint8_t> digest(kDigestBytes);
    // OpenSSL returns 1 on success; an empty vector reports failure to both callers.
    if (PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(digest.size()), digest.data()) != 1)
        return {};
    return digest;
}

std::optional<CloseKey> CloseKey::Create(const CString& key, int iterations)
{
    if (key.IsEmpty() || iterations < kMinIterations || iterations > kMaxIterations)
        return std::nullopt;
    CloseKey made;
    made.m_iterations = iterations;
    made.m_salt.resize(kSaltBytes);
    if (RAND_bytes(made.m_salt.data(), static_cast<int>(made.m_salt.size())) != 1)
        return std::nullopt;
    made.m_digest = Derive(key, made.m_salt, iterations);
    if (made.m_digest.empty())
        return std::nullopt;
    return made;
}

std::optional<CloseKey> CloseKey::FromStored(const std::string& stored)
{
    if (stored.empty())
        return CloseKey();
    if (stored.compare(0, kScheme.size(), kScheme) != 0) {
        auto migrated = Create(CString(stored.c_str()));
        if (migrated)
            migrated->m_needsSave = true;
        return migrated;
    }
    std::string_view rest(stored);
    rest.remove_prefix(kScheme.size());
    std::string_view iterations, salt, digest;
    if (!NextField(rest, iterations, false) || !NextField(rest, salt, false) || !NextField(rest, digest, true))
        return std::nullopt;
    int count = 0;
    const auto parsed = std::from_chars(iterations.data(), iterations.data() + iterations.size(), count);
    // The number must use up the whole field: "1000x" stops at the x and is refused, as is a value
    // that overflows int.
    if (parsed.ec != std::errc() || parsed.ptr != iterations.data() + iterations.size() || count < kMinIterations
        || count > kMaxIterations)
        return std::nullopt;
    const auto saltBytes = platform::text::DecodeBase64(salt, platform::text::Base64Input::Strict);
    const auto digestBytes = platform::text::DecodeBase64(digest, platform::text::Base64Input::Strict);
    // Salts of 8 to 64 bytes are read although Create writes 16; the digest length is fixed.
    if (!saltBytes || !digestBytes || saltBytes->size() < 8 || saltBytes->size() > 64
        || digestBytes->size() != kDigestBytes)
        return std::nullopt;
    CloseKey read;
    read.m_iterations = count;
    read.m_salt = Bytes(*saltBytes);
    read.m_digest = Bytes(*digestBytes);
    return read;
}

bool CloseKey::Matches(const CString& typed) const
{
    if (!HasKey() || typed.IsEmpty())
        return false;
    // Uses the count stored with the key, so keys made with another count still match.
    const std::vector<uint8_t> candidate = Derive(typed, m_salt, m_iterations);
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both; this also rejects a failed derivation.
    return candidate.size() == m_digest.size()
        && CRYPTO_memcmp(candidate.data(), m_digest.data(), m_digest.size()) == 0;
}

std::string CloseKey::Stored() const
{
    if (!HasKey())
        return {};
    return std::string(kScheme) + std::to_string(m_iterations) + "$"
        + platform::text::EncodeBase64(m_salt.data(), m_salt.size()) + "$"
        + platform::text::EncodeBase64(m_digest.data(), m_digest.size());
}

} // namespace pelion
