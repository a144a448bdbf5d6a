// The saves of the vms.db handler that replace several rows in one transaction: the tables
// hold either the complete new rows or exactly what they held before.

#include <log4cpp/Category.hh>

#include "TarselCommon/config/VmsConfigHandler.h"
#include "platform/win/StallDetector.h"
#include "xutil/logging.h"

#include <algorithm>
#include <climits>

namespace wq {
namespace {

constexpr uint32_t kSaveFailed = 0x01A200FF;

void Rollback(CppSQLite3DB& db)
{
    try {
        db.ExecuteUpdate("ROLLBACK ;");
    } catch (const CppSQLite3Exception&) {
        // SQLite already ended the transaction (it does so on some errors)
    }
}

/** The failure line of a list insert: empty when every record went in (failedAt -1). */
std::string Judge(int failedAt, const char* line)
{
    return failedAt < 0 ? std::string() : std::string(line);
}

/** The line of a refused insert with its result, as the tour-list save logs it. */
std::string Refused(const char* format, int result)
{
    char line[128];
    std::snprintf(line, sizeof line, format, result);
    return line;
}

} // namespace

int VmsConfigHandler::in_transaction(const char* begin, const char* commit, const std::function<std::string()>& body)
{
    const win::StallScope stallScope("a settings database operation");
    wait_for_queued_writes();
    std::unique_lock<std::recursive_timed_mutex> lock(m_mutex, std::defer_lock);
    if (!lock_for_operation(lock))
        return kHandlerLockFailed;
    check_initialised();
    try {
        db_.ExecuteUpdate(begin);
        std::string failure;
        try {
            failure = body();
        } catch (CppSQLite3Exception&) {
            Rollback(db_);
            throw;
        }
        if (!failure.empty()) {
            WQ_LOG(logger_, 300, kSaveFailed, "%s", failure.c_str());
            Rollback(db_);
            return -1;
        }
        db_.ExecuteUpdate(commit);
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

int VmsConfigHandler::clearnupAndInsertVmsProfileTable(const CMsgVmsVmsProfile& profile)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_VmsProfile;");
        return Judge(addVmsProfile(profile) >= 1 ? -1 : 0, "add vms profile to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertAlarmProfileTable(const CMsgVmsAlarmProfile& profile)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_AlarmProfile;");
        return Judge(addAlarmProfile(profile) >= 1 ? -1 : 0, "add alarm profile to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertStorageTable(const CMsgVmsStorage& storage)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_Storage;");
        return Judge(addStorage(storage) >= 1 ? -1 : 0, "add storage to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertPELIONProfileTable(const CMsgVmsPelionProfile& profile)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_PelionProfile;");
        return Judge(addPelionProfile(profile) >= 1 ? -1 : 0, "add pelion profile to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertMonitorAppTable(const std::vector<CMsgVmsMonitor>& monitors)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_Monitor;");
        return Judge(CVmsTbl_Monitor(db_).insert_monitor_list(monitors), "add monitor application list to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertVantorInfoTable(const std::vector<CMsgVmsVantorInfo>& infos,
                                                       const std::vector<CMsgVmsVantorChMapping>& mappings)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        db_.ExecuteUpdate("DELETE FROM Tbl_VantorChMapping;");
        db_.ExecuteUpdate("DELETE FROM Tbl_VantorInfo;");
        std::string failure = Judge(CVmsTbl_VantorInfo(db_).insert_vantorinfo_list(infos), "add vantor info failed");
        if (failure.empty())
            failure = Judge(CVmsTbl_VantorChMapping(db_).insert_vantorchmapping_list(mappings),
                            "add vantor channel mapping failed");
        return failure;
    });
}

int VmsConfigHandler::clearnupAndInsertMapTreeTable(int user_id, const std::vector<CMsgVmsMapTree>& maps)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        CVmsTbl_MapTree table(db_);
        table.delete_maptree_by_user_id(user_id);
        return Judge(table.insert_maptree_list(maps), "add map tree list to db failed");
    });
}

int VmsConfigHandler::clearnupAndInsertSpoolerTable(int user_id, const std::vector<CMsgVmsSpoolerSnapShot>& snapshots,
                                                    const std::vector<CMsgVmsSpoolerClip>& clips)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        CVmsTbl_SpoolerSnapShot snapshotTable(db_);
        CVmsTbl_SpoolerClip clipTable(db_);
        snapshotTable.delete_spoolersnapshot_by_user_id(user_id);
        clipTable.delete_spoolerclip_by_user_id(user_id);
        std::string failure = Judge(snapshotTable.insert_spoolersnapshot_list(snapshots), "add snapshot list to db failed");
        if (failure.empty())
            failure = Judge(clipTable.insert_spoolerclip_list(clips), "add clip list to db failed");
        return failure;
    });
}

