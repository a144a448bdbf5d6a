#include "TarselCommon/config/tables/RecorderTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Family;
using Info = CMsgVmsVantorInfo;
using Mapping = CMsgVmsVantorChMapping;

// A real recorder has no named pipe; the texts are never merged by copyModifiedMembers.
const Family<Info> kInfo("tbl_vantorinfo", {
    {"vantor_id", &Info::vantor_id},
    {"vantor_name", &Info::vantor_name, true, false},
    {"domain_name", &Info::domain_name, true, false},
    {"wqmb_port", &Info::wqmb_port},
    {"named_pipe", &Info::named_pipe, false, false},
    {"select_as_connect", &Info::select_as_connect, true, false},
    {"tree_index", &Info::tree_index},
    {"heart_beat_time_out", &Info::heart_beat_time_out},
});

const Family<Mapping> kMapping("tbl_vantorchmapping", {
    {"ch_id", &Mapping::ch_id},
    {"vantor_id", &Mapping::vantor_id},
    {"seq_id", &Mapping::seq_id},
});

constexpr const char* kInfoKey = "domain_name = ?";
constexpr const char* kMappingKey = "ch_id = ? AND vantor_id = ?";

} // namespace

const CMsgVmsVantorInfo CMsgVmsVantorInfo::null;
const CMsgVmsVantorChMapping CMsgVmsVantorChMapping::null;

int CMsgVmsVantorInfo::copyModifiedMembers(const CMsgVmsVantorInfo& other) { return kInfo.copyModified(*this, other); }
void CMsgVmsVantorInfo::dump() const { kInfo.dump(*this); }

int CMsgVmsVantorChMapping::copyModifiedMembers(const CMsgVmsVantorChMapping& other)
{
    return kMapping.copyModified(*this, other);
}
void CMsgVmsVantorChMapping::dump() const { kMapping.dump(*this); }

// --- tbl_vantorinfo --------------------------------------------------------------------------

#define INFO_KEY , const std::string& domain_name
#define INFO_KEYS (SQLiteValues{domain_name})
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, int, vantor_id, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, std::string, vantor_name, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, int, wqmb_port, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, std::string, named_pipe, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, std::string, select_as_connect, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, int, tree_index, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VantorInfo, int, heart_beat_time_out, kInfo, kInfoKey, INFO_KEY, INFO_KEYS)
#undef INFO_KEY
#undef INFO_KEYS

int CVmsTbl_VantorInfo::select_vantorinfo(CMsgVmsVantorInfo& rec, const std::string& domain_name)
{
    return kInfo.select(m_db, rec, kInfoKey, {domain_name});
}

int CVmsTbl_VantorInfo::update_vantorinfo(const CMsgVmsVantorInfo& rec, const std::string& domain_name)
{
    return kInfo.update(m_db, rec, kInfoKey, {domain_name});
}

int CVmsTbl_VantorInfo::insert_vantorinfo(const CMsgVmsVantorInfo& rec) { return kInfo.insert(m_db, rec); }

int CVmsTbl_VantorInfo::delete_vantorinfo(const std::string& domain_name)
{
    return kInfo.remove(m_db, kInfoKey, {domain_name});
}

int CVmsTbl_VantorInfo::select_vantorinfo_list(std::vector<CMsgVmsVantorInfo>& out)
{
    return kInfo.selectList(m_db, out, nullptr, {}, true);
}

int CVmsTbl_VantorInfo::insert_vantorinfo_list(const std::vector<CMsgVmsVantorInfo>& recs)
{
    return kInfo.insertAll(m_db, recs);
}

// --- tbl_vantorchmapping ---------------------------------------------------------------------

int CVmsTbl_VantorChMapping::get_seq_id(int& out, const Channel::retval& ch_id, const int& vantor_id)
{
    return table::Get(m_db, kMapping.table(), "seq_id", kMappingKey, {table::Bound(ch_id), vantor_id}, out);
}

int CVmsTbl_VantorChMapping::set_seq_id(const int& value, const Channel::retval& ch_id, const int& vantor_id)
{
    return table::Set(m_db, kMapping.table(), "seq_id", kMappingKey, {table::Bound(ch_id), vantor_id}, value);
}

int CVmsTbl_VantorChMapping::select_vantorchmapping(CMsgVmsVantorChMapping& rec, const Channel::retval& ch_id,
                                                    const int& vantor_id)
{
    return kMapping.select(m_db, rec, kMappingKey, {table::Bound(ch_id), vantor_id});
}

int CVmsTbl_VantorChMapping::update_vantorchmapping(const CMsgVmsVantorChMapping& rec, const Channel::retval& ch_id,
                                                    const int& vantor_id)
{
    return kMapping.update(m_db, rec, kMappingKey, {table::Bound(ch_id), vantor_id});
}

int CVmsTbl_VantorChMapping::insert_vantorchmapping(const CMsgVmsVantorChMapping& rec)
{
    return kMapping.insert(m_db, rec);
}

int CVmsTbl_VantorChMapping::delete_vantorchmapping(const Channel::retval& ch_id, const int& vantor_id)
{
    return kMapping.remove(m_db, kMappingKey, {table::Bound(ch_id), vantor_id});
}

int CVmsTbl_VantorChMapping::delete_vantorchmapping_by_ch_id(const Channel::retval& ch_id)
{
    return kMapping.remove(m_db, "ch_id = ?", {table::Bound(ch_id)});
}

int CVmsTbl_VantorChMapping::delete_vantorchmapping_by_vantor_id(const int& vantor_id)
{
    return kMapping.remove(m_db, "vantor_id = ?", {vantor_id});
}

int CVmsTbl_VantorChMapping::select_vantorchmapping_by_ch_id(std::vector<CMsgVmsVantorChMapping>& out,
                                                             const Channel::retval& ch_id)
{
    return kMapping.selectList(m_db, out, "ch_id = ?", {table::Bound(ch_id)});
}

int CVmsTbl_VantorChMapping::select_vantorchmapping_list_by_vantor_id(std::vector<CMsgVmsVantorChMapping>& out,
                                                                      const int& vantor_id)
{
    return kMapping.selectList(m_db, out, "vantor_id = ?", {vantor_id});
}

int CVmsTbl_VantorChMapping::insert_vantorchmapping_list(const std::vector<CMsgVmsVantorChMapping>& recs)
{
    return kMapping.insertAll(m_db, recs);
}

} // namespace wq
