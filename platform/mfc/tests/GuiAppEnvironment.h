#pragma once

// The QApplication of a GUI test executable (offscreen platform) for the whole run. GuiTestApp.h
// registers the plain one; an executable that needs the screen set up otherwise (a scale, a font
// resolution) registers its own with what must happen before the application exists.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace wq::mfc::test {

class GuiAppEnvironment final : public ::testing::Environment {
public:
    /** `beforeApplication` runs first (environment variables Qt reads when it starts). */
    explicit GuiAppEnvironment(std::function<void()> beforeApplication = {}) : m_before(std::move(beforeApplication)) {}

    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (m_before)
            m_before();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::function<void()> m_before;
    int m_argc = 1;
    char m_name[16] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

} // namespace wq::mfc::test
