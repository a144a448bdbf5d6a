// The pipeline's headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/viewer/ViewerOperator.h"

#include "LumoPlayer/CTestViewerApp.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "LumoPlayer/CKestrelDlg.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/logger_config.h"
#include "xutil/wq_init_guard.h"

namespace {

// The box has no owner window, so it can be shown after the dialog is gone; the text is taken as
// UTF-8.
void Show(const std::string& text)
{
    const CString message(wq::afx::FromUtf8(text).c_str());
    wq::_MessageBox::Show(nullptr, message, u"LumoPlayer", 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CTestViewerApp, CWinApp)
END_MESSAGE_MAP()

CTestViewerApp::CTestViewerApp()
{
    // Loaded while the application object is built, so the language texts are in place before
    // InitInstance creates the dialog.
    const std::u16string languageFile = wq::TarselCommonUtility::GetExeFolder() + u"../config/pelion.ml2";
    wq::CMultiLanguage2::GetInstance()->InitialLanguageSupport(languageFile.c_str());
}

// Names are compared exactly, so "orvalis" gives empty text, which Run takes as no logger to load.
std::string CTestViewerApp::LoggerConfigOf(const std::string& productName)
{
    // The player has a logger configuration in these two layouts only.
    if (productName == "Orvalis")
        return wq::GetLoggerConfigPath(wq::Edition::Orvalis, wq::LogProgram::Kestrel);
    if (productName == "Marden")
        return wq::GetLoggerConfigPath(wq::Edition::Marden, wq::LogProgram::Kestrel);
    return {};
}

BOOL CTestViewerApp::InitInstance()
{
    CKestrelCommandLineInfo commandLine;
    try {
        Run(commandLine);
    } catch (const wq::BaseException& e) {
        // Unwinding has already ended the dialog, the logger and the foundation when a message is
        // shown here.
        Show(std::string("wq::BaseException: ") + e.what());
    } catch (const std::exception& e) {
        Show(std::string("std::exception: ") + e.what());
    } catch (...) {
        Show("caught unknown exception");
    }
    return FALSE;
}

// The guards are locals so that they end in reverse order, also on an exception: first the dialog,
// then the operator factory, the logger and last the foundation.
void CTestViewerApp::Run(CKestrelCommandLineInfo& commandLine)
{
    const std::string folder = wq::afx::ToUtf8(wq::TarselCommonUtility::GetExeFolder());
    const bool foundation = wq::WQInitGuard::init(folder + "../config/product_version.xml");
    struct Foundation {
        bool started;
        ~Foundation()
        {
            if (started)
                wq::WQInitGuard::fini();
        }
    } foundationGuard{foundation};
    bool logger = false;
    // The product name is asked for only after the foundation has started.
    if (foundation)
        if (const std::string config = LoggerConfigOf(wq::GetProductName()); !config.empty())
            logger = wq::load_logger(config, false);
    struct Logger {
        bool loaded;
        ~Logger()
        {
            if (loaded)
                wq::unload_logger(false);
        }
    } loggerGuard{logger};
    // Must come before the dialog is built, which keeps a pointer to the parsed options.
    ParseCommandLine(commandLine);
    // Every viewer plays through the stream pipeline.
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    struct Operators {
        // An empty function takes the factory away again, after the dialog and its viewer are
        // destroyed.
        ~Operators() { CViewerWnd::SetOperatorFactory({}); }
    } operators;
    CKestrelDlg dialog(&commandLine);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
