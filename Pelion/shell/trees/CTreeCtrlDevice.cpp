/*
 * Drives the device tree: which commands a selected station, recorder, channel or I/O point
 * offers, and what happens when one is run. Selection and double-click pass through
 * CanOpenSettings before settings reach the host, while the menu is built from command states that
 * the update methods computed earlier. Commands that change a recorder go through the controller,
 * after a dialog or message box has let the operator back out. The two recorder flags set in
 * UpdateModifyState are shared with the context menu and the public getters.
 */
#include "Pelion/shell/trees/CTreeCtrlDevice.h"

#include "Pelion/common/dialogs/CDlgDelChannelConfirm.h"
#include "Pelion/common/dialogs/CDlgRPCManager.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "Pelion/common/dialogs/TaskDlgMsgBox.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/shell/trees/MapPlacement.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace wq;

namespace {

constexpr WCHAR kConfigNvr[] = u"CONFIG_NVR";
constexpr WCHAR kConfigCamera[] = u"CONFIG_CAMERA";
constexpr WCHAR kSystemControl[] = u"OTHERS_SYSTEM_CONTROL";

using wq::ele::Tr;

// A null element, or one that is not a channel, gives false, because dynamic_cast then yields
// null; callers need no check of their own.
bool IsSupportedChannel(const CElementBase* element)
{
    const auto* channel = dynamic_cast<const CEleChannel*>(element);
    return channel != nullptr && CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass());
}

} // namespace

BEGIN_MESSAGE_MAP(CTreeCtrlDevice, CTreeCtrlView)
    ON_COMMAND(CTreeCtrlDevice::kCmdAddChannel, &CTreeCtrlDevice::OnCommandAddChannel)
    ON_COMMAND(CTreeCtrlDevice::kCmdDelChannel, &CTreeCtrlDevice::OnCommandDelChannel)
    ON_COMMAND(CTreeCtrlDevice::kCmdExport, &CTreeCtrlDevice::OnCommandExportClip)
    ON_COMMAND(CTreeCtrlDevice::kCmdModifyChannel, &CTreeCtrlDevice::OnCommandSettings)
    ON_COMMAND(CTreeCtrlDevice::kCmdModifyRecorder, &CTreeCtrlDevice::OnCommandSettings)
    ON_COMMAND(CTreeCtrlDevice::kCmdModifyStation, &CTreeCtrlDevice::OnCommandSettings)
    ON_COMMAND(CTreeCtrlDevice::kCmdRestartService, &CTreeCtrlDevice::OnCommandRestartService)
    ON_COMMAND(CTreeCtrlDevice::kCmdReboot, &CTreeCtrlDevice::OnCommandReboot)
    ON_COMMAND(CTreeCtrlDevice::kCmdShutdown, &CTreeCtrlDevice::OnCommandShutdown)
    ON_COMMAND(CTreeCtrlDevice::kCmdRemoteControl, &CTreeCtrlDevice::OnCommandRemoteControl)
END_MESSAGE_MAP()

CEleWrapper* CTreeCtrlDevice::NodeOfUnit(const CVantorUnit& unit) const { return TarselBackground::DeviceNode(unit); }

void CTreeCtrlDevice::RegisterKernelMessages()
{
    for (UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_CHANNEL_STATE_UPDATE, wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE,
                         wm_BK_MSG_ELE_WRAPPER_REMOVED, wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED})
        Subscribe(message);
}

void CTreeCtrlDevice::Populate() { Tree().AddRootItem(); }

// The right asked for depends on the element's type: a recorder needs the recorder right, a
// supported channel or an I/O point the camera right, and the station none. Everything else, null
// included, is refused, and so is a channel of an unsupported class even when the user holds the
// camera right.
bool CTreeCtrlDevice::CanOpenSettings(CElementBase* element)
{
    if (dynamic_cast<CEleVantor*>(element) != nullptr)
        return HasRight(element, kConfigNvr);
    if (dynamic_cast<CEleTarsel*>(element) != nullptr)
        return true;
    if (IsSupportedChannel(element) || dynamic_cast<CEleDIO*>(element) != nullptr)
        return HasRight(element, kConfigCamera);
    return false;
}

void CTreeCtrlDevice::OnElementSelected(CElementBase* element)
{
    // An element the user may not configure becomes null here, so the host is still called and is
    // given no element from this selection to show in its place.
    CElementBase* allowed = CanOpenSettings(element) ? element : nullptr;
    CElementBase* target = GetSettingsTarget(allowed);
    // The second argument is filled only when GetSettingsTarget picked a different element. If the
    // target is the selected element itself, the host receives (element, null); otherwise it
    // receives (target, element) and still knows what was selected.
    if (Host() != nullptr)
        Host()->ShowSettings(target, target != allowed ? allowed : nullptr);
}

