/*
 * Moves a whole set of patterns to and from the settings database. Saving first flattens the set
 * into plain rows, then looks up the user and hands the rows to the store in one call; the direct
 * and the queued save share both steps and differ in when the second one runs. Loading finds the
 * list's number, sizes the set from the pattern rows, then fills the viewers from separate queries
 * for flags, streams, maps and regions. Rows refer to viewers by block position, not by viewer
 * number.
 */
#include "Pelion/pattern/store/TourlistDbLoader.h"

#include <map>

#include <log4cpp/Category.hh>

#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/logging.h"

using namespace wq;
using namespace wq::pattern;

namespace {

// Saving and loading must use the same index, or a saved list would not be found again.
constexpr int kTourListIndex = 1;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

} // namespace

TourlistDbLoader::TourlistDbLoader(PatternSet* set, std::shared_ptr<VmsConfigHandler> store)
    : m_set(set), m_store(std::move(store))
{
}

// Resolved at each call rather than in the constructor, so a loader without a handler asks for the
// process's store only when it needs it.
std::shared_ptr<VmsConfigHandler> TourlistDbLoader::Store()
{
    return m_store ? m_store : ConfigManager::instance()->getVmsConfigHandler();
}

// 0 stands for a user without an account. Write falls back to the same number, so both directions
// agree on such a user.
int TourlistDbLoader::UserId(VmsConfigHandler& store) const
{
    CMsgVmsUserAccount account;
    return store.queryUserAccount(account, ToUtf8(m_set->user)) > 0 ? account.user_id : 0;
}

// Builds the rows from the set alone, without calling the store. That lets SaveLater take them on
// the calling thread and leave the database work for later.
TourlistDbLoader::Rows TourlistDbLoader::CurrentRows() const
{
    Rows rows;
    CMsgVmsTourList& tour = rows.tour;
    std::vector<CMsgVmsPattern>& patterns = rows.patterns;
    std::vector<CMsgVmsViewerDisplayOption>& options = rows.options;
    std::vector<CMsgVmsVideoStream>& streams = rows.streams;
    std::vector<CMsgVmsMap>& maps = rows.maps;
    std::vector<CMsgVmsRoi>& rois = rows.rois;
    tour.user_id = 0; // looked up where the rows are written
    tour.application = ToUtf8(m_set->application);
    tour.tour_list_idx = kTourListIndex;
    tour.tour_list_id = 0; // numbered by the store inside its transaction

    int order = 0;
    for (const PatternInfo& pattern : m_set->patterns) {
        // Counted from 1. The same number ties the option, stream, map and region rows to their
        // pattern, and as pattern_order it gives the pattern its place again in Load.
        ++order;
        CMsgVmsPattern row;
        row.pattern_id = order; // relative: the store adds the list's number
        row.pattern_name = ToUtf8(pattern.name);
        row.pattern_layout = ToUtf8(pattern.layout);
        row.pattern_speed = pattern.speed;
        row.duration = pattern.duration;
        row.pattern_order = order;
        patterns.push_back(row);
        for (const ViewerInfo& viewer : pattern.viewers) {
            // The block position is stored: viewer 5 shown in block 2 gets index 2, and Load then
            // fills the second viewer of the pattern.
            const int index = pattern.BlockOfViewer(viewer.GetViewerId());
            CMsgVmsViewerDisplayOption option;
            option.pattern_id = order;
            option.viewer_index = index;
            option.full_filled = viewer.IsFulfilled() ? 1 : 0;
            option.show_roi = viewer.IsShowRoi() ? 1 : 0;
            // Every viewer gets an option row, including one that shows neither a stream nor a
            // map.
            options.push_back(option);
            if (viewer.GetViewerType() == ViewerInfo::kTypeStream) {
                CMsgVmsVideoStream stream;
                stream.pattern_id = order;
                stream.viewer_index = index;
                stream.dns = ToUtf8(viewer.Connection().address);
                stream.port = viewer.Connection().port;
                stream.channel = ToUtf8(ChannelText(viewer.Connection().channel));
                streams.push_back(stream);
                // Restarts at each viewer; Load sorts by this index to restore the order of the
                // regions.
                int roiIndex = 0;
                for (const ViewerRoi& region : viewer.Rois()) {
                    CMsgVmsRoi roi;
                    roi.roi_index = ++roiIndex;
                    roi.pattern_id = order;
                    roi.source_viewer_index = index;
                    roi.target_viewer_index = pattern.BlockOfViewer(region.linkedViewer);
                    roi.type = region.type;
                    roi.lens = region.channel;
                    roi.left = region.paramLeft;
                    roi.top = region.paramTop;
                    roi.right = region.paramRight;
                    roi.bottom = region.paramBottom;
                    rois.push_back(roi);
                }
            } else if (viewer.GetViewerType() == ViewerInfo::kTypeMap) {
                CMsgVmsMap map;
                map.pattern_id = order;
                map.viewer_index = index;
                map.url = ToUtf8(viewer.GetMapUrl());
                maps.push_back(map);
            }
        }
    }
    return rows;
}

