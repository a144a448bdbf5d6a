/*
 * Checks round trips, key file creation, refusal of bad key files and the error code of each kind
 * of bad text. Tests work in the fixture's temporary folder, and googletest builds a new fixture
 * for each test. Key files come into being through the first Protect or Unprotect that needs a
 * key, so several tests call Protect just to get one.
 */
#include "platform/secrets/SecretProtector.h"

#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/support/TempDir.h"

namespace fs = std::filesystem;
using wq::secrets::SecretError;
using wq::secrets::SecretException;
using wq::secrets::SecretProtector;

namespace {

class SecretProtectorTest : public ::testing::Test {
protected:
    // Builds the path only and creates nothing. Different user names give different folders, and
    // so independent keys.
    fs::path KeyFile(const char* user = "alice") const { return m_dir / user / "secrets.key"; }

    // Runs f and returns the code it threw. If nothing is thrown, the test is marked failed and
    // CryptoFailure is a mere filler, a code no case here expects. Other exception types pass
    // through to googletest.
    static SecretError ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const SecretException& e) {
            EXPECT_NE(std::string(e.what()).find("SecretException"), std::string::npos);
            return e.Error();
        }
        ADD_FAILURE() << "no SecretException";
        return SecretError::CryptoFailure;
    }

    wq::testing::TempDir m_folder{"wq-secrets"};
    // Refers into m_folder, so it must be declared after it: members are initialised in
    // declaration order.
    const fs::path& m_dir = m_folder.root();
};

TEST_F(SecretProtectorTest, RoundTripsValuesThatDifferFromTheirClearText)
{
    SecretProtector p(KeyFile());
    // The explicit length 10 keeps the text behind the zero byte (3 + 1 + 6); without it the
    // string would end at "nul".
    const std::string values[] = {"a", "password", "p\xC3\xA4ss w\xC3\xB6rd '\";--",
                                  std::string("nul\0inside", 10), std::string(5000, 'x')};
    for (const std::string& clear : values) {
        std::string stored = p.Protect(clear);
        EXPECT_EQ(stored.rfind("wqdp1:", 0), 0u);
        EXPECT_NE(stored, clear);
        if (clear.size() > 4) { // a short value may occur in Base64 text by chance
            EXPECT_EQ(stored.find(clear), std::string::npos);
        }
        EXPECT_TRUE(SecretProtector::IsProtected(stored));
        EXPECT_EQ(p.Unprotect(stored), clear);
        EXPECT_NE(p.Protect(clear), stored) << "each protection uses a fresh nonce";
    }
}

TEST_F(SecretProtectorTest, EmptyStaysEmptyWithoutTouchingTheKey)
{
    SecretProtector p(KeyFile());
    EXPECT_EQ(p.Protect(""), "");
    EXPECT_EQ(p.Unprotect(""), "");
    EXPECT_FALSE(fs::exists(KeyFile()));
}

TEST_F(SecretProtectorTest, KeyFileIsMadeOnFirstUsePrivateAndKept)
{
    // The temporary protector is gone after this statement, so the later Unprotect has to load the
    // key from the file.
    std::string stored = SecretProtector(KeyFile()).Protect("secret");
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(KeyFile().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A new protector on the same file (the next start of the program) reads the value back.
    EXPECT_EQ(SecretProtector(KeyFile()).Unprotect(stored), "secret");
}

TEST_F(SecretProtectorTest, OtherKeysAndDamagedTextFailClearly)
{
    SecretProtector alice(KeyFile("alice"));
    SecretProtector bob(KeyFile("bob"));
    std::string stored = alice.Protect("secret");
    std::string flipped = stored;
    // Index 10 is the fifth character after the 6-character marker, inside the encoded nonce. The
    // text stays valid Base64, so the damage shows up only at the tag check.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';

    // The cut case drops the last four characters: "secret" makes 34 bytes, 33 remain, which is
    // still above the minimum of 28. It therefore decodes and fails on the tag, not as malformed.
    struct Case {
        std::string stored;
        SecretError error;
    } cases[] = {
        {"secret", SecretError::NotProtected},
        {"wqdp9:" + stored.substr(6), SecretError::UnknownFormat},
        {"wqdp1:***", SecretError::Malformed},
        {"wqdp1:QUJD", SecretError::Malformed}, // shorter than nonce and tag
        {stored.substr(0, stored.size() - 4), SecretError::WrongKeyOrTampered},
        {flipped, SecretError::WrongKeyOrTampered},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { alice.Unprotect(c.stored); }), c.error) << c.stored;
    // Bob's key file is created by this very call, with a key of its own.
    EXPECT_EQ(ErrorOf([&] { bob.Unprotect(stored); }), SecretError::WrongKeyOrTampered);
}

TEST_F(SecretProtectorTest, RefusesKeyFilesOthersCouldReadOrThatAreNotKeys)
{
    SecretProtector(KeyFile()).Protect("x");
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
    // A new protector is needed, because one that has loaded its key does not look at the file
    // again.
    EXPECT_EQ(ErrorOf([&] { SecretProtector(KeyFile()).Protect("x"); }), SecretError::KeyFileInsecure);

    fs::create_directories(KeyFile("carol").parent_path());
    {
        std::ofstream(KeyFile("carol")) << "not a key";
    }
    ::chmod(KeyFile("carol").c_str(), 0600);
    // The mode was set to 0600 so that the permission check passes and the content check is
    // reached.
    EXPECT_EQ(ErrorOf([&] { SecretProtector(KeyFile("carol")).Protect("x"); }),
              SecretError::KeyFileMalformed);

    fs::create_directories(KeyFile("dave").parent_path());
    fs::create_symlink(KeyFile("alice"), KeyFile("dave"));
    // Opening the link fails with ELOOP, which LoadKeyFile reports as KeyFileInsecure.
    EXPECT_EQ(ErrorOf([&] { SecretProtector(KeyFile("dave")).Protect("x"); }), SecretError::KeyFileInsecure);
}

TEST_F(SecretProtectorTest, CurrentUserUsesTheChosenKeyFile)
{
    SecretProtector::SetCurrentUserKeyFile(KeyFile());
    std::string stored = wq::secrets::ProtectForCurrentUser("pw");
    // Reading the value with a separate protector on the same path shows that the shared one took
    // its key from that file.
    EXPECT_EQ(SecretProtector(KeyFile()).Unprotect(stored), "pw");
    EXPECT_EQ(wq::secrets::UnprotectForCurrentUser(stored), "pw");
}

} // namespace
