// Draws each dialog of the main program's common dialogs off-screen and writes one PNG per
// picture into the folder given on the command line.

#include "Pelion/common/dialogs/CDlgAddMap.h"
#include "Pelion/common/dialogs/CDlgAddNvrDns.h"
#include "Pelion/common/dialogs/CDlgChangeValue.h"
#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"
#include "Pelion/common/dialogs/CDlgDOControl.h"
#include "Pelion/common/dialogs/CDlgWaitingJr.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/dialogs/TaskDlgMsgBox.h"
#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/controls/CSortListCtrl.h"
#include "Pelion/common/controls/CWqdPopupControl.h"
#include "Pelion/common/dialogs/CDlgHwmTree.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/common/dialogs/CDlgAddStorage.h"
#include "Pelion/common/dialogs/CDlgAssignChannelVolume.h"
#include "Pelion/common/dialogs/CDlgDelChannelConfirm.h"
#include "Pelion/common/dialogs/CDlgDelUserConfirm.h"
#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"
#include "Pelion/common/dialogs/CDlgHWMEditAlias.h"
#include "Pelion/common/dialogs/CDlgRPCManager.h"
#include "Pelion/common/dialogs/Resource.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/taskdialog/TaskDialogLayout.h"
#include "platform/win/MessagePump.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Set once in main before the first picture; Save reads it for each one.
QString g_folder;

// Works from the window handle, so the window has to exist when this is called: after Create or
// Show and before DestroyWindow.
void Save(CWnd& wnd, const char* name)
{
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
}

// Creates the dialog modeless from its template, so no modal loop has to be ended, and destroys
// the window once the picture is written. If Create fails, there is no picture and the run goes on
// with the next. Whatever the dialog shows must be set on the object beforehand; dialogs whose
// controls need filling after Create are handled step by step in main.
template <class Dialog>
void Shoot(Dialog& dlg, UINT id, const char* name)
{
    if (dlg.Create(id, nullptr)) {
        dlg.ShowWindow(SW_SHOW);
        Save(dlg, name);
        dlg.DestroyWindow();
    }
}

/** Message boxes that are photographed as they open, then closed. */
class PictureBoxes : public TaskDlgMsgBox {
public:
    // Read when the box is photographed, so it must be set before Show. The pointer is kept as it
    // is; a string literal lives long enough.
    const char* name = "";

protected:
    // The picture is queued before the base class runs the dialog, because that call returns only
    // when the box is closed. The zero timer fires once events are processed, when the dialog is
    // already open.
    INT_PTR RunDialog(CNoBeepTaskDialog& dialog) override
    {
        QTimer::singleShot(0, [&] {
            Save(dialog, name);
            // Ends the box by pressing the first button of its layout, or IDCANCEL when the layout
            // lists none.
            dialog.ClickButton(dialog.Layout().buttons.empty() ? IDCANCEL : dialog.Layout().buttons.front().id);
        });
        return TaskDlgMsgBox::RunDialog(dialog);
    }
};

