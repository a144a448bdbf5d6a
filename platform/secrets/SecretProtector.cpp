/*
 * Turns clear text into marked Base64 text and back with AES-256-GCM, under a key kept in a file
 * of the user. Protect and Unprotect get the key from Key(), whose first successful call loads the
 * file, creating it beforehand if it is missing; later calls reuse the copy in the object. The
 * file helpers return false for an outcome their caller can handle and throw through Fail
 * otherwise. CurrentUser hands out one shared protector under a global mutex, and
 * SetCurrentUserKeyFile swaps it for later callers.
 */
#include "platform/secrets/SecretProtector.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/text/Base64.h"

namespace wq::secrets {
namespace {

constexpr std::string_view kFileMagic = "WQSECRETKEY1"; //< versions the key file itself
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// The start shared by the markers of all versions. IsProtected looks for this plus digits and a
// colon, so it also recognises versions that Unprotect then rejects.
constexpr std::string_view kMarkerPrefix = "wqdp";

// Frees the context on every way out, including a throw from Fail. The pointer is null when
// allocation failed, so users test it first in their && chain.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

/** A file descriptor closed on scope exit. */
struct FileDescriptor {
    // -1 means there is nothing to close. CreateKeyFile sets it back after closing by hand,
    // because the number may by then belong to another open file.
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

[[noreturn]] void Fail(SecretError error, std::string reason)
{
    SecretException e(error, std::move(reason));
    e.AddLocation(__FILE__, __LINE__);
    throw e;
}

// Reads until the buffer is full or the file ends. A short file still returns true, so the caller
// has to compare got with the size it expects.
bool ReadAll(int fd, uint8_t* buf, size_t size, size_t& got)
{
    got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buf + got, size - got);
        // A signal can interrupt the call before any byte arrives; that is no error, so the read
        // is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += size_t(n);
    }
    return true;
}

// One write may take fewer bytes than asked, so the loop goes on from done. A result of 0 counts
// as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const uint8_t* buf, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, buf + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

/** Reads the key file; false when it does not exist. Throws for every other problem. */
bool LoadKeyFile(const std::filesystem::path& file, uint8_t* key)
{
    FileDescriptor f;
    // With O_NOFOLLOW a symbolic link as the last path component fails with ELOOP, reported below
    // as insecure. Links among the parent folders are still followed.
    f.fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (f.fd < 0) {
        // A missing file is the one failure Key() answers by making a new key; a denied access,
        // for instance, must throw instead.
        if (errno == ENOENT)
            return false;
        Fail(errno == ELOOP ? SecretError::KeyFileInsecure : SecretError::KeyFileUnavailable,
             "cannot open key file " + file.string() + ": " + std::strerror(errno));
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the name is replaced in between.
    if (::fstat(f.fd, &st) != 0)
        Fail(SecretError::KeyFileUnavailable, "cannot stat key file " + file.string());
    // 077 selects the group and other permission bits: 0600 and 0400 pass, while 0640 leaves 040
    // and is refused.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        Fail(SecretError::KeyFileInsecure,
             "key file " + file.string() + " must be a regular file of this user with mode 0600");
    // One byte larger than a valid file: 12 + 32 + 1 = 45. A good file gives got == 44; 45 shows
    // it is too long, without reading the rest.
    uint8_t buf[kFileMagic.size() + SecretProtector::kKeyBytes + 1];
    size_t got = 0;
    if (!ReadAll(f.fd, buf, sizeof buf, got))
        Fail(SecretError::KeyFileUnavailable, "cannot read key file " + file.string());
    if (got != sizeof buf - 1 || std::memcmp(buf, kFileMagic.data(), kFileMagic.size()) != 0)
        Fail(SecretError::KeyFileMalformed, "key file " + file.string() + " is not a key file");
    std::memcpy(key, buf + kFileMagic.size(), SecretProtector::kKeyBytes);
    // A plain memset of a buffer that is not used again may be optimised away; this call is not.
    OPENSSL_cleanse(buf, sizeof buf);
    return true;
}

/** Makes a new key file; false when another process made one first. */
bool CreateKeyFile(const std::filesystem::path& file)
{
    std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        // Only a folder made here gets mode 0700; an existing one keeps its mode.
        if (!std::filesystem::exists(dir, ec)) {
            std::filesystem::create_directories(dir, ec);
            if (ec)
                Fail(SecretError::KeyFileUnavailable, "cannot create folder " + dir.string());
            ::chmod(dir.c_str(), 0700);
        }
    }
    uint8_t buf[kFileMagic.size() + SecretProtector::kKeyBytes];
    std::memcpy(buf, kFileMagic.data(), kFileMagic.size());
    if (RAND_bytes(buf + kFileMagic.size(), int(SecretProtector::kKeyBytes)) != 1)
        Fail(SecretError::CryptoFailure, "no random bytes for a new key");