void CTreeCtrlDevice::OnElementDoubleClick(CElementBase* element)
{
    if (CanOpenSettings(element))
        OpenSettings(element);
}

void CTreeCtrlDevice::OpenSettings(CElementBase* element)
{
    if (element == nullptr || Host() == nullptr)
        return;
    CElementBase* target = GetSettingsTarget(element);
    Host()->OpenSettingsDialog(target, target != element ? element : nullptr);
}

void CTreeCtrlDevice::UpdateCommandTexts()
{
    // The base class sets its texts first; the branches below replace them for cameras and
    // recorders, and any other selection keeps the base texts.
    CTreeCtrlView::UpdateCommandTexts();
    HTREEITEM item = Tree().GetSelectedItem();
    const CElementBase* element = Tree().GetElementOfItem(item);
    // The node is looked up only when the item has no element. A folder of channels is such an
    // item; it is recognised by its group tag, compared without regard to case, and gets the
    // camera texts too.
    const CEleWrapper* node = element == nullptr ? Tree().GetNodeOfItem(item) : nullptr;
    if (dynamic_cast<const CEleChannel*>(element) != nullptr ||
        (node != nullptr && node->GetGroupTag().CompareNoCase(CEleChannel::ClassName()) == 0))
        SetCommandTexts(Tr(u"@#Add Camera@@1-48-090219"), Tr(u"@#Del Camera@@1-48-090219"),
                        Tr(u"@#Modify Camera@@1-48-090219"));
    else if (dynamic_cast<const CEleVantor*>(element) != nullptr)
        SetCommandTexts(Tr(u"@#Add Orvalis@@1-48-090219"), Tr(u"@#Del Orvalis@@1-48-090219"),
                        Tr(u"@#Modify Orvalis@@1-48-090219"));
}

void CTreeCtrlDevice::UpdateAddState()
{
    const CElementBase* element = SelectedElement();
    // Add is open on any element except the station, given the camera right on it. A selection
    // without an element turns it off.
    SetCommandStates(element != nullptr && dynamic_cast<const CEleTarsel*>(element) == nullptr &&
                         HasRight(element, kConfigCamera),
                     IsDeleteEnabled(), IsModifyEnabled());
}

void CTreeCtrlDevice::UpdateDeleteState()
{
    const auto* channel = dynamic_cast<const CEleChannel*>(SelectedElement());
    // A sub-channel never enables Delete; DeleteItem refuses it as well, with a message.
    SetCommandStates(IsAddEnabled(), channel != nullptr && !channel->is_sub_channel && HasRight(channel, kConfigCamera),
                     IsModifyEnabled());
}

void CTreeCtrlDevice::UpdateModifyState()
{
    const CElementBase* element = SelectedElement();
    const bool recorder = dynamic_cast<const CEleVantor*>(element) != nullptr;
    // A recorder's own Modify is kept apart from the shared Modify state. With a recorder
    // selected, IsModifyEnabled() becomes false while this flag follows the recorder right, so the
    // menu can grey "Modify Camera" and still offer the recorder's entry.
    m_modifyRecorderEnabled = recorder && HasRight(element, kConfigNvr);
    m_systemControlEnabled = recorder && HasRight(element, kSystemControl);
    SetCommandStates(IsAddEnabled(), IsDeleteEnabled(),
                     (dynamic_cast<const CEleChannel*>(element) != nullptr && HasRight(element, kConfigCamera)) ||
                         dynamic_cast<const CEleTarsel*>(element) != nullptr);
}

