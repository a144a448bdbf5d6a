#pragma once

// Shared pieces of the connection tests: a controller double that records what the units hand
// over (and on which thread), a temporary log folder, and a loop that runs the window messages.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/win/MessagePump.h"
#include "platform/win/tests/QtTestApp.h"
#include "testing/support/TempDir.h"

namespace wq::test {

struct XmlCall {
    GUID transaction;
    CString body, requestBody, name, type, state;
};

class RecordingController : public IVantorUnitController {
public:
    void ProcessInputXml(CVantorUnit&, GUID transaction, const WCHAR* body, const WCHAR* requestBody,
                         const WCHAR* name, const WCHAR* type, const WCHAR* state) override
    {
        threads.push_back(std::this_thread::get_id());
        xml.push_back(XmlCall{transaction, body, requestBody, name, type, state});
    }
    void ProcessInputData(CVantorUnit&, GUID transaction, char* data, int length) override
    {
        threads.push_back(std::this_thread::get_id());
        images.emplace_back(transaction, std::string(data, static_cast<size_t>(length)));
    }
    void OnVantorConnected(CVantorUnit&) override { ++connected; }
    void OnVantorDisconnected(CVantorUnit&) override { ++disconnected; }
    void OnRequestFailed(CVantorUnit&, GUID transaction, const WCHAR*) override { failed.push_back(transaction); }

    std::vector<XmlCall> xml;
    std::vector<std::pair<GUID, std::string>> images;
    std::vector<GUID> failed;
    std::vector<std::thread::id> threads;
    int connected = 0;
    int disconnected = 0;
};

/** Runs the window messages of this thread until `done` (at most `ms`). The default bound only
 *  ends a test that fails: it is kept far beyond what the pipe and broker threads take on a
 *  loaded machine, so that a slow run is not taken for a failure. */
inline bool PumpUntil(const std::function<bool()>& done, uint32_t ms = 30000)
{
    return win::PumpMessagesUntil(done, ms);
}

/** A fresh folder for the kernel's text logs, removed afterwards. */
class LogFolder {
public:
    LogFolder()
    {
        const std::string folder = m_folder.path();
        CBkLogger::SetLogFolderSource([folder] { return folder; });
    }
    ~LogFolder() { CBkLogger::SetLogFolderSource(nullptr); }
    std::string File(const std::string& name) const { return m_folder.path(name); }

private:
    testing::TempDir m_folder{"wq-units"};
};

using testing::ReadFile;

} // namespace wq::test
