// The single-row operations of the vms.db handler: each runs one table operation under the
// handler's lock (see HandlerCall.h).

#include "TarselCommon/config/HandlerCall.h"
#include "TarselCommon/config/VmsConfigHandler.h"

namespace wq {

// --- Tbl_UserAccount -------------------------------------------------------------------------

int VmsConfigHandler::addUserAccount(const CMsgVmsUserAccount& account)
{
    WQ_HANDLER_CALL(return CVmsTbl_UserAccount(db_).insert_useraccount(account);)
}

int VmsConfigHandler::queryUserAccount(CMsgVmsUserAccount& account, const std::string& user_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_UserAccount(db_).select_useraccount(account, user_name);)
}

int VmsConfigHandler::updateUserAccount(const CMsgVmsUserAccount& account, const std::string& user_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_UserAccount(db_).update_useraccount(account, user_name);)
}

int VmsConfigHandler::removeUserAccount(const std::string& user_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_UserAccount(db_).delete_useraccount(user_name);)
}

int VmsConfigHandler::queryMaxUserID()
{
    WQ_HANDLER_CALL(return CVmsTbl_UserAccount(db_).max_user_id();)
}

int VmsConfigHandler::queryOrAddUserAccount(CMsgVmsUserAccount& account, const std::string& user_name)
{
    CMsgVmsUserAccount found;
    // The write lock is taken before the look-up: another process cannot number a name
    // between our reading the largest id and inserting the next one.
    int result = in_transaction("BEGIN IMMEDIATE;", "COMMIT;", [&]() -> std::string {
        CVmsTbl_UserAccount accounts(db_);
        if (accounts.select_useraccount(found, user_name))
            return {};
        found.user_name = user_name;
        found.user_id = accounts.max_user_id() + 1;
        int inserted = accounts.insert_useraccount(found);
        return inserted >= 1 ? std::string() : "add user account failed";
    });
    if (result < 1)
        return result;
    account = found;
    return 1;
}

// --- Tbl_Monitor -----------------------------------------------------------------------------

int VmsConfigHandler::addMonitorApp(const CMsgVmsMonitor& monitor)
{
    WQ_HANDLER_CALL(return CVmsTbl_Monitor(db_).insert_monitor(monitor);)
}

int VmsConfigHandler::queryMonitorApp(CMsgVmsMonitor& monitor, int physical_monitor_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Monitor(db_).select_monitor(monitor, physical_monitor_id);)
}

int VmsConfigHandler::updateMonitorApp(const CMsgVmsMonitor& monitor, int physical_monitor_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Monitor(db_).update_monitor(monitor, physical_monitor_id);)
}

int VmsConfigHandler::removeMonitorApp(int physical_monitor_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Monitor(db_).delete_monitor(physical_monitor_id);)
}

int VmsConfigHandler::queryMonitorAppList(std::vector<CMsgVmsMonitor>& monitors)
{
    WQ_HANDLER_CALL(return CVmsTbl_Monitor(db_).select_monitor_list(monitors);)
}

// --- Tbl_VantorInfo, Tbl_VantorChMapping -----------------------------------------------------

int VmsConfigHandler::addVantorInfo(const CMsgVmsVantorInfo& info)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorInfo(db_).insert_vantorinfo(info);)
}

int VmsConfigHandler::queryVantorInfo(CMsgVmsVantorInfo& info, std::string domain_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorInfo(db_).select_vantorinfo(info, domain_name);)
}

int VmsConfigHandler::updateVantorInfo(const CMsgVmsVantorInfo& info, std::string domain_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorInfo(db_).update_vantorinfo(info, domain_name);)
}

int VmsConfigHandler::removeVantorInfo(std::string domain_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorInfo(db_).delete_vantorinfo(domain_name);)
}

int VmsConfigHandler::queryVantorInfoList(std::vector<CMsgVmsVantorInfo>& infos)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorInfo(db_).select_vantorinfo_list(infos);)
}

int VmsConfigHandler::addVantorChannelMapping(const CMsgVmsVantorChMapping& mapping)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorChMapping(db_).insert_vantorchmapping(mapping);)
}

int VmsConfigHandler::queryVantorChannelMapping(CMsgVmsVantorChMapping& mapping, int vantor_id,
                                                const Channel::retval& ch_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorChMapping(db_).select_vantorchmapping(mapping, ch_id, vantor_id);)
}

int VmsConfigHandler::updateVantorChannelMapping(const CMsgVmsVantorChMapping& mapping, int vantor_id,
                                                 const Channel::retval& ch_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorChMapping(db_).update_vantorchmapping(mapping, ch_id, vantor_id);)
}