/** A kernel that sends nothing: the pictures need only the recorders. */
class PictureKernel : public pelion::ControlsKernel {
public:
    bool RegMessage(HWND, UINT) override { return true; }
    void RemoveReg(HWND, UINT) override {}
    bool IsAllVantorNoWating() const override { return false; }
    int GetVantorUnitCount() const override { return static_cast<int>(units.size()); }
    // The index is not checked; it must lie from 0 to GetVantorUnitCount() - 1.
    wq::CVantorUnit* GetVantorUnit(int index) const override { return units[size_t(index)].get(); }
    // Ignores the id: every lookup gives the first recorder, which is why main can pass GUID_NULL.
    // There must be at least one recorder.
    wq::CVantorUnit* GetVantorUnit(GUID) const override { return units.front().get(); }
    wq::CEleWrapper* GetChannelNode(wq::CVantorUnit&) const override { return channelNode; }
    wq::CEleWrapper* GetStorageNode(wq::CVantorUnit&) const override { return storageNode; }
    // Searches the first recorder only. The container is null until that recorder has an element
    // model, and then nothing is found.
    wq::CElementBase* GetElementBase(GUID guid) override
    {
        auto* container = wq::CElementContainer::Of(units.front().get());
        return container != nullptr ? container->Find(guid) : nullptr;
    }
    std::vector<pelion::UnitHardDisk> GetUnitHardDisks(wq::CVantorUnit&) override { return disks; }
    void ControlVantorGlobalSystemService(wq::CVantorUnit&, const WCHAR*) override {}
    void ControlVantorCameraChannelDOControl(wq::CVantorUnit&, const CString&, const CString&, const CString&,
                                             const CString&, const CString&) override
    {
    }
    void UpdateVantorStorageDetachChannel(wq::CVantorUnit&, const CString&, const CString&) override {}
    void UpdateVantorStorageCreateVolume(wq::CVantorUnit&, const CString&, std::vector<wq::CreateVolumeHdTag>) override {}
    void UpdateVantorStorageVolumeBasicInfo(wq::CVantorUnit&, const CString&, const CString&) override {}
    void UpdateVantorStorageAttachRepository(wq::CVantorUnit&, const CString&, std::vector<wq::CreateVolumeHdTag>) override
    {
    }
    GUID ControlVantorCameraArecontGetImage(GUID, const CString&, const CString&, const CString&, const CString&,
                                            const CString&) override
    {
        return GUID_NULL;
    }
    GUID ControlVantorCameraIQEyeGetImage(GUID, const CString&, const CString&, const CString&, const CString&) override
    {
        return GUID_NULL;
    }
    void UpdateVantorLensetup(wq::CEleChannel&, unsigned long) override {}
    void UpdateVantorAlarmRemoveRule(wq::CEleAlarmRule&) override {}
    void UpdateVantorAlarmModifyRule(wq::CEleAlarmRule&) override {}
    // Owns the recorders. Each is allocated on its own, so the bare pointers that main and the
    // dialogs hold stay valid when the vector grows.
    std::vector<std::unique_ptr<wq::CVantorUnit>> units;
    // Not owned. Both nodes point to wrappers that are locals of main, which sets them just for
    // the pictures that need them and clears them afterwards.
    wq::CEleWrapper* channelNode = nullptr;
    wq::CEleWrapper* storageNode = nullptr;
    // The same disks are reported for whichever recorder is asked.
    std::vector<pelion::UnitHardDisk> disks;
};

// Makes a recorder that counts as connected and on which the user holds the system control right,
// both set by hand since no connection is made.
std::unique_ptr<wq::CVantorUnit> Unit(const WCHAR* name, const WCHAR* address)
{
    auto unit = std::make_unique<wq::CVantorUnit>();
    unit->m_name = name;
    unit->m_address = address;
    unit->m_connectionStatus = 1;
    // The right is entered under the address in the shared manager, not in the unit, so each
    // recorder made here needs its own call.
    wq::CAuthManager::GetInstance().AddUserAuth(address, u"OTHERS_SYSTEM_CONTROL", 1);
    return unit;
}

/** A named element of the recorder, enough for the removal dialog's texts. */
template <class Element>
std::shared_ptr<wq::CElementBase> Named(wq::CVantorUnit* unit, const WCHAR* name)
{
    auto element = std::make_shared<Element>(unit);
    element->SetName(name);
    return element;
}

} // namespace

