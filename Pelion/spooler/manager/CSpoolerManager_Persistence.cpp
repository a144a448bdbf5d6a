// The spooler list in the settings database (per user) and the one-time import of the old
// "SpoolerStatus" files that earlier versions kept in the spooler folder.

#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/exception.h"
#include "xutil/network.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace wq {

namespace {

constexpr int kPersistError = 300;
constexpr int kPersistWarn = 400;
constexpr int kPersistInfo = 600;

bool EqualsNoCase(const std::string& a, const char* b)
{
    const std::string other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}

/** Progress, base progress, path, size, extension and the picture of the row's job (read
 *  already, when `pictures` has its file). */
template <typename Row>
void FillCommon(CSpoolerElement& job, const Row& row, const std::map<std::string, CSpoolerElement::Bytes>* pictures)
{
    job.SetSize(row.size);
    job.SetExtension(Utf8ToUtf16(row.extension_name));
    job.SetProgressFraction(row.progress / 100.0);
    job.SetBaseProgress(row.progress / 100.0);
    job.SetPath(Utf8ToUtf16(row.snapshot_file));
    if (pictures == nullptr || pictures->count(row.snapshot_file) == 0) {
        job.LoadDataFrom(job.GetPath()); // a missing file leaves the picture empty
    } else if (const CSpoolerElement::Bytes& read = pictures->at(row.snapshot_file)) {
        job.SetData(read);
    }
}

} // namespace

void CSpoolerManager::ResetForReload()
{
    m_pending.clear();
    PostToListener(wm_SPOOLER_MSG_RESET);
}

bool CSpoolerManager::SaveToDb(bool force, bool notice)
{
    // A list saved before the stored rows are listed would replace them: they are taken first
    // (a save within the moment after the sign-in, or the program's end, waits for the read).
    if (m_rowsRead != nullptr) {
        if (m_kernel != nullptr)
            m_kernel->WaitForSpoolerWrites();
        TakeRowsRead();
    }
    ++m_listSaves;
    std::vector<CMsgVmsSpoolerSnapShot> snapshots;
    std::vector<CMsgVmsSpoolerClip> clips;
    ToSnapshotRecords(m_jobs, snapshots);
    ToClipRecords(m_jobs, clips);
    // Told on the writer's thread: counted there, handled here (a window gone takes no message).
    const HWND window = GetSafeHwnd();
    const std::shared_ptr<std::atomic<uint32_t>> failures = m_listsNotWritten;
    auto notWritten = [window, failures](bool tell) {
        ++*failures;
        ::PostMessageW(window, kListNotWritten, tell ? 1 : 0, 0);
    };
    if (m_kernel == nullptr || !m_kernel->SaveSpoolerToDB(snapshots, clips, force, notWritten, notice)) {
        m_log.log(kPersistError, "save spooler data to db failed");
        return false;
    }
    return true;
}

LRESULT CSpoolerManager::OnSpoolerFromDbReady(WPARAM, LPARAM lParam)
{
    // The sign-in does not wait for the disk: the rows come back as a message.
    if (!LoadFromDbLater(static_cast<int>(lParam)))
        m_log.log(kPersistError, "Load spooler items fail !!");
    return 0;
}

/** The user's rows as read, and why the read ended early (none: it did not). */
struct CSpoolerManager::RowsRead {
    int userId = -1;
    uint64_t listSaves = 0;      //< the manager's count when the read was handed over
    uint64_t snapshotsTaken = 0; //< likewise
    std::mutex lock;
    bool done = false;                             //< guarded by lock
    int snapshotCount = 0;                         //< guarded by lock: the queries' results
    int clipCount = 0;                             //< guarded by lock
    std::vector<CMsgVmsSpoolerSnapShot> snapshots; //< guarded by lock
    std::vector<CMsgVmsSpoolerClip> clips;         //< guarded by lock
    const char* failure = nullptr;                 //< guarded by lock
    /** Guarded by lock: the rows' pictures by path, read with them (null: none to read). */
    std::map<std::string, CSpoolerElement::Bytes> pictures;
};