std::vector<CTreeCtrlView::MenuEntry> CTreeCtrlDevice::ContextMenuEntries()
{
    std::vector<MenuEntry> entries;
    HTREEITEM item = Tree().GetSelectedItem();
    if (item == nullptr)
        return entries;
    const CElementBase* element = Tree().GetElementOfItem(item);
    // The station is handled before the online test below, so its entries do not depend on the
    // state of a recorder connection.
    if (dynamic_cast<const CEleTarsel*>(element) != nullptr) {
        entries.push_back({kCmdModifyStation, Tr(u"@#Modify Marden@@1-48-090219"), IsModifyEnabled()});
        // Entries with command 0 and no text separate the groups of commands.
        entries.push_back({0, CString(), true});
        entries.push_back({kCmdRemoteControl, Tr(u"@#Remote System Control Manager...@@1-48-091119"), IsModifyEnabled()});
        return entries;
    }
    // An item that is not online gets an empty menu, not a menu of disabled entries.
    if (!IsItemOnline(item))
        return entries;
    // The flag dates from the last UpdateModifyState, so the type of the element selected now is
    // tested with it. The flag alone could enable the three service commands on an item that is
    // not a recorder.
    const bool control = dynamic_cast<const CEleVantor*>(element) != nullptr && m_systemControlEnabled;
    entries = {
        {kCmdAddChannel, Tr(u"@#Add Camera@@1-48-090219"), IsAddEnabled()},
        {kCmdDelChannel, Tr(u"@#Del Camera@@1-48-090219"), IsDeleteEnabled()},
        {kCmdModifyChannel, Tr(u"@#Modify Camera@@1-48-090219"), IsModifyEnabled()},
        {0, CString(), true},
        {kCmdModifyRecorder, Tr(u"@#Modify Orvalis@@1-48-090219"), m_modifyRecorderEnabled},
        {0, CString(), true},
        {kCmdExport, Tr(u"@#Export...@@1-48-091119"), true},
        {0, CString(), true},
        {kCmdRestartService, Tr(u"@#Restart Service@@1-48-091113"), control},
        {kCmdReboot, Tr(u"@#Reboot Orvalis@@1-48-091113"), control},
        {kCmdShutdown, Tr(u"@#Shutdown Orvalis@@1-48-091113"), control},
    };
    return entries;
}

void CTreeCtrlDevice::OnCommandAddChannel() { AddMapOrItem(); }

// The choice runs through this virtual method so that a derived class can supply the button
// without showing the dialog.
INT_PTR CTreeCtrlDevice::RunInstallChoice(CNoBeepTaskDialog& dialog) { return dialog.DoModal(FALSE); }

void CTreeCtrlDevice::AddItem(HTREEITEM item)
{
    const CEleWrapper* node = Tree().GetNodeOfItem(item);
    // The recorder is found through the node's GUID, so the item need not be the recorder itself:
    // any item whose node carries the GUID of a known unit will do.
    CVantorUnit* unit = node != nullptr ? Controller()->GetVantorUnit(node->GetVantorGuid()) : nullptr;
    if (unit == nullptr || Host() == nullptr)
        return;
    // The recorder element carries no vendor mask of its own here: the unit's supported
    // vendors are the whole mask.
    const uint32_t vendorMask = Controller()->GetSupportedVendorMask(*unit);
    const GUID recorder = unit->m_vantorGuid;

    CNoBeepTaskDialog choice(this);
    HICON icon = TaskDlgMsgBox::LoadIconFile(u"help_32.ico");
    if (icon != nullptr)
        choice.SetMainIcon(icon);
    choice.SetMainInstruction(Tr(u"@#How would you like to install a camera?@@1-1-100310"));
    // Builds a two-line button text. With command links enabled, the first line is shown as the
    // heading and the second as the smaller explanation.
    const auto link = [](const char16_t* title, const char16_t* detail) {
        CString text;
        text.Format(u"%s\n%s", Tr(title).GetString(), Tr(detail).GetString());
        return text;
    };
    choice.AddButton(link(u"@#Manual Add@@1-1-100310", u"@#I have already known the camera information@@1-1-100310"),
                     static_cast<int>(CameraInstallWay::kManual));
    choice.AddButton(link(u"@#Auto Find@@1-1-100310", u"@#Let system detect cameras automatically@@1-1-100310"),
                     static_cast<int>(CameraInstallWay::kAutoFind));
    choice.EnableCommandLinks(TRUE, TRUE);
    choice.EnableCancellation(TRUE);
    choice.SetFooter(Tr(u"@#Auto find may not detect precisely your camera device, or may not find a match model@@1-1-100310"));

    // The same dialog object is shown again on every round. All ways out of the loop are breaks,
    // not returns, so that the icon is released once below, after its last showing.
    for (;;) {
        const INT_PTR button = RunInstallChoice(choice);
        if (button != static_cast<INT_PTR>(CameraInstallWay::kManual) &&
            button != static_cast<INT_PTR>(CameraInstallWay::kAutoFind))
            break;
        const auto way = static_cast<CameraInstallWay>(button);
        // Worked through: auto-find that fails shows the choice again; manual entry that fails
        // with back set does the same; manual entry that fails without back ends the loop. Success
        // ends it too, after the steps below.
        CameraInstallOutcome outcome = Host()->InstallCameras(way, recorder, vendorMask);
        if (!outcome.ok) {
            // Giving up on auto-find, or going back from manual entry, offers the choice again.
            if (way == CameraInstallWay::kAutoFind || outcome.back)
                continue;
            break;
        }
        // Every group gets its rights on the new channels before their settings open.
        Controller()->UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(outcome.channels);
        // An install can succeed with an empty channel list, and then there are no settings to
        // open.
        if (!outcome.channels.empty())
            Host()->ModifyInstalledCameras(outcome.channels);
        break;
    }
    // The icon was loaded for this dialog and must outlive every round of the loop, hence its
    // release only here. It is null when loading failed.
    if (icon != nullptr)
        DestroyIcon(icon);
}
void CTreeCtrlDevice::OnCommandDelChannel() { DeleteItem(Tree().GetSelectedItem()); }
void CTreeCtrlDevice::OnCommandExportClip() { ExportChannel(); }
// Modify camera, modify recorder and modify station all arrive here. The selected element, not the
// command identifier, decides which settings open.
void CTreeCtrlDevice::OnCommandSettings()
{
    if (CElementBase* element = SelectedElement())
        OpenSettings(element);
}
void CTreeCtrlDevice::OnCommandRestartService() { ControlSystemService(u"ServiceRestart"); }
void CTreeCtrlDevice::OnCommandReboot() { ControlSystemService(u"SystemReboot"); }
void CTreeCtrlDevice::OnCommandShutdown() { ControlSystemService(u"SystemShutdown"); }