    // Written under a private name and linked into place, so that a reader never sees half a
    // key and two processes starting together agree on one key.
    std::filesystem::path temp = file;
    // The process number keeps two starting processes off each other's file. A leftover from an
    // earlier process with the same number is removed first, since O_EXCL below would fail on it.
    temp += ".tmp" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    FileDescriptor f;
    f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (f.fd < 0)
        Fail(SecretError::KeyFileUnavailable,
             "cannot create key file " + file.string() + ": " + std::strerror(errno));
    // The umask can take bits away from the mode given to open, so fchmod sets it exactly. The
    // fsync comes before the link, so the final name does not appear before the key has been
    // flushed.
    bool written = ::fchmod(f.fd, 0600) == 0 && WriteAll(f.fd, buf, sizeof buf) && ::fsync(f.fd) == 0;
    OPENSSL_cleanse(buf, sizeof buf);
    ::close(f.fd);
    f.fd = -1;
    if (!written) {
        ::unlink(temp.c_str());
        Fail(SecretError::KeyFileUnavailable, "cannot write key file " + file.string());
    }
    // link fails with EEXIST when the name is taken, whereas a rename would replace a key that
    // another process may already be using.
    int linked = ::link(temp.c_str(), file.c_str());
    // Saved at once because the unlink below can overwrite errno.
    int linkErrno = errno;
    ::unlink(temp.c_str());
    if (linked != 0 && linkErrno != EEXIST)
        Fail(SecretError::KeyFileUnavailable,
             "cannot create key file " + file.string() + ": " + std::strerror(linkErrno));
    // On false the key made here is dropped and the other process's file stands. Key() ignores the
    // result and loads whichever file is there.
    return linked == 0;
}

// Guards the two variables below. An empty g_currentFile makes CurrentUser fall back to
// DefaultKeyFile().
std::mutex g_currentMutex;
std::unique_ptr<SecretProtector> g_current;
std::filesystem::path g_currentFile;

} // namespace

SecretException::SecretException(SecretError error, std::string reason)
    : BaseException("SecretException"), m_error(error), m_reason("SecretException: " + std::move(reason))
{
}

SecretException::~SecretException() = default;

// The pointer refers to m_reason and is valid only as long as this exception object lives.
const char* SecretException::what() const noexcept
{
    return m_reason.c_str();
}

SecretProtector::SecretProtector(std::filesystem::path keyFile) : m_keyFile(std::move(keyFile)) {}

SecretProtector::~SecretProtector()
{
    OPENSSL_cleanse(m_key, sizeof m_key);
}

// The lock spans both the check and the load, so simultaneous first callers load once. Callers use
// the returned pointer after the lock is gone; that works because m_key is not written again
// between m_loaded becoming true and the destructor.
const uint8_t* SecretProtector::Key() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded) {
        if (m_keyFile.empty())
            Fail(SecretError::KeyFileUnavailable, "no key file: the user has no home folder");
        // The file is read back after creation instead of keeping the generated bytes, so that a
        // process that lost the race takes the winner's key.
        if (!LoadKeyFile(m_keyFile, m_key)) {
            CreateKeyFile(m_keyFile);
            if (!LoadKeyFile(m_keyFile, m_key))
                Fail(SecretError::KeyFileUnavailable, "key file " + m_keyFile.string() + " vanished");
        }
        // Set last: if loading throws, it stays false and the next call tries again.
        m_loaded = true;
    }
    return m_key;
}

// Examines the marker alone, so true does not promise that the rest decodes. "wqdp1:abc" passes
// with the colon at 5; "wqdp:abc" fails because the colon at 4 leaves no digits.
bool SecretProtector::IsProtected(std::string_view stored)
{
    if (stored.substr(0, kMarkerPrefix.size()) != kMarkerPrefix)
        return false;
    size_t colon = stored.find(':');
    if (colon == std::string_view::npos || colon == kMarkerPrefix.size())
        return false;
    for (size_t i = kMarkerPrefix.size(); i < colon; ++i)
        if (stored[i] < '0' || stored[i] > '9')
            return false;
    return true;
}