int VmsConfigHandler::removeVantorChannelMapping(int vantor_id, const Channel::retval& ch_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorChMapping(db_).delete_vantorchmapping(ch_id, vantor_id);)
}

int VmsConfigHandler::queryVantorChannelMappingListByVantorID(std::vector<CMsgVmsVantorChMapping>& mappings,
                                                              int vantor_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_VantorChMapping(db_).select_vantorchmapping_list_by_vantor_id(mappings, vantor_id);)
}

// --- the single-row profiles -----------------------------------------------------------------

int VmsConfigHandler::addPelionProfile(const CMsgVmsPelionProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_PelionProfile(db_).insert_pelionprofile(p);)
}

int VmsConfigHandler::queryPelionProfile(CMsgVmsPelionProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_PelionProfile(db_).select_pelionprofile(p);)
}

int VmsConfigHandler::updatePelionProfile(const CMsgVmsPelionProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_PelionProfile(db_).update_pelionprofile(p);)
}

int VmsConfigHandler::addVmsProfile(const CMsgVmsVmsProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_VmsProfile(db_).insert_vmsprofile(p);)
}

int VmsConfigHandler::queryVmsProfile(CMsgVmsVmsProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_VmsProfile(db_).select_vmsprofile(p);)
}

int VmsConfigHandler::updateVmsProfile(const CMsgVmsVmsProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_VmsProfile(db_).update_vmsprofile(p);)
}

int VmsConfigHandler::removeVmsProfile()
{
    WQ_HANDLER_CALL(return CVmsTbl_VmsProfile(db_).delete_vmsprofile();)
}

int VmsConfigHandler::addAlarmProfile(const CMsgVmsAlarmProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_AlarmProfile(db_).insert_alarmprofile(p);)
}

int VmsConfigHandler::queryAlarmProfile(CMsgVmsAlarmProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_AlarmProfile(db_).select_alarmprofile(p);)
}

int VmsConfigHandler::updateAlarmProfile(const CMsgVmsAlarmProfile& p)
{
    WQ_HANDLER_CALL(return CVmsTbl_AlarmProfile(db_).update_alarmprofile(p);)
}

int VmsConfigHandler::removeAlarmProfile()
{
    WQ_HANDLER_CALL(return CVmsTbl_AlarmProfile(db_).delete_alarmprofile();)
}

int VmsConfigHandler::addStorage(const CMsgVmsStorage& s)
{
    WQ_HANDLER_CALL(return CVmsTbl_Storage(db_).insert_storage(s);)
}

int VmsConfigHandler::queryStorage(CMsgVmsStorage& s)
{
    WQ_HANDLER_CALL(return CVmsTbl_Storage(db_).select_storage(s);)
}

// --- spooler ---------------------------------------------------------------------------------

int VmsConfigHandler::addSpoolerSnapshot(const CMsgVmsSpoolerSnapShot& job)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerSnapShot(db_).insert_spoolersnapshot(job);)
}

int VmsConfigHandler::querySpoolerSnapshot(CMsgVmsSpoolerSnapShot& job, int user_id, const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerSnapShot(db_).select_spoolersnapshot(job, user_id, file_name);)
}

int VmsConfigHandler::updateSpoolerSnapshot(const CMsgVmsSpoolerSnapShot& job, int user_id,
                                            const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerSnapShot(db_).update_spoolersnapshot(job, user_id, file_name);)
}

int VmsConfigHandler::removeSpoolerSnapshot(int user_id, const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerSnapShot(db_).delete_spoolersnapshot(user_id, file_name);)
}

int VmsConfigHandler::querySpoolerSnapshotByUserID(std::vector<CMsgVmsSpoolerSnapShot>& jobs, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerSnapShot(db_).select_spoolersnapshot_by_user_id(jobs, user_id);)
}

int VmsConfigHandler::addSpoolerClip(const CMsgVmsSpoolerClip& job)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerClip(db_).insert_spoolerclip(job);)
}

int VmsConfigHandler::querySpoolerClip(CMsgVmsSpoolerClip& job, int user_id, const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerClip(db_).select_spoolerclip(job, user_id, file_name);)
}

int VmsConfigHandler::updateSpoolerClip(const CMsgVmsSpoolerClip& job, int user_id, const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerClip(db_).update_spoolerclip(job, user_id, file_name);)
}

int VmsConfigHandler::removeSpoolerClip(int user_id, const std::string& file_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerClip(db_).delete_spoolerclip(user_id, file_name);)
}

int VmsConfigHandler::querySpoolerClipByUserID(std::vector<CMsgVmsSpoolerClip>& jobs, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_SpoolerClip(db_).select_spoolerclip_by_user_id(jobs, user_id);)
}

