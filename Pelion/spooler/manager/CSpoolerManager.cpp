// The spooler manager's list, snapshots and clip jobs; its database and old files are in
// CSpoolerManager_Persistence.cpp.

#include "Pelion/spooler/manager/CSpoolerManager.h"

#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/timestamp.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace wq {

namespace {

// These follow log4cpp's priority scale, on which a lower number is more severe.
constexpr int kError = 300;
constexpr int kWarn = 400;
constexpr int kInfo = 600;

std::u16string Tr(const char16_t* key) { return CMultiLanguage2::Trans(key); }

/** Posted by the manager to itself: a forced save failed after a job was listed. */
constexpr UINT kShowNotSaved = WM_APP + 0x5A1;
/** Posted by the thumbnail worker to the manager: a clip's thumbnail came (one per clip). */
constexpr UINT kThumbnailReady = WM_APP + 0x5A2;

// The format has to hold exactly one %s for a 16-bit string. It comes from the translation table,
// so each translation of such a text must keep that one placeholder.
CString Formatted(const std::u16string& format, const std::u16string& argument)
{
    CString text;
    text.Format(format.c_str(), argument.c_str());
    return text;
}

} // namespace

// Messages registered by name get their number at run time and need ON_REGISTERED_MESSAGE; the
// manager's own fixed numbers use ON_MESSAGE. Both settings notices lead to the same handler,
// which simply reads the formats again.
BEGIN_MESSAGE_MAP(CSpoolerManager, CWnd)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CLIP_INFO, &CSpoolerManager::OnClipInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_SPOOLER_FROM_DB_READY, &CSpoolerManager::OnSpoolerFromDbReady)
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_SHOW_FULL, &CSpoolerManager::OnShowFull)
    ON_MESSAGE(kShowNotSaved, &CSpoolerManager::OnShowNotSaved)
    ON_MESSAGE(kListNotWritten, &CSpoolerManager::OnListNotWritten)
    ON_MESSAGE(kRowsRead, &CSpoolerManager::OnRowsRead)
    ON_MESSAGE(kThumbnailReady, &CSpoolerManager::OnThumbnailReady)
    ON_MESSAGE(kSnapshotSaved, &CSpoolerManager::OnSnapshotSaved)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_PELION_XML_UPDATE, &CSpoolerManager::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CSpoolerManager::OnSettingsChanged)
END_MESSAGE_MAP()

namespace {
/** The controller's notices after which the program settings may have changed. */
constexpr const UINT* kSettingsNotices[] = {&wm_BK_MSG_PELION_XML_UPDATE, &wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED};
} // namespace

namespace {
// Set by the first manager constructed and cleared by that manager's destructor; a second manager
// built meanwhile leaves it alone.
CSpoolerManager* g_current = nullptr; //< user-interface thread only
} // namespace

// A manager that was built explicitly wins. The static one is made only when this is called while
// no manager is current, and its constructor then makes it the current one.
CSpoolerManager* CSpoolerManager::GetInstance()
{
    if (g_current != nullptr)
        return g_current;
    static CSpoolerManager manager(TarselBackground::GetInstance());
    return &manager;
}

// Unlike GetInstance this never creates a manager, so the caller must expect null.
CSpoolerManager* CSpoolerManager::Current() { return g_current; }

CSpoolerManager::CSpoolerManager(TarselBackground* kernel, CWnd* parent)
    : Helper(kernel)
{
    if (parent == nullptr)
        parent = AfxGetMainWnd();
    if (parent == nullptr) {
        // No main window (a tool or a test): an invisible window of its own stands in.
        m_ownParent = std::make_unique<CWnd>();
        m_ownParent->CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
        parent = m_ownParent.get();
    }
    // The window has to exist before anything below: its handle is what the kernel's notices are
    // registered for, and the timer and the posted results of the workers are addressed to it too.
    CreateEx(0, nullptr, u"CSpoolerManager", WS_CHILD, CRect(0, 0, 0, 0), parent, kWindowId);
    if (g_current == nullptr)
        g_current = this;
    if (m_kernel != nullptr) {
        m_kernel->RegMessage(GetSafeHwnd(), wm_BK_MSG_Vantor_CLIP_INFO);
        m_kernel->RegMessage(GetSafeHwnd(), wm_BK_MSG_SPOOLER_FROM_DB_READY);
        for (const UINT* notice : kSettingsNotices)
            m_kernel->RegMessage(GetSafeHwnd(), *notice);
    }
    ReadFormats();
}

