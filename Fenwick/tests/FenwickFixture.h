#pragma once

// What the inspection tool's tests open: a recording file and its packet index written by the
// recording-file library in a folder of the test's own, storage indexes written with SQLite, and
// the tool's application with its main frame, its messages recorded instead of shown.

#include "Fenwick/CFenwickApp.h"
#include "Fenwick/CFenwickView.h"
#include "Fenwick/CMainFrame.h"
#include "Fenwick/FenwickMessage.h"
#include "Fenwick/tests/FenwickSamples.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/registry/Registry.h"
#include "platform/win/MessagePump.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fenwick::test {

/** The tool's application, its main frame and its messages. */
class FenwickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenwick::SetMessageSink([this](const std::string& text) { messages.push_back(text); });
        // The recent files go to a profile of the test's own.
        platform::registry::SetUserRoot(dir / "config");
        StartApp();
    }
    /** Starts the tool as its command line `arguments` (the program's name aside) ask. */
    void StartApp(std::vector<std::u16string> arguments = {})
    {
        app = std::make_unique<CFenwickApp>();
        app->SetCommandLine(std::move(arguments));
        app->m_nCmdShow = SW_SHOW;
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.reset();
        fenwick::SetMessageSink(nullptr);
        platform::registry::SetUserRoot("");
    }

    /** The view of the active recording window, null when none opened. */
    CFenwickView* OpenRecording(const std::string& path)
    {
        app->OpenPath(CString(wq::afx::FromUtf8(path).c_str()));
        return ActiveView();
    }
    CFenwickView* ActiveView()
    {
        wq::win::PumpMessages();
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CFenwickView*>(child->GetActiveView()) : nullptr;
    }

    wq::testing::TempDir dir{"fenwick"};
    std::unique_ptr<CFenwickApp> app;
    CMainFrame* frame = nullptr;
    std::vector<std::string> messages;
};

} // namespace fenwick::test
