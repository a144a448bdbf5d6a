#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "TarselCommon/config/ConfigHandler.h"
#include "TarselCommon/config/LocalAuthSettingsTable.h"
#include "TarselCommon/config/tables/AccountTables.h"
#include "TarselCommon/config/tables/PatternTables.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "TarselCommon/config/tables/RecorderTables.h"
#include "TarselCommon/config/tables/SpoolerTables.h"
#include "TarselCommon/config/tables/ViewerTables.h"
#include "TarselCommon/config/tables/WorkstationTables.h"

namespace wq {

/** Everything one save of the workstation's settings writes. */
struct TARSELCOMMON_API CMsgVmsClientSettings {
    std::vector<CMsgVmsVantorInfo> recorders;
    std::vector<CMsgVmsVantorChMapping> mappings;
    CMsgVmsVmsProfile vmsProfile;
    CMsgVmsAlarmProfile alarmProfile;
    CMsgVmsPelionProfile pelionProfile;
    /** Empty: Tbl_Monitor keeps its rows. */
    std::vector<CMsgVmsMonitor> monitors;
    CMsgVmsLocalAuthSettings localAuth;
    CMsgVmsWinKeyLockSettings winKeyLock;
};

/** The part of a settings save that was refused. */
enum class ClientSettingsPart { None, Recorders, VmsProfile, AlarmProfile, PelionProfile, Monitors, LocalAuth, WinKeyLock };

/**
 * Handler of vms.db, the workstation's settings: its creation list (the version table and the
 * 18 tables of a new 2.0.0 file), its upgrade steps, one typed operation per thing its callers
 * read or write, and the saves that replace several rows in one transaction.
 *
 * Every operation holds the handler's recursive lock for its whole run, throws
 * CallingSequenceException before init, and passes an SQLite error on as CppSQLite3Exception
 * with its position added. Results: add 1 (0 for a record that lacks a required value),
 * query 1 / 0 (list queries the rows appended, or the vector's size for queryMonitorAppList and
 * queryVantorInfoList), update and remove the rows changed. The bulk saves return 1, or -1 when
 * an insert was refused and everything was rolled back.
 *
 * The secrets of Tbl_LocalAuthSettings are protected by its table class; this handler passes
 * clear text in and out.
 */
class TARSELCOMMON_API VmsConfigHandler : public ConfigHandler {
public:
    explicit VmsConfigHandler(ProductVersion::retval version = MakeProductVersion(2, 3, 0));
    ~VmsConfigHandler() override;

    bool ready() override { return true; }

    /** The names of the 21 tables, in the order the handler keeps them. */
    const std::vector<std::string>& table_names() const { return m_tables; }

    // Tbl_UserAccount
    int addUserAccount(const CMsgVmsUserAccount& account);
    int queryUserAccount(CMsgVmsUserAccount& account, const std::string& user_name);
    int updateUserAccount(const CMsgVmsUserAccount& account, const std::string& user_name);
    int removeUserAccount(const std::string& user_name);
    /** The largest user_id; 0 for an empty table. */
    int queryMaxUserID();
    /**
     * The account of user_name, added with the next free id when missing; 1 with account
     * filled. Look-up, numbering and insert run in one immediate transaction, so two processes
     * sharing the file never give two names one id.
     */
    int queryOrAddUserAccount(CMsgVmsUserAccount& account, const std::string& user_name);

    // Tbl_Monitor
    int addMonitorApp(const CMsgVmsMonitor& monitor);
    int queryMonitorApp(CMsgVmsMonitor& monitor, int physical_monitor_id);
    int updateMonitorApp(const CMsgVmsMonitor& monitor, int physical_monitor_id);
    int removeMonitorApp(int physical_monitor_id);
    int queryMonitorAppList(std::vector<CMsgVmsMonitor>& monitors);

    // Tbl_VantorInfo, Tbl_VantorChMapping
    int addVantorInfo(const CMsgVmsVantorInfo& info);
    int queryVantorInfo(CMsgVmsVantorInfo& info, std::string domain_name);
    int updateVantorInfo(const CMsgVmsVantorInfo& info, std::string domain_name);
    int removeVantorInfo(std::string domain_name);
    int queryVantorInfoList(std::vector<CMsgVmsVantorInfo>& infos);
    int addVantorChannelMapping(const CMsgVmsVantorChMapping& mapping);
    int queryVantorChannelMapping(CMsgVmsVantorChMapping& mapping, int vantor_id, const Channel::retval& ch_id);
    int updateVantorChannelMapping(const CMsgVmsVantorChMapping& mapping, int vantor_id, const Channel::retval& ch_id);
    int removeVantorChannelMapping(int vantor_id, const Channel::retval& ch_id);
    int queryVantorChannelMappingListByVantorID(std::vector<CMsgVmsVantorChMapping>& mappings, int vantor_id);

