/*
 * Exports the ticked tiles' jobs into a folder the user picks, one job after another. Prepare
 * copies the ticked tiles into m_batch, whose positions are also the rows of the list, and OnStart
 * launches the job at m_index together with the poll timer. PollCurrentJob watches progress, free
 * space and failure, completes a finished job and moves on, until FinishTask reports the result. A
 * clip that needs an event report is started by OnEventSearchReply instead, once its searches are
 * answered. m_index outlives a stop, so that Start can resume there; OnClose ends the batch and
 * has the owner remove the completed tiles.
 */
#include "Pelion/spooler/window/CSpoolerSaveItemDlg.h"

#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"
#include "Pelion/spooler/manager/SpoolerHelper.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace wq {

namespace {

using namespace wq::mfc;
namespace fs = std::filesystem;

constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// Grid lines, full-row select and the regional style of the lists.
constexpr DWORD kListExStyle = 0x221;

// The template is built and registered once, on the first call; later calls return the same
// module. The folder field starts disabled and is enabled by SetWorking(false) in Prepare, and the
// free space shown here is a filler that ShowFreeSpace replaces.
HINSTANCE SaveDialogModule()
{
    static const HINSTANCE module = [] {
        using D = CSpoolerSaveItemDlg;
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        DialogTemplate t = DialogEx(D::kTemplateId, u"@#Save To@@1-47-090219", style, 520, 390, {
            LText(u"@#Output Path:@@1-47-090219", IDC_STATIC, 12, 14, 72, 10),
            EditText(D::kFolderId, 90, 12, 420, 14, ES_AUTOHSCROLL | WS_DISABLED | WS_TABSTOP),
            LText(u"@#Free Space on Output Driver :@@1-47-090219", IDC_STATIC, 12, 36, 114, 10),
            LText(u"999MB", D::kFreeSpaceId, 126, 36, 72, 10),
            CheckBox(u"@#Embed Kestrel@@1-47-090219", D::kPlayerId, 6, 52, 240, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
            GroupBox(u"@#Items@@1-47-090219", IDC_STATIC, 6, 64, 510, 192),
            Control(u"", D::kItemsId, u"SysListView32", kListStyle, 12, 76, 498, 173),
            PushButton(u"@#Start@@1-47-090219", D::kStartId, 402, 262, 50, 14),
            PushButton(u"@#Stop@@1-47-090219", D::kStopId, 462, 262, 50, 14),
            GroupBox(u"@#Log@@1-47-090219", IDC_STATIC, 6, 280, 510, 86),
            Control(u"", D::kLogId, u"SysListView32", kListStyle, 12, 292, 498, 66),
            PushButton(u"@#Close@@1-47-090219", D::kCloseId, 462, 370, 50, 14),
        });
        return RegisterResourceModule(u"PelionSpooler", {t});
    }();
    return module;
}

CString TrText(const char16_t* key) { return CString(CMultiLanguage2::Trans(key).c_str()); }

std::u16string AfterLastSlash(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

/** The device a path lies on; 0 when it cannot be told. */
uint64_t DeviceOf(const std::string& path)
{
    // Callers have to treat 0 as unknown and not as a device, or two unreadable paths would seem
    // to share one.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? uint64_t(info.st_dev) : 0;
}

/** Whether `path` is where a file system is mounted (its device differs from its parent's). */
bool IsMountPoint(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !fs::is_directory(path, error))
        return false;
    // Symbolic links are resolved first; otherwise the parent would be that of the link and not of
    // the directory it leads to.
    const fs::path canonical = fs::canonical(path, error);
    if (error)
        return false;
    if (canonical == canonical.root_path())
        return true;
    // A disk mounted on /mnt/rec has another device number than /mnt, while a plain folder there
    // has the same one. The root has no parent to compare with and was accepted above.
    const uint64_t own = DeviceOf(canonical.string());
    return own != 0 && own != DeviceOf(canonical.parent_path().string());
}

/** "%d-%02d-%02d %02d:%02d:%02d" of fields. */
CString FieldsText(const TimeFields& f)
{
    CString text;
    text.Format(u"%d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return text;
}

// Used for the times a user reads in the report. Fractions of a second are cut off, and a time
// that cannot be converted gives an empty text instead of an exception.
CString LocalText(double seconds)
{
    try {
        return FieldsText(UtcToLocalTimeValue(TimeValue(int32_t(seconds), 0)).ToUtcFields());
    } catch (...) {
        return CString();
    }
}

// Used for the range sent to the recorder with the event searches; unlike LocalText it makes no
// shift to local time.
CString UtcText(double seconds)
{
    try {
        return FieldsText(TimeValue(int32_t(seconds), 0).ToUtcFields());
    } catch (...) {
        return CString();
    }
}

CString Replaced(CString text, const WCHAR* from, const WCHAR* to)
{
    text.Replace(from, to);
    return text;
}

} // namespace

void CSpoolerBrowseEdit::Setup(CWnd* dialog)
{
    Initialize(dialog, BES_XT_CHOOSEDIR);
    SetDlgTitle(CMultiLanguage2::Trans(u"@#Please choose a save directory@@1-Spooler Save Diaolg-100621").c_str());
}

void CSpoolerBrowseEdit::OnBrowse()
{
    // The scope object has to live as long as the folder chooser is open, so it is declared before
    // the call that shows it.
    pelion::SkinAutoApplyScope skins;
    CXTBrowseEdit::OnBrowse();
}

BEGIN_MESSAGE_MAP(CSpoolerSaveItemDlg, CWqdDialog)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_BN_CLICKED(kStartId, &CSpoolerSaveItemDlg::OnStart)
    ON_BN_CLICKED(kStopId, &CSpoolerSaveItemDlg::OnStop)
    ON_BN_CLICKED(kCloseId, &CSpoolerSaveItemDlg::OnClose)
    ON_EN_CHANGE(kFolderId, &CSpoolerSaveItemDlg::OnFolderChange)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_EVENTS, &CSpoolerSaveItemDlg::OnEventSearchReply)
END_MESSAGE_MAP()

CSpoolerSaveItemDlg::CSpoolerSaveItemDlg(TarselBackground* kernel) : CWqdDialog(kTemplateId, nullptr), m_kernel(kernel)
{
}

CSpoolerSaveItemDlg::~CSpoolerSaveItemDlg()
{
    // The timer and the kernel's registration both hang on the window handle, so they are ended
    // before the window is destroyed.
    if (GetSafeHwnd() != nullptr) {
        KillTimer(kPollTimer);
        if (m_kernel != nullptr)
            m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
        DestroyWindow();
    }
}

bool CSpoolerSaveItemDlg::CreateHidden(CWnd* parent)
{
    // The scope makes the module with the in-memory template current while Create looks for
    // kTemplateId. Create also runs OnInitDialog, so the controls are attached when this returns
    // true.
    ResourceScope scope(SaveDialogModule());
    if (!Create(kTemplateId, parent))
        return false;
    ShowWindow(SW_HIDE);
    return true;
}

void CSpoolerSaveItemDlg::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, kStartId, m_start);
    DDX_Control(dx, kStopId, m_stop);
    DDX_Control(dx, kPlayerId, m_player);
    DDX_Control(dx, kItemsId, m_items);
    DDX_Control(dx, kLogId, m_log);
    DDX_Control(dx, kFolderId, m_folder);
}

