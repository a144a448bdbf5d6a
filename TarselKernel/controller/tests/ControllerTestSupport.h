#pragma once

// What the controller's tests share: an install folder of their own (program folder, product
// file, settings store, logs and user configuration), windows that record what the controller
// sends and posts, a capture of the controller's log, and helpers that drive it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TarselKernel/controller/TarselBackground.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "platform/win/WinMessages.h"
#include "xutil/tests/LogCapture.h"

namespace wq::test {

/** One message a recording window received, with what its payload showed during the call. */
struct Received {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string payloadType; //< the notice's type name; empty without a notice
    const void* object = nullptr;
    CString text; //< a CString payload
};

/** A hidden window that keeps every message it gets. */
class RecordingWindow {
public:
    RecordingWindow();
    ~RecordingWindow();
    HWND Handle() const;
    /** Registers for these messages on the controller's dispatcher. */
    void Listen(TarselBackground& controller, const std::vector<UINT>& messages);

    std::vector<Received> messages;
    /** Called with each message during its delivery, while its payload is still valid. */
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> inspect;
    std::vector<Received> Of(UINT message) const;
    size_t Count(UINT message) const { return Of(message).size(); }
    /** The messages received, as registered-message names, in order. */
    std::vector<std::string> Names() const;

private:
    std::unique_ptr<win::MessageWindow> m_window;
};

/** The listener's calls, by name. */
class RecordingListener : public TarselBackgroundListener {
public:
    void OnVantorConnected(CVantorUnit&) override { calls.push_back("connected"); }
    void OnVantorLogon(CVantorUnit&) override { calls.push_back("logon"); }
    void OnVantorDisconnected(CVantorUnit&) override { calls.push_back("disconnected"); }
    void OnGetHardwareStatus(CVantorUnit&, CXMLParser&) override { calls.push_back("hardware status"); }
    void OnSetHardwareItemAlias(CVantorUnit&, CXMLParser&) override { calls.push_back("set alias"); }
    void OnRemoveHardwareItemAlias(CVantorUnit&, CXMLParser&) override { calls.push_back("remove alias"); }
    void OnQueryHardwareItemAlias(CVantorUnit&, CXMLParser&) override { calls.push_back("query alias"); }
    void OnSystemBasic(CEleVantor*) override { calls.push_back("system basic"); }
    void OnTick() override { calls.push_back("tick"); }
    std::vector<std::string> calls;
};

/** The product the install folder names ("Orvalis", "Marden", ...). */
void UseProduct(const std::string& name);

/** Runs the window messages of this thread until `done` (at most `ms`). */
bool PumpUntil(const std::function<bool()>& done, uint32_t ms = 8000);

/** A controller over a fresh settings store, with a main window and a window that hears every
 *  kernel message of these tests. */
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** A new controller (the old one goes first). */
    void MakeController();
    /** Closes and reopens the settings store (after the controller is gone). */
    void ReopenStore();
    std::filesystem::path ConfigFolder() const;
    std::filesystem::path StoreFile() const;
    /** Waits until the settings database's writer wrote what was handed to it (a test that
     *  reads the file on a connection of its own comes after it). */
    static void AwaitStoreWrites();
    /** Lines the controller's category wrote, in order. */
    std::vector<std::string> LogLines() const;
    bool Logged(const std::string& part) const;
    /** Delivers a message to the controller as a unit would. */
    void Deliver(CVantorUnit& unit, const std::u16string& xml, GUID transaction = GUID_NULL,
                 const std::u16string& requestBody = u"");
    /** A unit that is not connected (single edition: the first one). */
    CVantorUnit& OfflineUnit(const char16_t* address = u"10.0.0.9");

    std::unique_ptr<TarselBackground> controller;
    std::unique_ptr<RecordingWindow> gui;
    std::unique_ptr<RecordingWindow> mainWindow;
    std::unique_ptr<testing::LogCapture> log;
    std::vector<std::string> handlers; //< dispatch trail
    int64_t now = 1'000'000;           //< the controller's wall clock, seconds
    uint32_t ticks = 5'000'000;        //< the controller's tick count, ms
};

/** A simulated recorder on a loopback address: the broker alone, replying from the reply
 *  folder, with the account admin:secret. */
std::unique_ptr<sim::RecorderSim> StartRecorder(const std::string& address = "127.0.0.1", uint16_t port = 0);

/** The names of the requests a simulated recorder received, oldest first. */
std::vector<std::string> RequestNames(sim::RecorderSim& recorder);

/** A reply, notification or request body as a recorder sends it. */
std::u16string Body(const char* name, const char* type, const char* result, const std::string& content);

} // namespace wq::test