    // The single-row profiles
    int addPelionProfile(const CMsgVmsPelionProfile& profile);
    int queryPelionProfile(CMsgVmsPelionProfile& profile);
    int updatePelionProfile(const CMsgVmsPelionProfile& profile);
    int addVmsProfile(const CMsgVmsVmsProfile& profile);
    int queryVmsProfile(CMsgVmsVmsProfile& profile);
    int updateVmsProfile(const CMsgVmsVmsProfile& profile);
    int removeVmsProfile();
    int addAlarmProfile(const CMsgVmsAlarmProfile& profile);
    int queryAlarmProfile(CMsgVmsAlarmProfile& profile);
    int updateAlarmProfile(const CMsgVmsAlarmProfile& profile);
    int removeAlarmProfile();
    int addStorage(const CMsgVmsStorage& storage);
    int queryStorage(CMsgVmsStorage& storage);

    // Spooler
    int addSpoolerSnapshot(const CMsgVmsSpoolerSnapShot& job);
    int querySpoolerSnapshot(CMsgVmsSpoolerSnapShot& job, int user_id, const std::string& file_name);
    int updateSpoolerSnapshot(const CMsgVmsSpoolerSnapShot& job, int user_id, const std::string& file_name);
    int removeSpoolerSnapshot(int user_id, const std::string& file_name);
    int querySpoolerSnapshotByUserID(std::vector<CMsgVmsSpoolerSnapShot>& jobs, int user_id);
    int addSpoolerClip(const CMsgVmsSpoolerClip& job);
    int querySpoolerClip(CMsgVmsSpoolerClip& job, int user_id, const std::string& file_name);
    int updateSpoolerClip(const CMsgVmsSpoolerClip& job, int user_id, const std::string& file_name);
    int removeSpoolerClip(int user_id, const std::string& file_name);
    int querySpoolerClipByUserID(std::vector<CMsgVmsSpoolerClip>& jobs, int user_id);

    // Tbl_MapTree: a map is named by its number and its user (users number their maps alike)
    int addMapTree(const CMsgVmsMapTree& map);
    int queryMapTree(CMsgVmsMapTree& map, int map_id, int user_id);
    int updateMapTree(const CMsgVmsMapTree& map, int map_id, int user_id);
    int removeMapTree(int map_id, int user_id);
    int queryMapTreeByUserID(std::vector<CMsgVmsMapTree>& maps, int user_id);
    /** The maps of every user together. */
    int queryMapTreeCount();

    // Patterns and tour lists
    int addPatternDisplayOption(const CMsgVmsPatternDisplayOption& option);
    int queryPatternDisplayOption(CMsgVmsPatternDisplayOption& option, const std::string& option_name, int user_id);
    int updatePatternDisplayOption(const CMsgVmsPatternDisplayOption& option, const std::string& option_name,
                                   int user_id);
    int removePatternDisplayOption(const std::string& option_name, int user_id);
    int addTourList(const CMsgVmsTourList& tour);
    int queryTourList(CMsgVmsTourList& tour, int user_id, const std::string& application, int tour_list_idx);
    int updateTourList(const CMsgVmsTourList& tour, int user_id, const std::string& application, int tour_list_idx);
    int removeTourList(int user_id, const std::string& application, int tour_list_idx);
    int addPattern(const CMsgVmsPattern& pattern);
    int queryPattern(CMsgVmsPattern& pattern, int tour_list_id, const std::string& pattern_name);
    int queryPattern(std::vector<CMsgVmsPattern>& patterns, int tour_list_id);
    int updatePattern(const CMsgVmsPattern& pattern, int tour_list_id, const std::string& pattern_name);
    int removePattern(int tour_list_id, const std::string& pattern_name);
    int removePattern(int tour_list_id);

    // Per-viewer rows of a pattern
    int addViewerDisplayOption(const CMsgVmsViewerDisplayOption& option);
    int queryViewerDisplayOption(CMsgVmsViewerDisplayOption& option, int pattern_id, int viewer_index);
    int queryViewerDisplayOption(std::vector<CMsgVmsViewerDisplayOption>& options, int pattern_id);
    int updateViewerDisplayOption(const CMsgVmsViewerDisplayOption& option, int pattern_id, int viewer_index);
    int removeViewerDisplayOption(int pattern_id, int viewer_index);
    int removeViewerDisplayOption(int pattern_id);
    int addMap(const CMsgVmsMap& map);
    int queryMap(CMsgVmsMap& map, int pattern_id, int viewer_index);
    int queryMap(std::vector<CMsgVmsMap>& maps, int pattern_id);
    int updateMap(const CMsgVmsMap& map, int pattern_id, int viewer_index);
    int removeMap(int pattern_id, int viewer_index);
    int removeMap(int pattern_id);
    int addVideoStream(const CMsgVmsVideoStream& stream);
    int queryVideoStream(CMsgVmsVideoStream& stream, int pattern_id, int viewer_index);
    int queryVideoStream(std::vector<CMsgVmsVideoStream>& streams, int pattern_id);
    int updateVideoStream(const CMsgVmsVideoStream& stream, int pattern_id, int viewer_index);
    int removeVideoStream(int pattern_id, int viewer_index);
    int removeVideoStream(int pattern_id);
    int addROI(const CMsgVmsRoi& roi);
    int queryROI(CMsgVmsRoi& roi, int roi_index, int pattern_id, int source_viewer_index);
    int queryROI(std::vector<CMsgVmsRoi>& rois, int pattern_id);
    int updateROI(const CMsgVmsRoi& roi, int roi_index, int pattern_id, int source_viewer_index);
    int removeROI(int roi_index, int pattern_id, int source_viewer_index);
    int removeROI(int pattern_id);

