// Draws each step of the alarm-rule wizard off-screen, for a new rule of a simulated recorder
// with two cameras, and the dialogs of its actions (the mail action, its receiver picker and the
// alarm pop-up's layout), and writes one PNG each into the folder given on the command line.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/CDlgAddUserList.h"
#include "Pelion/alarm/wizard/CDlgAlarmByMail.h"
#include "Pelion/alarm/wizard/CDlgAlarmPopupConfig.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/shell/tests/SimCameras.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "pictures/Pictures.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

namespace {

using namespace pelion::alarm::wizard::res;

// Set once in main() before the first shot; Save() writes into it.
QString g_folder;
// Counts shots that were not written and dialogs that could not be created; main() turns it into
// the exit code.
int g_failed = 0;

// Lets the window finish painting, then writes it as a picture. A failure is only counted, so the
// remaining shots are still taken.
void Save(CWnd& window, const char* name)
{
    // The condition never holds, so the messages are pumped for the whole time limit.
    wq::win::PumpMessagesUntil([] { return false; }, 100);
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_folder, name))
        ++g_failed;
}

// Sends what a click on the button would send, straight to the wizard. SendMessage returns after
// the wizard has handled it, so the next step is already active on return.
void Press(CWnd& wizard, int id) { wizard.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

/** Ticks the first offered item of the camera rows' first camera, as a click on its box would. */
void TickFirstCameraItem(CRuleGridPage& page, int category)
{
    // The rows are nested category, camera, item; a camera row itself carries no item, hence the
    // two levels below the category.
    CXTPPropertyGridItems* cameras = page.SelectionGrid().GetCategories()->GetAt(category)->GetChilds();
    // Without cameras or without items the step stays unticked; this is not counted as a failure.
    if (cameras->GetCount() == 0 || cameras->GetAt(0)->GetChilds()->GetCount() == 0)
        return;
    auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(cameras->GetAt(0)->GetChilds()->GetAt(0));
    if (check == nullptr)
        return;
    check->SetBool(TRUE);
    // The page learns of the new value through this notification, which the grid would send after
    // a real click; it is sent here because the box was set from code.
    page.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(check));
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already chosen in the environment. The variable has to
    // be set before QApplication is constructed, since that is when Qt reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    // The install lies outside the inner block, so it lives until after fini(). It comes before
    // init() because the product file and the pictures are placed under its root.
    const wq::test::ProgramInstall install("wq-wizard-shots", "Orvalis");
    wq::pictures::WritePictures(install.root() / "resource/images");
    wq::WQInitGuard::init(install.productFile().string());
    {
        // The block ends the lives of the dialogs, the kernel and the simulator, in that order,
        // before the configuration is closed and the library is shut down below.
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::RecorderSim sim(options);
        if (!sim.start())
            return 1;
        // The cameras, the guard account and its group are put on the recorder before the sign-in,
        // so they are there when the kernel first asks. The account's group id "3" has to equal
        // the id of the group set below.
        pelion::shell::test::ListSimCameras(sim);
        wq::sim::SimAccount guard;
        guard.id = "2";
        guard.name = "guard";
        guard.email = "guard@example.org";
        guard.groupId = "3";
        sim.admin().setAccount(guard);
        sim.admin().setGroup({"3", "Guards", "Night shift", {}, {}});
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        wq::TarselBackground kernel;
        wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
        if (unit == nullptr)
            return 1;
        // The cameras are listed once their details have come.
        wq::win::PumpMessagesUntil([&] {
            const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
            // "2:0" is the second camera, so the condition step has both to offer.
            return container != nullptr && container->FindChannelById(u"2:0") != nullptr;
        }, 20000);
        wq::win::PumpMessagesUntil([&] { return kernel.IsAllVantorNoWating(); }, 20000);

        // The null rule makes the wizard start a new one instead of editing.
        CCreateAlarmRuleWizard wizard(unit->m_vantorGuid, nullptr, nullptr, &kernel);
        // Selects the wizard's templates until the block ends, so the Create calls of the mail,
        // picker and pop-up dialogs further down rely on it too.
        pelion::alarm::wizard::WizardResources resources;
        if (wizard.Create(IDD_ALARM_RULE_WIZARD, nullptr)) {
            wizard.ShowWindow(SW_SHOW);
            wizard.BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door after hours");
            wizard.BasicPage().SetDlgItemText(IDC_RULE_DESCRIPTION, u"The door camera loses its video");
            wizard.BasicPage().SetDlgItemText(IDC_RULE_INSTRUCTION, u"Call the guard on duty");
            // Refreshes the buttons after the texts were set from code, so that the picture shows
            // Next and Finish in the state that belongs to the filled page.
            wizard.UpdateButtons();
            Save(wizard, "alarm_rule_wizard_1_basic");
            Press(wizard, ID_WIZNEXT);
            // Category 3 holds the camera rows. A condition has to be ticked, since Next is
            // disabled on this step until one is.
            TickFirstCameraItem(wizard.ConditionPage(), 3);
            wizard.UpdateButtons();
            Save(wizard, "alarm_rule_wizard_2_condition");
            // The action step needs no input here, because a new rule starts with a default action
            // ticked.
            Press(wizard, ID_WIZNEXT);
            wizard.UpdateButtons();
            Save(wizard, "alarm_rule_wizard_3_action");
            Press(wizard, ID_WIZNEXT);
            wizard.UpdateButtons();
            Save(wizard, "alarm_rule_wizard_4_summary");
            // The window is destroyed without Finish having been pressed, so no rule is sent.
            wizard.DestroyWindow();
        } else {
            ++g_failed;
        }

        // The mail action of a rule that mails the guards and one address.
        wq::TarselBackground::RecorderOf(*unit)->mail_addr = u"nvr@example.org";
        wq::CEleAlarmRuleMail mail(u"Alarm By Mail", u"wq:send_alarm_mail");
        mail.defaultContent = u"N";
        mail.maxNum = u"10";
        mail.interval = u"5";
        mail.subject = u"Door after hours";
        // The words between @ signs are the tokens that the dialog's buttons name; the picture
        // shows them unreplaced.
        mail.body = u"@RULENAME@ on @DEVNAME@ at @DATE@ @TIME@";
        // The receivers are kept as key and kind: the group by its id with "G", the address with
        // "M".
        mail.groupReceivers.SetAt(u"3", u"G");
        mail.userReceivers.SetAt(u"ops@example.org", u"M");
        CDlgAlarmByMail mailDialog(unit, mail, nullptr, &kernel);
        if (mailDialog.Create(IDD_ALARM_BY_MAIL, nullptr)) {
            mailDialog.ShowWindow(SW_SHOW);
            Save(mailDialog, "alarm_rule_mail_action");
            mailDialog.DestroyWindow();
        } else {
            ++g_failed;
        }
        // The texts are the names of the group and the account that were set on the simulator
        // above.
        CDlgAddUserList picker(unit, u"Guards", u"guard", nullptr, &kernel);
        if (picker.Create(IDD_ADD_USER_LIST, nullptr)) {
            picker.ShowWindow(SW_SHOW);
            Save(picker, "alarm_rule_mail_receivers");
            picker.DestroyWindow();
        } else {
            ++g_failed;
        }
        // The pop-up's layout with the two cameras live.
        CDlgAlarmPopupConfig popup(unit, nullptr, &kernel);
        // The layout is given before the window is created. Its two entries put channel 1 and
        // channel 2 into a pattern for two pictures.
        popup.SetLayout(u"<wq:video_pattern_popup pattern_id='STANDARD-2' pattern_speed='X1' duration='5000'>"
                        u"<wq:playlive id='1' channel='1' /><wq:playlive id='2' channel='2' />"
                        u"</wq:video_pattern_popup>");
        if (popup.Create(IDD_ALARM_POPUP_CONFIG, nullptr)) {
            popup.ShowWindow(SW_SHOW);
            Save(popup, "alarm_rule_popup_layout");
            popup.DestroyWindow();
        } else {
            ++g_failed;
        }
    }
    wq::ConfigManager::instance()->close();
    wq::WQInitGuard::fini();
    // The program succeeds only if each dialog was created and each shot was written; a wizard
    // that fails to open counts once for its four shots.
    return g_failed == 0 ? 0 : 1;
}