int VmsConfigHandler::saveClientSettings(const CMsgVmsClientSettings& settings, ClientSettingsPart& refused)
{
    refused = ClientSettingsPart::None;
    return in_transaction("BEGIN;", "COMMIT;", [&]() -> std::string {
        auto fail = [&](ClientSettingsPart part, const char* line) {
            refused = part;
            return std::string(line);
        };
        db_.ExecuteUpdate("DELETE FROM Tbl_VantorChMapping;");
        db_.ExecuteUpdate("DELETE FROM Tbl_VantorInfo;");
        if (CVmsTbl_VantorInfo(db_).insert_vantorinfo_list(settings.recorders) >= 0)
            return fail(ClientSettingsPart::Recorders, "add vantor info failed");
        if (CVmsTbl_VantorChMapping(db_).insert_vantorchmapping_list(settings.mappings) >= 0)
            return fail(ClientSettingsPart::Recorders, "add vantor channel mapping failed");
        db_.ExecuteUpdate("DELETE FROM Tbl_VmsProfile;");
        if (addVmsProfile(settings.vmsProfile) < 1)
            return fail(ClientSettingsPart::VmsProfile, "add vms profile to db failed");
        db_.ExecuteUpdate("DELETE FROM Tbl_AlarmProfile;");
        if (addAlarmProfile(settings.alarmProfile) < 1)
            return fail(ClientSettingsPart::AlarmProfile, "add alarm profile to db failed");
        db_.ExecuteUpdate("DELETE FROM Tbl_PelionProfile;");
        if (addPelionProfile(settings.pelionProfile) < 1)
            return fail(ClientSettingsPart::PelionProfile, "add pelion profile to db failed");
        if (!settings.monitors.empty()) {
            db_.ExecuteUpdate("DELETE FROM Tbl_Monitor;");
            if (CVmsTbl_Monitor(db_).insert_monitor_list(settings.monitors) >= 0)
                return fail(ClientSettingsPart::Monitors, "add monitor application list to db failed");
        }
        if (updateLocalAuthSettings(settings.localAuth) < 1)
            return fail(ClientSettingsPart::LocalAuth, "write local authorisation settings failed");
        if (updateWinKeyLcokSettings(settings.winKeyLock) < 1)
            return fail(ClientSettingsPart::WinKeyLock, "write windows key lock settings failed");
        return {};
    });
}

int VmsConfigHandler::removeMapTreeRecordByUserID(int user_id)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        CVmsTbl_MapTree(db_).delete_maptree_by_user_id(user_id);
        return std::string();
    });
}

int VmsConfigHandler::removeSpoolerRecordByUserID(int user_id)
{
    return in_transaction("BEGIN;", "COMMIT;", [&] {
        CVmsTbl_SpoolerSnapShot(db_).delete_spoolersnapshot_by_user_id(user_id);
        CVmsTbl_SpoolerClip(db_).delete_spoolerclip_by_user_id(user_id);
        return std::string();
    });
}

int VmsConfigHandler::savePatternSettings(const std::vector<CMsgVmsPatternDisplayOption>& options, const int& user_id)
{
    // Every insert is judged: a refused option leaves the user's options as they were.
    return in_transaction("begin transaction;", "commit transaction;", [&] {
        CVmsTbl_PatternDisplayOption table(db_);
        table.delete_patterndisplayoption_by_user_id(user_id);
        int failedAt = table.insert_patterndisplayoption_list(options);
        return failedAt < 0 ? std::string() : Refused("insert pattern display option failed, ret_val: [%d]", 0);
    });
}

int VmsConfigHandler::saveTourList(const CMsgVmsTourList& tour, const std::vector<CMsgVmsPattern>& patterns,
                                   const std::vector<CMsgVmsViewerDisplayOption>& options,
                                   const std::vector<CMsgVmsVideoStream>& streams, const std::vector<CMsgVmsMap>& maps,
                                   const std::vector<CMsgVmsRoi>& rois)
{
    return in_transaction("BEGIN;", "COMMIT;",
                          [&]() { return replace_tour_list_i(tour, patterns, options, streams, maps, rois); });
}

