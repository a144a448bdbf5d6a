// Draws the settings pages off-screen and writes one PNG per page into the folder given on the
// command line.

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/CPageAccount.h"
#include "Pelion/settings/pages/CPageAccountGroup.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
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

    // The information pages of an account and a group (without their recorder, so without the
    // schedule, group and member rows).
    wq::CEleAccount account(nullptr);
    account.SetName(u"operator");
    account.full_name = u"Night Operator";
    account.department = u"Security";
    account.position = u"Control room";
    account.email = u"operator@example.org";
    account.cellphone = u"+1 555 0100";
    account.enabled = u"Y";
    CPageAccount accountPage(nullptr);
    Shoot<CPageAccount>(accountPage, "settings-account-page", [&](CPageAccount& page) { page.ShowAccount(&account); });
    wq::CEleAccountGroup group(nullptr);
    group.SetName(u"Operators");
    group.description = u"Watch live video and play recordings back";
    group.permissions[u"System"][u"CONFIG_NVR"] = wq::CPermission{2, 1, u"Configure recorder"};
    group.permissions[u"System"][u"OTHERS_SYSTEM_CONTROL"] = wq::CPermission{3, 1, u"System control"};
    CPageAccountGroup groupPage(nullptr);
    Shoot<CPageAccountGroup>(groupPage, "settings-group-page", [&](CPageAccountGroup& page) { page.ShowGroup(&group); });
    return 0;
}