// Only "bmp" and "avi", in any letter case, select format 1; a missing or different value gives 0,
// which stands for jpg snapshots and ava clips. Without a configuration both formats stay as they
// were. Paths already made keep their old extension, since the formats are read when a name is
// built.
void CSpoolerManager::ReadFormats()
{
    const ConfigPelion* config = m_kernel != nullptr ? m_kernel->GetPelionConfig() : nullptr;
    if (config == nullptr)
        return;
    CString value;
    m_snapshotFormat = config->general.Lookup(u"snapshotformat", value) && value.CompareNoCase(u"bmp") == 0 ? 1 : 0;
    value.Empty();
    m_clipFormat = config->general.Lookup(u"clipformat", value) && value.CompareNoCase(u"avi") == 0 ? 1 : 0;
}

LRESULT CSpoolerManager::OnSettingsChanged(WPARAM, LPARAM)
{
    ReadFormats();
    return 0;
}

// The order matters. Notices are deregistered while the window handle still exists, the thumbnail
// worker is stopped before the clips waiting for it are dropped, and the window goes last. The
// outcome callbacks of the dropped clips are not called, so they cannot reach into a manager that
// is being destroyed.
CSpoolerManager::~CSpoolerManager()
{
    if (g_current == this)
        g_current = nullptr;
    if (m_kernel != nullptr && GetSafeHwnd() != nullptr) {
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_Vantor_CLIP_INFO);
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_SPOOLER_FROM_DB_READY);
        for (const UINT* notice : kSettingsNotices)
            m_kernel->RemoveReg(GetSafeHwnd(), *notice);
    }
    // A thumbnail under way ends at its next read; clips still being prepared are not made.
    if (m_thumbnails)
        m_thumbnails->Stop();
    m_preparing.clear();
    m_busy.reset();
    // Each clip job stops its exporter as it goes.
    m_jobs.clear();
    m_pending.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// An index out of range gives an empty pointer, so callers can ask with an index that a removal
// has made stale, but have to test the result.
std::shared_ptr<CSpoolerElement> CSpoolerManager::GetElement(int index) const
{
    if (index < 0 || index >= GetElementCount())
        return {};
    return m_jobs[size_t(index)];
}

void CSpoolerManager::ShowMessage(const std::u16string& text)
{
    _MessageBox::Show(this, text.c_str(), MB_OK);
}

// Posted, not sent: the listener handles the message later from its own queue and cannot re-enter
// the manager in the middle of a change to the list.
void CSpoolerManager::PostToListener(UINT message)
{
    if (m_listener != nullptr && m_listener->GetSafeHwnd() != nullptr)
        m_listener->PostMessage(message, 0, 0);
}

// Lists a job unless the list is full or already holds it. The full test comes first, so a
// duplicate offered to a full list is reported as kFull. A null job is answered with kDuplicate.
// Note that kNotSaved still means listed: callers must not offer the job again. With notify false
// no box is posted, and telling the user is left to the caller.
CSpoolerManager::AddResult CSpoolerManager::AddJob(std::shared_ptr<CSpoolerElement> job, bool save, bool notify)
{
    if (!job)
        return AddResult::kDuplicate;
    if (GetElementCount() >= kMaxItems) {
        RemoveElement(job); // not listed: no file is touched
        if (notify && !m_fullNoticePending) {
            // The flag folds a burst of refusals into one box. It is lowered in OnShowFull only
            // after the box has been closed, so refusals that come while it is open add no further
            // one.
            m_fullNoticePending = true;
            PostMessage(wm_SPOOLER_MSG_SHOW_FULL, 0, 0);
        }
        return AddResult::kFull;
    }
    // Two jobs are the same when kind and path agree. For clips the path is the thumbnail's .jpg
    // name, which holds user, channel and time range, so the same export asked twice is caught
    // here.
    for (const auto& listed : m_jobs) {
        if (listed->GetKind() == job->GetKind() && listed->GetPath() == job->GetPath()) {
            m_log.log(kWarn, "new spooler element was existed in list");
            return AddResult::kDuplicate;
        }
    }
    m_jobs.push_back(std::move(job));
    if (m_inFlight > 0)
        --m_inFlight;
    PostToListener(wm_SPOOLER_MSG_ADDED);
    if (save && !SaveToDb(true, true)) {
        // The job stays listed (the next save that succeeds keeps it); the user is told that
        // the list was not saved.
        m_log.log(kError, "Save spooler data to DB failed");
        if (notify && !m_notSavedNoticePending) {
            m_notSavedNoticePending = true;
            PostMessage(kShowNotSaved, 0, 0);
        }
        return AddResult::kNotSaved;
    }
    return AddResult::kAdded;
}