// Static, with all it needs passed in, so a queued save does not touch the loader or the set,
// which may have changed by then. The rows come by value because the user's id is filled in here.
bool TourlistDbLoader::Write(VmsConfigHandler& store, const std::u16string& user, Rows rows)
{
    CMsgVmsUserAccount account;
    try {
        rows.tour.user_id = store.queryUserAccount(account, ToUtf8(user)) > 0 ? account.user_id : 0;
        // Only a result of 1 counts as saved; any other value goes on to the log line below and
        // gives false.
        if (store.saveTourListWithNewIds(rows.tour, rows.patterns, rows.options, rows.streams, rows.maps, rows.rois) == 1)
            return true;
    } catch (const CppSQLite3Exception& e) {
        // The store rolled the save back; the stored list is as it was.
        WQ_LOG(Log(), 300, 0x020100FF, "TourlistDbLoader::Save: the store refused the tour list: %s", e.what());
        return false;
    }
    WQ_LOG(Log(), 300, 0x020100FF, "TourlistDbLoader::Save: the store refused the tour list");
    return false;
}

bool TourlistDbLoader::Save(const std::u16string&)
{
    return Write(*Store(), m_set->user, CurrentRows());
}

// Identifies a waiting save in the store's queue: user `a` with application `b` gives
// `tour-list:a:b`. Saves for another user or application must not share a key, or one would
// replace the other.
std::string TourlistDbLoader::WriteKey(const std::u16string& user, const std::u16string& application)
{
    return "tour-list:" + ToUtf8(user) + ":" + ToUtf8(application);
}

void TourlistDbLoader::SaveLater(const std::u16string&, Stored stored)
{
    std::shared_ptr<VmsConfigHandler> store = Store();
    // The task holds a plain pointer and does not keep the store alive, so the store has to
    // outlive its queued tasks. The user and the rows are copied when the task is made, so later
    // edits of the set do not reach this save.
    VmsConfigHandler* handler = store.get();
    // One list per user and display: a list still waiting is replaced by this one.
    store->postWrite(
        WriteKey(m_set->user, m_set->application),
        [handler, user = m_set->user, rows = CurrentRows()] { return Write(*handler, user, rows) ? 1 : -1; },
        [stored = std::move(stored)](int result) {
            // The task returns 1 or -1, so 1 and above means stored. The callback is optional, and
            // calling an empty std::function would throw.
            if (stored)
                stored(result >= 1);
        });
}

