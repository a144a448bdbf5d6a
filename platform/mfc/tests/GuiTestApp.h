#pragma once

// Include in one source file of a GUI test executable: runs a QApplication (offscreen platform)
// for the whole run.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace wq::mfc::test {

class GuiAppEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

inline const bool kGuiAppRegistered = (::testing::AddGlobalTestEnvironment(new GuiAppEnvironment), true);

} // namespace wq::mfc::test
