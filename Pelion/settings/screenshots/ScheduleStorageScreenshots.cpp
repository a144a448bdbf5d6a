// Draws the schedule, power schedule, volume and channel storage pages off-screen and writes one
// PNG per page into the folder given on the command line. The elements belong to a recorder unit
// that is never connected: its element model holds the volumes and the channels.

#include "Pelion/settings/pages/CPageChannelStorage.h"
#include "Pelion/settings/pages/CPageSchedule.h"
#include "Pelion/settings/pages/CPageScheduleRPC.h"
#include "Pelion/settings/pages/CPageVolume.h"
#include "Pelion/settings/pages/ScheduleRules.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <functional>

namespace {

using namespace pelion::settings::res;
namespace sched = pelion::settings::schedules;

// Set in main before the first page is drawn; ShootStoragePage reads it for the folder of each
// PNG.
QString g_storageShots;

// Draws one page as a child that fills a bare popup frame, and saves the frame's picture under
// `name`. The caller keeps the page object; only its window is made and destroyed here, so each
// picture in main uses a page object of its own. If the page's window can't be created, nothing is
// written and main goes on to the next picture.
template <class Page>
void ShootStoragePage(Page& page, const char* name, const std::function<void(Page&)>& fill, CSize size)
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    page.MoveWindow(0, 0, size.cx, size.cy);
    page.ShowWindow(SW_SHOW);
    // Runs on a page that already has its final size and is visible, so a fill may send it
    // messages as a user's click would, as the weekly schedule does.
    fill(page);
    wq::test::SaveWindowShot(frame.m_hWnd, g_storageShots, name);
    // The page object outlives the local frame, so its window is taken down first, while its
    // parent still exists.
    page.DestroyWindow();
    frame.DestroyWindow();
}

