#include "TarselCommon/config/tables/ViewerTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Family;
using Display = CMsgVmsViewerDisplayOption;
using Map = CMsgVmsMap;
using Stream = CMsgVmsVideoStream;
using Roi = CMsgVmsRoi;

const Family<Display> kDisplay("tbl_viewerdisplayoption", {
    {"pattern_id", &Display::pattern_id},
    {"viewer_index", &Display::viewer_index},
    {"full_filled", &Display::full_filled},
    {"show_roi", &Display::show_roi},
});

const Family<Map> kMap("tbl_map", {
    {"pattern_id", &Map::pattern_id},
    {"viewer_index", &Map::viewer_index},
    {"url", &Map::url},
});

const Family<Stream> kStream("tbl_videostream", {
    {"pattern_id", &Stream::pattern_id},
    {"viewer_index", &Stream::viewer_index},
    {"dns", &Stream::dns},
    {"port", &Stream::port},
    {"channel", &Stream::channel},
});

const Family<Roi> kRoi("tbl_roi", {
    {"roi_index", &Roi::roi_index},
    {"pattern_id", &Roi::pattern_id},
    {"source_viewer_index", &Roi::source_viewer_index},
    {"target_viewer_index", &Roi::target_viewer_index},
    {"type", &Roi::type},
    {"lens", &Roi::lens},
    {"left", &Roi::left},
    {"top", &Roi::top},
    {"right", &Roi::right},
    {"bottom", &Roi::bottom},
});

constexpr const char* kViewerKey = "pattern_id = ? AND viewer_index = ?";
constexpr const char* kRoiKey = "roi_index = ? AND pattern_id = ? AND source_viewer_index = ?";

} // namespace

const CMsgVmsViewerDisplayOption CMsgVmsViewerDisplayOption::null;
const CMsgVmsMap CMsgVmsMap::null;
const CMsgVmsVideoStream CMsgVmsVideoStream::null;
const CMsgVmsRoi CMsgVmsRoi::null;

int CMsgVmsViewerDisplayOption::copyModifiedMembers(const Display& other) { return kDisplay.copyModified(*this, other); }
void CMsgVmsViewerDisplayOption::dump() const { kDisplay.dump(*this); }
int CMsgVmsMap::copyModifiedMembers(const Map& other) { return kMap.copyModified(*this, other); }
void CMsgVmsMap::dump() const { kMap.dump(*this); }
int CMsgVmsVideoStream::copyModifiedMembers(const Stream& other) { return kStream.copyModified(*this, other); }
void CMsgVmsVideoStream::dump() const { kStream.dump(*this); }
int CMsgVmsRoi::copyModifiedMembers(const Roi& other) { return kRoi.copyModified(*this, other); }
void CMsgVmsRoi::dump() const { kRoi.dump(*this); }

// --- the per-viewer tables -------------------------------------------------------------------

#define VIEWER_KEY , const int& pattern_id, const int& viewer_index
#define VIEWER_KEYS (SQLiteValues{pattern_id, viewer_index})
WQ_TABLE_COLUMN(CVmsTbl_ViewerDisplayOption, int, full_filled, kDisplay, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_ViewerDisplayOption, int, show_roi, kDisplay, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Map, std::string, url, kMap, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VideoStream, std::string, dns, kStream, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VideoStream, int, port, kStream, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_VideoStream, std::string, channel, kStream, kViewerKey, VIEWER_KEY, VIEWER_KEYS)
#undef VIEWER_KEY
#undef VIEWER_KEYS