// Takes the pictures one after another in a single process. The sections share the kernel and its
// first recorder, so what one section adds to that recorder is still there for the next unless it
// is replaced. Returns 1 only when the folder cannot be made.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. The last argument
    // 0 leaves a platform already set in the environment alone, so the dialogs can still be
    // watched on a real screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Without an argument the pictures go to "screenshots" under the working directory.
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(g_folder))
        return 1;
    using namespace pelion::res;
    // Declared before the dialogs, which take it by reference, so it is destroyed after them.
    PictureKernel kernel;
    kernel.units.push_back(Unit(u"Lobby", u"10.0.0.7"));
    kernel.units.push_back(Unit(u"Garage", u"10.0.0.8"));
    kernel.units.push_back(Unit(u"Warehouse", u"10.0.0.9"));

    CDlgHWMEditAlias alias(nullptr, u"VCORE", u"Core voltage");
    Shoot(alias, IDD_HWM_EDIT_ALIAS, "pelion_edit_alias");

    // A local that is not added to any container; the dialog is given its address, so it is
    // declared first and outlives it.
    wq::CEleDIO point(wq::CEleDIO::DIO_OUTPUT, kernel.units[0].get(), u"1:0");
    point.m_attributes[u"name"] = u"Siren";
    point.m_attributes[u"mode"] = u"NO";
    point.m_attributes[u"state"] = u"A";
    point.m_attributes[u"pulse"] = u"5";
    CDlgDOControl output(&point, kernel);
    Shoot(output, IDD_DO_CONTROL, "pelion_do_control");

    CDlgRPCManager commands(kernel);
    Shoot(commands, IDD_RPC_MANAGER, "pelion_remote_commands");

    CDlgDelChannelConfirm removal(kernel);
    wq::CVantorUnit* unit = kernel.units[0].get();
    // Volume elements serve as channels here, since the pictures need no more than a name. This
    // list and the next also carry a null entry.
    removal.m_channels = {Named<wq::CEleVolume>(unit, u"Entrance"), Named<wq::CEleVolume>(unit, u"Entrance sub"), nullptr};
    removal.m_volumes = {Named<wq::CEleVolume>(unit, u"Volume A"), Named<wq::CEleVolume>(unit, u"Volume B"), nullptr};
    // Shared ownership lets the same rule appear in both removal dialogs.
    auto rule = std::make_shared<wq::CEleAlarmRule>(unit);
    rule->name = u"Entrance motion";
    removal.m_rules = {rule};
    removal.m_mapNames = {u"Ground floor"};
    Shoot(removal, IDD_DEL_CHANNEL, "pelion_remove_channel");

    CDlgDelUserConfirm userRemoval(kernel);
    userRemoval.m_rules = {rule};
    Shoot(userRemoval, IDD_DEL_USER, "pelion_remove_user");

    // Sizes are byte counts as text, the form VolumeDiskRules::OfferedRow takes: 1000204886016 /
    // 1073741824 gives "931.51 GB".
    kernel.disks = {{u"/srv/disk1", u"1000204886016", u"internal"}, {u"/srv/disk2", u"2000398934016", u"internal"},
                    {u"/mnt/usb", u"500107862016", u"usb"}};
    CDlgAddStorage storage(kernel, GUID_NULL, nullptr);
    // Shoot does not fit here: the selection and the volume name go into controls that exist only
    // after Create.
    if (storage.Create(IDD_ADD_STORAGE, nullptr)) {
        storage.Available().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        storage.Available().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Acts as a click on the add button. SendMessage returns after the handler has run, so the
        // two selected disks have been dealt with before the picture is taken.
        storage.SendMessage(WM_COMMAND, pelion::res::IDC_DISK_ADD, 0);
        storage.SetDlgItemText(pelion::res::IDC_VOLUME_NAME, u"Archive");
        storage.ShowWindow(SW_SHOW);
        Save(storage, "pelion_add_storage");
        storage.DestroyWindow();
    }

    // The channel's volume picker over the recorder's two volumes.
    {
        // Adds a model only if the recorder has none, so an existing one keeps its elements.
        if (wq::CElementContainer::Of(unit) == nullptr)
            unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
        wq::CEleWrapper volumes;
        // The container takes ownership and returns a bare pointer. The id "1" is the one the main
        // volume's recording channel names below, which is how the gate comes to be listed under
        // that volume.
        auto* gate = wq::CElementContainer::Of(unit)->Add(std::make_unique<wq::test::TestChannel>(unit, u"1", u"Gate"));
        for (const auto& [id, name] : {std::pair{u"v1", u"Main"}, std::pair{u"v2", u"Archive"}}) {
            auto volume = std::make_unique<wq::CEleVolume>(unit);
            volume->volume_id = id;
            volume->SetName(name);
            // the main volume: two disks and the gate camera recording on it
            if (volume->volume_id == u"v1") {
                // The two disks amount to 465.76 GB and 931.51 GB when divided by 1073741824.
                for (const auto& [base, bytes] : {std::pair{u"hd1", u"500107862016"}, std::pair{u"hd2", u"1000204886016"}}) {
                    auto disk = std::make_shared<wq::CEleVolmeRepository>(unit);
                    disk->base = base;
                    disk->total_space = bytes;
                    volume->repositories.push_back(disk);
                }
                volume->channels.push_back(wq::CEleVolme_RecChannel{u"1", {}, {}, {}, {}, {}, {}});
            }
            // The container owns the volume, while the wrapper gives the order in which the picker
            // shows them: Main, then Archive.
            volumes.AddElement(wq::CElementContainer::Of(unit)->Add(std::move(volume)), true);
        }
        // The wrapper is a local of this block, so the pointer is cleared again before the block
        // ends.
        kernel.storageNode = &volumes;
        CDlgAssignChannelVolume assign(kernel, gate);
        Shoot(assign, IDD_ASSIGN_VOLUME, "pelion_assign_volume");
        kernel.storageNode = nullptr;
    }

    // Copy settings: the recorder's cameras of the source's model, two of them ticked.
    unit->m_vantorGuid = GUID{0x1e, 0x2f, 0x3a, {0x4b}};
    // Replaces the model, so the volumes and the gate of the previous section are not among this
    // section's elements. Pointers into the old model must not be used from here on.
    unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
    wq::CEleWrapper channels;
    kernel.channelNode = &channels;
    std::shared_ptr<wq::CElementBase> copySource;
    for (const WCHAR* name : {u"Entrance", u"Car park", u"Loading bay", u"Reception"}) {
        // The name serves as the id as well, so the names in this list have to differ.
        auto* channel = wq::CElementContainer::Of(unit)->Add(std::make_unique<wq::test::TestChannel>(unit, name, name));
        channel->vmodel = u"Axis:P1346";
        channels.AddElement(channel, true);
        // The first camera becomes the source. The container already owns it, so this shared
        // pointer gets a deleter that does nothing; the usual one would delete the camera a second
        // time.
        if (!copySource)
            copySource = std::shared_ptr<wq::CElementBase>(channel, [](wq::CElementBase*) {});
    }
    CDlgCopySettingFrom copy(kernel, 0x08, copySource);
    // Ticks need tree items, which are there only after Create, so this dialog is driven by hand
    // too.
    if (copy.Create(IDD_COPY_SETTING, nullptr)) {
        HTREEITEM first = copy.Tree().GetRootItem();
        copy.Tree().SetCheck(first);
        // Two steps on from the first item is the third, so the first and third are ticked and the
        // one between stays clear.
        copy.Tree().SetCheck(copy.Tree().GetNextSiblingItem(copy.Tree().GetNextSiblingItem(first)));
        copy.ShowWindow(SW_SHOW);
        Save(copy, "pelion_copy_settings");
        copy.DestroyWindow();
    }
    kernel.channelNode = nullptr;

    // A snapshot of a 1600 x 1200 sensor, the region of interest on a 64-pixel grid.
    QImage sensor(480, 360, QImage::Format_RGB32);
    {
        // The painter has its own block so that it has finished with the image before the image is
        // saved. The picture is 480 x 360, the sensor's 4:3 shape at 0.3 of its size.
        QPainter painter(&sensor);
        QLinearGradient sky(0, 0, 0, 360);
        sky.setColorAt(0, QColor(70, 110, 160));
        sky.setColorAt(1, QColor(40, 60, 50));
        painter.fillRect(sensor.rect(), sky);
        painter.fillRect(QRect(60, 200, 360, 120), QColor(90, 90, 95));
    }
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    // The image is written as JPEG into the byte array through this buffer, which has to be open
    // for writing first.
    jpegBuffer.open(QIODevice::WriteOnly);
    sensor.save(&jpegBuffer, "JPG");
    // In sensor pixels and on whole cells: 320 / 64 = 5, 256 / 64 = 4, 1088 / 64 = 17 and 832 / 64
    // = 13, a region of 12 by 9 cells.
    const RECT interest{320, 256, 1088, 832};
    HdVideoPosAdjustParam adjust;
    adjust.vendor = u"Arecont";
    // A bare pointer into the byte array, as is the one to the rectangle below. Both locals must
    // outlive the dialog, and the array must not be changed while the pointer is in use.
    adjust.image = reinterpret_cast<const BYTE*>(jpeg.constData());
    adjust.imageSize = static_cast<int>(jpeg.size());
    adjust.initial = &interest;
    adjust.sensorWidth = 1600;
    adjust.sensorHeight = 1200;
    adjust.cellSize = 64;
    CDlgHdVideoPosAdjust position(kernel, adjust);
    Shoot(position, IDD_VIDEO_POS_ADJUST, "pelion_video_position");

    // The corner notice of a recorder that is about to reboot, shown without its slide.
    {
        wq::RPCNotifyTag notice;
        notice.name = u"Lobby";
        notice.address = u"10.0.0.7";
        notice.state = u"SystemReboot";
        notice.seconds = 10;
        CWqdPopupControl popup;
        popup.SetNotice(notice, CWqdPopupControl::kNoTimer);
        // Set before Show, so the popup opens in its final place and the picture does not catch it
        // half way.
        popup.SetPopupAnimation(xtpPopupAnimationNone);
        popup.SetPopupSize(CSize(CWqdPopupControl::kWidth, CWqdPopupControl::kHeight));
        if (popup.Show(nullptr)) {
            // The popup changes state while messages are handled, so they are pumped here until it
            // is fully shown; the 2000 bounds the wait.
            wq::win::PumpMessagesUntil([&] { return popup.GetPopupState() == xtpPopupStateShow; }, 2000);
            Save(popup, "pelion_notice");
            popup.Close();
            // Closing also takes messages to complete. Waiting for it lets the popup finish before
            // the object goes out of scope.
            wq::win::PumpMessagesUntil([&] { return popup.GetPopupState() == xtpPopupStateClosed; }, 2000);
        }
    }

    CDlgChangeValue change(u"Close Key", *pelion::CloseKey::Create(u"picture", pelion::CloseKey::kMinIterations));
    Shoot(change, IDD_CHANGE_VALUE, "pelion_change_key");

    // A default key is enough, because nothing is typed or confirmed; the dialog is only
    // photographed.
    CWqdComfirmStringDialog confirm(nullptr, pelion::CloseKey());
    confirm.m_strMainInstruction = u"Enter the close key";
    confirm.m_strContent = u"The close key is needed to leave the program.";
    confirm.m_icon = CWqdOneEditDialog::kWarningIcon;
    Shoot(confirm, IDD_ONE_EDIT, "pelion_confirm_key");

    // Uses the same template as the key dialog above; the texts, the button's label and the
    // three-line edit make the difference.
    CWqdOneEditDialog comment;
    comment.m_strMainInstruction = u"Acknowledge the alarm";
    comment.m_strContent = u"A comment for the alarm log:";
    comment.m_editLines = 3;
    comment.m_strOkText = u"Acknowledge";
    Shoot(comment, IDD_ONE_EDIT, "pelion_one_edit");

    CDlgAddMap map;
    Shoot(map, IDD_ADD_MAP, "pelion_add_map");
    CDlgAddNvrDns recorder;
    recorder.m_address = u"10.0.0.7";
    Shoot(recorder, IDD_ADD_NVR, "pelion_add_recorder");

    // A static setting, so it holds for the rest of the run and not just for the next box.
    wq::CAppTitle::SetTitle(u"Orvalis Manager");
    PictureBoxes boxes;
    boxes.name = "pelion_message_box";
    // Passes through PictureBoxes::RunDialog, which takes the picture and presses a button, so the
    // call returns without a user. The answer is not used.
    boxes.Show(nullptr, u"This may lead client temporally dysfunctional, are you sure to continue?", u"Warning",
               MB_YESNO | MB_ICONWARNING);

    // The account list: sorted by name (the arrow on its heading), a tick box column, a masked
    // password, a button and a disabled row.
    {
        CWnd frame;
        // The list is a child window and needs a parent; destroying this frame at the end takes
        // the list's window with it.
        frame.CreateEx(0, nullptr, u"Accounts", WS_POPUP | WS_VISIBLE, CRect(0, 0, 460, 170), nullptr, 0);
        CSortListCtrl accounts;
        accounts.Create(WS_VISIBLE | WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 460, 170), &frame, 1);
        accounts.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const WCHAR* headings[] = {u"Account", u"Group", u"Mail", u"Password", u"Test"};
        // Two columns of 110 and three of 75 make 445 pixels, which fits the list's width of 460.
        for (int c = 0; c < 5; ++c)
            accounts.InsertColumn(c, headings[c], LVCFMT_LEFT, c < 2 ? 110 : 75);
        const WCHAR* rows[][2] = {{u"operator", u"Operators"}, {u"admin", u"Administrators"},
                                  {u"guard", u"Operators"}, {u"auditor", u"Viewers"}};
        // Owns the sort records for as long as the list is used. The rows keep only addresses, and
        // the separate allocations keep these unchanged while the vector grows.
        std::vector<std::unique_ptr<CSortItemInfo>> records;
        for (const auto& r : rows) {
            const int row = accounts.InsertItem(accounts.GetItemCount(), r[0]);
            accounts.SetItemText(row, 1, r[1]);
            // Ticks the odd rows, admin and auditor, so the picture shows both states of the box.
            accounts.SetCheckbox(row, 2, row % 2);
            accounts.SetItemText(row, 3, u"secret");
            accounts.SetMasked(row, 3);
            accounts.SetButton(row, 4);
            records.push_back(std::make_unique<CSortItemInfo>(row, r[0], r[1]));
            // Must be set for each row before SortColumn is called, as the record carries the
            // account and group texts of its row.
            accounts.SetItemData(row, reinterpret_cast<DWORD_PTR>(records.back().get()));
        }
        // Comes before the sort, while row 3 is still auditor; afterwards the index would name
        // whichever row had ended up there.
        accounts.SetEnabled(3, FALSE);
        accounts.SortColumn(0, TRUE);
        Save(accounts, "pelion_sort_list");
        frame.DestroyWindow();
    }

    // The hardware-monitor page of a recorder with its board's and disk's sensors.
    {
        using namespace wq::vms::apl;
        // The model outlives the page, which stops listening to it when it goes.
        Nvr nvr("10.0.0.7");
        nvr.SetAddress("10.0.0.7");
        nvr.displayName = "Lobby";
        HardwareMonitor monitor("10.0.0.7\\HardwareMonitor");
        CWnd page;
        page.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 280, 360), nullptr, 0);
        CDlgHwmTree tree(&page);
        if (tree.Create(IDD_HWM_TREE, &page)) {
            tree.MoveWindow(0, 0, 280, 360);
            tree.ShowWindow(SW_SHOW);
            nvr.AddChild(&monitor);
            struct Reading {
                const char* device;
                const char* group;
                const char* sensor;
                float value;
            } const readings[] = {{"Board", "VOLTAGE", "VCORE", 1.3F}, {"Board", "VOLTAGE", "3V3", 3.31F},
                                  {"Board", "FAN", "CPU FAN", 3015}, {"Board", "TEMPERTURE", "CPU", 45.5F},
                                  {"Disk", "TEMPERTURE", "HDD1", 38}};
            for (const Reading& r : readings) {
                // Devices and groups are made at their first reading and found again for later
                // ones. The five readings give two devices and four groups; groups are looked up
                // inside their device, so Board and Disk each get a TEMPERTURE of their own.
                HardwareDeviceMonitor* device = monitor.Devices().FindById(r.device);
                if (device == nullptr)
                    device = monitor.Devices().Add(r.device);
                HardwareSensorGroup* group = device->FindById(r.group);
                if (group == nullptr)
                    group = device->Add(r.group);
                // Added without a lookup, since no sensor occurs twice in a group of the table.
                group->Add(r.sensor)->currentValue = r.value;
            }
            // Called after the loop, so the items are built from a monitor that already holds its
            // readings.
            tree.BuildMonitorItems(&monitor);
            // Photographs the page, with the tree in it as a child.
            Save(page, "pelion_hwm_tree");
            tree.DestroyWindow();
        }
        page.DestroyWindow();
    }

    CDlgWaitingJr waiting(kernel);
    // Queued before DoModal, which does not return until the dialog ends. The timer fires inside
    // the modal loop, takes the picture and then presses cancel; without that press the program
    // would wait here for a user.
    QTimer::singleShot(0, [&] {
        Save(waiting, "pelion_waiting");
        waiting.ClickButton(IDCANCEL);
    });
    waiting.DoModal(FALSE);
    return 0;
}