int VmsConfigHandler::saveTourListWithNewIds(CMsgVmsTourList tour, std::vector<CMsgVmsPattern> patterns,
                                             std::vector<CMsgVmsViewerDisplayOption> options,
                                             std::vector<CMsgVmsVideoStream> streams, std::vector<CMsgVmsMap> maps,
                                             std::vector<CMsgVmsRoi> rois)
{
    // The numbers are taken under the write lock of an immediate transaction, above every number
    // in use, so two saves (or two processes) never hand out one number twice.
    return in_transaction("BEGIN IMMEDIATE;", "COMMIT;", [&]() -> std::string {
        const int64_t used = db_.ExecuteScalar(
            "SELECT MAX(COALESCE((SELECT MAX(tour_list_id) FROM tbl_tourlist), 0),"
            " COALESCE((SELECT MAX(pattern_id) FROM tbl_pattern), 0))");
        const int64_t base = std::max<int64_t>(used, 0) + 1;
        int64_t last = base;
        for (const CMsgVmsPattern& pattern : patterns)
            last = std::max<int64_t>(last, base + pattern.pattern_id);
        if (last > INT32_MAX)
            return Refused("no free tour list number left, ret_val: [%d]", -1);
        tour.tour_list_id = int(base);
        for (CMsgVmsPattern& pattern : patterns) {
            pattern.tour_list_id = int(base);
            pattern.pattern_id = int(base + pattern.pattern_id);
        }
        for (CMsgVmsViewerDisplayOption& row : options)
            row.pattern_id = int(base + row.pattern_id);
        for (CMsgVmsVideoStream& row : streams)
            row.pattern_id = int(base + row.pattern_id);
        for (CMsgVmsMap& row : maps)
            row.pattern_id = int(base + row.pattern_id);
        for (CMsgVmsRoi& row : rois)
            row.pattern_id = int(base + row.pattern_id);
        return replace_tour_list_i(tour, patterns, options, streams, maps, rois);
    });
}

std::string VmsConfigHandler::replace_tour_list_i(const CMsgVmsTourList& tour, const std::vector<CMsgVmsPattern>& patterns,
                                                  const std::vector<CMsgVmsViewerDisplayOption>& options,
                                                  const std::vector<CMsgVmsVideoStream>& streams,
                                                  const std::vector<CMsgVmsMap>& maps, const std::vector<CMsgVmsRoi>& rois)
{
    {
        CVmsTbl_TourList tours(db_);
        CMsgVmsTourList stored;
        if (tours.select_tourlist(stored, tour.user_id, tour.application, tour.tour_list_idx)) {
            // The stored list's patterns go with every per-viewer row of theirs.
            const SQLiteValues old{stored.tour_list_id};
            for (const char* table : {"tbl_viewerdisplayoption", "tbl_videostream", "tbl_map", "tbl_roi"})
                db_.ExecuteUpdate((std::string("DELETE FROM ") + table
                                   + " WHERE pattern_id IN (SELECT pattern_id FROM tbl_pattern WHERE tour_list_id = ?)")
                                      .c_str(),
                                  old);
            CVmsTbl_Pattern(db_).delete_pattern_by_tour_list_id(stored.tour_list_id);
            CMsgVmsTourList newId;
            newId.tour_list_id = tour.tour_list_id;
            tours.update_tourlist(newId, tour.user_id, tour.application, tour.tour_list_idx);
        } else {
            int inserted = tours.insert_tourlist(tour);
            if (inserted < 1)
                return Refused("insert tour list failed, ret_val: [%d]", inserted);
        }
        if (CVmsTbl_Pattern(db_).insert_pattern_list(patterns) >= 0)
            return Refused("insert tour pattern failed, ret_val: [%d]", 0);
        if (CVmsTbl_ViewerDisplayOption(db_).insert_viewerdisplayoption_list(options) >= 0)
            return Refused("insert viewer display option failed, ret_val: [%d]", 0);
        if (CVmsTbl_VideoStream(db_).insert_videostream_list(streams) >= 0)
            return Refused("insert video stream failed, ret_val: [%d]", 0);
        if (CVmsTbl_Map(db_).insert_map_list(maps) >= 0)
            return Refused("insert map failed, ret_value: [%d]", 0);
        if (CVmsTbl_Roi(db_).insert_roi_list(rois) >= 0)
            return Refused("insert roi failed, ret_value: [%d]", 0);
        return {};
    }
}

} // namespace wq