std::u16string CSpoolerManager::NotSavedText()
{
    return Tr(u"@#The job is queued, but the spooler list could not be saved@@2-46-090219");
}

LRESULT CSpoolerManager::OnShowNotSaved(WPARAM, LPARAM)
{
    ShowMessage(NotSavedText());
    m_notSavedNoticePending = false;
    return 0;
}

// A wParam of 0 is only logged. Any other value shares m_notSavedNoticePending with AddJob, so a
// failure found at once and one reported later by message do not put up two boxes together.
LRESULT CSpoolerManager::OnListNotWritten(WPARAM notice, LPARAM)
{
    m_log.log(kError, "save spooler data to db failed");
    if (notice == 0)
        return 0;
    // A job was listed and the list is not in the database: the user hears of it once.
    m_log.log(kError, "Save spooler data to DB failed");
    if (!m_notSavedNoticePending) {
        m_notSavedNoticePending = true;
        PostMessage(kShowNotSaved, 0, 0);
    }
    return 0;
}

LRESULT CSpoolerManager::OnShowFull(WPARAM, LPARAM)
{
    ShowMessage(Tr(u"@#Spooler item can't exceed 36@@2-46-090219"));
    m_fullNoticePending = false;
    return 0;
}

// Stops a job, has its files deleted and takes it off the list. Without a spooler folder nothing
// happens and the job stays listed. A job that is not in the list is left alone, files included,
// which AddJob relies on when it turns a job away.
void CSpoolerManager::RemoveElement(const std::shared_ptr<CSpoolerElement>& job)
{
    const std::u16string folder = GetSpoolerFolder();
    if (folder.empty()) {
        m_log.log(kError, "no any storage is ready when remove spooler element");
        return;
    }
    const auto it = std::find(m_jobs.begin(), m_jobs.end(), job);
    if (it == m_jobs.end())
        return;
    // A running export is stopped; its files go once it has closed them (at once, or on the
    // thread that closes them, so the window does not wait for the recorder).
    // A panoramic job's parts carry names of their own: each part's name selects its files, in
    // the spooler folder only.
    std::vector<std::u16string> names{(*it)->GetName()};
    if ((*it)->GetKind() == CSpoolerElement::kPanoramicClip) {
        std::vector<std::u16string> parts;
        (*it)->GetFiles(parts);
        for (const std::u16string& part : parts) {
            // For a part path ending in "/user1-Gate-2.avi" the stem becomes "user1-Gate-2". A
            // path without a slash also works, because npos + 1 wraps to 0, and a name without a
            // dot is kept whole, because substr then takes everything.
            std::u16string stem = part.substr(part.find_last_of(u"/\\") + 1);
            stem = stem.substr(0, stem.find_last_of(u'.'));
            if (!stem.empty())
                names.push_back(stem);
        }
    }
    (*it)->Stop();
    (*it)->WhenStopped([folder, names] {
        // Folder and names were captured by value, so this can run later on another thread, after
        // the job has left the list and without touching the manager.
        for (const std::u16string& name : names)
            DeleteJobFiles(folder, name);
    });
    // The erase comes after the stop because it makes the iterator invalid.
    m_jobs.erase(it);
}

// ---- snapshots --------------------------------------------------------------------------

