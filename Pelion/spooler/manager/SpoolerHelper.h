#pragma once

// What the spooler manager shares with its persistence: the spooler folder, deleting a job's
// files inside it, the channel name and stream parameters of a recorder channel, and the rows of
// the settings database made from the jobs.

#include "xutil/domain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

class CSpoolerElement;
class CXMLParser;
class DescribeManager_;
class TarselBackground;
struct CMsgVmsSpoolerClip;
struct CMsgVmsSpoolerSnapShot;
struct NetworkSourceInitData;

namespace vms::spooler {

/** Whether a file is at the path (a folder is not one; false for an empty path). */
bool FileExists(const std::u16string& path);
/** The bytes of the files at the paths that exist (folders and missing ones count nothing). */
int64_t FileBytes(const std::vector<std::u16string>& paths);
/** Whether anything, file or folder, is at the path, so that nothing new can be made there. */
bool PathTaken(const std::u16string& path);
/** Whether a job's extension (without its dot) is the AVI writer's, in any case. */
bool IsAviExtension(std::u16string_view extension);
/** Whether a file name or path ends in ".avi", in any case. */
bool IsAviPath(std::u16string_view path);

/** Between the part files of a panoramic clip in its stored row (no name the spooler makes has
 *  a control character). */
inline constexpr char16_t kPartSeparator = u'\n';
/** The part files as one text; false when there is none, or one is empty or holds the
 *  separator (such a job cannot be stored). */
bool JoinPartFiles(const std::vector<std::u16string>& parts, std::string& joined);
/** The part files of a stored text (empty pieces left out). */
std::vector<std::u16string> SplitPartFiles(const std::string& joined);

class Helper {
public:
    using Jobs = std::vector<std::shared_ptr<CSpoolerElement>>;

    /** `kernel`: the controller whose recorders and database the spooler uses. */
    explicit Helper(TarselBackground* kernel);
    virtual ~Helper();

    /** The spooler folder, ending in '/', made when missing; empty when storage is unavailable.
     *  Asked anew each time. */
    std::u16string GetSpoolerFolder() const;
    /** Tests: a folder source of their own (empty result: no storage). */
    void SetSpoolerFolderSource(std::function<std::u16string()> source) { m_folderSource = std::move(source); }

    /**
     * Deletes folder + fileName. A name that is not a plain file name (empty, ".", "..", or with
     * a '/' or '\\') deletes nothing: only files directly inside the folder go.
     */
    static bool DeleteFileIn(const std::u16string& folder, const std::u16string& fileName);
    /** Deletes the files of the job called `name` in `folder`: "<name>.<anything>" and the
     *  numbered AVI files "<name>_<n>.avi". Their number. Any thread. */
    static int DeleteJobFiles(const std::u16string& folder, const std::u16string& name);

    /** UTF-8 name of the recorder's channel; empty when either is unknown. */
    std::string GetChannelName(const std::u16string& address, const ChannelId& channel) const;
    /** Fills the stream source parameters of a channel with the signed-in account. */
    void FillStreamSourceParams(NetworkSourceInitData& params, const std::u16string& address, int32_t port,
                                int32_t number, int32_t sub) const;
    void FillStreamSourceParams(NetworkSourceInitData& params, const std::u16string& address, int32_t port,
                                const ChannelId& channel) const;

    /** The jobs an old "SpoolerStatus" file lists (loaded into `parser`), in its order: its
     *  `wq:element`s of type snapshot, clip or panoramicclip that have a name and a progress,
     *  each with its thumbnail read from the file it names; the others are left out. Clips get
     *  the signed-in account and `describe`. */
    Jobs ReadStatusFileJobs(CXMLParser& parser, DescribeManager_* describe) const;

    /** One row per snapshot job, in list order. */
    static void ToSnapshotRecords(const Jobs& jobs, std::vector<CMsgVmsSpoolerSnapShot>& rows);
    /** One row per clip and panoramic clip job, in list order; a panoramic clip's row holds
     *  its part files, one a line, and the fraction done over all parts. */
    static void ToClipRecords(const Jobs& jobs, std::vector<CMsgVmsSpoolerClip>& rows);

    /** The controller the spooler works on; null for none. */
    TarselBackground* GetController() const { return m_kernel; }

protected:
    TarselBackground* m_kernel;
    log4cpp::Category& m_log;

private:
    std::function<std::u16string()> m_folderSource;
};

} // namespace vms::spooler
} // namespace wq
