/*
 * Backs the controller tests with a private install folder, windows that record kernel messages,
 * and a fixture that builds the controller on top of them. One name table both subscribes the gui
 * window and turns message ids back into names, so the two agree. The controller reports through
 * window handles and through callbacks that write into the fixture; tests then read the recorded
 * messages, handler names and log lines. Order matters: the store is open and the windows exist
 * before the controller is made, and the controller is destroyed before they go.
 */
#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"

#include <map>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/MessagePump.h"
#include "platform/win/tests/QtTestApp.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/support/ProgramInstallEnvironment.h"

namespace wq::test {

namespace {

std::filesystem::path Root()
{
    return ProgramInstallEnvironment::Root();
}

// Runs during static initialisation, because GoogleTest must know its global environments before
// the tests start. The comma expression drops the returned pointer and yields true; GoogleTest
// owns the environment and deletes it.
const bool kInstallRegistered =
    (::testing::AddGlobalTestEnvironment(new ProgramInstallEnvironment("wq-controller", "Orvalis")), true);

// A message left out of this table is not subscribed for the gui window, and NameOf gives its
// number instead of its name.
const char16_t* const kHeardMessages[] = {
    STR_wm_BK_MSG_LOGON,
    STR_wm_BK_MSG_LOGON_AUTH_FAIL,
    STR_wm_BK_MSG_LOGON_OTHER_FAIL,
    STR_wm_BK_MSG_Vantor_CONNECTION_INFO,
    STR_wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON,
    STR_wm_BK_MSG_ELEMENT_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE,
    STR_wm_BK_MSG_ELE_WRAPPER_REMOVED,
    STR_wm_BK_MSG_ATTACHABLE_PARTITION_LIST,
    STR_wm_BK_MSG_NVR_DISCONNECT_ALARM,
    STR_wm_BK_MSG_SHOW_DEBUG_MESSAGE,
    STR_wm_BK_MSG_PELION_XML_UPDATE,
    STR_wm_BK_MSG_SPOOLER_FROM_DB_READY,
    STR_wm_BK_MSG_SHOW_ERROR_REPORT,
    STR_wm_BK_MSG_SHOW_FAILURE_MESSAGE,
    STR_wm_BK_MSG_SHOW_SUCCESS_MESSAGE,
    STR_wm_LOAD_ERROR_CLOSE_MAIN,
    STR_wm_DLG_WAITING,
    STR_wm_BK_MSG_WND_CTRL,
    // Administration and alarms.
    STR_wm_BK_MSG_GROUP_REMOVE,
    STR_wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE,
    STR_wm_BK_MSG_CONTROL_SYSTEM_SERVICE,
    STR_wm_BK_MSG_ALARM_MSG_DIALOG_POPUP,
    STR_wm_BK_MSG_ALARM_PATTERN_POPUP,
    STR_wm_BK_MSG_Vantor_SYNC_TIME_MSG,
    STR_wm_BK_MSG_VOLUME_DISABLED,
    STR_wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT,
    STR_wm_BK_MSG_STORAGE_ERROR,
    STR_wm_BK_MSG_CHANNEL_STATE_UPDATE,
    STR_wm_BK_MSG_NEW_ALARM_CREATE,
    STR_wm_BK_MSG_ALARM_UPDATED,
    STR_wm_BK_MSG_ALARM_QUERY_ALARMS,
    STR_wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS,
    STR_wm_BK_MSG_ALARM_QUERY_EVENTS,
    STR_wm_BK_MSG_QUERY_VIEW_ALARM_INFO,
    STR_wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST,
    STR_wm_BK_MSG_EVENT_CLEAR_LIST,
    STR_wm_BK_MSG_OBJECT_SEARCH_RESULT,
};

// RegisterWindowMessageW returns the same id for the same string throughout a session, so
// registering again works as a lookup. An id outside the table comes back in decimal, for example
// WM_TIMER as "275".
std::string NameOf(UINT message)
{
    for (const char16_t* name : kHeardMessages)
        if (RegisterWindowMessageW(name) == message)
            return CString(name).ToUtf8();
    return std::to_string(message);
}

} // namespace

void UseProduct(const std::string& name)
{
    ProgramInstallEnvironment::Install().UseProduct(name);
}

bool PumpUntil(const std::function<bool()>& done, uint32_t ms)
{
    return win::PumpMessagesUntil(done, ms);
}

RecordingWindow::RecordingWindow()
{
    m_window = std::make_unique<win::MessageWindow>([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        Received r{message, wParam, lParam, {}, nullptr, {}};
        // Runs before the message is stored, so inside the callback the list does not hold the
        // current message yet.
        if (inspect)
            inspect(message, wParam, lParam);
        // The cast below is valid only when lParam points to a KernelNotice. A message that uses
        // lParam for something else has to be excluded here, or the handler would follow a bad
        // pointer.
        if (message != wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT && message != wm_DLG_WAITING && message != wm_BK_MSG_SHOW_ERROR_REPORT &&
            message != wm_BK_MSG_SHOW_FAILURE_MESSAGE && message != wm_BK_MSG_SHOW_SUCCESS_MESSAGE &&
            message != wm_BK_MSG_SPOOLER_FROM_DB_READY && message != wm_BK_MSG_WND_CTRL && lParam != 0) {
            const auto* notice = reinterpret_cast<const KernelNotice*>(lParam);
            if (notice->type != nullptr) {
                r.payloadType = notice->type->name();
                // Only the address is kept. It must not be followed once the call is over, which
                // is why a CString payload is copied into text.
                r.object = notice->object;
                if (*notice->type == typeid(CString))
                    r.text = *static_cast<const CString*>(notice->object);
            }
        }
        messages.push_back(r);
        return LRESULT{0};
    });
    m_window->Create();
}

// Members are destroyed in reverse order of declaration, so the window goes while the list and the
// callback its handler uses still exist.
RecordingWindow::~RecordingWindow() = default;

HWND RecordingWindow::Handle() const
{
    return m_window->GetSafeHwnd();
}

void RecordingWindow::Listen(TarselBackground& controller, const std::vector<UINT>& list)
{
    for (UINT message : list)
        controller.RegMessage(Handle(), message);
}

// Returns copies in order of arrival, so messages that come in later do not change a result
// already taken.
std::vector<Received> RecordingWindow::Of(UINT message) const
{
    std::vector<Received> found;
    for (const Received& r : messages)
        if (r.message == message)
            found.push_back(r);
    return found;
}

std::vector<std::string> RecordingWindow::Names() const
{
    std::vector<std::string> names;
    for (const Received& r : messages)
        names.push_back(NameOf(r.message));
    return names;
}

// The old files are removed while the store is closed, so a test never sees settings left by the
// one before; a file that does not exist is no error. The log capture starts before the controller
// so that it also gets lines written during construction.
void ControllerTest::SetUp()
{
    for (const char* file : {"vms.db", "keyboard.db", "pelion.xml", "maps.xml"})
        std::filesystem::remove(Root() / "config" / file);
    UseProduct("Orvalis");
    // A failure here leaves SetUp at once and GoogleTest skips the test body. TearDown still runs,
    // and resetting the empty pointers there does nothing.
    ASSERT_TRUE(ConfigManager::instance()->open((Root() / "config").string()));
    CAuthManager::GetInstance().ResetAll();
    log = std::make_unique<testing::LogCapture>("wq.vms.pelion.bg");
    gui = std::make_unique<RecordingWindow>();
    mainWindow = std::make_unique<RecordingWindow>();
    MakeController();
}

// The controller goes first because it holds the window handles and callbacks that point into this
// fixture. The capture outlives it and so sees its last lines.
void ControllerTest::TearDown()
{
    controller.reset();
    gui.reset();
    mainWindow.reset();
    log.reset();
    ConfigManager::instance()->close();
    CAuthManager::GetInstance().ResetAll();
}

// Resetting first matters: assigning directly would construct the new controller while the old one
// still lived. The handlers, clock values and recorded messages carry over from the old
// controller.
void ControllerTest::MakeController()
{
    controller.reset();
    controller = std::make_unique<TarselBackground>();
    // The clocks read the fixture's fields at each call, so a test moves time by changing now or
    // ticks.
    controller->SetClock([this] { return now; });
    controller->SetTickClock([this] { return ticks; });
    controller->SetMainWindow(mainWindow->Handle());
    controller->SetDispatchObserver([this](const char* handler) { handlers.push_back(handler); });
    std::vector<UINT> ids;
    for (const char16_t* name : kHeardMessages)
        ids.push_back(RegisterWindowMessageW(name));
    gui->Listen(*controller, ids);
}

// Keeps the files, unlike SetUp, so a test can read back what was stored. A failed assertion
// returns from this helper only; the calling test goes on.
void ControllerTest::ReopenStore()
{
    ConfigManager::instance()->close();
    ASSERT_TRUE(ConfigManager::instance()->open((Root() / "config").string()));
}

std::filesystem::path ControllerTest::ConfigFolder() const
{
    return Root() / "config";
}

void ControllerTest::AwaitStoreWrites()
{
    // Long enough that a test passes only by the writer getting there.
    EXPECT_TRUE(ConfigManager::instance()->getVmsConfigHandler()->waitForWrites(std::chrono::seconds(60)));
}

std::filesystem::path ControllerTest::StoreFile() const
{
    return Root() / "config" / "vms.db";
}

std::vector<std::string> ControllerTest::LogLines() const
{
    std::vector<std::string> lines;
    for (const auto& record : log->records())
        lines.push_back(record.message);
    return lines;
}

// Searches everything captured since SetUp, by case-sensitive substring.
bool ControllerTest::Logged(const std::string& part) const
{
    for (const auto& record : log->records())
        if (record.message.find(part) != std::string::npos)
            return true;
    return false;
}

// The last three arguments stay empty, so the message's name and type have to come from the XML
// itself.
void ControllerTest::Deliver(CVantorUnit& unit, const std::u16string& xml, GUID transaction,
                            const std::u16string& requestBody)
{
    controller->ProcessInputXml(unit, transaction, xml.c_str(), requestBody.c_str(), u"", u"", u"");
}

// The unit is looked up in the current controller, so ask again after MakeController.
CVantorUnit& ControllerTest::OfflineUnit(const char16_t* address)
{
    controller->AddNvr(address, 60003, true, 0, 180);
    CVantorUnit* unit = controller->GetVantorUnit(address);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

// A failed start is recorded as a test failure, but the recorder is still returned and is never
// null.
std::unique_ptr<sim::RecorderSim> StartRecorder(const std::string& address, uint16_t port)
{
    sim::RecorderSimOptions options;
    options.bindAddress = address;
    options.brokerPort = port;
    options.stream = false;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    auto recorder = std::make_unique<sim::RecorderSim>(options);
    EXPECT_TRUE(recorder->start()) << recorder->error();
    return recorder;
}

std::vector<std::string> RequestNames(sim::RecorderSim& recorder)
{
    std::vector<std::string> names;
    for (const auto& request : recorder.broker().received())
        names.push_back(request.name);
    return names;
}

// The content is ready-made XML such as <wq:account id='77'/>, or empty for a body without any.
std::u16string Body(const char* name, const char* type, const char* result, const std::string& content)
{
    return CString(sim::ComposeBody(name, type, result, content).c_str()).str();
}

} // namespace wq::test
