#pragma once

// The install folder of a whole test program (see ProgramInstall), made before the first test
// with the foundation started on its product descriptor, and removed after the last.

#include "testing/support/ProgramInstall.h"
#include "xutil/wq_init_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace wq::test {

class ProgramInstallEnvironment final : public ::testing::Environment {
public:
    ProgramInstallEnvironment(std::string prefix, std::string product)
        : m_prefix(std::move(prefix)), m_product(std::move(product))
    {
    }

    /** The install of the running test program; only between the environment's set-up and
     *  tear-down. */
    static const ProgramInstall& Install() { return *Current(); }
    static const std::filesystem::path& Root() { return Current()->root(); }

    void SetUp() override
    {
        Current() = std::make_unique<ProgramInstall>(m_prefix, m_product);
        WQInitGuard::init(Current()->productFile().string());
    }
    void TearDown() override
    {
        WQInitGuard::fini();
        Current().reset();
    }

private:
    static std::unique_ptr<ProgramInstall>& Current()
    {
        static std::unique_ptr<ProgramInstall> install;
        return install;
    }
    std::string m_prefix;
    std::string m_product;
};

} // namespace wq::test