// --- Tbl_MapTree -----------------------------------------------------------------------------

int VmsConfigHandler::addMapTree(const CMsgVmsMapTree& map)
{
    WQ_HANDLER_CALL(return CVmsTbl_MapTree(db_).insert_maptree(map);)
}

int VmsConfigHandler::queryMapTree(CMsgVmsMapTree& map, int map_id, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_MapTree(db_).select_maptree(map, map_id, user_id);)
}

int VmsConfigHandler::updateMapTree(const CMsgVmsMapTree& map, int map_id, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_MapTree(db_).update_maptree(map, map_id, user_id);)
}

int VmsConfigHandler::removeMapTree(int map_id, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_MapTree(db_).delete_maptree(map_id, user_id);)
}

int VmsConfigHandler::queryMapTreeCount()
{
    WQ_HANDLER_CALL(return db_.ExecuteScalar("SELECT COUNT(*) FROM Tbl_MapTree;");)
}

int VmsConfigHandler::queryMapTreeByUserID(std::vector<CMsgVmsMapTree>& maps, int user_id)
{
    // The rows read (the table's list read gives the vector's size).
    WQ_HANDLER_CALL(
        size_t before = maps.size();
        CVmsTbl_MapTree(db_).select_maptree_list_by_user_id(maps, user_id);
        return int(maps.size() - before);)
}

// --- patterns and tour lists -----------------------------------------------------------------

int VmsConfigHandler::addPatternDisplayOption(const CMsgVmsPatternDisplayOption& option)
{
    WQ_HANDLER_CALL(return CVmsTbl_PatternDisplayOption(db_).insert_patterndisplayoption(option);)
}

int VmsConfigHandler::queryPatternDisplayOption(CMsgVmsPatternDisplayOption& option, const std::string& option_name,
                                                int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_PatternDisplayOption(db_).select_patterndisplayoption(option, option_name, user_id);)
}

int VmsConfigHandler::updatePatternDisplayOption(const CMsgVmsPatternDisplayOption& option,
                                                 const std::string& option_name, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_PatternDisplayOption(db_).update_patterndisplayoption(option, option_name, user_id);)
}

int VmsConfigHandler::removePatternDisplayOption(const std::string& option_name, int user_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_PatternDisplayOption(db_).delete_patterndisplayoption(option_name, user_id);)
}

int VmsConfigHandler::addTourList(const CMsgVmsTourList& tour)
{
    WQ_HANDLER_CALL(return CVmsTbl_TourList(db_).insert_tourlist(tour);)
}

int VmsConfigHandler::queryTourList(CMsgVmsTourList& tour, int user_id, const std::string& application,
                                    int tour_list_idx)
{
    WQ_HANDLER_CALL(return CVmsTbl_TourList(db_).select_tourlist(tour, user_id, application, tour_list_idx);)
}

int VmsConfigHandler::updateTourList(const CMsgVmsTourList& tour, int user_id, const std::string& application,
                                     int tour_list_idx)
{
    WQ_HANDLER_CALL(return CVmsTbl_TourList(db_).update_tourlist(tour, user_id, application, tour_list_idx);)
}

int VmsConfigHandler::removeTourList(int user_id, const std::string& application, int tour_list_idx)
{
    WQ_HANDLER_CALL(return CVmsTbl_TourList(db_).delete_tourlist(user_id, application, tour_list_idx);)
}

int VmsConfigHandler::addPattern(const CMsgVmsPattern& pattern)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).insert_pattern(pattern);)
}

int VmsConfigHandler::queryPattern(CMsgVmsPattern& pattern, int tour_list_id, const std::string& pattern_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).select_pattern(pattern, tour_list_id, pattern_name);)
}

int VmsConfigHandler::queryPattern(std::vector<CMsgVmsPattern>& patterns, int tour_list_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).select_pattern_by_tour_list_id(patterns, tour_list_id);)
}

int VmsConfigHandler::updatePattern(const CMsgVmsPattern& pattern, int tour_list_id, const std::string& pattern_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).update_pattern(pattern, tour_list_id, pattern_name);)
}

int VmsConfigHandler::removePattern(int tour_list_id, const std::string& pattern_name)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).delete_pattern(tour_list_id, pattern_name);)
}

int VmsConfigHandler::removePattern(int tour_list_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Pattern(db_).delete_pattern_by_tour_list_id(tour_list_id);)
}

// --- per-viewer rows -------------------------------------------------------------------------

