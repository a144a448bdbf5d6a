#pragma once

// Include in one source file of a test executable: runs a QCoreApplication on the main thread
// for the whole run, as the window layer needs one.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace wq::win::test {

class QtAppEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

// gtest takes ownership of the environment.
inline const bool kQtAppRegistered =
    (::testing::AddGlobalTestEnvironment(new QtAppEnvironment), true);

} // namespace wq::win::test