bool CSpoolerManager::makeSnapshotPath(CString name, CString* path, int* isJpeg)
{
    // Builds the file name for a new snapshot and enters it as pending, before any picture exists.
    // On success the new entry is the last in m_pending, which takeSnapshot depends on to read its
    // serial. On failure nothing has been entered and the output arguments are untouched.
    std::u16string folder = GetSpoolerFolder();
    if (folder.empty()) {
        m_log.log(kError, "no any storage is ready when snapshot");
        ShowMessage(Tr(u"@#Please make sure your storage is available!@@1-15-090827"));
        return false;
    }
    // The number handed on is the reverse of the setting: here 1 means jpg and 0 means bmp, while
    // m_snapshotFormat uses 1 for bmp.
    int32_t format = 1;
    const char16_t* extension = u"jpg";
    if (m_snapshotFormat == 1) {
        format = 0;
        extension = u"bmp";
    }
    folder = GetSpoolerFolder();
    if (folder.empty())
        return false;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds keep apart the names of snapshots taken of one channel within the same
    // second.
    const int millisecond =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The channel name becomes part of a file name: nothing in it may leave the folder.
    std::u16string channel = name.str();
    for (char16_t& c : channel)
        if (c == u'/' || c == u'\\' || c < 0x20)
            c = u'_';
    CString file;
    // For user "user1" and channel "Door/1" the name reads
    // user1-Door_1-2024_03_05_14_07_09_042.jpg. The folder is put in front with no separator
    // added, so it must already end in one.
    file.Format(u"%s%s-%s-%04d_%02d_%02d_%02d_%02d_%02d_%03d.%s", folder.c_str(),
                CAuthManager::GetInstance().GetCurrentAccountUser().c_str(), channel.c_str(), local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millisecond, extension);
    ++m_snapshotsTaken;
    m_pending.push_back({file.str(), format, m_snapshotsTaken});
    // Starting the timer anew gives the latest snapshot a full interval before the first look for
    // its file.
    KillTimer(kSnapshotTimer);
    SetTimer(kSnapshotTimer, kSnapshotTimerMs);
    if (path != nullptr)
        *path = file;
    if (isJpeg != nullptr)
        *isJpeg = format;
    return true;
}

// Starts a snapshot and returns whether the viewer took it on, not whether a file was written. The
// places of snapshots in flight and of clips awaiting thumbnails count as used: 30 listed, 4 in
// flight and 2 preparing already make the 36 named in the message.
bool CSpoolerManager::takeSnapshot(ISnapshotViewer* viewer)
{
    if (viewer == nullptr)
        return false;
    if (GetElementCount() + m_inFlight + m_preparing.size() >= size_t(kMaxItems)) {
        ShowMessage(Tr(u"@#Spooler item can't exceed 36@@2-46-090219"));
        return false;
    }
    // The place is reserved before the path is made and handed back if that fails; later
    // SnapshotSaved hands it back on a failed save.
    ++m_inFlight;
    CString path;
    int format = 1;
    if (!makeSnapshotPath(viewer->GetChannelName(), &path, &format)) {
        m_log.log(kWarn, "Unable to get snapshot path !!");
        --m_inFlight;
        return false;
    }
    // The picture is saved on the render thread; its result comes back as a message, to a
    // window that may be gone by then (a message to a destroyed window goes nowhere).
    const uint64_t serial = m_pending.back().serial;
    const HWND window = GetSafeHwnd();
    // The callback holds only the window handle and the serial, never the manager itself, since it
    // runs on another thread and may outlive the manager.
    const bool accepted = viewer->TakeSnapshot(path, format, [window, serial](bool saved) {
        ::PostMessageW(window, kSnapshotSaved, WPARAM(serial), saved ? 1 : 0);
    });
    // A refusal takes the same way as a failed save, so the pending entry and the reserved place
    // are both given back.
    if (!accepted)
        SnapshotSaved(serial, false);
    return accepted;
}

LRESULT CSpoolerManager::OnSnapshotSaved(WPARAM serial, LPARAM saved)
{
    SnapshotSaved(uint64_t(serial), saved != 0);
    return 0;
}

// One of two ways a pending snapshot gets listed; the other is the timer. Whichever loads the file
// first removes the entry, and the serial lets the later one see that nothing is left to do.
void CSpoolerManager::SnapshotSaved(uint64_t serial, bool saved)
{
    m_log.log(saved ? kInfo : kWarn, saved ? "Do snapshot successful !!" : "Do snapshot fail !!");
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [serial](const PendingSnapshot& pending) { return pending.serial == serial; });
    if (it == m_pending.end())
        return; // listed by the timer already, or the list was reloaded meanwhile
    if (!saved) {
        m_pending.erase(it);
        if (m_inFlight > 0)
            --m_inFlight;
        return;
    }
    // If the file cannot be loaded yet, the entry stays and the timer tries again.
    if ((it->format == 0 || it->format == 1) && AddSnapshotFile(it->path))
        m_pending.erase(it);
}

