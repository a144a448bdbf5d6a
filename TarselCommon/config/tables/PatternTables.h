#pragma once

// The viewer layouts of each user: tour lists (Tbl_TourList), their patterns (Tbl_Pattern,
// tied to a tour list by tour_list_id) and the pattern view's display options
// (Tbl_PatternDisplayOption). Nothing in the database enforces the links.

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

/** A tour list, named by (user_id, application, tour_list_idx); its patterns refer to it by
 *  tour_list_id. */
struct TARSELCOMMON_API CMsgVmsTourList {
    int user_id = -1;
    std::string application;
    int tour_list_idx = -1;
    int tour_list_id = -1;

    WQ_RECORD_ACCESSOR(int, user_id)
    WQ_RECORD_ACCESSOR(std::string, application)
    WQ_RECORD_ACCESSOR(int, tour_list_idx)
    WQ_RECORD_ACCESSOR(int, tour_list_id)
    int copyModifiedMembers(const CMsgVmsTourList& other);
    virtual void dump() const;
    static const CMsgVmsTourList null;
};

struct TARSELCOMMON_API CMsgVmsPattern {
    int pattern_id = -1;
    int tour_list_id = -1;
    std::string pattern_name;
    std::string pattern_layout;
    int pattern_speed = -1;
    int duration = -1;
    int pattern_order = -1;

    WQ_RECORD_ACCESSOR(int, pattern_id)
    WQ_RECORD_ACCESSOR(int, tour_list_id)
    WQ_RECORD_ACCESSOR(std::string, pattern_name)
    WQ_RECORD_ACCESSOR(std::string, pattern_layout)
    WQ_RECORD_ACCESSOR(int, pattern_speed)
    WQ_RECORD_ACCESSOR(int, duration)
    WQ_RECORD_ACCESSOR(int, pattern_order)
    int copyModifiedMembers(const CMsgVmsPattern& other);
    virtual void dump() const;
    static const CMsgVmsPattern null;
};

/** A named display option of a user's pattern view: shown or not, an RGB colour, a format. */
class TARSELCOMMON_API CMsgVmsPatternDisplayOption {
public:
    std::string get_option_name() const { return option_name; }
    void set_option_name(const std::string& v) { option_name = v; }
    int get_user_id() const { return user_id; }
    void set_user_id(const int& v) { user_id = v; }
    int get_visible() const { return visible; }
    void set_visible(const int& v) { visible = v; }
    int get_r() const { return r; }
    void set_r(const int& v) { r = v; }
    int get_g() const { return g; }
    void set_g(const int& v) { g = v; }
    int get_b() const { return b; }
    void set_b(const int& v) { b = v; }
    std::string get_format() const { return format; }
    void set_format(const std::string& v) { format = v; }

    int copyModifiedMembers(const CMsgVmsPatternDisplayOption& other);
    virtual void dump() const;
    static const CMsgVmsPatternDisplayOption null;

    /** The columns, for the table access. */
    struct Fields;

private:
    std::string option_name;
    int user_id = -1;
    int visible = -1;
    int r = -1;
    int g = -1;
    int b = -1;
    std::string format;
};

/** Keyed by (user_id, application, tour_list_idx); no single-column access, no list select. */
class TARSELCOMMON_API CVmsTbl_TourList {
public:
    explicit CVmsTbl_TourList(CppSQLite3DB& db) : m_db(db) {}

    int select_tourlist(CMsgVmsTourList& rec, const int& user_id, const std::string& application,
                        const int& tour_list_idx);
    int update_tourlist(const CMsgVmsTourList& rec, const int& user_id, const std::string& application,
                        const int& tour_list_idx);
    int insert_tourlist(const CMsgVmsTourList& rec);
    int delete_tourlist(const int& user_id, const std::string& application, const int& tour_list_idx);

private:
    CppSQLite3DB& m_db;
};

#define WQ_PATTERN_ACCESS(Type, column)                                                            \
    int get_##column(Type& out, const int& tour_list_id, const std::string& pattern_name);         \
    int set_##column(const Type& value, const int& tour_list_id, const std::string& pattern_name);

/** Keyed by (tour_list_id, pattern_name); set_pattern_name renames the row found by the old name. */
class TARSELCOMMON_API CVmsTbl_Pattern {
public:
    explicit CVmsTbl_Pattern(CppSQLite3DB& db) : m_db(db) {}

    WQ_PATTERN_ACCESS(int, pattern_id)
    WQ_PATTERN_ACCESS(std::string, pattern_layout)
    WQ_PATTERN_ACCESS(int, pattern_speed)
    WQ_PATTERN_ACCESS(int, duration)
    WQ_PATTERN_ACCESS(int, pattern_order)
    int set_pattern_name(const std::string& value, const int& tour_list_id, const std::string& pattern_name);
    int select_pattern(CMsgVmsPattern& rec, const int& tour_list_id, const std::string& pattern_name);
    /** Appends the tour list's patterns; the number appended. */
    int select_pattern_by_tour_list_id(std::vector<CMsgVmsPattern>& out, const int& tour_list_id);
    int update_pattern(const CMsgVmsPattern& rec, const int& tour_list_id, const std::string& pattern_name);
    int insert_pattern(const CMsgVmsPattern& rec);
    int delete_pattern(const int& tour_list_id, const std::string& pattern_name);
    int delete_pattern_by_tour_list_id(const int& tour_list_id);
    /** Inserts in order through one statement; the index of the first refused record, or -1. */
    int insert_pattern_list(const std::vector<CMsgVmsPattern>& recs);

private:
    CppSQLite3DB& m_db;
};
#undef WQ_PATTERN_ACCESS

#define WQ_OPTION_ACCESS(Type, column)                                                             \
    int get_##column(Type& out, const std::string& option_name, const int& user_id);               \
    int set_##column(const Type& value, const std::string& option_name, const int& user_id);

/** Keyed by (option_name, user_id), the name first; format may be empty on insert. */
class TARSELCOMMON_API CVmsTbl_PatternDisplayOption {
public:
    explicit CVmsTbl_PatternDisplayOption(CppSQLite3DB& db) : m_db(db) {}

    WQ_OPTION_ACCESS(int, visible)
    WQ_OPTION_ACCESS(int, r)
    WQ_OPTION_ACCESS(int, g)
    WQ_OPTION_ACCESS(int, b)
    WQ_OPTION_ACCESS(std::string, format)
    int select_patterndisplayoption(CMsgVmsPatternDisplayOption& rec, const std::string& option_name,
                                    const int& user_id);
    int select_patterndisplayoption_by_option_name(std::vector<CMsgVmsPatternDisplayOption>& out,
                                                   const std::string& option_name);
    int select_patterndisplayoption_by_user_id(std::vector<CMsgVmsPatternDisplayOption>& out, const int& user_id);
    int update_patterndisplayoption(const CMsgVmsPatternDisplayOption& rec, const std::string& option_name,
                                    const int& user_id);
    int insert_patterndisplayoption(const CMsgVmsPatternDisplayOption& rec);
    int delete_patterndisplayoption(const std::string& option_name, const int& user_id);
    int delete_patterndisplayoption_by_option_name(const std::string& option_name);
    int delete_patterndisplayoption_by_user_id(const int& user_id);
    int insert_patterndisplayoption_list(const std::vector<CMsgVmsPatternDisplayOption>& recs);

private:
    CppSQLite3DB& m_db;
};
#undef WQ_OPTION_ACCESS

} // namespace wq
