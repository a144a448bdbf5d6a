// The pipeline's signal headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/viewer/ViewerOperator.h"
#include "sdrv/describe_source/DescribeManager_.h"

#include "Daskel/CDaskelApp.h"

#include "Daskel/CDaskelCommandLine.h"
#include "Daskel/CDaskelDlg.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/logger_config.h"
#include "xutil/wq_init_guard.h"

#include <stdexcept>

namespace {

/** A start-up failure: its text goes into the message box. */
struct StartFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Show(const std::string& text)
{
    const CString message(wq::afx::FromUtf8(text).c_str());
    wq::_MessageBox::Show(nullptr, message, u"Daskel", 0);
}

std::string Utf8(const std::u16string& text)
{
    return wq::afx::ToUtf8(text);
}

} // namespace

BEGIN_MESSAGE_MAP(CDaskelApp, CWinApp)
END_MESSAGE_MAP()

CDaskelApp::CDaskelApp() = default;

std::string CDaskelApp::LoggerConfigOf(const std::string& productName)
{
    const std::optional<wq::Edition> edition = wq::EditionFromProductName(productName);
    if (!edition)
        return {};
    return wq::GetLoggerConfigPath(*edition, wq::LogProgram::Daskel);
}

void CDaskelApp::UseStoredAccount()
{
    // The viewers sign in with the account of the computer's automatic sign-in (which the main
    // program's log-on or its setup stored), there being no log-on here.
    wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    if (!rights.GetCurrentAccountUser().empty())
        return;
    wq::CMsgVmsLocalAuthSettings stored;
    try {
        wq::ConfigManager::instance()->getVmsConfigHandler()->queryLocalAuthSettings(stored);
    } catch (const std::exception&) {
        return; // a password protected for another user: no account, which the pop-up tells
    }
    if (stored.auto_sign_in_username.empty())
        return;
    rights.SetCurrentAccount(wq::afx::FromUtf8(stored.auto_sign_in_username).c_str(),
                             wq::afx::FromUtf8(stored.auto_sign_in_password).c_str(), u"", u"");
}

BOOL CDaskelApp::InitInstance()
{
    CDaskelCommandLine commandLine;
    try {
        ParseCommandLine(commandLine);
        Run(commandLine);
    } catch (const StartFailure& e) {
        Show(e.what());
    } catch (const wq::CppSQLite3Exception& e) {
        Show(std::string("CppSQLite3Exception: ") + e.what());
    } catch (const wq::BaseException& e) {
        Show(std::string("wq::BaseException: ") + e.what());
    } catch (const std::exception& e) {
        Show(std::string("std::exception: ") + e.what());
    } catch (...) {
        Show("caught unknown exception");
    }
    return FALSE;
}

void CDaskelApp::Run(CDaskelCommandLine& commandLine)
{
    const std::string folder = Utf8(wq::TarselCommonUtility::GetExeFolder());
    if (!wq::WQInitGuard::init(folder + "../config/product_version.xml"))
        throw StartFailure("WQInitGuard: init failed");
    struct Foundation {
        ~Foundation() { wq::WQInitGuard::fini(); }
    } foundation;
    const std::string logger = LoggerConfigOf(wq::GetProductName());
    if (logger.empty())
        throw StartFailure("WQInitGuard: unrecognized product name");
    wq::load_logger(logger, false);
    struct Logger {
        ~Logger() { wq::unload_logger(false); }
    } loggerGuard;
    const std::string config = folder + "../config";
    if (!wq::ConfigManager::instance()->open(config))
        throw StartFailure("Cannot open db file: " + config);
    struct Store {
        ~Store() { wq::ConfigManager::instance()->close(); }
    } store;
    if (!wq::CKeyboardAssistant::GetInstance().Reload())
        throw StartFailure("Keyboard assistant init failed");
    UseStoredAccount();
    // Every viewer plays through the stream pipeline (without it the pop-up's stayed black).
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    struct Operators {
        ~Operators()
        {
            CViewerWnd::SetOperatorFactory({});
            wq::DescribeManager_::instance().closeAll();
        }
    } operators;
    CDaskelDlg dialog(nullptr, &commandLine);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
