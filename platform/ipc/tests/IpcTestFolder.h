#pragma once

// Include in one source file of a test executable: points the runtime folder at a fresh private
// temporary folder, so that tests neither meet a running system nor each other. It stands under
// /tmp rather than $TMPDIR (as the shared TempDir does) because the sockets inside it must keep
// their paths under 108 bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wq::ipc::test {

class RuntimeFolderEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/ipc-tests-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::string m_root;
};

// gtest takes ownership of the environment.
inline const bool kRuntimeFolderRegistered =
    (::testing::AddGlobalTestEnvironment(new RuntimeFolderEnvironment), true);

} // namespace wq::ipc::test