void CSpoolerManager::OnTimer(UINT_PTR id)
{
    if (id != kSnapshotTimer)
        return;
    if (!ProcessPendingSnapshots())
        KillTimer(kSnapshotTimer);
}

// Tells whether anything was pending when the pass began. The pass that lists the last snapshot
// therefore still returns true, and the timer is stopped one tick later.
bool CSpoolerManager::ProcessPendingSnapshots()
{
    if (m_pending.empty())
        return false;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if ((it->format == 0 || it->format == 1) && AddSnapshotFile(it->path))
            it = m_pending.erase(it);
        else
            ++it;
    }
    return true;
}

// Loads a snapshot file and offers it to the list. True tells the caller that the pending entry is
// finished with, which covers a full list and a failed save as well, as trying again would not
// help there.
bool CSpoolerManager::AddSnapshotFile(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"/\\");
    const std::u16string file = slash == std::u16string::npos ? path : path.substr(slash + 1);
    std::u16string name = file;
    std::u16string extension;
    // A three-letter extension is assumed: "a.jpg", 5 characters, gives the name "a" and the
    // extension "jpg". Anything shorter is kept whole as the name, with an empty extension.
    if (file.size() >= 5) {
        extension = file.substr(file.size() - 3);
        name = file.substr(0, file.size() - 4);
    }
    auto named = std::make_shared<CSpoolerElementSnapshot>(name);
    if (!named->LoadDataFrom(path))
        return false; // not written yet
    named->SetSize(named->GetDataLength());
    named->SetPath(path);
    named->SetExtension(extension);
    switch (AddJob(named, true)) {
    case AddResult::kAdded:
        m_log.log(kInfo, "Add snapshot element successful !!");
        return true;
    case AddResult::kFull:     // dropped, and said so
    case AddResult::kNotSaved: // listed, and said so
        return true;
    case AddResult::kDuplicate:
        break;
    }
    m_log.log(kWarn, "new spooler element was existed in list");
    return false;
}

// ---- clips ------------------------------------------------------------------------------

void CSpoolerManager::ExportClip(const std::u16string& address, const std::u16string& channel, int32_t begin,
                                 int32_t end, int32_t flags)
{
    // The bounds are whole seconds. The returned text can be dropped, because the other overload
    // has already shown it.
    ExportClip(address, channel, TimeValue(begin, 0), TimeValue(end, 0), flags != 0);
}

std::u16string CSpoolerManager::ExportClip(const std::u16string& address, const std::u16string& channel,
                                           const TimeValue& start, const TimeValue& end, bool)
{
    // Clips still waiting for their thumbnails count as snapshots in flight do.
    if (GetElementCount() + m_inFlight + m_preparing.size() >= size_t(kMaxItems)) {
        const std::u16string error = Tr(u"@#Spooler item can't exceed 36@@2-46-090219");
        ShowMessage(error);
        return error;
    }
    // A reason known at once is returned (and shown); one that comes with the thumbnail is
    // shown when it comes.
    struct Asking {
        // Shared with the callback, which may run long after ExportClip has returned. While inCall
        // is true an error is only noted, to be shown and returned below; afterwards the callback
        // has to show it itself. An empty return therefore means no error so far, not that the
        // clip is listed.
        bool inCall = true;
        std::u16string now;
    };
    auto asking = std::make_shared<Asking>();
    BuildClipJob(address, channel, start, end, [this, asking](const std::u16string& error) {
        if (asking->inCall)
            asking->now = error;
        else if (!error.empty())
            ShowMessage(error);
    });
    asking->inCall = false;
    if (!asking->now.empty())
        ShowMessage(asking->now);
    return asking->now;
}

