#pragma once

// What each viewer (tile) of a pattern shows: its display options (Tbl_ViewerDisplayOption),
// a map page (Tbl_Map), a recorder's video (Tbl_VideoStream), all keyed by
// (pattern_id, viewer_index), and the regions of interest (Tbl_Roi), keyed by
// (roi_index, pattern_id, source_viewer_index).

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsViewerDisplayOption {
    int pattern_id = -1;
    int viewer_index = -1;
    int full_filled = -1;
    int show_roi = -1;

    WQ_RECORD_ACCESSOR(int, pattern_id)
    WQ_RECORD_ACCESSOR(int, viewer_index)
    WQ_RECORD_ACCESSOR(int, full_filled)
    WQ_RECORD_ACCESSOR(int, show_roi)
    int copyModifiedMembers(const CMsgVmsViewerDisplayOption& other);
    virtual void dump() const;
    static const CMsgVmsViewerDisplayOption null;
};

struct TARSELCOMMON_API CMsgVmsMap {
    int pattern_id = -1;
    int viewer_index = -1;
    std::string url;

    WQ_RECORD_ACCESSOR(int, pattern_id)
    WQ_RECORD_ACCESSOR(int, viewer_index)
    WQ_RECORD_ACCESSOR(std::string, url)
    int copyModifiedMembers(const CMsgVmsMap& other);
    virtual void dump() const;
    static const CMsgVmsMap null;
};

struct TARSELCOMMON_API CMsgVmsVideoStream {
    int pattern_id = -1;
    int viewer_index = -1;
    std::string dns;
    int port = -1;
    std::string channel;

    WQ_RECORD_ACCESSOR(int, pattern_id)
    WQ_RECORD_ACCESSOR(int, viewer_index)
    WQ_RECORD_ACCESSOR(std::string, dns)
    WQ_RECORD_ACCESSOR(int, port)
    WQ_RECORD_ACCESSOR(std::string, channel)
    int copyModifiedMembers(const CMsgVmsVideoStream& other);
    virtual void dump() const;
    static const CMsgVmsVideoStream null;
};

/** A rectangle of a source viewer shown enlarged in a target viewer; an edge of exactly -1.0
 *  counts as unset. */
struct TARSELCOMMON_API CMsgVmsRoi {
    int roi_index = -1;
    int pattern_id = -1;
    int source_viewer_index = -1;
    int target_viewer_index = -1;
    int type = -1;
    int lens = -1;
    double left = -1.0;
    double top = -1.0;
    double right = -1.0;
    double bottom = -1.0;

    WQ_RECORD_ACCESSOR(int, roi_index)
    WQ_RECORD_ACCESSOR(int, pattern_id)
    WQ_RECORD_ACCESSOR(int, source_viewer_index)
    WQ_RECORD_ACCESSOR(int, target_viewer_index)
    WQ_RECORD_ACCESSOR(int, type)
    WQ_RECORD_ACCESSOR(int, lens)
    WQ_RECORD_ACCESSOR(double, left)
    WQ_RECORD_ACCESSOR(double, top)
    WQ_RECORD_ACCESSOR(double, right)
    WQ_RECORD_ACCESSOR(double, bottom)
    int copyModifiedMembers(const CMsgVmsRoi& other);
    virtual void dump() const;
    static const CMsgVmsRoi null;
};

#define WQ_VIEWER_ACCESS(Type, column)                                                             \
    int get_##column(Type& out, const int& pattern_id, const int& viewer_index);                   \
    int set_##column(const Type& value, const int& pattern_id, const int& viewer_index);

