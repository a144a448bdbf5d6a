// Loading and saving a large workstation configuration (256 recorders of 64 channels, tour
// lists of patterns with per-viewer rows) through the vms.db handler, beside the same rows
// read and written by plain prepared statements, each save in one transaction.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TarselCommon/config/VmsConfigHandler.h"

namespace {

using namespace wq;

constexpr int kRecorders = 256;
constexpr int kChannels = 64;
constexpr int kTourLists = 4;
constexpr int kPatterns = 32;
constexpr int kViewers = 16;

struct TourListRows {
    CMsgVmsTourList tour;
    std::vector<CMsgVmsPattern> patterns;
    std::vector<CMsgVmsViewerDisplayOption> options;
    std::vector<CMsgVmsVideoStream> streams;
    std::vector<CMsgVmsMap> maps;
    std::vector<CMsgVmsRoi> rois;
};

struct Configuration {
    std::vector<CMsgVmsVantorInfo> recorders;
    std::vector<CMsgVmsVantorChMapping> mappings;
    std::vector<TourListRows> tours;
};

Configuration MakeConfiguration()
{
    Configuration c;
    for (int r = 1; r <= kRecorders; ++r) {
        CMsgVmsVantorInfo info;
        info.vantor_id = r;
        info.vantor_name = "recorder " + std::to_string(r);
        info.domain_name = "10.1." + std::to_string(r / 256) + "." + std::to_string(r % 256);
        info.wqmb_port = 9000;
        info.select_as_connect = "Y";
        info.tree_index = r;
        info.heart_beat_time_out = 30;
        c.recorders.push_back(info);
        for (int ch = 1; ch <= kChannels; ++ch) {
            CMsgVmsVantorChMapping m;
            m.ch_id = MakeChannel(uint32_t(ch), 0);
            m.vantor_id = r;
            m.seq_id = ch;
            c.mappings.push_back(m);
        }
    }
    int patternId = 1;
    for (int t = 0; t < kTourLists; ++t) {
        TourListRows rows;
        rows.tour.user_id = 1;
        rows.tour.application = "pelion";
        rows.tour.tour_list_idx = t;
        rows.tour.tour_list_id = t + 1;
        for (int p = 0; p < kPatterns; ++p, ++patternId) {
            CMsgVmsPattern pattern;
            pattern.pattern_id = patternId;
            pattern.tour_list_id = t + 1;
            pattern.pattern_name = "pattern " + std::to_string(p);
            pattern.pattern_layout = "4x4";
            pattern.pattern_speed = 1;
            pattern.duration = 10;
            pattern.pattern_order = p;
            rows.patterns.push_back(pattern);
            for (int v = 0; v < kViewers; ++v) {
                CMsgVmsViewerDisplayOption o;
                o.pattern_id = patternId;
                o.viewer_index = v;
                o.full_filled = 1;
                o.show_roi = 0;
                rows.options.push_back(o);
                CMsgVmsVideoStream s;
                s.pattern_id = patternId;
                s.viewer_index = v;
                s.dns = "10.1.0." + std::to_string(v + 1);
                s.port = 554;
                s.channel = std::to_string(v + 1) + ":0";
                rows.streams.push_back(s);
            }
        }
        c.tours.push_back(std::move(rows));
    }
    return c;
}

const Configuration& Config()
{
    static const Configuration c = MakeConfiguration();
    return c;
}

/** A fresh vms.db at the current version in a folder of its own. */
class Store {
public:
    Store()
        : m_dir(std::filesystem::temp_directory_path() / ("wq_settings_bench_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "vms.db").string();
        m_handler = std::make_unique<VmsConfigHandler>(MakeProductVersion(2, 4, 3));
        m_handler->create_db(m_path);
        m_handler->init(m_path);
    }
    ~Store()
    {
        m_handler.reset();
        std::filesystem::remove_all(m_dir);
    }
    VmsConfigHandler& handler() { return *m_handler; }
    const std::string& path() const { return m_path; }

private:
    std::filesystem::path m_dir;
    std::string m_path;
    std::unique_ptr<VmsConfigHandler> m_handler;
};

void SaveThroughHandler(VmsConfigHandler& h)
{
    const Configuration& c = Config();
    h.clearnupAndInsertVantorInfoTable(c.recorders, c.mappings);
    for (const TourListRows& t : c.tours)
        h.saveTourList(t.tour, t.patterns, t.options, t.streams, t.maps, t.rois);
}

void SavePlain(CppSQLite3DB& db)
{
    const Configuration& c = Config();
    db.ExecuteUpdate("BEGIN;");
    db.ExecuteUpdate("DELETE FROM Tbl_VantorChMapping; DELETE FROM Tbl_VantorInfo; DELETE FROM Tbl_TourList; "
                     "DELETE FROM Tbl_Pattern; DELETE FROM Tbl_ViewerDisplayOption; DELETE FROM Tbl_VideoStream;");
    auto info = db.CompileStatement("INSERT INTO Tbl_VantorInfo VALUES (?,?,?,?,?,?,?,?)");
    for (const auto& r : c.recorders) {
        info.BindAll({r.vantor_id, r.vantor_name, r.domain_name, r.wqmb_port, r.named_pipe, r.select_as_connect,
                      r.tree_index, r.heart_beat_time_out});
        info.ExecuteUpdate();
    }
    auto mapping = db.CompileStatement("INSERT INTO Tbl_VantorChMapping VALUES (?,?,?)");
    for (const auto& m : c.mappings) {
        mapping.BindAll({std::string(ChannelIdToString(m.ch_id).get()), m.vantor_id, m.seq_id});
        mapping.ExecuteUpdate();
    }
    auto tour = db.CompileStatement("INSERT INTO Tbl_TourList VALUES (?,?,?,?)");
    auto pattern = db.CompileStatement("INSERT INTO Tbl_Pattern VALUES (?,?,?,?,?,?,?)");
    auto option = db.CompileStatement("INSERT INTO Tbl_ViewerDisplayOption VALUES (?,?,?,?)");
    auto stream = db.CompileStatement("INSERT INTO Tbl_VideoStream VALUES (?,?,?,?,?)");
    for (const TourListRows& t : c.tours) {
        tour.BindAll({t.tour.user_id, t.tour.application, t.tour.tour_list_idx, t.tour.tour_list_id});
        tour.ExecuteUpdate();
        for (const auto& p : t.patterns) {
            pattern.BindAll({p.pattern_id, p.tour_list_id, p.pattern_name, p.pattern_layout, p.pattern_speed,
                             p.duration, p.pattern_order});
            pattern.ExecuteUpdate();
        }
        for (const auto& o : t.options) {
            option.BindAll({o.pattern_id, o.viewer_index, o.full_filled, o.show_roi});
            option.ExecuteUpdate();
        }
        for (const auto& s : t.streams) {
            stream.BindAll({s.pattern_id, s.viewer_index, s.dns, s.port, s.channel});
            stream.ExecuteUpdate();
        }
    }
    db.ExecuteUpdate("COMMIT;");
}

size_t LoadThroughHandler(VmsConfigHandler& h)
{
    size_t rows = 0;
    std::vector<CMsgVmsVantorInfo> recorders;
    h.queryVantorInfoList(recorders);
    for (const auto& r : recorders) {
        std::vector<CMsgVmsVantorChMapping> mappings;
        rows += size_t(h.queryVantorChannelMappingListByVantorID(mappings, r.vantor_id));
    }
    for (int t = 0; t < kTourLists; ++t) {
        CMsgVmsTourList tour;
        h.queryTourList(tour, 1, "pelion", t);
        std::vector<CMsgVmsPattern> patterns;
        h.queryPattern(patterns, tour.tour_list_id);
        for (const auto& p : patterns) {
            std::vector<CMsgVmsViewerDisplayOption> options;
            std::vector<CMsgVmsVideoStream> streams;
            rows += size_t(h.queryViewerDisplayOption(options, p.pattern_id));
            rows += size_t(h.queryVideoStream(streams, p.pattern_id));
        }
    }
    return rows + recorders.size();
}

size_t LoadPlain(CppSQLite3DB& db)
{
    size_t rows = 0;
    std::vector<int> ids;
    for (auto q = db.ExecuteQuery("SELECT vantor_id,vantor_name,domain_name,wqmb_port,named_pipe,select_as_connect,"
                                  "tree_index,heart_beat_time_out FROM Tbl_VantorInfo");
         !q.AtEnd(); q.Step()) {
        CMsgVmsVantorInfo r;
        r.vantor_id = q.IntColumn(0);
        r.vantor_name = q.TextColumn(1);
        r.domain_name = q.TextColumn(2);
        ids.push_back(r.vantor_id);
        ++rows;
    }
    auto mappings = db.CompileStatement("SELECT ch_id,vantor_id,seq_id FROM Tbl_VantorChMapping WHERE vantor_id = ?");
    for (int id : ids) {
        mappings.Bind(1, int32_t(id));
        for (auto q = mappings.ExecuteQuery(); !q.AtEnd(); q.Step()) {
            CMsgVmsVantorChMapping m;
            m.ch_id = ParseChannel(q.TextColumn(0));
            m.seq_id = q.IntColumn(2);
            ++rows;
        }
    }
    auto tour = db.CompileStatement("SELECT tour_list_id FROM Tbl_TourList WHERE user_id = ? AND application = ? AND "
                                    "tour_list_idx = ?");
    auto patterns = db.CompileStatement("SELECT pattern_id,tour_list_id,pattern_name,pattern_layout,pattern_speed,"
                                        "duration,pattern_order FROM Tbl_Pattern WHERE tour_list_id = ?");
    auto options = db.CompileStatement("SELECT pattern_id,viewer_index,full_filled,show_roi FROM "
                                       "Tbl_ViewerDisplayOption WHERE pattern_id = ?");
    auto streams = db.CompileStatement("SELECT pattern_id,viewer_index,dns,port,channel FROM Tbl_VideoStream WHERE "
                                       "pattern_id = ?");
    for (int t = 0; t < kTourLists; ++t) {
        tour.BindAll({1, std::string("pelion"), t});
        int tourId = 0;
        {
            auto q = tour.ExecuteQuery();
            tourId = q.IntColumn(0);
        }
        patterns.Bind(1, int32_t(tourId));
        std::vector<int> patternIds;
        for (auto q = patterns.ExecuteQuery(); !q.AtEnd(); q.Step())
            patternIds.push_back(q.IntColumn(0));
        for (int p : patternIds) {
            options.Bind(1, int32_t(p));
            for (auto q = options.ExecuteQuery(); !q.AtEnd(); q.Step())
                ++rows;
            streams.Bind(1, int32_t(p));
            for (auto q = streams.ExecuteQuery(); !q.AtEnd(); q.Step()) {
                std::string dns = q.TextColumn(2);
                std::string channel = q.TextColumn(4);
                ++rows;
            }
        }
    }
    return rows;
}

void BM_SaveConfiguration_Handler(benchmark::State& state)
{
    Store store;
    for (auto _ : state)
        SaveThroughHandler(store.handler());
}
BENCHMARK(BM_SaveConfiguration_Handler)->Unit(benchmark::kMillisecond);

void BM_SaveConfiguration_PlainStatements(benchmark::State& state)
{
    Store store;
    CppSQLite3DB db;
    db.Open(store.path());
    for (auto _ : state)
        SavePlain(db);
}
BENCHMARK(BM_SaveConfiguration_PlainStatements)->Unit(benchmark::kMillisecond);

void BM_LoadConfiguration_Handler(benchmark::State& state)
{
    Store store;
    SaveThroughHandler(store.handler());
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadThroughHandler(store.handler()));
}
BENCHMARK(BM_LoadConfiguration_Handler)->Unit(benchmark::kMillisecond);

void BM_LoadConfiguration_PlainStatements(benchmark::State& state)
{
    Store store;
    SaveThroughHandler(store.handler());
    CppSQLite3DB db;
    db.Open(store.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPlain(db));
}
BENCHMARK(BM_LoadConfiguration_PlainStatements)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