// Checks the request, works out the file names and hands over to AddClip. The result is reported
// through done, where an empty text means success; this may happen during the call or later, once
// the thumbnail has been answered.
void CSpoolerManager::BuildClipJob(const std::u16string& address, const std::u16string& channel,
                                   const TimeValue& start, const TimeValue& end, ClipOutcome done)
{
    CVantorUnit* unit = m_kernel != nullptr ? m_kernel->GetVantorUnit(address.c_str()) : nullptr;
    if (unit == nullptr) {
        done(Formatted(Tr(u"@#Vantor(%s) is not on PELION!@@2-46-100401"), address).str());
        return;
    }
    // A range that spans no whole second holds no clip: a job for it would stay at nothing done
    // for ever (and come back so after every restart).
    if (int64_t(end.ToSeconds()) <= int64_t(start.ToSeconds())) {
        // Seconds 100 to 100 are refused, 100 to 101 pass. FetchThumbnail relies on this, since it
        // turns the difference into an unsigned duration, which a negative value would make huge.
        done(Tr(u"@#Clip not existed in search time range.@@2-46-090219"));
        return;
    }
    std::u16string error;
    try {
        std::u16string channelName;
        int parts = 1;
        const auto* container = dynamic_cast<const CElementContainer*>(unit->GetElementContainer());
        const CEleChannel* element = container != nullptr ? container->FindChannelById(channel.c_str()) : nullptr;
        if (element != nullptr) {
            channelName = element->GetName().str();
            const CString panoramic = element->GetOtherParameter(u"panoramic");
            if (!panoramic.IsEmpty()) {
                // Text that is no number gives 0 from atoi, so "4" means four parts, while "x",
                // "0" and "1" all mean one.
                parts = std::atoi(panoramic.ToUtf8().c_str());
                if (parts < 2)
                    parts = 1;
            }
        } else {
            // For a channel that is not found, the id up to the colon serves as its name: "3:1"
            // gives "3", and an id without a colon is used whole.
            channelName = channel.substr(0, channel.find(u':'));
        }
        // The channel name is part of the file names: nothing in it may leave the folder.
        for (char16_t& c : channelName)
            if (c == u'/' || c == u'\\' || c < 0x20)
                c = u'_';
        // The names show the range in local time, as every time the user sees.
        const TimeFields a = UtcToLocalTimeValue(start).ToUtcFields();
        // The value has already been shifted to local time, so its fields are read as UTC; a
        // conversion to local fields would shift it twice.
        const TimeFields b = UtcToLocalTimeValue(end).ToUtcFields();
        std::u16string extension = u"avi";
        // Only avi clips are split into parts. In the ava format a panoramic channel is exported
        // as one ordinary clip.
        if (m_clipFormat != 1) {
            extension = u"ava";
            parts = 1;
        }
        const std::u16string user = CAuthManager::GetInstance().GetCurrentAccountUser();
        CString name;
        name.Format(u"%s-%s-%04d_%02d_%02d_%02d_%02d_%02d-%04d_%02d_%02d_%02d_%02d_%02d", user.c_str(),
                    channelName.c_str(), a.year, a.month, a.day, a.hour, a.minute, a.second, b.year, b.month, b.day,
                    b.hour, b.minute, b.second);
        std::vector<std::u16string> partNames;
        if (parts == 1) {
            partNames.push_back(name.str());
        } else {
            // Part numbers in file names start at 1, while the panoramic job counts its parts from
            // 0.
            for (int i = 1; i <= parts; ++i) {
                CString part;
                part.Format(u"%s-%s-%d-%04d_%02d_%02d_%02d_%02d_%02d-%04d_%02d_%02d_%02d_%02d_%02d", user.c_str(),
                            channelName.c_str(), i, a.year, a.month, a.day, a.hour, a.minute, a.second, b.year,
                            b.month, b.day, b.hour, b.minute, b.second);
                partNames.push_back(part.str());
            }
        }
        AddClip(*unit, channel, name.str(), start, end, extension, partNames, done);
        return;
    } catch (const std::exception& e) {
        error = ExceptionText(e.what());
    } catch (...) {
        error = u"caught unknown exception when export clip";
        m_log.log(kError, Utf16ToUtf8(error));
    }
    done(error);
}

std::u16string CSpoolerManager::ExceptionText(const char* what)
{
    CString text;
    text.Format(u"caught exception when export clip, exception: %s", Utf8ToUtf16(what).c_str());
    m_log.log(kError, text.ToUtf8());
    return text.str();
}