    // Workstation settings (single rows). update* inserts the record when no row exists yet.
    int queryLocalAuthSettings(CMsgVmsLocalAuthSettings& settings);
    int updateLocalAuthSettings(const CMsgVmsLocalAuthSettings& settings);
    int queryWinKeyLcokSettings(CMsgVmsWinKeyLockSettings& settings);
    int updateWinKeyLcokSettings(const CMsgVmsWinKeyLockSettings& settings);
    int queryDarthSidious(CMsgVmsDarthSidious& bounds);
    int addDarthSidious(const CMsgVmsDarthSidious& bounds);

    // Bulk saves: each replaces its rows in one transaction, or leaves them as they were.
    int clearnupAndInsertVmsProfileTable(const CMsgVmsVmsProfile& profile);
    int clearnupAndInsertAlarmProfileTable(const CMsgVmsAlarmProfile& profile);
    int clearnupAndInsertStorageTable(const CMsgVmsStorage& storage);
    int clearnupAndInsertPELIONProfileTable(const CMsgVmsPelionProfile& profile);
    int clearnupAndInsertMonitorAppTable(const std::vector<CMsgVmsMonitor>& monitors);
    int clearnupAndInsertVantorInfoTable(const std::vector<CMsgVmsVantorInfo>& infos,
                                         const std::vector<CMsgVmsVantorChMapping>& mappings);
    int clearnupAndInsertMapTreeTable(int user_id, const std::vector<CMsgVmsMapTree>& maps);
    int clearnupAndInsertSpoolerTable(int user_id, const std::vector<CMsgVmsSpoolerSnapShot>& snapshots,
                                      const std::vector<CMsgVmsSpoolerClip>& clips);
    /** Replaces the recorders with their channel mappings, the three profiles and the monitors
     *  (when some are given) and writes the sign-in and key-lock rows, all in one transaction:
     *  1, or -1 with `refused` naming the first part that could not be written and nothing
     *  changed. */
    int saveClientSettings(const CMsgVmsClientSettings& settings, ClientSettingsPart& refused);
    int removeMapTreeRecordByUserID(int user_id);
    int removeSpoolerRecordByUserID(int user_id);
    /** Replaces the user's display options; -1 (and nothing changed) when one is refused. */
    int savePatternSettings(const std::vector<CMsgVmsPatternDisplayOption>& options, const int& user_id);
    /** Replaces one tour list (named by the record's user_id, application and tour_list_idx)
     *  with its patterns and their per-viewer rows. */
    int saveTourList(const CMsgVmsTourList& tour, const std::vector<CMsgVmsPattern>& patterns,
                     const std::vector<CMsgVmsViewerDisplayOption>& options,
                     const std::vector<CMsgVmsVideoStream>& streams, const std::vector<CMsgVmsMap>& maps,
                     const std::vector<CMsgVmsRoi>& rois);
    /** As saveTourList, with the numbers taken inside the transaction: the tour list gets the
     *  number above every tour-list and pattern number in use, each pattern that number plus its
     *  pattern_id as given (its 1-based place), and the per-viewer rows follow their pattern's
     *  pattern_id as given. 1, or -1 with nothing changed. */
    int saveTourListWithNewIds(CMsgVmsTourList tour, std::vector<CMsgVmsPattern> patterns,
                               std::vector<CMsgVmsViewerDisplayOption> options, std::vector<CMsgVmsVideoStream> streams,
                               std::vector<CMsgVmsMap> maps, std::vector<CMsgVmsRoi> rois);

protected:
    void init_upgrade_schema() override;
    void init_sql_info() override;
    void fetch_upgrade_task(const unsigned& step, std::vector<std::string>& statements) override;

    std::recursive_timed_mutex m_mutex;

private:
    /** Runs body between begin and commit under the lock. body returns the failure line of a
     *  refused insert (empty when all went in); a failure is logged and rolled back (-1), as
     *  is an SQLite error, which then passes on. */
    int in_transaction(const char* begin, const char* commit, const std::function<std::string()>& body);
    /** Replaces one tour list's rows inside a running transaction; the failure line or empty. */
    std::string replace_tour_list_i(const CMsgVmsTourList& tour, const std::vector<CMsgVmsPattern>& patterns,
                                    const std::vector<CMsgVmsViewerDisplayOption>& options,
                                    const std::vector<CMsgVmsVideoStream>& streams, const std::vector<CMsgVmsMap>& maps,
                                    const std::vector<CMsgVmsRoi>& rois);

    std::vector<std::string> m_tables;
};

} // namespace wq