// The three sizes are decimal text, not numbers. Both disks below have a recordable part of nine
// tenths of the total: 483183820800 of 536870912000, and 241591910400 of 268435456000. Keep free
// at or below recordable when changing them.
std::shared_ptr<wq::CEleVolmeRepository> StorageDisk(wq::CVantorUnit* unit, const char16_t* base, const char16_t* total,
                                                      const char16_t* recordable, const char16_t* free)
{
    auto disk = std::make_shared<wq::CEleVolmeRepository>(unit);
    disk->base = base;
    disk->status = u"normal";
    disk->total_space = total;
    disk->rec_total_space = recordable;
    disk->rec_free_space = free;
    return disk;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed. The
    // last argument, 0, keeps a value the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_storageShots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_storageShots);
    const wq::test::ProgramInstall install("wq-storage-shots", "Marden");
    // The product file and the config folder both come from the install above, and are opened
    // before the controller and the pages that use it are made.
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    wq::TarselBackground controller;

    // Declared before all the pages, so it is destroyed after them, and the raw element pointers
    // the pages are given stay valid for as long as they are in use.
    auto unit = std::make_unique<wq::CVantorUnit>();
    unit->m_name = u"Lobby NVR";
    unit->m_address = u"192.168.0.10";
    unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
    // Asked for once the unit has its element model, since the elements added below go there.
    wq::CElementContainer* container = wq::CElementContainer::Of(unit.get());
    // Add takes over the element and returns a plain pointer to it; door, gate and main don't own
    // what they point to and must not be deleted.
    auto* door = container->Add(std::make_unique<wq::CEleChannelToshiba>(unit.get()));
    door->channel_id = u"1:0";
    door->SetName(u"Door");
    auto* gate = container->Add(std::make_unique<wq::CEleChannelToshiba>(unit.get()));
    gate->channel_id = u"3:0";
    gate->SetName(u"Gate");
    auto volume = std::make_unique<wq::CEleVolume>(unit.get());
    volume->volume_id = u"v1";
    volume->SetName(u"Main");
    volume->state = u"enable";
    volume->SetEnabled(true);
    volume->status = u"normal";
    volume->repositories.push_back(
        StorageDisk(unit.get(), u"D:\\storage\\disk1", u"536870912000", u"483183820800", u"322122547200"));
    volume->repositories.push_back(
        StorageDisk(unit.get(), u"E:\\storage\\disk2", u"268435456000", u"241591910400", u"214748364800"));
    // The id matches the gate's channel_id, and no volume lists the door's "1:0". This is what
    // sets the storage tab with a volume apart from the one without.
    volume->channels.push_back(
        wq::CEleVolme_RecChannel{u"3:0", u"2026-12-01 08:00:00", u"2026-12-19 13:45:10", {}, {}, {}, u"96636764160"});
    // After the move `volume` is empty; use `main` from here on.
    wq::CEleVolume* main = container->Add(std::move(volume));

    // The schedule page: a new schedule as a date range, and one painted week.
    const CSize schedulePage(660, 660);
    // Both schedule pictures start from this one element. Their names, "Holiday" and "Office
    // hours", are typed into each page's own field, not set on the element.
    wq::CEleSchedule fresh(unit.get(), wq::GUI_TYPE_NORMAL);
    CPageSchedule schedule(&controller);
    ShootStoragePage<CPageSchedule>(schedule, "settings-schedule-date", [&](CPageSchedule& page) {
        page.ShowSchedule(&fresh);
        page.SetDlgItemText(IDC_SCHEDULE_NAME, u"Holiday");
    }, schedulePage);
    CPageSchedule weekly(&controller);
    ShootStoragePage<CPageSchedule>(weekly, "settings-schedule-weekly", [&](CPageSchedule& page) {
        page.ShowSchedule(&fresh);
        page.SetDlgItemText(IDC_SCHEDULE_NAME, u"Office hours");
        page.CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_WEEKLY);
        // CheckRadioButton only moves the mark and sends no click, so the page is told by hand.
        // SendMessage returns after the page has handled it, so the grid is filled after the
        // switch to weekly and not before.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCHEDULE_WEEKLY, BN_CLICKED), 0);
        std::vector<wq::CEleSchedule_Weekly> entries;
        // Days are the digits "1" for Monday to "7" for Sunday, so this loop paints Monday to
        // Friday and the entry after it Saturday. An end time names the last second inside the
        // span: 17:59:59 fills the grid up to 18:00.
        for (const char16_t* day : {u"1", u"2", u"3", u"4", u"5"})
            entries.push_back(wq::CEleSchedule_Weekly{u"08:00:00", u"17:59:59", day});
        entries.push_back(wq::CEleSchedule_Weekly{u"10:00:00", u"13:59:59", u"6"});
        page.Grid().SetWeeklyEntries(entries);
    }, schedulePage);

    // The power schedule page: a weekly reboot on Sunday and Wednesday at 03:30.
    wq::CEleSchedule reboot(unit.get(), wq::GUI_TYPE_RPC);
    reboot.tag = u"wq:weekly_sched";
    reboot.type = u"WEEKLYONCE";
    reboot.id = u"12";
    reboot.SetName(u"reboot_orvalis_weekly_schedule_template");
    // Start and end are equal because a reboot is a moment, not a span. Day "7" is Sunday and "3"
    // Wednesday.
    reboot.weekly = {wq::CEleSchedule_Weekly{u"03:30:00", u"03:30:00", u"7"},
                     wq::CEleSchedule_Weekly{u"03:30:00", u"03:30:00", u"3"}};
    CPageScheduleRPC power(&controller);
    ShootStoragePage<CPageScheduleRPC>(power, "settings-power-schedule", [&](CPageScheduleRPC& page) {
        // The list holds shared pointers, which delete what they own; `reboot` lives on the stack,
        // so a clone goes in instead.
        page.ShowSchedules(&reboot, {std::shared_ptr<wq::CElementBase>(reboot.Clone())});
        page.ChooseMode(CPageScheduleRPC::Mode::Weekly);
    }, CSize(660, 330));

    // The volume page of a volume with two disks and one recording channel.
    CPageVolume volumePage(&controller);
    ShootStoragePage<CPageVolume>(volumePage, "settings-volume-page", [&](CPageVolume& page) { page.ShowVolume(main); },
                                  CSize(780, 420));

    // The storage tab of a camera with a volume, of one without, and of one with a sub-stream.
    const CSize storagePage(800, 720);
    CPageChannelStorage recorded(&controller);
    ShootStoragePage<CPageChannelStorage>(recorded, "settings-channel-storage", [&](CPageChannelStorage& page) {
        page.SetChannel(nullptr, gate, nullptr, nullptr);
    }, storagePage);
    CPageChannelStorage unassigned(&controller);
    ShootStoragePage<CPageChannelStorage>(unassigned, "settings-channel-storage-none", [&](CPageChannelStorage& page) {
        page.SetChannel(nullptr, door, nullptr, nullptr);
    }, storagePage);
    // Lives on the stack and is not added to the container; the page gets it directly as the third
    // argument. Its id "3:1" has the same first part as the gate's "3:0".
    wq::CEleChannelToshiba gateSub(unit.get());
    gateSub.channel_id = u"3:1";
    gateSub.SetName(u"Gate (sub-stream)");
    CPageChannelStorage streams(&controller);
    ShootStoragePage<CPageChannelStorage>(streams, "settings-channel-storage-streams", [&](CPageChannelStorage& page) {
        page.SetChannel(nullptr, gate, &gateSub, nullptr);
    }, storagePage);
    wq::ConfigManager::instance()->close();
    return 0;
}
