#include "TarselCommon/config/tables/PatternTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {

using table::Family;
using Option = CMsgVmsPatternDisplayOption;

// The option record keeps its fields private; this nested type may name them.
struct CMsgVmsPatternDisplayOption::Fields {
    static const Family<Option>& family()
    {
        static const Family<Option> f("tbl_patterndisplayoption", {
            {"option_name", &Option::option_name},
            {"user_id", &Option::user_id},
            {"visible", &Option::visible},
            {"r", &Option::r},
            {"g", &Option::g},
            {"b", &Option::b},
            {"format", &Option::format, false}, // stored as empty text when empty
        });
        return f;
    }
};

namespace {

using TourList = CMsgVmsTourList;
using Pattern = CMsgVmsPattern;

// The tour list's id leads: that is how its record line reads.
const Family<TourList> kTourList("tbl_tourlist", {
    {"tour_list_id", &TourList::tour_list_id},
    {"user_id", &TourList::user_id},
    {"application", &TourList::application},
    {"tour_list_idx", &TourList::tour_list_idx},
});

const Family<Pattern> kPattern("tbl_pattern", {
    {"pattern_id", &Pattern::pattern_id},
    {"tour_list_id", &Pattern::tour_list_id},
    {"pattern_name", &Pattern::pattern_name},
    {"pattern_layout", &Pattern::pattern_layout},
    {"pattern_speed", &Pattern::pattern_speed},
    {"duration", &Pattern::duration},
    {"pattern_order", &Pattern::pattern_order},
});

const Family<Option>& kOption = CMsgVmsPatternDisplayOption::Fields::family();

constexpr const char* kTourListKey = "user_id = ? AND application = ? AND tour_list_idx = ?";
constexpr const char* kPatternKey = "tour_list_id = ? AND pattern_name = ?";
constexpr const char* kOptionKey = "option_name = ? AND user_id = ?";

} // namespace

const CMsgVmsTourList CMsgVmsTourList::null;
const CMsgVmsPattern CMsgVmsPattern::null;
const CMsgVmsPatternDisplayOption CMsgVmsPatternDisplayOption::null;

int CMsgVmsTourList::copyModifiedMembers(const TourList& other) { return kTourList.copyModified(*this, other); }
void CMsgVmsTourList::dump() const { kTourList.dump(*this); }
int CMsgVmsPattern::copyModifiedMembers(const Pattern& other) { return kPattern.copyModified(*this, other); }
void CMsgVmsPattern::dump() const { kPattern.dump(*this); }
int CMsgVmsPatternDisplayOption::copyModifiedMembers(const Option& other)
{
    return Fields::family().copyModified(*this, other);
}
void CMsgVmsPatternDisplayOption::dump() const { Fields::family().dump(*this); }

// --- tbl_tourlist ----------------------------------------------------------------------------

int CVmsTbl_TourList::select_tourlist(TourList& rec, const int& user_id, const std::string& application,
                                      const int& tour_list_idx)
{
    return kTourList.select(m_db, rec, kTourListKey, {user_id, application, tour_list_idx});
}

int CVmsTbl_TourList::update_tourlist(const TourList& rec, const int& user_id, const std::string& application,
                                      const int& tour_list_idx)
{
    return kTourList.update(m_db, rec, kTourListKey, {user_id, application, tour_list_idx});
}

int CVmsTbl_TourList::insert_tourlist(const TourList& rec) { return kTourList.insert(m_db, rec); }

int CVmsTbl_TourList::delete_tourlist(const int& user_id, const std::string& application, const int& tour_list_idx)
{
    return kTourList.remove(m_db, kTourListKey, {user_id, application, tour_list_idx});
}

// --- tbl_pattern -----------------------------------------------------------------------------

#define PATTERN_KEY , const int& tour_list_id, const std::string& pattern_name
#define PATTERN_KEYS (SQLiteValues{tour_list_id, pattern_name})
WQ_TABLE_COLUMN(CVmsTbl_Pattern, int, pattern_id, kPattern, kPatternKey, PATTERN_KEY, PATTERN_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Pattern, std::string, pattern_layout, kPattern, kPatternKey, PATTERN_KEY, PATTERN_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Pattern, int, pattern_speed, kPattern, kPatternKey, PATTERN_KEY, PATTERN_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Pattern, int, duration, kPattern, kPatternKey, PATTERN_KEY, PATTERN_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Pattern, int, pattern_order, kPattern, kPatternKey, PATTERN_KEY, PATTERN_KEYS)
#undef PATTERN_KEY
#undef PATTERN_KEYS