// add, query (one and by pattern), update and remove (one and by pattern) of a per-viewer table.
#define WQ_VIEWER_OPERATIONS(Name, Table, Rec, t)                                                  \
    int VmsConfigHandler::add##Name(const Rec& rec) { WQ_HANDLER_CALL(return Table(db_).insert_##t(rec);) } \
    int VmsConfigHandler::query##Name(Rec& rec, int pattern_id, int viewer_index)                  \
    {                                                                                              \
        WQ_HANDLER_CALL(return Table(db_).select_##t(rec, pattern_id, viewer_index);)              \
    }                                                                                              \
    int VmsConfigHandler::query##Name(std::vector<Rec>& recs, int pattern_id)                      \
    {                                                                                              \
        WQ_HANDLER_CALL(return Table(db_).select_##t##_by_pattern_id(recs, pattern_id);)           \
    }                                                                                              \
    int VmsConfigHandler::update##Name(const Rec& rec, int pattern_id, int viewer_index)           \
    {                                                                                              \
        WQ_HANDLER_CALL(return Table(db_).update_##t(rec, pattern_id, viewer_index);)              \
    }                                                                                              \
    int VmsConfigHandler::remove##Name(int pattern_id, int viewer_index)                           \
    {                                                                                              \
        WQ_HANDLER_CALL(return Table(db_).delete_##t(pattern_id, viewer_index);)                   \
    }                                                                                              \
    int VmsConfigHandler::remove##Name(int pattern_id)                                             \
    {                                                                                              \
        WQ_HANDLER_CALL(return Table(db_).delete_##t##_by_pattern_id(pattern_id);)                 \
    }

WQ_VIEWER_OPERATIONS(ViewerDisplayOption, CVmsTbl_ViewerDisplayOption, CMsgVmsViewerDisplayOption, viewerdisplayoption)
WQ_VIEWER_OPERATIONS(Map, CVmsTbl_Map, CMsgVmsMap, map)
WQ_VIEWER_OPERATIONS(VideoStream, CVmsTbl_VideoStream, CMsgVmsVideoStream, videostream)
#undef WQ_VIEWER_OPERATIONS

int VmsConfigHandler::addROI(const CMsgVmsRoi& roi)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).insert_roi(roi);)
}

int VmsConfigHandler::queryROI(CMsgVmsRoi& roi, int roi_index, int pattern_id, int source_viewer_index)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).select_roi(roi, roi_index, pattern_id, source_viewer_index);)
}

int VmsConfigHandler::queryROI(std::vector<CMsgVmsRoi>& rois, int pattern_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).select_roi_by_pattern_id(rois, pattern_id);)
}

int VmsConfigHandler::updateROI(const CMsgVmsRoi& roi, int roi_index, int pattern_id, int source_viewer_index)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).update_roi(roi, roi_index, pattern_id, source_viewer_index);)
}

int VmsConfigHandler::removeROI(int roi_index, int pattern_id, int source_viewer_index)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).delete_roi(roi_index, pattern_id, source_viewer_index);)
}

int VmsConfigHandler::removeROI(int pattern_id)
{
    WQ_HANDLER_CALL(return CVmsTbl_Roi(db_).delete_roi_by_pattern_id(pattern_id);)
}

// --- workstation settings --------------------------------------------------------------------

int VmsConfigHandler::queryLocalAuthSettings(CMsgVmsLocalAuthSettings& settings)
{
    WQ_HANDLER_CALL(return CVmsTbl_LocalAuthSettings(db_).select_localautosettings(settings);)
}

int VmsConfigHandler::updateLocalAuthSettings(const CMsgVmsLocalAuthSettings& settings)
{
    WQ_HANDLER_CALL(
        CVmsTbl_LocalAuthSettings table(db_);
        int changed = table.update_localautosettings(settings);
        return changed != 0 ? changed : table.insert_localautosettings(settings);)
}

int VmsConfigHandler::queryWinKeyLcokSettings(CMsgVmsWinKeyLockSettings& settings)
{
    WQ_HANDLER_CALL(return CVmsTbl_WinKeyLockSettings(db_).select_winkeylocksettings(settings);)
}

int VmsConfigHandler::updateWinKeyLcokSettings(const CMsgVmsWinKeyLockSettings& settings)
{
    WQ_HANDLER_CALL(
        CVmsTbl_WinKeyLockSettings table(db_);
        int changed = table.update_winkeylocksettings(settings);
        return changed != 0 ? changed : table.insert_winkeylocksettings(settings);)
}

int VmsConfigHandler::queryDarthSidious(CMsgVmsDarthSidious& bounds)
{
    WQ_HANDLER_CALL(return CVmsTbl_DarthSidious(db_).select_darthsidious(bounds);)
}

int VmsConfigHandler::addDarthSidious(const CMsgVmsDarthSidious& bounds)
{
    WQ_HANDLER_CALL(return CVmsTbl_DarthSidious(db_).insert_darthsidious(bounds);)
}

} // namespace wq