BOOL CSpoolerSaveItemDlg::OnInitDialog()
{
    // The base class comes first: its data exchange attaches the members to their controls, and
    // the calls below need them attached.
    CWqdDialog::OnInitDialog();
    TarselUtility::SetMT_LAN_DLG(this);
    m_folder.Setup(this);
    for (CListCtrl* list : {&m_items, &m_log})
        list->SetExtendedStyle(kListExStyle);
    // The order fixes the column numbers used elsewhere: Prepare writes columns 0, 1 and 4,
    // UpdateRow writes progress in 2 and size in 3.
    const std::pair<const char16_t*, int> itemColumns[] = {{u"@#File Name@@1-47-090219", 400},
                                                           {u"@#Type@@1-47-090219", 90},
                                                           {u"@#Progress@@1-47-090219", 70},
                                                           {u"@#File Size@@1-47-090219", 100},
                                                           {u"@#Format Type@@1-47-090219", 80}};
    int column = 0;
    for (const auto& [key, width] : itemColumns)
        m_items.InsertColumn(column++, TrText(key), LVCFMT_LEFT, width);
    m_log.InsertColumn(0, TrText(u"@#Time@@1-47-090219"), LVCFMT_LEFT, 140);
    m_log.InsertColumn(1, TrText(u"@#Event@@1-47-090219"), LVCFMT_LEFT, 600);
    return TRUE;
}

int CSpoolerSaveItemDlg::Box(const std::u16string& text, UINT style)
{
    return _MessageBox::Show(this, text.c_str(), style);
}

void CSpoolerSaveItemDlg::AddForbiddenStorage(const std::u16string& mountPoint)
{
    // Takes effect at the next Prepare, when the forbidden list is built anew.
    m_extraForbidden.push_back(mountPoint);
}

void CSpoolerSaveItemDlg::CollectForbiddenStorage()
{
    m_forbidden.clear();
    std::vector<std::u16string> mounts = m_extraForbidden;
    // The storage paths of every recorder's volumes that are mount points on this computer: a
    // recorder running here records onto them, and an export must never fill them.
    for (int i = 0; m_kernel != nullptr && i < m_kernel->GetVantorUnitCount(); ++i) {
        CVantorUnit* unit = m_kernel->GetVantorUnit(i);
        const CEleWrapper* storage = unit != nullptr ? TarselBackground::StorageNode(*unit) : nullptr;
        for (unsigned c = 0; storage != nullptr && c < storage->GetChildWrapperCount(); ++c) {
            // The tree node carries just the element's id; the volume itself is looked up in the
            // kernel, and a child that is no volume is passed over.
            const auto* child = static_cast<const CEleWrapper*>(storage->GetChildWrapper(c));
            const auto* volume =
                child != nullptr ? dynamic_cast<const CEleVolume*>(m_kernel->GetElementBase(child->GetElementBaseGuid()))
                                 : nullptr;
            if (volume == nullptr)
                continue;
            for (const auto& repository : volume->repositories)
                if (repository && !repository->base.IsEmpty())
                    mounts.push_back(repository->base.str());
        }
    }
    for (const std::u16string& mount : mounts) {
        const std::string path = Utf16ToUtf8(mount);
        // A storage path with nothing mounted on it has the device of the disk beneath. Listing
        // that would refuse every folder on that disk, so such paths are dropped.
        if (IsMountPoint(path))
            m_forbidden.emplace_back(DeviceOf(path), mount);
    }
}

