// Draws the recorder and workstation settings pages off-screen and writes one PNG per page into
// the folder given on the command line.

#include "Pelion/settings/recorder/CPageHardwareMonitorSetting.h"
#include "Pelion/settings/recorder/CPageMultiMonitorSetting.h"
#include "Pelion/settings/recorder/CPageVantorAdminOnly.h"
#include "Pelion/settings/recorder/CPageVantorBasicSetting.h"
#include "Pelion/settings/recorder/CPageVantorChannelInfo.h"
#include "Pelion/settings/recorder/CPageVantorDisplaySetting.h"
#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "pictures/Pictures.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {

QString g_recorderShotFolder;

/** Message boxes are answered at once and written to the output: the pictures are of the pages. */
class RecorderShotBoxes final : public wq::_MessageBox::WqdMessageBoxImp {
public:
    int Show(CWnd*, const WCHAR* text, const WCHAR*, unsigned int) override { return Note(text); }
    int ShowYesNo(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*) override { return Note(text); }
    int ShowOkCancel(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*) override { return Note(text); }
    int ShowYesNoCancel(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
    {
        return Note(text);
    }

private:
    static int Note(const WCHAR* text)
    {
        std::fprintf(stderr, "message: %s\n", CString(text).ToUtf8().c_str());
        return IDOK;
    }
};

/** A page as the container shows it: a child of a plain window of the page's size. */
template <class Page>
void ShootRecorderPage(Page& page, const char* name, const std::function<void(Page&)>& fill,
                       CSize size = CSize(760, 560))
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    fill(page);
    page.MoveWindow(0, 0, size.cx, size.cy);
    page.ShowWindow(SW_SHOW);
    wq::test::SaveWindowShot(frame.m_hWnd, g_recorderShotFolder, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_recorderShotFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_recorderShotFolder);
    RecorderShotBoxes boxes;
    wq::_MessageBox::Set(&boxes);
    // Every page asks the controller and the product, as in the program: from an install of its
    // own, not from the build's config folder, which a fresh build has not got.
    const wq::test::ProgramInstall install("wq-recorder-shots", "Orvalis");
    // The pictures the pages read from the install (the hierarchy page's move buttons).
    wq::pictures::WritePictures(install.root() / "resource/images");
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    wq::TarselBackground controller;

    wq::CEleVantor recorder(nullptr);
    recorder.SetName(u"Lobby recorder");
    recorder.network_devices = {{u"eth0", u"", u"192.168.0.20", u"255.255.255.0", u"", u"192.168.0.1", u"", u"", u""},
                                {u"eth1", u"", u"10.0.0.20", u"255.0.0.0", u"", u"", u"", u"", u""}};
    recorder.streaming_port = 60001;
    recorder.msgbroker_port = 60003;
    recorder.network_quality = {{u"1", u"Low"}, {u"2", u"Normal"}, {u"3", u"High"}};
    recorder.selected = u"2";
    recorder.sync_dev_setting = u"Y";
    recorder.ack_by_time = u"604800";
    recorder.ack_by_number = u"1000";
    recorder.enable = u"Y";
    recorder.max_reserving_time = u"2592000";
    recorder.ptz_log_enabled = u"Y";
    recorder.ptz_log_interval = u"600";
    CPageVantorBasicSetting basic(&controller);
    ShootRecorderPage<CPageVantorBasicSetting>(basic, "settings-recorder-basic",
                                               [&](CPageVantorBasicSetting& page) { page.LoadFromRecorder(&recorder); });
    // Without a recorder connection the table has no channels to list.
    CPageVantorChannelInfo channels(&controller);
    ShootRecorderPage<CPageVantorChannelInfo>(channels, "settings-recorder-channels",
                                              [&](CPageVantorChannelInfo& page) { page.LoadFromRecorder(&recorder); });

    wq::ConfigPelion settings;
    for (const auto& [key, value] : std::initializer_list<std::pair<const WCHAR*, const WCHAR*>>{
             {u"viewmode", u"full"}, {u"show_ip", u"true"}, {u"snapshotformat", u"jpg"}, {u"clipformat", u"avi"},
             {u"export_clip_witheventlog", u"Y"}, {u"tourperiod", u"25"}, {u"autotolive", u"600"},
             {u"show_translucent_window", u"Y"}, {u"show_tooltip", u"Y"}, {u"default_ptz_mode", u"N"},
             {u"check_close", u"true"}, {u"hide_taskbar", u"true"}, {u"disable_alt_tab", u"true"},
             {u"auto_sign_in_username", u"operator"}})
        settings.general.SetAt(key, value);
    settings.alarm.SetAt(u"enablesound", u"true");
    settings.alarm.SetAt(u"soundpath", u"/opt/orvalis/resource/sounds/tada.wav");
    settings.alarm.SetAt(u"soundplay", u"continue");
    settings.monitor.SetAt(u"monitor0", u"pelion");
    settings.monitor.SetAt(u"monitor1", u"alarm_popup");
    CPageVantorDisplaySetting display(&controller);
    ShootRecorderPage<CPageVantorDisplaySetting>(display, "settings-workstation-display",
                                                 [&](CPageVantorDisplaySetting& page) { page.LoadSettings(&settings); });
    CPageMultiMonitorSetting monitors(&controller, [] { return std::vector<CSize>{CSize(1920, 1080), CSize(1280, 1024)}; });
    ShootRecorderPage<CPageMultiMonitorSetting>(monitors, "settings-workstation-monitors",
                                                [&](CPageMultiMonitorSetting& page) { page.LoadSettings(&settings); });
    CPageVantorAdminOnly admin(&controller);
    ShootRecorderPage<CPageVantorAdminOnly>(admin, "settings-workstation-admin",
                                            [&](CPageVantorAdminOnly& page) { page.LoadSettings(settings.general); });
    // Without a recorder connection the tree has the recorder alone.
    CPageVantorHierarchySetting hierarchy(&controller);
    ShootRecorderPage<CPageVantorHierarchySetting>(hierarchy, "settings-recorder-hierarchy",
                                                   [&](CPageVantorHierarchySetting& page) { page.LoadFromRecorder(&recorder); });
    // Without a recorder connection the model has no hardware for it: the page shows its defaults,
    // disabled.
    CPageHardwareMonitorSetting hardware(&controller);
    ShootRecorderPage<CPageHardwareMonitorSetting>(hardware, "settings-recorder-hardware-monitor",
                                                   [&](CPageHardwareMonitorSetting& page) { page.ShowRecorder(&recorder); });
    wq::ConfigManager::instance()->close();
    return 0;
}
