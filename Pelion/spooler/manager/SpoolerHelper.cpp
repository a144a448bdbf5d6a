/*
 * Turns spooler jobs into database rows, deletes their files and fills in the stream parameters of
 * a recorder channel. Text is UTF-16 on the job side and is converted to UTF-8 for paths, rows and
 * parameters. The file tests use the non-throwing std::filesystem calls, so an error reads as a
 * missing file. DeleteJobFiles picks names and passes each to DeleteFileIn, which checks that the
 * name stays inside the folder; both row builders end in Append, which logs and leaves out
 * incomplete rows.
 */
#include "Pelion/spooler/manager/SpoolerHelper.h"

#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/tables/SpoolerTables.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/wq_init_guard.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <cstdint>
#include <filesystem>

namespace wq::vms::spooler {

bool FileExists(const std::u16string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(Utf16ToUtf8(path), error);
}

int64_t FileBytes(const std::vector<std::u16string>& paths)
{
    int64_t bytes = 0;
    for (const std::u16string& path : paths) {
        std::error_code error;
        const std::string file = Utf16ToUtf8(path);
        if (!path.empty() && std::filesystem::is_regular_file(file, error)) {
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            // The file can vanish between the two calls; the size reported on failure is the
            // largest uintmax_t and would spoil the sum.
            if (!error)
                bytes += static_cast<int64_t>(size);
        }
    }
    return bytes;
}

bool PathTaken(const std::u16string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(Utf16ToUtf8(path), error);
}

bool IsAviExtension(std::u16string_view extension)
{
    // Setting bit 0x20 maps 'A' (0x41) to 'a' (0x61) and leaves 'a' as it is, so "AVI" and "Avi"
    // match without a locale. The length is tested first, which keeps the three indexes in range.
    return extension.size() == 3 && (extension[0] | 0x20) == u'a' && (extension[1] | 0x20) == u'v' &&
           (extension[2] | 0x20) == u'i';
}

bool IsAviPath(std::u16string_view path)
{
    return path.size() >= 4 && path[path.size() - 4] == u'.' && IsAviExtension(path.substr(path.size() - 3));
}

namespace {

bool IsPlainFileName(const std::u16string& name)
{
    // Separators are refused because joining an absolute name to a path would replace the folder,
    // and "../x" would climb out of it. A NUL is refused because a system call would read the name
    // only up to it.
    return !name.empty() && name != u"." && name != u".." && name.find(u'/') == std::u16string::npos &&
           name.find(u'\\') == std::u16string::npos && name.find(u'\0') == std::u16string::npos;
}

/** "<name>_<digits>.avi" in any case: the files the AVI writer numbers. */
bool IsNumberedAvi(const std::u16string& file, const std::u16string& name)
{
    // The shortest match adds six characters to the name: '_', one digit and ".avi". For the name
    // "job", "job_12.avi" has its digits at 4 and 5, i stops at 6 and the 4 characters left are
    // ".avi"; "job_x.avi" fails for want of a digit.
    if (file.size() < name.size() + 6 || file.compare(0, name.size(), name) != 0 || file[name.size()] != u'_')
        return false;
    size_t i = name.size() + 1;
    const size_t digits = i;
    while (i < file.size() && file[i] >= u'0' && file[i] <= u'9')
        ++i;
    return i != digits && file.size() - i == 4 && IsAviPath(std::u16string_view(file).substr(i));
}

/** The settings store refuses a row with an empty text: such a job (a clip without its
 *  recorder, say) is left out so that it cannot block the saving of all the others. */
bool Storable(const CMsgVmsSpoolerSnapShot& row)
{
    return !row.file_name.empty() && !row.type.empty() && !row.snapshot_file.empty() && !row.extension_name.empty();
}

/** Whether a time of seconds fits the row's 32-bit field (NaN does not). */
bool FitsRow(double seconds)
{
    return seconds >= double(INT32_MIN) && seconds <= double(INT32_MAX);
}

bool Storable(const CMsgVmsSpoolerClip& row)
{
    return !row.file_name.empty() && !row.type.empty() && !row.snapshot_file.empty() &&
           !row.extension_name.empty() && !row.doman_name.empty() && !row.channel.empty() &&
           !row.down_load_file.empty() && row.wqsp_port != -1;
}

template <typename Row>
void Append(std::vector<Row>& rows, Row row)
{
    if (Storable(row))
        rows.push_back(std::move(row));
    else
        log4cpp::Category::getInstance("wq.vms.pelion.spooler")
            .warn("spooler element [%s] cannot be stored", row.file_name.c_str());
}

} // namespace

Helper::Helper(TarselBackground* kernel)
    : m_kernel(kernel), m_log(log4cpp::Category::getInstance("wq.vms.pelion.spooler"))
{
}

Helper::~Helper() = default;

std::u16string Helper::GetSpoolerFolder() const
{
    // A folder source that was set wins over the product's folder. Any exception becomes an empty
    // string, which DeleteFileIn and DeleteJobFiles treat as no folder.
    try {
        if (m_folderSource)
            return m_folderSource();
        return TarselCommonUtility::GetSpoolerTempFolder(GetProductName());
    } catch (...) {
        return {};
    }
}

bool Helper::DeleteFileIn(const std::u16string& folder, const std::u16string& fileName)
{
    if (folder.empty() || !IsPlainFileName(fileName)) {
        log4cpp::Category::getInstance("wq.vms.pelion.spooler").warn("refused to delete [%s]: not a file of the spooler folder", Utf16ToUtf8(fileName).c_str());
        return false;
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::path(Utf16ToUtf8(folder)) / Utf16ToUtf8(fileName);
    // remove gives false without an error when nothing was there, so true means that something was
    // deleted.
    return std::filesystem::remove(path, error) && !error;
}

int Helper::DeleteJobFiles(const std::u16string& folder, const std::u16string& name)
{
    if (folder.empty() || name.empty())
        return 0;
    // The folder's own entries are matched against the name, so a name from a stored row
    // (which may hold "../" or wildcards) can only ever select files directly in the folder.
    std::vector<std::u16string> matches;
    std::error_code error;
    // A folder that cannot be opened or read further ends the loop, and the names found until then
    // are still deleted. Names are gathered first because deleting during the iteration leaves it
    // unspecified which entries the iterator sees.
    for (std::filesystem::directory_iterator it(Utf16ToUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::u16string file = Utf8ToUtf16(it->path().filename().string());
        // The character after the name must be a dot, so job "a" takes "a.jpg" but not "ab.jpg".
        const bool dotted = file.size() > name.size() && file.compare(0, name.size(), name) == 0 &&
                            file[name.size()] == u'.';
        if (dotted || IsNumberedAvi(file, name))
            matches.push_back(file);
    }
    int deleted = 0;
    for (const std::u16string& file : matches)
        deleted += DeleteFileIn(folder, file) ? 1 : 0;
    return deleted;
}

// Goes from the kernel to the recorder's unit to the channel and gives an empty name when a step
// is missing; FillStreamSourceParams passes that on in extra without failing.
std::string Helper::GetChannelName(const std::u16string& address, const ChannelId& channel) const
{
    if (m_kernel == nullptr)
        return {};
    CVantorUnit* unit = m_kernel->GetVantorUnit(address.c_str());
    if (unit == nullptr)
        return {};
    IUnitElementView* element = unit->GetChannel(channel);
    return element != nullptr ? element->GetName().ToUtf8() : std::string();
}

void Helper::FillStreamSourceParams(NetworkSourceInitData& params, const std::u16string& address, int32_t port,
                                    const ChannelId& channel) const
{
    params.selector1 = 2;
    params.selector2 = 2;
    params.host = Utf16ToUtf8(address);
    params.port = port;
    params.rangeLow = 50000;
    params.rangeHigh = 59999;
    // The account is read at each call, so the parameters carry whoever is signed in at that
    // moment.
    const CAuthManager& auth = CAuthManager::GetInstance();
    params.user = Utf16ToUtf8(auth.GetCurrentAccountUser());
    params.setPassword(Utf16ToUtf8(auth.GetCurrentAccountPassword()));
    params.channel = channel;
    params.extra = GetChannelName(address, channel);
}

void Helper::FillStreamSourceParams(NetworkSourceInitData& params, const std::u16string& address, int32_t port,
                                    int32_t number, int32_t sub) const
{
    FillStreamSourceParams(params, address, port, MakeChannel(uint32_t(number), uint32_t(sub)));
}

void Helper::ToSnapshotRecords(const Jobs& jobs, std::vector<CMsgVmsSpoolerSnapShot>& rows)
{
    for (const auto& job : jobs) {
        if (!job || job->GetKind() != CSpoolerElement::kSnapshot)
            continue;
        CMsgVmsSpoolerSnapShot row;
        row.file_name = Utf16ToUtf8(job->GetName());
        row.type = Utf16ToUtf8(job->GetTypeName());
        row.progress = job->GetProgress();
        row.snapshot_file = Utf16ToUtf8(job->GetPath());
        row.extension_name = Utf16ToUtf8(job->GetExtension());
        row.size = job->GetSize();
        Append(rows, std::move(row));
    }
}

void Helper::ToClipRecords(const Jobs& jobs, std::vector<CMsgVmsSpoolerClip>& rows)
{
    for (const auto& job : jobs) {
        if (!job || (job->GetKind() != CSpoolerElement::kClip && job->GetKind() != CSpoolerElement::kPanoramicClip))
            continue;
        // The kind test above is what makes this unchecked cast valid.
        const auto& clip = static_cast<const CSpoolerElementClip&>(*job);
        const NetworkSourceInitData& params = clip.GetStreamSourceParams();
        CMsgVmsSpoolerClip row;
        row.file_name = Utf16ToUtf8(job->GetName());
        row.type = Utf16ToUtf8(job->GetTypeName());
        // The row holds a percentage: a fraction of 0.375 is stored as 37.5.
        row.progress = job->GetProgressFraction() * 100.0;
        row.snapshot_file = Utf16ToUtf8(job->GetPath());
        row.extension_name = Utf16ToUtf8(job->GetExtension());
        row.size = job->GetSize();
        row.doman_name = params.host;
        row.wqsp_port = params.port;
        row.channel = ChannelIdToString(params.channel).get();
        // Checked before the casts below, because converting a double outside the int range is
        // undefined behaviour. The casts then drop fractions of a second.
        if (!FitsRow(clip.GetStartTime()) || !FitsRow(clip.GetEndTime()) || !FitsRow(clip.GetLastPacketTime())) {
            log4cpp::Category::getInstance("wq.vms.pelion.spooler")
                .warn("spooler element [%s] cannot be stored: its times do not fit", row.file_name.c_str());
            continue;
        }
        row.start_time = static_cast<int>(clip.GetStartTime());
        row.end_time = static_cast<int>(clip.GetEndTime());
        row.last_packet_time = static_cast<int>(clip.GetLastPacketTime());
        row.down_load_file = Utf16ToUtf8(clip.GetFileName());
        // A panoramic clip replaces three fields set above, so this has to come after them and
        // before Append.
        if (job->GetKind() == CSpoolerElement::kPanoramicClip) {
            const auto& panoramic = static_cast<const CSpoolerElementPanoramicClip&>(clip);
            row.progress = panoramic.GetOverallFraction() * 100.0;
            row.last_packet_time = 0; // a part always starts over
            std::vector<std::u16string> parts;
            panoramic.GetFiles(parts);
            if (!JoinPartFiles(parts, row.down_load_file)) {
                log4cpp::Category::getInstance("wq.vms.pelion.spooler")
                    .warn("panoramic spooler element [%s] cannot be stored", row.file_name.c_str());
                continue;
            }
        }
        Append(rows, std::move(row));
    }
}

// On false, joined may hold the parts before the refused one, so callers must not use it. Barring
// empty parts and separators is what lets SplitPartFiles give back the same list.
bool JoinPartFiles(const std::vector<std::u16string>& parts, std::string& joined)
{
    joined.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() || parts[i].find(kPartSeparator) != std::u16string::npos)
            return false;
        joined += (i > 0 ? "\n" : "") + Utf16ToUtf8(parts[i]);
    }
    return !parts.empty();
}

std::vector<std::u16string> SplitPartFiles(const std::string& joined)
{
    std::vector<std::u16string> parts;
    size_t from = 0;
    // For "a\nbc" the pieces end at 1 and 4, and from goes 0, 2, 5, which ends the loop. After a
    // trailing separator from equals the size, and the empty piece is skipped. Searching bytes
    // works because UTF-8 never uses the newline byte inside a longer character.
    while (from <= joined.size()) {
        const size_t end = std::min(joined.find('\n', from), joined.size());
        if (end > from)
            parts.push_back(Utf8ToUtf16(joined.substr(from, end - from)));
        from = end + 1;
    }
    return parts;
}

} // namespace wq::vms::spooler