namespace {

/** The settings handler, or null with the line LoadFromDb logs. */
std::shared_ptr<VmsConfigHandler> SettingsHandler(log4cpp::Category& log)
{
    try {
        if (std::shared_ptr<VmsConfigHandler> handler = ConfigManager::instance()->getVmsConfigHandler())
            return handler;
    } catch (const CallingSequenceException&) {
    } catch (...) {
        log.log(kPersistError, "Caught unknown exception when get VMS Config Handler from ConfigManager !!");
        return nullptr;
    }
    log.log(kPersistError, "Unable to get VMS Config Handler from ConfigManager !!");
    return nullptr;
}

/** Reads the user's snapshot rows and then the clip rows; what was read before a failure stays. */
template <typename Read>
void ReadRows(VmsConfigHandler& handler, int userId, Read& read)
{
    try {
        read.snapshotCount = handler.querySpoolerSnapshotByUserID(read.snapshots, userId);
        read.clipCount = handler.querySpoolerClipByUserID(read.clips, userId);
    } catch (const CallingSequenceException&) {
        read.failure = "Unable to using DataBase, because DB is NOT initialized !!";
    } catch (const CppSQLite3Exception&) {
        read.failure = "Unable to load spooler elements from DataBase, because CSpoolerManager caught "
                       "<CppSQLite3> exception when load data from DB !!";
    } catch (...) {
        read.failure = "Caught unknown exception when when load data from DB !!";
    }
}

} // namespace

bool CSpoolerManager::LoadFromDb(int userId)
{
    if (m_kernel != nullptr)
        m_kernel->WaitForSpoolerWrites(); // the rows read hold every list saved before
    std::shared_ptr<VmsConfigHandler> handler = SettingsHandler(m_log);
    if (!handler)
        return false;
    RowsRead read;
    ReadRows(*handler, userId, read);
    return LoadReadRows(read);
}

bool CSpoolerManager::LoadFromDbLater(int userId)
{
    std::shared_ptr<VmsConfigHandler> handler = SettingsHandler(m_log);
    if (!handler)
        return false;
    if (m_rowsRead != nullptr)
        return true; // the read under way lists them
    auto read = std::make_shared<RowsRead>();
    read->userId = userId;
    read->listSaves = m_listSaves;
    read->snapshotsTaken = m_snapshotsTaken;
    m_rowsRead = read;
    VmsConfigHandler* store = handler.get();
    const HWND window = GetSafeHwnd();
    handler->postWrite(
        "spooler-read:" + std::to_string(userId),
        [store, read] {
            std::lock_guard<std::mutex> guard(read->lock);
            ReadRows(*store, read->userId, *read);
            // The jobs' pictures too: the interface thread then reads nothing from the disk.
            for (const auto& row : read->snapshots)
                read->pictures.emplace(row.snapshot_file, CSpoolerElement::ReadData(Utf8ToUtf16(row.snapshot_file)));
            for (const auto& row : read->clips)
                read->pictures.emplace(row.snapshot_file, CSpoolerElement::ReadData(Utf8ToUtf16(row.snapshot_file)));
            read->done = true;
            return 1; // a read changes nothing: a failure goes with its rows
        },
        [window](int) { ::PostMessageW(window, kRowsRead, 0, 0); });
    return true;
}

LRESULT CSpoolerManager::OnRowsRead(WPARAM, LPARAM)
{
    TakeRowsRead();
    return 0;
}