int CVmsTbl_Pattern::set_pattern_name(const std::string& value, const int& tour_list_id, const std::string& pattern_name)
{
    return table::Set(m_db, kPattern.table(), "pattern_name", kPatternKey, {tour_list_id, pattern_name}, value);
}

int CVmsTbl_Pattern::select_pattern(Pattern& rec, const int& tour_list_id, const std::string& pattern_name)
{
    return kPattern.select(m_db, rec, kPatternKey, {tour_list_id, pattern_name});
}

int CVmsTbl_Pattern::select_pattern_by_tour_list_id(std::vector<Pattern>& out, const int& tour_list_id)
{
    return kPattern.selectList(m_db, out, "tour_list_id = ?", {tour_list_id});
}

int CVmsTbl_Pattern::update_pattern(const Pattern& rec, const int& tour_list_id, const std::string& pattern_name)
{
    return kPattern.update(m_db, rec, kPatternKey, {tour_list_id, pattern_name});
}

int CVmsTbl_Pattern::insert_pattern(const Pattern& rec) { return kPattern.insert(m_db, rec); }

int CVmsTbl_Pattern::delete_pattern(const int& tour_list_id, const std::string& pattern_name)
{
    return kPattern.remove(m_db, kPatternKey, {tour_list_id, pattern_name});
}

int CVmsTbl_Pattern::delete_pattern_by_tour_list_id(const int& tour_list_id)
{
    return kPattern.remove(m_db, "tour_list_id = ?", {tour_list_id});
}

int CVmsTbl_Pattern::insert_pattern_list(const std::vector<Pattern>& recs) { return kPattern.insertAll(m_db, recs); }

// --- tbl_patterndisplayoption ----------------------------------------------------------------

#define OPTION_KEY , const std::string& option_name, const int& user_id
#define OPTION_KEYS (SQLiteValues{option_name, user_id})
WQ_TABLE_COLUMN(CVmsTbl_PatternDisplayOption, int, visible, kOption, kOptionKey, OPTION_KEY, OPTION_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_PatternDisplayOption, int, r, kOption, kOptionKey, OPTION_KEY, OPTION_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_PatternDisplayOption, int, g, kOption, kOptionKey, OPTION_KEY, OPTION_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_PatternDisplayOption, int, b, kOption, kOptionKey, OPTION_KEY, OPTION_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_PatternDisplayOption, std::string, format, kOption, kOptionKey, OPTION_KEY, OPTION_KEYS)
#undef OPTION_KEY
#undef OPTION_KEYS

int CVmsTbl_PatternDisplayOption::select_patterndisplayoption(Option& rec, const std::string& option_name,
                                                              const int& user_id)
{
    return kOption.select(m_db, rec, kOptionKey, {option_name, user_id});
}

int CVmsTbl_PatternDisplayOption::select_patterndisplayoption_by_option_name(std::vector<Option>& out,
                                                                             const std::string& option_name)
{
    return kOption.selectList(m_db, out, "option_name = ?", {option_name});
}

int CVmsTbl_PatternDisplayOption::select_patterndisplayoption_by_user_id(std::vector<Option>& out, const int& user_id)
{
    return kOption.selectList(m_db, out, "user_id = ?", {user_id});
}

int CVmsTbl_PatternDisplayOption::update_patterndisplayoption(const Option& rec, const std::string& option_name,
                                                              const int& user_id)
{
    return kOption.update(m_db, rec, kOptionKey, {option_name, user_id});
}

int CVmsTbl_PatternDisplayOption::insert_patterndisplayoption(const Option& rec) { return kOption.insert(m_db, rec); }

int CVmsTbl_PatternDisplayOption::delete_patterndisplayoption(const std::string& option_name, const int& user_id)
{
    return kOption.remove(m_db, kOptionKey, {option_name, user_id});
}

int CVmsTbl_PatternDisplayOption::delete_patterndisplayoption_by_option_name(const std::string& option_name)
{
    return kOption.remove(m_db, "option_name = ?", {option_name});
}

int CVmsTbl_PatternDisplayOption::delete_patterndisplayoption_by_user_id(const int& user_id)
{
    return kOption.remove(m_db, "user_id = ?", {user_id});
}

int CVmsTbl_PatternDisplayOption::insert_patterndisplayoption_list(const std::vector<Option>& recs)
{
    return kOption.insertAll(m_db, recs);
}

} // namespace wq