// Turns a checked request into a job and sends it for its thumbnail; the job is not listed here
// but in FinishClip. The conditions that need no job come first, so that a refusal leaves nothing
// to undo.
void CSpoolerManager::AddClip(CVantorUnit& unit, const std::u16string& channel, const std::u16string& name,
                              const TimeValue& start, const TimeValue& end, const std::u16string& extension,
                              const std::vector<std::u16string>& partNames, const ClipOutcome& done)
{
    // A full list takes no clip: asked before the recorder is, and told to the caller.
    if (GetElementCount() >= kMaxItems)
        return done(Tr(u"@#Spooler item can't exceed 36@@2-46-090219"));
    const std::u16string folder = GetSpoolerFolder();
    if (folder.empty()) {
        m_log.log(kError, "no any storage is ready when export clip");
        return done(Tr(u"@#Please make sure your storage is available!@@1-15-090827"));
    }
    int number = 0;
    int sub = 0;
    CCameraUtility::ParseChannelId(channel.c_str(), number, sub);
    const CEleVantor* recorder = TarselBackground::RecorderOf(unit);
    const CString address = recorder != nullptr && !recorder->address.IsEmpty() ? recorder->address : unit.GetIp();
    // A result of 0 means the user may not export this channel. The recorder's own address is used
    // for the question where it is known, otherwise the unit's.
    if (CAuthManager::GetInstance().IsFunctionAuth_Channel(address.GetString(), channel.c_str(), u"CAMERA_EXPORT") ==
        0)
        return done(Tr(u"@#You are not authorized to export this channel@@1-15-100209"));

    std::shared_ptr<CSpoolerElementClip> job;
    if (partNames.size() <= 1) {
        job = std::make_shared<CSpoolerElementClip>(name, m_describe);
        job->SetFileName(folder + name + u"." + extension);
    } else {
        // The job itself carries the name without a part number, and only its files are numbered,
        // so all parts share one list entry and one thumbnail.
        auto panoramic = std::make_shared<CSpoolerElementPanoramicClip>(name, m_describe);
        for (const std::u16string& part : partNames)
            panoramic->GetPartFiles().push_back(folder + part + u"." + extension);
        job = panoramic;
    }
    job->SetProgressFraction(0);
    job->SetBaseProgress(0);
    FillStreamSourceParams(job->GetStreamSourceParams(), address.str(),
                           recorder != nullptr ? recorder->streaming_port : 0, number, sub);
    job->SetStartTime(start.ToSeconds());
    job->SetEndTime(end.ToSeconds());
    job->m_startSeconds = static_cast<int32_t>(start.ToSeconds());
    job->m_endSeconds = static_cast<int32_t>(end.ToSeconds());
    // Asks for the recorded size. The answer comes later as a clip info notice and finds its job
    // by the value of GetSizeQuery, in OnClipInfo.
    if (m_kernel != nullptr) {
        CString begin;
        CString finish;
        begin.Format(u"%d", job->m_startSeconds);
        finish.Format(u"%d", job->m_endSeconds);
        m_kernel->QueryVantorStorageRecordedSizeByChannel(unit, channel.c_str(), begin, finish, job->GetSizeQuery());
    }
    job->SetExtension(extension);
    // Has to be set before FetchThumbnail, which takes the picture's file name from it; AddJob
    // compares it later to find duplicates.
    job->SetPath(folder + name + u".jpg");
    // The recorder plays the range back until its first picture: on the worker, so that the
    // window goes on meanwhile; the clip is decided when the picture (or its absence) comes.
    if (!FetchThumbnail(job, done))
        done(Tr(u"@#Spooler item can't exceed 36@@2-46-090219"));
}

// The worker is made at the first clip, with the fetch function set by then. Setting m_fetch
// afterwards has no effect on it.
ClipThumbnails& CSpoolerManager::Thumbnails()
{
    if (!m_thumbnails)
        m_thumbnails = std::make_unique<ClipThumbnails>(GetSafeHwnd(), kThumbnailReady,
                                                        m_fetch ? m_fetch : ClipThumbnails::FromRecorder(m_log));
    return *m_thumbnails;
}

bool CSpoolerManager::FetchThumbnail(std::shared_ptr<CSpoolerElementClip> job, ClipOutcome done)
{
    ClipThumbnails::Request request;
    request.id = ++m_lastRequest;
    request.params = job->GetStreamSourceParams();
    request.start = job->GetStartTime();
    request.duration = static_cast<unsigned>(job->GetEndTime() - job->GetStartTime());
    request.jpegPath = Utf16ToUtf8(job->GetPath());
    if (!Thumbnails().Ask(std::move(request)))
        return false;
    // Entered only once the worker has accepted the request. The answer arrives as a message to
    // this window, so it is not handled before this call has returned and the entry is in place.
    // On a refusal the caller still has its own copy of done to report with.
    m_preparing.push_back({m_lastRequest, std::move(job), std::move(done)});
    if (!m_busy)
        m_busy = std::make_unique<mfc::BackgroundWorkCursor>();
    return true;
}

