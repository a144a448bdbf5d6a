#include "Daskel/CDaskelApp.h"

#include "Daskel/CDaskelCommandLine.h"
#include "Daskel/CDaskelDlg.h"
#include "TarselCommon/config/ConfigManager.h"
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
    CDaskelDlg dialog(nullptr, &commandLine);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