void CSpoolerManager::TakeRowsRead()
{
    const std::shared_ptr<RowsRead> read = m_rowsRead;
    if (read == nullptr)
        return;
    {
        std::lock_guard<std::mutex> guard(read->lock);
        if (!read->done)
            return;
    }
    m_rowsRead.reset();
    // Snapshots the user took while the rows were read wait for their files: they stay.
    std::vector<PendingSnapshot> taken;
    if (read->snapshotsTaken != m_snapshotsTaken)
        taken = m_pending;
    const bool changed = read->listSaves != m_listSaves;
    if (!LoadReadRows(*read))
        m_log.log(kPersistError, "Load spooler items fail !!");
    for (PendingSnapshot& snapshot : taken)
        m_pending.push_back(std::move(snapshot));
    // A list stored meanwhile (its save did not see the rows in time) is stored again with them.
    if (changed)
        SaveToDb(true);
}

bool CSpoolerManager::LoadReadRows(RowsRead& read)
{
    std::lock_guard<std::mutex> guard(read.lock);
    m_pictures = &read.pictures;
    if (read.snapshotCount > 0)
        LoadSnapshots(read.snapshots);
    if (read.clipCount > 0)
        LoadClips(read.clips);
    m_pictures = nullptr;
    if (read.failure != nullptr) {
        m_log.log(kPersistError, "%s", read.failure);
        return false;
    }
    return true;
}

template <typename Row, typename Make>
void CSpoolerManager::LoadRows(const std::vector<Row>& rows, std::initializer_list<const char*> types,
                               const char* wrongType, Make make)
{
    ResetForReload();
    for (const auto& row : rows) {
        if (row.file_name.empty() || row.type.empty())
            continue;
        if (std::none_of(types.begin(), types.end(), [&](const char* type) { return EqualsNoCase(row.type, type); })) {
            m_log.log(kPersistError, wrongType);
            continue;
        }
        if (AddJob(make(row), false) == AddResult::kDuplicate)
            m_log.log(kPersistWarn, "new spooler element was existed in list");
    }
}

void CSpoolerManager::LoadSnapshots(const std::vector<CMsgVmsSpoolerSnapShot>& rows)
{
    LoadRows(rows, {"snapshot"}, "the type is NOT snapshot in spooler", [this](const CMsgVmsSpoolerSnapShot& row) {
        auto job = std::make_shared<CSpoolerElementSnapshot>(Utf8ToUtf16(row.file_name));
        FillCommon(*job, row, m_pictures);
        return job;
    });
}

void CSpoolerManager::LoadClips(const std::vector<CMsgVmsSpoolerClip>& rows)
{
    LoadRows(rows, {"clip", "panoramicclip"}, "the type is NOT clip in spooler",
             [this](const CMsgVmsSpoolerClip& row) { return MakeClipFromRow(row); });
}

std::shared_ptr<CSpoolerElement> CSpoolerManager::MakeClipFromRow(const CMsgVmsSpoolerClip& row)
{
    const bool panoramic = EqualsNoCase(row.type, "panoramicclip");
    std::shared_ptr<CSpoolerElementClip> job;
    if (panoramic)
        job = std::make_shared<CSpoolerElementPanoramicClip>(Utf8ToUtf16(row.file_name), m_describe);
    else
        job = std::make_shared<CSpoolerElementClip>(Utf8ToUtf16(row.file_name), m_describe);
    FillCommon(*job, row, m_pictures);
    if (!row.doman_name.empty()) {
        FillStreamSourceParams(job->GetStreamSourceParams(), Utf8ToUtf16(row.doman_name), row.wqsp_port,
                               ParseChannel(row.channel));
        job->SetStartTime(row.start_time);
        job->SetEndTime(row.end_time);
        job->m_startSeconds = row.start_time;
        job->m_endSeconds = row.end_time;
        if (panoramic) {
            static_cast<CSpoolerElementPanoramicClip&>(*job).Restore(vms::spooler::SplitPartFiles(row.down_load_file),
                                                                     row.progress / 100.0);
        } else {
            job->SetLastPacketTime(row.last_packet_time > 0 ? row.last_packet_time : 0);
            job->SetFileName(Utf8ToUtf16(row.down_load_file));
        }
    }
    // A job stored as complete whose file is gone is not complete: it is queued anew rather
    // than shown as done.
    if (job->GetProgressFraction() >= 1.0 && !job->IsOutputOnDisk()) {
        m_log.log(kPersistWarn, "the exported file of a finished clip is missing, the clip is queued again");
        if (panoramic) {
            auto& parts = static_cast<CSpoolerElementPanoramicClip&>(*job);
            parts.Restore(parts.GetPartFiles(), 0.0);
        }
        job->SetProgressFraction(0);
        job->SetBaseProgress(0);
        job->SetLastPacketTime(0);
    }
    return job;
}