// The record operations of a per-viewer table.
#define WQ_VIEWER_RECORD_OPS(Rec, t)                                                               \
    int select_##t(Rec& rec, const int& pattern_id, const int& viewer_index);                      \
    /** Append the matching rows; the number appended. */                                         \
    int select_##t##_by_pattern_id(std::vector<Rec>& out, const int& pattern_id);                  \
    int select_##t##_by_viewer_index(std::vector<Rec>& out, const int& viewer_index);              \
    int update_##t(const Rec& rec, const int& pattern_id, const int& viewer_index);                \
    int insert_##t(const Rec& rec);                                                                \
    int delete_##t(const int& pattern_id, const int& viewer_index);                                \
    int delete_##t##_by_pattern_id(const int& pattern_id);                                         \
    int delete_##t##_by_viewer_index(const int& viewer_index);                                     \
    /** Inserts in order through one statement; the index of the first refused record, or -1. */  \
    int insert_##t##_list(const std::vector<Rec>& recs);

class TARSELCOMMON_API CVmsTbl_ViewerDisplayOption {
public:
    explicit CVmsTbl_ViewerDisplayOption(CppSQLite3DB& db) : m_db(db) {}
    WQ_VIEWER_ACCESS(int, full_filled)
    WQ_VIEWER_ACCESS(int, show_roi)
    WQ_VIEWER_RECORD_OPS(CMsgVmsViewerDisplayOption, viewerdisplayoption)

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_Map {
public:
    explicit CVmsTbl_Map(CppSQLite3DB& db) : m_db(db) {}
    WQ_VIEWER_ACCESS(std::string, url)
    WQ_VIEWER_RECORD_OPS(CMsgVmsMap, map)

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_VideoStream {
public:
    explicit CVmsTbl_VideoStream(CppSQLite3DB& db) : m_db(db) {}
    WQ_VIEWER_ACCESS(std::string, dns)
    WQ_VIEWER_ACCESS(int, port)
    WQ_VIEWER_ACCESS(std::string, channel)
    WQ_VIEWER_RECORD_OPS(CMsgVmsVideoStream, videostream)

private:
    CppSQLite3DB& m_db;
};
#undef WQ_VIEWER_ACCESS
#undef WQ_VIEWER_RECORD_OPS

#define WQ_ROI_ACCESS(Type, column)                                                                \
    int get_##column(Type& out, const int& roi_index, const int& pattern_id, const int& source_viewer_index); \
    int set_##column(const Type& value, const int& roi_index, const int& pattern_id, const int& source_viewer_index);

class TARSELCOMMON_API CVmsTbl_Roi {
public:
    explicit CVmsTbl_Roi(CppSQLite3DB& db) : m_db(db) {}

    WQ_ROI_ACCESS(int, target_viewer_index)
    WQ_ROI_ACCESS(int, type)
    WQ_ROI_ACCESS(int, lens)
    WQ_ROI_ACCESS(double, left)
    WQ_ROI_ACCESS(double, top)
    WQ_ROI_ACCESS(double, right)
    WQ_ROI_ACCESS(double, bottom)
    int select_roi(CMsgVmsRoi& rec, const int& roi_index, const int& pattern_id, const int& source_viewer_index);
    /** Append the matching rows; the number appended. */
    int select_roi_by_roi_index(std::vector<CMsgVmsRoi>& out, const int& roi_index);
    int select_roi_by_pattern_id(std::vector<CMsgVmsRoi>& out, const int& pattern_id);
    int select_roi_by_source_viewer_index(std::vector<CMsgVmsRoi>& out, const int& source_viewer_index);
    int update_roi(const CMsgVmsRoi& rec, const int& roi_index, const int& pattern_id, const int& source_viewer_index);
    int insert_roi(const CMsgVmsRoi& rec);
    int delete_roi(const int& roi_index, const int& pattern_id, const int& source_viewer_index);
    int delete_roi_by_roi_index(const int& roi_index);
    int delete_roi_by_pattern_id(const int& pattern_id);
    int delete_roi_by_source_viewer_index(const int& source_viewer_index);
    int insert_roi_list(const std::vector<CMsgVmsRoi>& recs);

private:
    CppSQLite3DB& m_db;
};
#undef WQ_ROI_ACCESS

} // namespace wq