void CSpoolerSaveItemDlg::Prepare(const Tiles* tiles, HWND owner)
{
    m_owner = owner;
    m_allTiles = tiles;
    // Read anew for each batch, and before RefreshFreeSpace below, which tests the folder left
    // from the last batch against it.
    CollectForbiddenStorage();
    m_index = 0;
    m_reportRequests.clear();
    m_reportEvents.reset();
    // Also enables the folder field, which must happen before it is given the focus at the end: a
    // disabled window cannot take it.
    SetWorking(false);
    m_items.DeleteAllItems();
    m_log.DeleteAllItems();
    m_batch.clear();
    m_player.SetCheck(BST_UNCHECKED);
    static const Tiles none;
    for (const auto& tile : tiles != nullptr ? *tiles : none) {
        const auto job = tile ? tile->GetJob() : nullptr;
        if (!job || !tile->IsChecked())
            continue;
        // The tile and its row are added together, so row n shows m_batch[n]; UpdateRow and
        // PollCurrentJob rely on this. Sharing the tile keeps it alive during the batch even if
        // the container drops it.
        m_batch.push_back(tile);
        const int row = m_items.InsertItem(m_items.GetItemCount(), job->GetName().c_str());
        m_items.SetItemText(row, 1, job->GetDisplayName().c_str());
        UpdateRow(row);
        m_items.SetItemText(row, 4, job->GetExtension().c_str());
    }
    RefreshFreeSpace();
    if (m_kernel != nullptr)
        m_kernel->RegMessage(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
    // The batch starts with its folder: the keys are there when the dialog shows.
    m_folder.SetFocus();
}

void CSpoolerSaveItemDlg::UpdateRow(int row)
{
    if (row < 0 || size_t(row) >= m_batch.size())
        return;
    // A job 37.5 percent done shows "37.5000 %"; the text is made by the tile's own function, so
    // both places agree.
    const auto job = m_batch[size_t(row)]->GetJob();
    m_items.SetItemText(row, 2, CString(CSpoolerItem::ProgressText(job->GetProgress()).c_str()));
    // The size as it stands (the recorder's answer may come after the row was made; a written
    // clip has the size of its files), in every row of a kind that shows one.
    if (!vms::spooler::IsAviExtension(job->GetExtension()))
        m_items.SetItemText(row, 3, TarselUtility::GetSizeStr(float(job->GetSize())));
}

CString CSpoolerSaveItemDlg::GetFolder() const
{
    CString text;
    if (m_folder.GetSafeHwnd() != nullptr)
        m_folder.GetWindowText(text);
    return text;
}

void CSpoolerSaveItemDlg::SetFolder(const CString& folder)
{
    // The flag makes a change notice from SetWindowText return at once; the call after it then
    // measures the folder a single time.
    m_refreshing = true; // one measurement, whether or not the edit notifies the change
    m_folder.SetWindowText(folder);
    m_refreshing = false;
    RefreshFreeSpace();
}

void CSpoolerSaveItemDlg::OnFolderChange() { RefreshFreeSpace(); }

void CSpoolerSaveItemDlg::ShowFreeSpace()
{
    if (CWnd* label = GetDlgItem(kFreeSpaceId))
        label->SetWindowText(TarselUtility::GetSizeStr(float(m_freeBytes)));
}

void CSpoolerSaveItemDlg::RefreshFreeSpace()
{
    if (m_refreshing)
        return; // emptying the field below notifies again
    // Zero until the folder has been accepted: OnStart refuses to run with it, so an early return
    // below leaves the task blocked.
    m_freeBytes = 0;
    const CString folder = GetFolder();
    if (folder.IsEmpty())
        return;
    const uint64_t device = DeviceOf(folder.ToUtf8());
    // Compared by device and not by path, so any folder on a recording disk is refused, however it
    // is spelled. An unknown device matches none.
    for (const auto& [forbidden, mount] : m_forbidden) {
        if (device == 0 || device != forbidden)
            continue;
        // The field is emptied before the box appears, so the refused folder is gone while the
        // user reads the message.
        m_refreshing = true;
        m_folder.SetWindowText(u"");
        m_refreshing = false;
        CString text;
        text.Format(TrText(u"@#Files could not export to storge %s@@1-Spooler Export Dialog-100424"), mount.c_str());
        Box(text.str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_freeBytes = TarselUtility::GetFreeDiskSpace(folder);
    ShowFreeSpace();
}

bool CSpoolerSaveItemDlg::CheckFreeSpace(uint64_t bytes, bool forPlayer)
{
    // Measured again at each call, since other programs and the running export use the same disk;
    // the label follows along.
    m_freeBytes = TarselUtility::GetFreeDiskSpace(GetFolder());
    ShowFreeSpace();
    // For the player `bytes` is ignored and the archive's own size counts. An archive that cannot
    // be read gives false as well.
    if (forPlayer) {
        std::error_code error;
        const uint64_t archive = fs::file_size(TarselUtility::GetEmbededKestrelFile().ToUtf8(), error);
        return !error && m_freeBytes > archive;
    }
    // Strictly less: a job with 0 bytes left still needs one free byte, so a full disk stops the
    // task.
    return bytes < m_freeBytes;
}

void CSpoolerSaveItemDlg::AddLogLine(const std::u16string& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Inserted at row 0, which puts the newest line on top.
    const int row = m_log.InsertItem(0, CString(stamp));
    m_log.SetItemText(row, 1, text.c_str());
}

// Start and Stop are enabled in turn, and the folder is locked while jobs write into it. Going
// idle also ends the polling; going to work does not begin it, which OnStart does after the first
// job is launched.
void CSpoolerSaveItemDlg::SetWorking(bool working)
{
    m_folder.EnableWindow(!working);
    m_start.EnableWindow(!working);
    m_stop.EnableWindow(working);
    if (!working)
        KillTimer(kPollTimer);
}

void CSpoolerSaveItemDlg::OnStart()
{
    const CString folder = GetFolder();
    std::error_code error;
    if (folder.IsEmpty()) {
        Box(TrText(u"@#Please select output path@@2-47-090219").str(), MB_OK);
        return;
    }
    if (!fs::is_directory(folder.ToUtf8(), error)) {
        Box(TrText(u"@#The target folder does not exist@@2-47-090219").str(), MB_OK);
        return;
    }
    // Relies on the figure of the last folder change or poll; the poll measures again while the
    // task runs.
    if (m_freeBytes == 0) {
        Box(TrText(u"@#Not enough space to export files@@2-47-090219").str(), MB_OK);
        return;
    }
    SetWorking(true);
    const auto restart = [this] {
        AddLogLine(TrText(u"@#Start Work@@1-47-090219").str());
        m_index = 0;
        m_errors = 0;
    };
    // In a batch of three stopped at its second job m_index is 1: Yes goes back to the first job
    // and clears the error count, No goes on with the second and keeps the count. After a finished
    // batch m_index is 3, and both answers lead back to 0.
    if (m_index <= 0) {
        restart();
    } else if (Box(TrText(u"@#Restart the task?@@2-47-090219").str(), MB_YESNO) == IDYES) {
        restart();
    } else if (size_t(m_index) < m_batch.size()) {
        AddLogLine(TrText(u"@#Resume Work@@1-47-090219").str());
    } else {
        AddLogLine(TrText(u"@#Reset Work@@1-47-090219").str());
        m_index = 0;
        m_errors = 0;
    }
    // The first job is launched before the timer, so the first poll finds it under way or waiting
    // for its events.
    StartCurrentJob();
    SetTimer(kPollTimer, kPollMs);
}

std::u16string CSpoolerSaveItemDlg::GetReportPath(const CSpoolerElement& job) const
{
    return GetFolder().str() + u"/" + job.GetName() + u".log";
}

void CSpoolerSaveItemDlg::StartCurrentJob()
{
    if (m_index < 0 || size_t(m_index) >= m_batch.size())
        return;
    const std::shared_ptr<CSpoolerElement> job = m_batch[size_t(m_index)]->GetJob();
    const std::u16string folder = GetFolder().str();
    // The export goes straight into the chosen folder, each file keeping its name; a snapshot
    // keeps its path (it is copied when complete).
    std::vector<std::u16string> files;
    // These are the paths before the move. They are kept for CopyExportedFiles, which needs to
    // know where a finished clip lies after its job has been pointed at the new folder.
    job->GetFiles(files);
    auto* clip = dynamic_cast<CSpoolerElementClip*>(job.get());
    auto* panoramic = dynamic_cast<CSpoolerElementPanoramicClip*>(job.get());
    // Emptied, because the loop adds the moved names at the end; the old ones would otherwise stay
    // in the list.
    if (panoramic != nullptr)
        panoramic->GetPartFiles().clear();
    for (const std::u16string& file : files) {
        if (file.find_first_of(u"/\\") == std::u16string::npos)
            continue;
        // With the folder /media/usb, /spool/a.pmf becomes /media/usb/a.pmf. A bare name without a
        // directory is passed over above.
        const std::u16string moved = folder + u"/" + AfterLastSlash(file);
        if (panoramic != nullptr)
            panoramic->GetPartFiles().push_back(moved);
        else if (clip != nullptr)
            clip->SetFileName(moved);
    }
    if (job->GetProgress() >= 100) {
        // Exported before (into the spooler folder): its files are copied, or the end of the
        // batch would remove the job with the only copy of its clip.
        if (clip != nullptr)
            CopyExportedFiles(*job, files);
        return; // the timer finishes it
    }

    bool reportWanted = false;
    // A report that already lies in the folder is kept and not asked for again, so a resumed clip
    // starts directly.
    if (m_kernel != nullptr && !vms::spooler::FileExists(GetReportPath(*job))) {
        CString value;
        const ConfigPelion* config = m_kernel->GetPelionConfig();
        reportWanted = config != nullptr && config->general.Lookup(u"export_clip_witheventlog", value) &&
                       value.CompareNoCase(u"Y") == 0;
    }
    if (!reportWanted) {
        job->Start();
        return;
    }
    // With a report, the clip starts once the recorder's events of its range are written; a
    // job that cannot have one waits until the user stops the task (a snapshot completes).
    AskForReportEvents(*job);
}

// Sends the searches whose answers let the clip start. m_kernel must not be null, which the caller
// has checked. False means that no answer will start this job, as for a snapshot or an unknown
// recorder.
bool CSpoolerSaveItemDlg::AskForReportEvents(CSpoolerElement& job)
{
    auto* clip = dynamic_cast<CSpoolerElementClip*>(&job);
    if (clip == nullptr || clip->GetKind() != CSpoolerElement::kClip)
        return false;
    // The recorder and the operator are found through the connection data of the clip's own
    // stream, so the events come from the recorder that holds the clip.
    const NetworkSourceInitData& params = clip->GetStreamSourceParams();
    CVantorUnit* unit = m_kernel->GetVantorUnit(CString(Utf8ToUtf16(params.host).c_str()));
    if (unit == nullptr)
        return false;
    const CString begin = UtcText(clip->GetStartTime());
    const CString end = UtcText(clip->GetEndTime());
    CString user;
    if (const auto* container = dynamic_cast<const CElementContainer*>(unit->GetElementContainer())) {
        const CEleAccount* account = container->FindUserByName(CString(Utf8ToUtf16(params.user).c_str()));
        // The id is passed on when the account is found and lies outside group 1; otherwise `user`
        // stays empty.
        if (account != nullptr && account->GetGroupId() != u"1")
            user = account->GetId();
    }
    CString channel;
    // Channel 3 with sub-channel 0 is written "3:0", the form in which WriteExportReport looks it
    // up too.
    channel.Format(u"%d:%d", int(params.channel.number), int(params.channel.sub));
    // Three searches, each answered under its own transaction: system, user and camera events.
    // The operator's event-log view is neither emptied nor filled by them.
    m_reportRequests.clear();
    m_reportEvents = std::make_unique<CEventLogObjContainer>();
    const struct {
        const WCHAR* source;
        const WCHAR* user;
        const WCHAR* channel;
    } searches[] = {{u"19:0", u"", u""}, {u"21:0", user, u""}, {u"20:0", u"", channel}};
    for (const auto& search : searches) {
        GUID transaction{};
        m_kernel->QueryVantorAlarmSearchEvents(unit, search.source, 10000, begin, end, search.user, search.channel,
                                               transaction);
        if (transaction != GUID{}) // nothing sent (the recorder is gone): no answer will come
            m_reportRequests.push_back(transaction);
    }
    if (m_reportRequests.size() == std::size(searches))
        return true;
    // A report without every search's events would be wrong: the clip waits, as one whose
    // recorder is unknown does, until the user stops the task.
    m_reportRequests.clear();
    m_reportEvents.reset();
    return false;
}

LRESULT CSpoolerSaveItemDlg::OnEventSearchReply(WPARAM, LPARAM lParam)
{
    // Collects the answers in whatever order they come. The clip waits until the last open request
    // is answered; then the report is written first and the export starts after it.
    const auto* reply = NoticeObject<CSearchEventLogObjContainer>(lParam);
    // Without a container no report is pending: the task was stopped, or the last answer has been
    // handled.
    if (reply == nullptr || !m_reportEvents)
        return 0;
    const auto asked = std::find(m_reportRequests.begin(), m_reportRequests.end(), reply->request);
    if (asked == m_reportRequests.end())
        return 0; // another search's answer
    // Taken off the list as soon as it is answered, so a repeated notice with the same id does not
    // add its events twice.
    m_reportRequests.erase(asked);
    for (int i = 0; i < reply->results.GetCount(); ++i)
        m_reportEvents->Push(reply->results.Get(i));
    if (!m_reportRequests.empty())
        return 0;
    // Moved into a local first: StartCurrentJob below may ask for the next clip's report and fill
    // m_reportEvents again.
    const std::unique_ptr<CEventLogObjContainer> events = std::move(m_reportEvents);
    if (m_index >= 0 && size_t(m_index) < m_batch.size()) {
        const auto job = m_batch[size_t(m_index)]->GetJob();
        if (job->GetProgress() < 100) {
            if (WriteExportReport(*job, *events)) {
                job->Start();
            } else {
                // If that was the last job, StartCurrentJob does nothing and the next poll,
                // finding m_index at the end, calls FinishTask.
                ++m_index; // the clip is skipped
                StartCurrentJob();
            }
        }
    }
    return 0;
}

// Writes the export's data, the clip's data and the events as one text file beside the clip.
// Recorder, channel and user may be unknown; their fields then stay empty and the report is still
// written. False means the file could not be written, which counts as an error and makes the
// caller skip the clip.
bool CSpoolerSaveItemDlg::WriteExportReport(CSpoolerElement& job, CEventLogObjContainer events)
{
    auto* clip = dynamic_cast<CSpoolerElementClip*>(&job);
    const std::u16string path = GetReportPath(job);
    const NetworkSourceInitData* params = clip != nullptr ? &clip->GetStreamSourceParams() : nullptr;
    CVantorUnit* unit = params != nullptr ? m_kernel->GetVantorUnit(CString(Utf8ToUtf16(params->host).c_str())) : nullptr;
    const CEleVantor* recorder = unit != nullptr ? TarselBackground::RecorderOf(*unit) : nullptr;
    const CString recorderName = recorder != nullptr ? recorder->GetName() : CString();
    CString channelName;
    if (unit != nullptr && params != nullptr) {
        CString id;
        id.Format(u"%d:%d", int(params->channel.number), int(params->channel.sub));
        if (const auto* container = dynamic_cast<const CElementContainer*>(unit->GetElementContainer()))
            if (const CEleChannel* channel = container->FindChannelById(id))
                channelName = channel->GetName();
    }
    const auto line = [](const char16_t* key, const CString& value) {
        CString text;
        text.Format(TrText(key), value.GetString());
        return text + u"\r\n";
    };
    CString text = TrText(u"@#[Export Information]@@2-47-090806") + u"\r\n";
    text += line(u"@#User: %s@@2-47-090806", params != nullptr ? CString(Utf8ToUtf16(params->user).c_str()) : CString());
    CString nvr;
    nvr.Format(TrText(u"@#NVR: %s@@2-47-090806"), recorderName.GetString());
    nvr += u" ";
    if (recorder != nullptr && !recorder->network_devices.empty())
        nvr += recorder->network_devices.front().physical_addr;
    text += nvr + u"\r\n";
    text += line(u"@#Export Start Time: %s@@2-47-090806", LocalText(double(std::time(nullptr))));
    text += u"\r\n";
    text += TrText(u"@#[Clip Information]@@2-47-090806") + u"\r\n";
    text += line(u"@#Channel Name: %s@@2-47-090806", channelName);
    // Shown in local time, although the searches for the same range were sent in UTC.
    text += line(u"@#Start Time: %s@@2-47-090806", clip != nullptr ? LocalText(clip->GetStartTime()) : CString());
    text += line(u"@#End Time: %s@@2-47-090806", clip != nullptr ? LocalText(clip->GetEndTime()) : CString());
    std::vector<std::u16string> files;
    job.GetFiles(files);
    CString names;
    for (const std::u16string& file : files)
        names += CString(AfterLastSlash(file).c_str()) + u"  ";
    text += line(u"@#Output File: %s@@2-47-090806", names);
    text += u"\r\n";
    text += TrText(u"@#[Events]@@2-47-090806") + u"\r\n";
    // The events of the three searches were joined in order of arrival; sorting puts them into one
    // sequence by time. The container came by value, so the caller's is not reordered.
    events.SortByBeginTime();
    for (int i = 0; i < events.GetCount(); ++i) {
        const CEventLogObj event = events.Get(i);
        CString begin = event.begin_time;
        text += event.category_name + u" " + TarselUtility::VantorTimeToPelionTime(begin) + u" " +
                Replaced(event.type_text, u",", u";") + u" " + Replaced(event.detail, u",", u";") + u" " +
                recorderName + u"\r\n";
    }
    std::ofstream out(Utf16ToUtf8(path), std::ios::binary | std::ios::trunc);
    // The three bytes are the UTF-8 byte order mark, by which editors recognize the encoding.
    // Binary mode keeps the line ends as they were composed.
    const std::string bytes = "\xEF\xBB\xBF" + text.ToUtf8();
    if (out)
        out.write(bytes.data(), std::streamsize(bytes.size()));
    // The write goes into a buffer, so a full disk may show up only at the flush; testing the
    // stream alone would miss it.
    if (!out || !out.flush()) {
        ++m_errors;
        CString failure;
        failure.Format(TrText(u"@#Fail to Create Log File (%s)@@2-47-090806"), path.c_str());
        AddLogLine(failure.str());
        return false;
    }
    return true;
}

void CSpoolerSaveItemDlg::OnTimer(UINT_PTR id)
{
    if (id == kPollTimer)
        PollCurrentJob();
}

void CSpoolerSaveItemDlg::StopWorkAfterShortage(const char16_t* text)
{
    // Ends the timer before the box opens. The box pumps messages, and a running timer would open
    // another one at each tick. m_index stays, so Start can resume at this job.
    SetWorking(false);
    Box(TrText(text).str(), MB_OK);
    AddLogLine(TrText(u"@#Copy file failed(Not enough free space)@@1-47-090219").str());
}

// One step of the batch, run at each timer tick. The order matters: space and failure are tested
// before completion, and m_index moves on only after the finished job has been stopped, measured
// or copied, and saved.
void CSpoolerSaveItemDlg::PollCurrentJob()
{
    // Reached with an empty batch, or when the last clip was skipped for want of its report.
    if (m_index < 0 || size_t(m_index) >= m_batch.size()) {
        FinishTask();
        return;
    }
    const auto job = m_batch[size_t(m_index)]->GetJob();
    double p = job->GetProgress();
    // What is still to be written, by the job's estimated size: 200 MB at 75 percent leave 50 MB.
    // An unknown size gives 0 or less and counts as 0 below.
    const double left = double(job->GetSize()) * (100.0 - p) / 100.0;
    if (!CheckFreeSpace(left > 0 ? uint64_t(left) : 0, false)) {
        // The running export goes on; the user frees space and resumes.
        StopWorkAfterShortage(u"@#Not enough space to export files@@2-47-090219");
        return;
    }
    const auto* clip = dynamic_cast<const CSpoolerElementClip*>(job.get());
    if (job->GetKind() == CSpoolerElement::kClip && clip != nullptr && clip->IsFailed()) {
        // Idle before the box, so that no further tick reports the same failure while it is open.
        SetWorking(false);
        const std::u16string text = CMultiLanguage2::Trans(u"@#Can't Export Clip@@1-47-100401") + u" (" +
                                    clip->GetErrorText() + u")";
        {
            pelion::SkinAutoApplyScope skins;
            Box(text, MB_OK);
        }
        AddLogLine(text);
        return; // Start tries the same job again
    }
    // A snapshot is set complete at its first poll. The progress is read again, so the test below
    // lets it through in the same tick.
    if (job->GetKind() == CSpoolerElement::kSnapshot) {
        job->Stop();
        job->SetProgressFraction(1);
        job->SetBaseProgress(1);
        p = job->GetProgress();
    }
    UpdateRow(m_index);
    if (p < 100)
        return;
    job->Stop();
    if (job->GetKind() == CSpoolerElement::kSnapshot) {
        CopySnapshotFiles(*job);
    } else {
        // A clip written whole is as large as its files, whatever the recorder estimated for its
        // range (or when it never answered); the tile and this row show that.
        std::vector<std::u16string> files;
        job->GetFiles(files);
        // When the files cannot be measured the result is not positive, and the job keeps the size
        // it had.
        if (const int64_t written = vms::spooler::FileBytes(files); written > 0)
            job->SetSize(written);
        UpdateRow(m_index);
    }
    if (m_jobDone)
        m_jobDone(); // the job's new place and state survive a restart
    ++m_index;
    if (size_t(m_index) >= m_batch.size())
        FinishTask();
    else
        StartCurrentJob();
}

void CSpoolerSaveItemDlg::CopySnapshotFiles(CSpoolerElement& job)
{
    std::vector<std::u16string> files;
    job.GetFiles(files);
    for (const std::u16string& file : files) {
        // Opened just to see whether it can be read. The first file that cannot be opened counts
        // as one error and ends the copying of this job.
        std::ifstream in(Utf16ToUtf8(file), std::ios::binary);
        if (!in) {
            ++m_errors;
            CString text;
            text.Format(TrText(u"@#Open Exception (%s)@@2-47-100401"), file.c_str());
            AddLogLine(text.str());
            return;
        }
        CopyFileUnique(file, GetFolder().str() + u"/" + AfterLastSlash(file));
    }
}

void CSpoolerSaveItemDlg::CopyExportedFiles(const CSpoolerElement& job, const std::vector<std::u16string>& files)
{
    const std::string target = GetFolder().ToUtf8();
    std::error_code error;
    for (const std::u16string& file : files) {
        const fs::path path(Utf16ToUtf8(file));
        // Compares the directories themselves and not their spelling, so a link or a trailing
        // slash does not make a clip get copied onto itself.
        if (fs::equivalent(path.parent_path(), target, error))
            continue; // it lies in the chosen folder already
        // The file, its index beside it ("<name>.pmf") and an AVI writer's numbered files.
        const std::string stem = path.stem().string();
        for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            // For a clip cam.avi the stem is "cam": "cam.avi" and "cam.pmf" pass, "camera.avi"
            // does not, since a dot has to follow the stem.
            const bool dotted = name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
                                name[stem.size()] == '.';
            // The second form takes "cam_1.avi", an underscore after the stem and the clip's own
            // extension; "cam_1.txt" is left out.
            const bool numbered = name.size() > stem.size() + 1 && name.compare(0, stem.size(), stem) == 0 &&
                                  name[stem.size()] == '_' && it->path().extension() == path.extension();
            if ((!dotted && !numbered) || Utf8ToUtf16(it->path().string()) == job.GetPath())
                continue; // not the clip's (the thumbnail stays)
            CopyFileUnique(Utf8ToUtf16(it->path().string()), Utf8ToUtf16(target + "/" + name));
        }
    }
}

bool CSpoolerSaveItemDlg::CopyFileUnique(const std::u16string& source, const std::u16string& target)
{
    std::u16string destination = target;
    const size_t dot = target.find_last_of(u'.');
    const size_t slash = target.find_last_of(u"/\\");
    // A dot counts only behind the last slash: in /media/v1.2/clip it belongs to the folder and
    // the file has no extension.
    const bool dotted = dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash);
    const std::u16string stem = dotted ? target.substr(0, dot) : target;
    const std::u16string extension = dotted ? target.substr(dot + 1) : std::u16string();
    // Existing files are left alone: if a.pmf is taken the copy becomes a(2).pmf, then a(3).pmf,
    // until a name is free.
    for (int n = 2; vms::spooler::PathTaken(destination); ++n) {
        CString numbered;
        numbered.Format(u"%s(%d).%s", stem.c_str(), n, extension.c_str());
        destination = numbered.str();
    }
    std::error_code error;
    if (fs::copy_file(Utf16ToUtf8(source), Utf16ToUtf8(destination), fs::copy_options::none, error)) {
        CString text;
        text.Format(TrText(u"@#Copy To %s successfully@@2-47-100401"), target.c_str());
        AddLogLine(text.str());
        return true;
    }
    ++m_errors;
    CString text;
    // The system's wording is preferred; the bare code is logged when there is none.
    const std::string reason = error.message();
    if (!reason.empty())
        text.Format(TrText(u"@#Copy Error: %s@@2-47-090219"), Utf8ToUtf16(reason).c_str());
    else
        text.Format(TrText(u"@#Copy Error(%d)@@2-47-090219"), error.value());
    AddLogLine(text.str());
    return false;
}

void CSpoolerSaveItemDlg::FinishTask()
{
    if (m_player.GetCheck() == BST_CHECKED) {
        // Checked after the jobs are done, when their files have already taken their share of the
        // disk. On a shortage the task ends here without the completion message.
        if (!CheckFreeSpace(0, true)) {
            StopWorkAfterShortage(u"@#Not enough space to download kestrel@@2-47-090219");
            return;
        }
        std::error_code error;
        fs::copy_file(TarselUtility::GetEmbededKestrelFile().ToUtf8(), GetFolder().ToUtf8() + "/LumoPlayer.zip",
                      fs::copy_options::overwrite_existing, error);
    }
    CString result;
    if (m_errors <= 0)
        result = TrText(u"@#Task Completed!@@1-47-090219");
    else
        result.Format(TrText(u"@#%d Error (Task Complete)@@1-47-090219"), m_errors);
    // As with a shortage, the timer ends before the box opens; otherwise each tick would find the
    // batch at its end and report it again.
    SetWorking(false);
    AddLogLine(result.str());
    Box(result.str(), MB_OK);
}

// Halts the current job but leaves m_index, the batch and the error count, which is what lets
// OnStart offer to resume.
void CSpoolerSaveItemDlg::StopWork()
{
    AddLogLine(TrText(u"@#Stop Work@@1-47-090219").str());
    KillTimer(kPollTimer);
    if (m_index >= 0 && size_t(m_index) < m_batch.size())
        m_batch[size_t(m_index)]->GetJob()->Stop();
    // Answers still on their way find no container and are ignored, so they cannot start the
    // stopped clip.
    m_reportRequests.clear();
    m_reportEvents.reset();
    SetWorking(false);
}

void CSpoolerSaveItemDlg::OnStop()
{
    // The timer keeps running while the question is open, so jobs may finish and m_index may move
    // before StopWork looks at it.
    if (Box(TrText(u"@#Stop task?@@2-47-090219").str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        StopWork();
}

void CSpoolerSaveItemDlg::OnClose()
{
    if (Box(TrText(u"@#Quit Export?@@2-47-090219").str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Comes before the batch is cleared, because it needs m_batch to reach the running job.
    StopWork();
    m_batch.clear();
    m_inUse = false;
    // Complete jobs leave the spooler with their files; the others stay, unticked.
    bool anyComplete = false;
    static const Tiles none;
    // Goes through the container's whole list and not the batch, since the removal that follows
    // takes every ticked tile. An incomplete job left ticked would be deleted with the finished
    // ones.
    for (const auto& tile : m_allTiles != nullptr ? *m_allTiles : none) {
        if (!tile || !tile->GetJob())
            continue;
        if (tile->GetJob()->GetProgress() < 100)
            tile->SetChecked(false);
        else
            anyComplete = anyComplete || tile->IsChecked();
    }
    // Sent only after the loop: SendMessage returns once the handler has run, and that handler
    // erases tiles from the very vector the loop walks.
    if (anyComplete && m_owner != nullptr)
        ::SendMessageW(m_owner, wm_SPOOLER_MSG_REMOVE_ITEM, 0, 0);
    if (m_kernel != nullptr)
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
    EndDialog(IDCANCEL);
}

} // namespace wq
