/*
 * Draws settings pages and dialogs from elements made by hand in memory; nothing here signs in to
 * a recorder. Each element is filled first, then a page or dialog is built on the caller's
 * controller and passed to one of two templates, which create its window, let a callback load the
 * element or type into it, save the picture and destroy the window. Pages and dialogs are given
 * raw pointers to locals, so an element must live until its picture is taken.
 */
#include "Pelion/settings/screenshots/OperatorScreenshots.h"

#include "Pelion/settings/dialogs/CDlgAccountChangePassword.h"
#include "Pelion/settings/dialogs/CDlgAccountGroup.h"
#include "Pelion/settings/dialogs/CDlgAccountUser.h"
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "Pelion/settings/pages/CPageDIO.h"
#include "Pelion/settings/pages/CPageMapConfig.h"
#include "Pelion/settings/pages/CPageMapHierarchy.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "testing/support/WindowShot.h"

#include <functional>

namespace {

/** A page as the container shows it: a child of a plain window of the page's size. */
template <class Page>
void ShootOperatorPage(const QString& folder, Page& page, const char* name, const std::function<void(Page&)>& fill,
                       CSize size = CSize(760, 520))
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), nullptr, 0);
    // m_nIDHelp is the page's template id here: MFC keeps the id given to a dialog's constructor
    // in it, so the caller need not pass one.
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    page.MoveWindow(0, 0, size.cx, size.cy);
    page.ShowWindow(SW_SHOW);
    // Runs on a page that is already created, enabled, sized and visible, so what it loads meets
    // live controls.
    fill(page);
    wq::test::SaveWindowShot(frame.m_hWnd, folder, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

std::shared_ptr<wq::CEleDIO> ShotPoint(wq::CEleDIO::DIO_TYPE type, const WCHAR* point,
                                       std::initializer_list<std::pair<const WCHAR*, const WCHAR*>> settings)
{
    auto dio = std::make_shared<wq::CEleDIO>(type, nullptr, u"2:0");
    dio->m_point = point;
    for (const auto& [key, value] : settings)
        dio->m_attributes.SetAt(key, value);
    // Taken from the settings just stored, so it follows the loop: the input made below gets the
    // name Gate contact.
    dio->SetName(dio->GetSetting(u"name"));
    return dio;
}

/** A dialog made modeless from its template, pictured, and closed. */
template <class Dialog>
void ShootOperatorDialog(const QString& folder, Dialog& dialog, UINT templateId, const char* name,
                         const std::function<void(Dialog&)>& fill)
{
    // Unlike DoModal, Create returns once the window stands, so filling and drawing follow in line
    // with no timer.
    if (!dialog.Create(templateId, nullptr))
        return;
    dialog.ShowWindow(SW_SHOW);
    fill(dialog);
    wq::test::SaveWindowShot(dialog.m_hWnd, folder, name);
    // Ends a modeless dialog; EndDialog would hide its window without destroying it.
    dialog.DestroyWindow();
}

} // namespace