std::string SecretProtector::Protect(std::string_view clear) const
{
    // Returns before Key(), so an empty value neither needs nor creates a key file.
    if (clear.empty())
        return {};
    const uint8_t* key = Key();
    // GCM output is as long as its input, so one buffer fits all three parts: "secret" takes 12 +
    // 6 + 16 = 34 bytes, which become 48 Base64 characters after the marker.
    std::string blob(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto* out = reinterpret_cast<uint8_t*>(blob.data());
    // A nonce must not repeat under one key, or GCM loses both secrecy and authentication; hence
    // fresh random bytes on each call.
    if (RAND_bytes(out, int(kNonceBytes)) != 1)
        Fail(SecretError::CryptoFailure, "no random bytes for a nonce");
    CipherContext c;
    int len = 0;
    // The order matters: the nonce length is set before the nonce is passed, the marker goes in as
    // additional data (null output) before the text, and the tag can be fetched only after the
    // final step. The first failing call stops the chain.
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) == 1
        && EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key, out) == 1
        && EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const uint8_t*>(kMarker.data()),
                             int(kMarker.size())) == 1
        && EVP_EncryptUpdate(c.ctx, out + kNonceBytes, &len,
                             reinterpret_cast<const uint8_t*>(clear.data()), int(clear.size())) == 1
        && EVP_EncryptFinal_ex(c.ctx, out + kNonceBytes + len, &len) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, int(kTagBytes),
                               out + kNonceBytes + clear.size()) == 1;
    if (!ok)
        Fail(SecretError::CryptoFailure, "encryption failed");
    return std::string(kMarker) + platform::text::EncodeBase64(out, blob.size());
}

std::string SecretProtector::Unprotect(std::string_view stored) const
{
    if (stored.empty())
        return {};
    if (!IsProtected(stored))
        Fail(SecretError::NotProtected, "the stored value is not protected");
    if (stored.substr(0, kMarker.size()) != kMarker)
        Fail(SecretError::UnknownFormat, "the stored value has an unknown protection format");
    auto decoded = platform::text::DecodeBase64(stored.substr(kMarker.size()), platform::text::Base64Input::Strict);
    // At least 12 + 16 = 28 bytes are required, so the subtraction for textBytes below cannot
    // wrap.
    if (!decoded || decoded->size() < kNonceBytes + kTagBytes)
        Fail(SecretError::Malformed, "the stored value is malformed");
    std::string& blob = *decoded;
    // Fetched after the format checks, so text that fails them is rejected without touching the
    // key file.
    const uint8_t* key = Key();
    auto* in = reinterpret_cast<uint8_t*>(blob.data());
    size_t textBytes = blob.size() - kNonceBytes - kTagBytes;
    std::string clear(textBytes, '\0');
    CipherContext c;
    int len = 0;
    // Mirrors the steps of Protect; the same marker must be fed in or the tag will not match. What
    // lands in clear here is not yet authenticated.
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) == 1
        && EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key, in) == 1
        && EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const uint8_t*>(kMarker.data()),
                             int(kMarker.size())) == 1
        && EVP_DecryptUpdate(c.ctx, reinterpret_cast<uint8_t*>(clear.data()), &len, in + kNonceBytes,
                             int(textBytes)) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, int(kTagBytes), in + kNonceBytes + textBytes) == 1;
    if (!ok)
        Fail(SecretError::CryptoFailure, "decryption failed");
    // This call compares the tag. On a mismatch the decrypted bytes are wiped and not returned.
    // GCM cannot tell a wrong key from changed text, hence the joint error code.
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<uint8_t*>(clear.data()) + len, &len) != 1) {
        OPENSSL_cleanse(clear.data(), clear.size());
        Fail(SecretError::WrongKeyOrTampered,
             "the stored value was protected with another key or was changed");
    }
    return clear;
}

std::filesystem::path SecretProtector::DefaultKeyFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    // A relative value is ignored, since the key file would then depend on the working directory.
    if (xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir && *entry->pw_dir)
        base = std::filesystem::path(entry->pw_dir) / ".config";
    else
        return {}; // no home: every use fails with KeyFileUnavailable
    return base / "orvalis" / "secrets.key";
}

// The protector is built on the first call, which only stores the path; the key file is touched
// later, by Key(). The reference stays usable after a switch of key file, as replaced protectors
// are retired, not destroyed.
SecretProtector& SecretProtector::CurrentUser()
{
    std::lock_guard<std::mutex> lock(g_currentMutex);
    if (!g_current)
        g_current = std::make_unique<SecretProtector>(g_currentFile.empty() ? DefaultKeyFile() : g_currentFile);
    return *g_current;
}

void SecretProtector::SetCurrentUserKeyFile(const std::filesystem::path& keyFile)
{
    std::lock_guard<std::mutex> lock(g_currentMutex);
    // Earlier protectors stay alive: callers may still hold references to them.
    static std::vector<std::unique_ptr<SecretProtector>> retired;
    if (g_current)
        retired.push_back(std::move(g_current));
    g_currentFile = keyFile;
    g_current = std::make_unique<SecretProtector>(keyFile);
}

std::string ProtectForCurrentUser(std::string_view clear)
{
    return SecretProtector::CurrentUser().Protect(clear);
}

std::string UnprotectForCurrentUser(std::string_view stored)
{
    return SecretProtector::CurrentUser().Unprotect(stored);
}

} // namespace wq::secrets
