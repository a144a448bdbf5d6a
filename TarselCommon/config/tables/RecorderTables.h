#pragma once

// The recorders of the workstation (Tbl_VantorInfo, keyed by domain_name) and their channels
// (Tbl_VantorChMapping, keyed by channel and recorder; channels are stored as "number:sub").

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/domain.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsVantorInfo {
    int vantor_id = -1;
    std::string vantor_name;
    std::string domain_name;
    int wqmb_port = -1;
    std::string named_pipe; //< empty for a real recorder
    std::string select_as_connect;
    int tree_index = -1;
    int heart_beat_time_out = -1;

    WQ_RECORD_ACCESSOR(int, vantor_id)
    WQ_RECORD_ACCESSOR(std::string, vantor_name)
    WQ_RECORD_ACCESSOR(std::string, domain_name)
    WQ_RECORD_ACCESSOR(int, wqmb_port)
    WQ_RECORD_ACCESSOR(std::string, named_pipe)
    WQ_RECORD_ACCESSOR(std::string, select_as_connect)
    WQ_RECORD_ACCESSOR(int, tree_index)
    WQ_RECORD_ACCESSOR(int, heart_beat_time_out)
    /** Takes the four set numbers of other only; its texts are never taken. */
    int copyModifiedMembers(const CMsgVmsVantorInfo& other);
    virtual void dump() const;
    static const CMsgVmsVantorInfo null;
};

struct TARSELCOMMON_API CMsgVmsVantorChMapping {
    Channel::retval ch_id; //< unset: the null channel 0:0
    int vantor_id = -1;
    int seq_id = -1;

    WQ_RECORD_ACCESSOR(Channel::retval, ch_id)
    WQ_RECORD_ACCESSOR(int, vantor_id)
    WQ_RECORD_ACCESSOR(int, seq_id)
    int copyModifiedMembers(const CMsgVmsVantorChMapping& other);
    virtual void dump() const;
    static const CMsgVmsVantorChMapping null;
};

class TARSELCOMMON_API CVmsTbl_VantorInfo {
public:
    explicit CVmsTbl_VantorInfo(CppSQLite3DB& db) : m_db(db) {}

    int get_vantor_id(int& out, const std::string& domain_name);
    int set_vantor_id(const int& value, const std::string& domain_name);
    int get_vantor_name(std::string& out, const std::string& domain_name);
    int set_vantor_name(const std::string& value, const std::string& domain_name);
    int get_wqmb_port(int& out, const std::string& domain_name);
    int set_wqmb_port(const int& value, const std::string& domain_name);
    int get_named_pipe(std::string& out, const std::string& domain_name);
    int set_named_pipe(const std::string& value, const std::string& domain_name);
    int get_select_as_connect(std::string& out, const std::string& domain_name);
    int set_select_as_connect(const std::string& value, const std::string& domain_name);
    int get_tree_index(int& out, const std::string& domain_name);
    int set_tree_index(const int& value, const std::string& domain_name);
    int get_heart_beat_time_out(int& out, const std::string& domain_name);
    int set_heart_beat_time_out(const int& value, const std::string& domain_name);

    int select_vantorinfo(CMsgVmsVantorInfo& rec, const std::string& domain_name);
    int update_vantorinfo(const CMsgVmsVantorInfo& rec, const std::string& domain_name);
    /** Every field but named_pipe is required. */
    int insert_vantorinfo(const CMsgVmsVantorInfo& rec);
    int delete_vantorinfo(const std::string& domain_name);
    /** Appends every row; the vector's size afterwards, 0 for an empty table. */
    int select_vantorinfo_list(std::vector<CMsgVmsVantorInfo>& out);

    /** Inserts the records in order with one prepared statement; the index of the first
     *  record that is refused (incomplete), or -1 when all were inserted. */
    int insert_vantorinfo_list(const std::vector<CMsgVmsVantorInfo>& recs);

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_VantorChMapping {
public:
    explicit CVmsTbl_VantorChMapping(CppSQLite3DB& db) : m_db(db) {}

    int get_seq_id(int& out, const Channel::retval& ch_id, const int& vantor_id);
    int set_seq_id(const int& value, const Channel::retval& ch_id, const int& vantor_id);
    int select_vantorchmapping(CMsgVmsVantorChMapping& rec, const Channel::retval& ch_id, const int& vantor_id);
    int update_vantorchmapping(const CMsgVmsVantorChMapping& rec, const Channel::retval& ch_id, const int& vantor_id);
    int insert_vantorchmapping(const CMsgVmsVantorChMapping& rec);
    int delete_vantorchmapping(const Channel::retval& ch_id, const int& vantor_id);
    int delete_vantorchmapping_by_ch_id(const Channel::retval& ch_id);
    int delete_vantorchmapping_by_vantor_id(const int& vantor_id);
    /** Append the matching rows; the number appended. */
    int select_vantorchmapping_by_ch_id(std::vector<CMsgVmsVantorChMapping>& out, const Channel::retval& ch_id);
    int select_vantorchmapping_list_by_vantor_id(std::vector<CMsgVmsVantorChMapping>& out, const int& vantor_id);

    /** As CVmsTbl_VantorInfo::insert_vantorinfo_list. */
    int insert_vantorchmapping_list(const std::vector<CMsgVmsVantorChMapping>& recs);

private:
    CppSQLite3DB& m_db;
};

} // namespace wq