namespace vms::spooler {

Helper::Jobs Helper::ReadStatusFileJobs(CXMLParser& parser, DescribeManager_* describe) const
{
    Jobs jobs;
    CComPtr<IXMLDOMNodeList> elements = parser.GetXMLNodes(u"wq:element");
    const int32_t count = CXMLParser::GetXMLNodeListCount(elements);
    for (int32_t i = 0; i < count; ++i) {
        const CComPtr<IXMLDOMNode> node = elements->Item(i);
        const auto attr = [&](const char16_t* name) { return CXMLParser::GetAttrValue(node, name); };
        const std::u16string name = attr(u"name");
        const std::string type = Utf16ToUtf8(attr(u"type"));
        const std::u16string progress = attr(u"progress");
        if (name.empty() || type.empty() || progress.empty())
            continue;
        std::shared_ptr<CSpoolerElement> job;
        if (EqualsNoCase(type, "snapshot")) {
            job = std::make_shared<CSpoolerElementSnapshot>(name);
        } else if (EqualsNoCase(type, "clip") || EqualsNoCase(type, "panoramicclip")) {
            const bool panoramic = EqualsNoCase(type, "panoramicclip");
            std::shared_ptr<CSpoolerElementClip> clip;
            if (panoramic)
                clip = std::make_shared<CSpoolerElementPanoramicClip>(name, describe);
            else
                clip = std::make_shared<CSpoolerElementClip>(name, describe);
            const std::u16string host = attr(u"host");
            const std::u16string port = attr(u"port");
            const std::u16string first = attr(u"mainChannel");
            const std::u16string second = attr(u"subChannel");
            // The numbers go into 32-bit fields (and rows): a clip whose numbers do not fit keeps
            // no recorder, as one without them, so that it is not stored.
            const auto number = [](const std::u16string& text) {
                return std::atoll(Utf16ToUtf8(text).c_str());
            };
            const auto fits = [&](const char16_t* key) {
                const long long value = number(attr(key));
                return value >= INT32_MIN && value <= INT32_MAX;
            };
            const bool numbers = fits(u"port") && fits(u"mainChannel") && fits(u"subChannel") && fits(u"startTime") &&
                                 fits(u"endTime") && fits(u"lastPktTime");
            if (!host.empty() && !port.empty() && !first.empty() && !second.empty() && numbers) {
                FillStreamSourceParams(clip->GetStreamSourceParams(), host, int32_t(number(port)),
                                       int32_t(number(first)), int32_t(number(second)));
                clip->SetStartTime(double(number(attr(u"startTime"))));
                clip->SetEndTime(double(number(attr(u"endTime"))));
                clip->m_startSeconds = int32_t(clip->GetStartTime());
                clip->m_endSeconds = int32_t(clip->GetEndTime());
                clip->SetLastPacketTime(double(number(attr(u"lastPktTime"))));
                if (panoramic) {
                    auto& parts = static_cast<CSpoolerElementPanoramicClip&>(*clip);
                    for (const char16_t* key :
                         {u"downLoadFile1", u"downLoadFile2", u"downLoadFile3", u"downLoadFile4"})
                        parts.GetPartFiles().push_back(attr(key));
                    parts.SetCurrentPart(int32_t(number(attr(u"panoramicIdx"))));
                } else {
                    clip->SetFileName(attr(u"downLoadFile"));
                }
            }
            job = clip;
        } else {
            continue;
        }
        job->SetSize(std::atoll(Utf16ToUtf8(attr(u"size")).c_str()));
        job->SetExtension(attr(u"ext_name"));
        const double percent = std::atof(Utf16ToUtf8(progress).c_str());
        job->SetProgressFraction(percent / 100.0);
        job->SetBaseProgress(percent / 100.0);
        job->SetPath(attr(u"snapshotfile"));
        job->LoadDataFrom(job->GetPath());
        jobs.push_back(std::move(job));
    }
    return jobs;
}

} // namespace vms::spooler