#define WQ_VIEWER_RECORD(Class, Rec, t, family)                                                    \
    int Class::select_##t(Rec& rec, const int& pattern_id, const int& viewer_index)                \
    {                                                                                              \
        return family.select(m_db, rec, kViewerKey, {pattern_id, viewer_index});                   \
    }                                                                                              \
    int Class::select_##t##_by_pattern_id(std::vector<Rec>& out, const int& pattern_id)            \
    {                                                                                              \
        return family.selectList(m_db, out, "pattern_id = ?", {pattern_id});                       \
    }                                                                                              \
    int Class::select_##t##_by_viewer_index(std::vector<Rec>& out, const int& viewer_index)        \
    {                                                                                              \
        return family.selectList(m_db, out, "viewer_index = ?", {viewer_index});                   \
    }                                                                                              \
    int Class::update_##t(const Rec& rec, const int& pattern_id, const int& viewer_index)          \
    {                                                                                              \
        return family.update(m_db, rec, kViewerKey, {pattern_id, viewer_index});                   \
    }                                                                                              \
    int Class::insert_##t(const Rec& rec) { return family.insert(m_db, rec); }                      \
    int Class::delete_##t(const int& pattern_id, const int& viewer_index)                          \
    {                                                                                              \
        return family.remove(m_db, kViewerKey, {pattern_id, viewer_index});                        \
    }                                                                                              \
    int Class::delete_##t##_by_pattern_id(const int& pattern_id)                                   \
    {                                                                                              \
        return family.remove(m_db, "pattern_id = ?", {pattern_id});                                \
    }                                                                                              \
    int Class::delete_##t##_by_viewer_index(const int& viewer_index)                               \
    {                                                                                              \
        return family.remove(m_db, "viewer_index = ?", {viewer_index});                            \
    }                                                                                              \
    int Class::insert_##t##_list(const std::vector<Rec>& recs) { return family.insertAll(m_db, recs); }

WQ_VIEWER_RECORD(CVmsTbl_ViewerDisplayOption, Display, viewerdisplayoption, kDisplay)
WQ_VIEWER_RECORD(CVmsTbl_Map, Map, map, kMap)
WQ_VIEWER_RECORD(CVmsTbl_VideoStream, Stream, videostream, kStream)
#undef WQ_VIEWER_RECORD

// --- tbl_roi ---------------------------------------------------------------------------------

#define ROI_KEY , const int& roi_index, const int& pattern_id, const int& source_viewer_index
#define ROI_KEYS (SQLiteValues{roi_index, pattern_id, source_viewer_index})
WQ_TABLE_COLUMN(CVmsTbl_Roi, int, target_viewer_index, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, int, type, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, int, lens, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, double, left, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, double, top, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, double, right, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_Roi, double, bottom, kRoi, kRoiKey, ROI_KEY, ROI_KEYS)
#undef ROI_KEY
#undef ROI_KEYS

int CVmsTbl_Roi::select_roi(Roi& rec, const int& roi_index, const int& pattern_id, const int& source_viewer_index)
{
    return kRoi.select(m_db, rec, kRoiKey, {roi_index, pattern_id, source_viewer_index});
}

int CVmsTbl_Roi::select_roi_by_roi_index(std::vector<Roi>& out, const int& roi_index)
{
    return kRoi.selectList(m_db, out, "roi_index = ?", {roi_index});
}

int CVmsTbl_Roi::select_roi_by_pattern_id(std::vector<Roi>& out, const int& pattern_id)
{
    return kRoi.selectList(m_db, out, "pattern_id = ?", {pattern_id});
}

int CVmsTbl_Roi::select_roi_by_source_viewer_index(std::vector<Roi>& out, const int& source_viewer_index)
{
    return kRoi.selectList(m_db, out, "source_viewer_index = ?", {source_viewer_index});
}

int CVmsTbl_Roi::update_roi(const Roi& rec, const int& roi_index, const int& pattern_id, const int& source_viewer_index)
{
    return kRoi.update(m_db, rec, kRoiKey, {roi_index, pattern_id, source_viewer_index});
}

int CVmsTbl_Roi::insert_roi(const Roi& rec) { return kRoi.insert(m_db, rec); }

int CVmsTbl_Roi::delete_roi(const int& roi_index, const int& pattern_id, const int& source_viewer_index)
{
    return kRoi.remove(m_db, kRoiKey, {roi_index, pattern_id, source_viewer_index});
}

int CVmsTbl_Roi::delete_roi_by_roi_index(const int& roi_index) { return kRoi.remove(m_db, "roi_index = ?", {roi_index}); }
int CVmsTbl_Roi::delete_roi_by_pattern_id(const int& pattern_id)
{
    return kRoi.remove(m_db, "pattern_id = ?", {pattern_id});
}
int CVmsTbl_Roi::delete_roi_by_source_viewer_index(const int& source_viewer_index)
{
    return kRoi.remove(m_db, "source_viewer_index = ?", {source_viewer_index});
}
int CVmsTbl_Roi::insert_roi_list(const std::vector<Roi>& recs) { return kRoi.insertAll(m_db, recs); }

} // namespace wq