void CTreeCtrlDevice::OnCommandRemoteControl()
{
    // The station's commands to several recorders at once; each row of the dialog checks the
    // account's right on its own recorder.
    if (!IsModifyEnabled() || Controller() == nullptr)
        return;
    pelion::TarselControlsKernel kernel(*Controller());
    // Both the adapter and the skin scope are declared before the dialog. Locals are destroyed in
    // reverse order, so the two remain in place for the whole modal run and until the dialog is
    // gone.
    pelion::SkinAutoApplyScope skins;
    CDlgRPCManager dialog(kernel, this);
    dialog.DoModal();
}

void CTreeCtrlDevice::ControlSystemService(const WCHAR* command)
{
    CElementBase* element = SelectedElement();
    // Checked again here: the menu may have been built before the rights changed.
    if (dynamic_cast<CEleVantor*>(element) == nullptr || !HasRight(element, kSystemControl))
        return;
    // Any answer other than Yes, closing the box included, leaves the recorder untouched.
    if (_MessageBox::Show(this, Tr(u"@#This may lead client temporally dysfunctional, are you sure to continue?@@1-48-091119"),
                          Tr(u"@#Warning@@1-48-091119"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The command string is passed on unchanged. An element that has no unit sends nothing.
    if (CVantorUnit* unit = element->GetVantorUnit())
        Controller()->ControlVantorGlobalSystemService(unit, command);
}

// Walks the direct children of the kernel's map node, resolves each to its map element and
// searches the text of that map's page. Without a unit, a recorder element or a map node the
// result is empty, which DeleteItem takes as "no map uses the channel".
std::vector<CString> CTreeCtrlDevice::MapsPlacingChannel(const CEleChannel& channel) const
{
    std::vector<CString> names;
    const CVantorUnit* unit = channel.GetVantorUnit();
    const CEleVantor* recorder = unit != nullptr ? TarselBackground::RecorderOf(*unit) : nullptr;
    const CEleWrapper* maps = Controller()->GetMapWrapper();
    if (recorder == nullptr || maps == nullptr)
        return names;
    for (unsigned i = 0; i < maps->GetChildWrapperCount(); ++i) {
        const CEleWrapper* node = maps->GetChildWrapper(i);
        const auto* map = dynamic_cast<const CEleMap*>(Controller()->GetElementBase(node->GetElementBaseGuid()));
        // Children whose GUID does not resolve to a map are passed over.
        if (map == nullptr)
            continue;
        const std::u16string page = pelion::shell::ReadMapPage(map->file.str());
        // The recorder's address is matched along with the channel identifier, because the
        // identifier by itself does not say which recorder is meant. An empty page counts as not
        // placing the channel.
        if (!page.empty() && pelion::shell::PagePlacesChannel(page, recorder->address.str(), channel.channel_id.str()))
            names.push_back(map->GetName());
    }
    return names;
}

// Runs in three stages: refuse what cannot be deleted, collect everything that still uses the
// channel, then ask and send the requests. Nothing is changed on the recorder before the operator
// has confirmed.
void CTreeCtrlDevice::DeleteItem(HTREEITEM item)
{
    CElementBase* element = Tree().GetElementOfItem(item);
    if (element == nullptr) {
        // Two cases lack an element: an item with no node at all, reported as an error, and a node
        // that merely groups others, reported as not deletable.
        _MessageBox::Show(this, Tree().GetNodeOfItem(item) == nullptr ? Tr(u"@#Error OnDel()!@@2-48-090219")
                                                                       : Tr(u"@#Only channel could be deleted!@@2-48-090219"));
        return;
    }
    auto* channel = dynamic_cast<CEleChannel*>(element);
    if (channel == nullptr) {
        _MessageBox::Show(this, Tr(u"@#Only channel could be deleted!@@2-48-090219"));
        return;
    }
    if (channel->is_sub_channel) {
        _MessageBox::Show(this, Tr(u"@#Sub-Channel can be only disabled!@@2-48-090219"));
        return;
    }
    if (!HasRight(channel, kConfigCamera))
        return;
    CVantorUnit* unit = channel->GetVantorUnit();
    pelion::TarselControlsKernel kernel(*Controller());
    CDlgDelChannelConfirm confirm(kernel, this);
    // Slot 0 is the channel itself, slots 1 and 2 its sub-channels, and the dialog's channel and
    // volume arrays use the same index. With one sub-channel, at index 0, slots 0 and 1 are filled
    // and slot 2 stays empty.
    const CEleChannel* parts[3] = {channel, channel->GetSubChannel(0), channel->GetSubChannel(1)};
    bool used = false;
    for (size_t i = 0; i < 3; ++i) {
        if (parts[i] == nullptr)
            continue;
        // The dialog gets clones that it owns, so what it shows does not depend on the lifetime of
        // the kernel's elements while it is open.
        confirm.m_channels[i] = std::shared_ptr<CElementBase>(parts[i]->Clone());
        // The volume is looked up per part, since the channel and its sub-channels can record to
        // different volumes. One volume found is enough to mark the channel as used.
        const auto* volume = unit != nullptr ? dynamic_cast<const CElementBase*>(unit->GetChannelRecordVolume(parts[i]->channel_id))
                                             : nullptr;
        if (volume != nullptr) {
            confirm.m_volumes[i] = std::shared_ptr<CElementBase>(volume->Clone());
            used = true;
        }
    }
    if (const CElementContainer* container = CElementContainer::Of(unit))
        for (const auto& candidate : *container)
            if (const auto* rule = dynamic_cast<const CEleAlarmRule*>(candidate.get());
                rule != nullptr && rule->IsContainedChannel(channel->channel_id)) {
                // Clone hands back an owning pointer to a base type; release passes that ownership
                // to the dialog's list. The static cast relies on a clone having the same type as
                // the rule it was made from.
                confirm.m_rules.emplace_back(static_cast<CEleAlarmRule*>(rule->Clone().release()));
                used = true;
            }
    confirm.m_mapNames = MapsPlacingChannel(*channel);
    used = used || !confirm.m_mapNames.empty();
    bool confirmed = false;
    // Any recording volume, alarm rule or map page found above brings up the detailed dialog. A
    // channel used nowhere gets a plain question with its name.
    if (used) {
        confirmed = confirm.DoModal() == IDOK;
    } else {
        CString text;
        text.Format(Tr(u"@#Delete %s ?@@2-48-100311").GetString(), channel->GetName().GetString());
        confirmed = _MessageBox::ShowOkCancel(this, text, CAppTitle::GetTitle(), Tr(u"@#Delete@@2-48-100316"), nullptr) == IDOK;
    }
    if (!confirmed)
        return;
    // The channel's simple rules that exist on the recorder go with it.
    if (CEleChannelSimpleAlarmRule* simple = channel->simple_alarm_rule.get()) {
        using R = CEleChannelSimpleAlarmRule;
        // One flag is set for each rule identifier that is present. With a motion-on and a video
        // rule but no motion-off rule, the result is kRemoveMotionOn | kRemoveVideo. If all three
        // identifiers are empty it is 0, and no rule request is sent.
        simple->changeFlags = (simple->motionOnRuleId.IsEmpty() ? 0 : R::kRemoveMotionOn) |
                              (simple->motionOffRuleId.IsEmpty() ? 0 : R::kRemoveMotionOff) |
                              (simple->videoRuleId.IsEmpty() ? 0 : R::kRemoveVideo);
        if (simple->changeFlags != 0)
            Controller()->UpdateSimpleAlarmRule(channel);
    }
    // The removal goes last because the rule request above still works on this channel.
    Controller()->UpdateVantorCameraRemove(channel->GetGuid());
}