LRESULT CSpoolerManager::OnThumbnailReady(WPARAM, LPARAM)
{
    // One result per message: a box shown for one outcome lets the next come in its own turn.
    std::optional<ClipThumbnails::Result> result = m_thumbnails ? m_thumbnails->Take() : std::nullopt;
    if (!result)
        return 0;
    // The worker answers in the order asked, so this is the oldest clip waiting.
    const auto waiting = std::find_if(m_preparing.begin(), m_preparing.end(),
                                      [&](const PreparingClip& clip) { return clip.id == result->id; });
    if (waiting == m_preparing.end())
        return 0;
    // The clip is taken out of the list before it is finished, because done may show a box, and
    // messages handled meanwhile could change m_preparing and make the iterator invalid.
    PreparingClip clip = std::move(*waiting);
    m_preparing.erase(waiting);
    if (m_preparing.empty())
        m_busy.reset();
    std::u16string outcome;
    try {
        // FinishClip throws for a codec it does not support; the text of that exception becomes
        // the outcome, so the user is still told.
        outcome = FinishClip(clip.job, *result);
    } catch (const std::exception& e) {
        outcome = ExceptionText(e.what());
    }
    if (clip.done)
        clip.done(outcome);
    return 0;
}

// Decides a clip once its thumbnail is answered and returns the text for the user, empty on
// success. No fetched result means there is no recording in the range. A result without a picture
// still gives a job, only one without an image.
std::u16string CSpoolerManager::FinishClip(const std::shared_ptr<CSpoolerElementClip>& job,
                                           const ClipThumbnails::Result& result)
{
    if (!result.fetched)
        return Tr(u"@#Clip not existed in search time range.@@2-46-090219");
    if (result.frame && !result.frame->empty()) {
        if (result.codec != 2 && result.codec != 4 && result.codec != 8)
            throw std::runtime_error("get not supported codec when export clip !!");
        // A picture that could not be written leaves the job without one.
        if (result.file)
            job->SetData(result.file);
        else if (result.written && result.codec == 2)
            job->SetData(std::make_shared<std::vector<uint8_t>>(*result.frame));
    }
    // Called with notify false, because a full list or a failed save is already told through the
    // returned text and would otherwise bring up a second box.
    switch (AddJob(job, true, false)) {
    case AddResult::kAdded:
        return {};
    case AddResult::kFull:
        return Tr(u"@#Spooler item can't exceed 36@@2-46-090219");
    case AddResult::kNotSaved:
        return NotSavedText();
    case AddResult::kDuplicate:
        break;
    }
    m_log.log(kWarn, "new spooler element was existed in list");
    return Tr(u"@#Clip has existed in the spooler list.@@2-46-090830");
}

// Stores the recorded size with the clip that asked for it. The listed jobs are searched first,
// then the clips still awaiting a thumbnail; a reply that matches neither changes no job.
LRESULT CSpoolerManager::OnClipInfo(WPARAM, LPARAM lParam)
{
    const auto* info = NoticeObject<RecordedClipInfo>(lParam);
    if (info == nullptr)
        return 0;
    for (const auto& job : m_jobs) {
        if (job->GetKind() != CSpoolerElement::kClip && job->GetKind() != CSpoolerElement::kPanoramicClip)
            continue;
        // The test of the kind above makes this cast valid: a panoramic clip is derived from
        // CSpoolerElementClip, a snapshot is passed over.
        auto& clip = static_cast<CSpoolerElementClip&>(*job);
        if (clip.GetSizeQuery() == info->guid) {
            clip.SetSize(info->size);
            break;
        }
    }
    // The reply may come while the clip's thumbnail is still on its way.
    for (const PreparingClip& clip : m_preparing)
        if (clip.job->GetSizeQuery() == info->guid)
            clip.job->SetSize(info->size);
    PostToListener(wm_SPOOLER_MSG_UPDATED);
    return 0;
}

} // namespace wq
