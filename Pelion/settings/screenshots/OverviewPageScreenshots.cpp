// A picture of the overview page as the settings view shows it when nothing is selected, with the
// program's own overview file in an install tree of its own.

#include "Pelion/settings/pages/CPageChannelInfo.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "testing/support/TempDir.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_unicode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

bool OverviewShotWait(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The browser's flags for a machine without a display or GPU, unless the caller set its own.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);

    wq::testing::TempDir install("wq-overview-shots");
    const std::filesystem::path html = std::filesystem::path(install.path()) / "resource/html";
    std::filesystem::create_directories(html);
    std::filesystem::create_directories(std::filesystem::path(install.path()) / "bin");
    std::filesystem::copy_file(WQ_OVERVIEW_HTML, html / "Overview.html");
    wq::TarselCommonUtility::SetExeFolderForTesting(wq::Utf8ToUtf16(install.path() + "/bin/"));

    int failures = 0;
    {
        CWnd frame;
        frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 520), nullptr, 0);
        CPageChannelInfo page;
        int loaded = 0;
        page.Browser().SetLoadHandler([&](bool ok) { loaded = ok ? 1 : -1; });
        if (!page.CreatePage(&frame))
            return 1;
        page.MoveWindow(0, 0, 760, 520);
        page.ShowWindow(SW_SHOW);
        const bool drawn = OverviewShotWait([&] { return loaded != 0; }) && loaded == 1;
        QDeadlineTimer settle(500); //< one more frame of the page's own drawing
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!drawn || !wq::test::SaveWindowShot(frame.m_hWnd, folder, "settings-overview-page"))
            ++failures;
        page.DestroyWindow();
        frame.DestroyWindow();
    }
    wq::TarselCommonUtility::SetExeFolderForTesting(u"");
    return failures == 0 ? 0 : 1;
}