bool TourlistDbLoader::Load(const std::u16string&)
{
    std::shared_ptr<VmsConfigHandler> store = Store();
    CMsgVmsTourList tour;
    const int userId = UserId(*store);
    // When no list is found the number stays 0 and no patterns are queried; the set then ends up
    // empty and Load still returns true.
    const int tourListId = store->queryTourList(tour, userId, ToUtf8(m_set->application), kTourListIndex) > 0
                               ? tour.tour_list_id
                               : 0;
    std::vector<CMsgVmsPattern> rows;
    if (tourListId != 0)
        store->queryPattern(rows, tourListId);
    // The slots are made up front because rows are placed by pattern_order, not by the order in
    // which they arrive.
    m_set->patterns.assign(rows.size(), PatternInfo(u""));
    for (const CMsgVmsPattern& row : rows) {
        // With 3 rows the accepted orders are 1 to 3; a row of order 4 is skipped.
        if (row.pattern_order < 1 || size_t(row.pattern_order) > m_set->patterns.size())
            continue;
        PatternInfo& pattern = m_set->patterns[size_t(row.pattern_order - 1)];
        pattern.layout = FromUtf8(row.pattern_layout);
        pattern.name = FromUtf8(row.pattern_name);
        pattern.duration = row.duration;
        pattern.speed = row.pattern_speed;
        const size_t blocks = pattern.BlockCount();
        // Without this, a second row of the same order would append its viewers behind those of
        // the first.
        pattern.viewers.clear();
        pattern.AddViewers(blocks);
        pattern.SetViewerCount(blocks);
        // Turns a stored 1-based index into a viewer, or null when this layout has no such viewer;
        // rows with such an index are ignored.
        auto viewerAt = [&](int index) -> ViewerInfo* {
            return index >= 1 && size_t(index) <= pattern.viewers.size() ? &pattern.viewers[size_t(index - 1)] : nullptr;
        };

        std::vector<CMsgVmsViewerDisplayOption> options;
        store->queryViewerDisplayOption(options, row.pattern_id);
        for (const auto& option : options)
            if (ViewerInfo* viewer = viewerAt(option.viewer_index)) {
                viewer->SetFulfilled(option.full_filled != 0);
                viewer->SetShowRoi(option.show_roi != 0);
            }
        std::vector<CMsgVmsVideoStream> streams;
        store->queryVideoStream(streams, row.pattern_id);
        for (const auto& stream : streams)
            if (ViewerInfo* viewer = viewerAt(stream.viewer_index)) {
                viewer->SetViewerType(ViewerInfo::kTypeStream);
                viewer->SetLive(true);
                viewer->SetConnection(FromUtf8(stream.dns), stream.port, ReadChannelText(FromUtf8(stream.channel)));
            }
        std::vector<CMsgVmsMap> maps;
        store->queryMap(maps, row.pattern_id);
        for (const auto& map : maps)
            if (ViewerInfo* viewer = viewerAt(map.viewer_index)) {
                // Maps are applied after streams, so a viewer with rows of both kinds ends up as a
                // map.
                viewer->SetViewerType(ViewerInfo::kTypeMap);
                viewer->SetMapUrl(FromUtf8(map.url));
            }
        std::vector<CMsgVmsRoi> rois;
        store->queryROI(rois, row.pattern_id);
        // Regions are appended below, so they must be sorted first: (viewer 2, region 1), (1, 2),
        // (1, 1) becomes (1, 1), (1, 2), (2, 1). Equal keys keep the order of the query.
        std::stable_sort(rois.begin(), rois.end(), [](const CMsgVmsRoi& a, const CMsgVmsRoi& b) {
            return a.source_viewer_index != b.source_viewer_index ? a.source_viewer_index < b.source_viewer_index
                                                                  : a.roi_index < b.roi_index;
        });
        for (const auto& stored : rois)
            if (ViewerInfo* viewer = viewerAt(stored.source_viewer_index)) {
                ViewerRoi roi;
                roi.type = stored.type;
                roi.paramLeft = float(stored.left);
                roi.paramTop = float(stored.top);
                roi.paramRight = float(stored.right);
                roi.paramBottom = float(stored.bottom);
                // The stored block position is taken as the viewer number, in line with how
                // viewerAt places the other rows.
                roi.linkedViewer = stored.target_viewer_index;
                roi.channel = stored.lens;
                viewer->Rois().push_back(roi);
            }
    }
    return true;
}