void CSpoolerManager::ConvertXmlToDb()
{
    if (IsEmbeddedPlatform()) {
        m_log.log(kPersistInfo, "no xml file of spooler setting needs to convert to db for embedded platform");
        return;
    }
    const std::u16string folder = GetSpoolerFolder();
    if (folder.empty()) {
        ShowMessage(CMultiLanguage2::Trans(u"@#Convert spooler xml to db failed@@1-15-090827"));
        return;
    }
    ResetForReload();
    const uint32_t notWrittenBefore = *m_listsNotWritten;

    std::vector<std::u16string> converted;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Utf16ToUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::u16string file = Utf8ToUtf16(it->path().filename().string());
        std::error_code typeError;
        if (file.find(u"SpoolerStatus") == std::u16string::npos || !it->is_regular_file(typeError))
            continue;
        CXMLParser parser;
        if (!parser.LoadFromFile((folder + file).c_str())) {
            m_log.log(kPersistInfo, "no xml file of spooler setting needs to convert to db");
            return;
        }
        for (const std::shared_ptr<CSpoolerElement>& job : ReadStatusFileJobs(parser, m_describe)) {
            // A job that was not listed, or not saved, ends the conversion: nothing more is
            // read, and no old file is deleted.
            switch (AddJob(job, true)) {
            case AddResult::kAdded:
                break;
            case AddResult::kDuplicate:
                m_log.log(kPersistWarn, "new spooler element was existed in list");
                return;
            case AddResult::kFull:
            case AddResult::kNotSaved:
                m_log.log(kPersistWarn, "spooler element of an old spooler file was not kept, the conversion stops");
                return;
            }
        }
        converted.push_back(file);
    }
    if (converted.empty()) {
        m_log.log(kPersistInfo, "no xml file of spooler setting needs to convert to db");
        return;
    }
    CWnd* main = AfxGetMainWnd();
    if (!SaveToDb(false)) {
        m_log.log(kPersistError, "xml file of spooler setting convert to db failed");
        ShowMessage(CMultiLanguage2::Trans(u"@#Load PELION config failed!@@2-51-090219"));
        if (main != nullptr)
            main->PostMessage(wm_LOAD_ERROR_CLOSE_MAIN, 0, 0);
        return;
    }
    // The old files go only once the lists are in the database.
    if (m_kernel != nullptr && (!m_kernel->WaitForSpoolerWrites() || *m_listsNotWritten != notWrittenBefore)) {
        m_log.log(kPersistWarn, "spooler element of an old spooler file was not kept, the conversion stops");
        return;
    }
    for (const std::u16string& file : converted) {
        if (!DeleteFileIn(folder, file)) {
            CString line;
            line.Format(u"delete file [%s] failed, error_code: [%d]", (folder + file).c_str(), errno);
            m_log.log(kPersistError, line.ToUtf8());
            ShowMessage(CMultiLanguage2::Trans(u"@#Please check xml file was NOT locked by other process!@@2-51-090812"));
            if (main != nullptr)
                main->PostMessage(wm_LOAD_ERROR_CLOSE_MAIN, 0, 0);
            return;
        }
    }
    m_log.log(kPersistInfo, "xml file of spooler setting convert to db successfully");
}

} // namespace wq
