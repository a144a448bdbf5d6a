#pragma once

#include "platform/secrets/SecretsApi.h"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "xutil/exception.h"

namespace wq::secrets {

/** Why a secret could not be protected or unprotected. No value is zero. */
enum class SecretError : int32_t {
    KeyFileUnavailable = 1, //< the key file can be neither read nor created
    KeyFileInsecure,        //< the key file is not a regular file of this user with mode 0600
    KeyFileMalformed,       //< wrong size or marker
    NotProtected,           //< the stored text carries no protection marker
    UnknownFormat,          //< a marker of a format this build does not know
    Malformed,              //< the stored text is cut or not valid Base64
    WrongKeyOrTampered,     //< the authentication tag does not match this key
    CryptoFailure,          //< the cipher library failed
};

/** The failure of a protection call: a member of the system's exception family, named
 *  "SecretException"; what() gives the reason, never the secret. */
class WQ_SECRETS_API SecretException : public wq::BaseException {
public:
    SecretException(SecretError error, std::string reason);
    SecretException(const SecretException&) = default;
    SecretException& operator=(const SecretException&) = default;
    ~SecretException() override;

    const char* what() const noexcept override;
    SecretError Error() const { return m_error; }

private:
    SecretError m_error;
    std::string m_reason;
};

/**
 * Per-user protection of stored secrets: AES-256-GCM under a random 32-byte key kept in a key
 * file of mode 0600 that only this user can read. The key file is made on first use (its folder
 * with mode 0700); there is no built-in key. A protected value is text:
 *
 *     "wqdp1:" + Base64(12-byte nonce | cipher text | 16-byte tag)
 *
 * The marker names the format version and is authenticated with the cipher text. An empty
 * value stays empty, so that an unset secret remains recognisable.
 *
 * Thread safety: all operations may be called from any thread; the key is loaded once.
 */
class WQ_SECRETS_API SecretProtector {
public:
    explicit SecretProtector(std::filesystem::path keyFile);
    ~SecretProtector();
    SecretProtector(const SecretProtector&) = delete;
    SecretProtector& operator=(const SecretProtector&) = delete;

    /** The protected text of the value; "" for "". Throws SecretException. */
    std::string Protect(std::string_view clear) const;
    /** The clear value of a protected text; "" for "". Throws SecretException when the text is
     *  not protected, is malformed, or was protected under another key. */
    std::string Unprotect(std::string_view stored) const;

    /** Whether the text starts with a protection marker (of any version). */
    static bool IsProtected(std::string_view stored);

    const std::filesystem::path& KeyFile() const { return m_keyFile; }

    /** $XDG_CONFIG_HOME/orvalis/secrets.key, or ~/.config/orvalis/secrets.key. */
    static std::filesystem::path DefaultKeyFile();

    /** The protector of the current user, on DefaultKeyFile() unless SetCurrentUserKeyFile chose
     *  another file. */
    static SecretProtector& CurrentUser();
    /** Makes CurrentUser() use this key file from now on (tests, and programs with their own
     *  settings folder). */
    static void SetCurrentUserKeyFile(const std::filesystem::path& keyFile);

    static constexpr std::string_view kMarker = "wqdp1:";
    static constexpr size_t kKeyBytes = 32;

private:
    const uint8_t* Key() const;

    std::filesystem::path m_keyFile;
    mutable std::mutex m_mutex;
    mutable bool m_loaded = false;
    mutable uint8_t m_key[kKeyBytes] = {};
};

/** Shorthands on SecretProtector::CurrentUser(). */
WQ_SECRETS_API std::string ProtectForCurrentUser(std::string_view clear);
WQ_SECRETS_API std::string UnprotectForCurrentUser(std::string_view stored);

} // namespace wq::secrets
