// Draws the settings pages off-screen and writes one PNG per page into the folder given on the
// command line.

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

QString g_folder;

void Save(CWnd& wnd, const char* name)
{
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
}

/** A page as the container shows it: a child of a plain window of the page's size. */
template <class Page>
void Shoot(Page& page, const char* name, const std::function<void(Page&)>& fill)
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 520), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    fill(page);
    page.MoveWindow(0, 0, 760, 520);
    page.ShowWindow(SW_SHOW);
    Save(frame, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_folder);

    wq::CEleVantor recorder(nullptr);
    recorder.mail_addr = u"nvr-lobby@example.org";
    recorder.server = u"smtp.example.invalid";
    recorder.with_auth = u"enable";
    recorder.account = u"lobby";
    recorder.passwd = u"secret";
    recorder.port = u"587";
    recorder.authtype = u"TLS";
    recorder.mail_interval = u"5";
    recorder.max_num = u"20";
    CPageVantorMailSetting mail(nullptr);
    Shoot<CPageVantorMailSetting>(mail, "settings-mail-page", [&](CPageVantorMailSetting& page) {
        page.ShowRecorder(&recorder);
    });
    CPageNoPermission none(nullptr);
    Shoot<CPageNoPermission>(none, "settings-no-permission", [](CPageNoPermission&) {});
    return 0;
}