void ShootOperatorPages(const QString& folder, wq::TarselBackground& controller)
{
    wq::CEleAlarmRule rule(nullptr);
    rule.name = u"Lobby after hours";
    rule.enabled = true;
    rule.description = u"Doors of the lobby\r\nopened outside office hours";
    rule.instruction = u"Call the guard on duty";
    rule.priority = u"2";
    rule.schedule = u"1";
    rule.logic = u"OR";
    rule.conditions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Digital input active", u"wq:camera_di_active"));
    rule.conditions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Hard disk detect", u"wq:harddisk_detect"));
    rule.actions.push_back(std::make_shared<wq::CEleAlarmRuleItem>(u"Index As Alarm", u"wq:index_as_alarm"));
    CPageAlarmRuleSummary summary(&controller);
    // The page type is written out because a lambda is not a std::function, so the compiler's
    // deduction would fail on the callback.
    ShootOperatorPage<CPageAlarmRuleSummary>(folder, summary, "settings-alarm-rule-summary",
                                             [&](CPageAlarmRuleSummary& page) { page.ShowRule(&rule); });

    wq::CEleChannelPanasonic yard(nullptr);
    yard.channel_id = u"2:0";
    yard.SetName(u"Yard");
    using T = wq::CEleDIO;
    // Input and output are both point 1; the type tells them apart. Only the output has an initial
    // state and a pulse.
    yard.dio_points.push_back(ShotPoint(T::DIO_INPUT, u"1", {{u"name", u"Gate contact"}, {u"enabled", u"Y"},
                                                              {u"mode", u"NO"}, {u"state", u"A"}}));
    yard.dio_points.push_back(ShotPoint(T::DIO_OUTPUT, u"1", {{u"name", u"Flood light"}, {u"enabled", u"Y"},
                                                               {u"mode", u"NOP"}, {u"initial", u"I"},
                                                               {u"pulse", u"1500"}, {u"state", u"I"}}));
    CPageDIO dio(&controller);
    ShootOperatorPage<CPageDIO>(folder, dio, "settings-dio-page", [&](CPageDIO& page) { page.LoadFromChannel(&yard); });

    wq::CEleAccount account(nullptr);
    CDlgAccountUser user(&account, 1, nullptr, &controller);
    ShootOperatorDialog<CDlgAccountUser>(folder, user, pelion::settings::res::IDD_ACCOUNT_USER, "settings-account-user-dialog",
                                         [](CDlgAccountUser& dialog) {
                                             // Typed into the open dialog's fields; the account
                                             // itself stays as constructed.
                                             dialog.SetDlgItemText(pelion::settings::res::IDC_ACCOUNT_NAME, u"night");
                                             dialog.SetDlgItemText(pelion::settings::res::IDC_ACCOUNT_FULL_NAME,
                                                                   u"Night Operator");
                                         });
    CDlgAccountChangePassword password(u"127.0.0.1", nullptr, &controller);
    ShootOperatorDialog<CDlgAccountChangePassword>(folder, password, pelion::settings::res::IDD_CHANGE_PASSWORD,
                                                   "settings-change-password-dialog",
                                                   [](CDlgAccountChangePassword&) {});

    // A group of no recorder: its recorder-wide rights (the camera list needs the recorder's
    // channels).
    wq::CEleAccountGroup group(nullptr);
    // Comes before the id, name and description, so nothing it writes can replace them.
    group.InitData();
    group.id = u"5";
    group.SetName(u"Guards");
    group.description = u"Night guards";
    CDlgAccountGroup groupDialog(&group, 2, nullptr, &controller);
    ShootOperatorDialog<CDlgAccountGroup>(folder, groupDialog, pelion::settings::res::IDD_ACCOUNT_GROUP,
                                          "settings-account-group-dialog", [](CDlgAccountGroup& dialog) {
                                              // WM_NULL asks for nothing, so the picture shows
                                              // what the dialog made of the group by itself.
                                              dialog.SendMessage(WM_NULL);
                                          });

    wq::CEleMapHierarchy hierarchy(nullptr);
    hierarchy.root = std::make_shared<wq::CEleWrapper>();
    hierarchy.root->SetName(u"@#HTML Maps@@1-15-090219");
    // Goes one level down each turn: Campus is put under the root, North building under Campus,
    // Ground floor under North building, a chain and not three siblings.
    wq::CEleWrapper* parent = hierarchy.root.get();
    for (const WCHAR* name : {u"Campus", u"North building", u"Ground floor"}) {
        auto map = std::make_unique<wq::CEleMap>(nullptr);
        map->SetName(name);
        auto wrapper = std::make_shared<wq::CEleWrapper>();
        wrapper->SetName(name);
        // The GUID ties the wrapper to its map, and is read before the map is moved into the
        // hierarchy, which leaves `map` null.
        wrapper->SetElementBaseGuid(map->GetGuid());
        // Used in the next turn, after the local `wrapper` has gone, so it counts on the parent
        // keeping its share.
        wq::CEleWrapper* placed = wrapper.get();
        parent->Add(wrapper);
        hierarchy.maps.Add(std::move(map));
        parent = placed;
    }
    CPageMapHierarchy tree(&controller);
    ShootOperatorPage<CPageMapHierarchy>(folder, tree, "settings-map-hierarchy-page",
                                         [&](CPageMapHierarchy& page) { page.ShowHierarchy(&hierarchy); });
    // A map of its own: it shares a name with the hierarchy's last one but is not in that tree.
    wq::CEleMap lobby(nullptr);
    lobby.SetName(u"Ground floor");
    lobby.file = u"https://maps.example.org/ground.html";
    lobby.autofit = 1;
    CPageMapConfig config(&controller);
    ShootOperatorPage<CPageMapConfig>(folder, config, "settings-map-config-page",
                                      [&](CPageMapConfig& page) { page.ShowMap(&lobby); });
}
