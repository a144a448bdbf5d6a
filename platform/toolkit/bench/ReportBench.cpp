// Fills a report control with 100,000 records and sorts it, beside a bare Qt table model (typed
// rows, std::stable_sort) doing the same with the same data in the same run, both shown in a
// view. Each runs five times (the first also pays for growing the heap); the medians' ratio is
// printed at the end, and the report should stay within 1.5x of the model.

#include "platform/toolkit/impl/ReportView.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/win/MessagePump.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Source {
    std::u16string name;
    std::u16string address;
    int day;
    int second;
    double number;
};

/** The same pseudo-random rows for both sides. */
const std::vector<Source>& Rows()
{
    static const std::vector<Source> rows = [] {
        std::vector<Source> v;
        v.reserve(kRows);
        uint32_t seed = 12345;
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int i = 0; i < kRows; ++i) {
            const uint32_t r = next();
            std::u16string name = u"Camera ";
            for (char c : std::to_string(r % 5000))
                name += static_cast<char16_t>(c);
            std::u16string address = u"10.0.";
            for (char c : std::to_string(r % 250) + "." + std::to_string((r >> 8) % 250))
                address += static_cast<char16_t>(c);
            v.push_back({name, address, static_cast<int>(1 + (r >> 3) % 28), static_cast<int>((r >> 11) % 86400), double(i)});
        }
        return v;
    }();
    return rows;
}

enum class SortBy { Time = 2, Name = 0 };

// ---- the report control

void FillAndSortReport(benchmark::State& state, SortBy by)
{
    for (auto _ : state) {
        CWnd parent;
        parent.CreateEx(0, u"BenchParent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        CXTPReportControl report;
        report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 1);
        report.AddColumn(new CXTPReportColumn(0, u"Name", 200));
        report.AddColumn(new CXTPReportColumn(1, u"Address", 120));
        report.AddColumn(new CXTPReportColumn(2, u"Time", 150));
        report.AddColumn(new CXTPReportColumn(3, u"Number", 60));
        report.GetRecords()->Reserve(kRows);
        for (const Source& s : Rows()) {
            auto* record = new CXTPReportRecord;
            record->AddItem(new CXTPReportRecordItemText(s.name.c_str()));
            record->AddItem(new CXTPReportRecordItemText(s.address.c_str()));
            record->AddItem(new CXTPReportRecordItemDateTime(
                COleDateTime(2024, 2, s.day, s.second / 3600, s.second / 60 % 60, s.second % 60)));
            record->AddItem(new CXTPReportRecordItemNumber(s.number));
            report.AddRecord(record);
        }
        report.GetColumns()->SetSortColumn(report.GetColumns()->Find(static_cast<int>(by)), FALSE);
        report.Populate();
        report.View()->viewport()->repaint();
        benchmark::DoNotOptimize(report.GetRows()->GetCount());
        state.PauseTiming();
        report.DestroyWindow();
        parent.DestroyWindow();
        state.ResumeTiming();
    }
}

// ---- the bare Qt table model

struct Row {
    QString name;
    QString address;
    QDateTime time;
    double number;
};

class BareModel final : public QAbstractTableModel {
public:
    std::vector<Row> rows;
    void Fill(std::vector<Row>&& filled)
    {
        beginResetModel();
        rows = std::move(filled);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const Row& r = rows[static_cast<size_t>(index.row())];
        switch (index.column()) {
        case 0: return r.name;
        case 1: return r.address;
        case 2: return r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default: return r.number;
        }
    }
    void sort(int column, Qt::SortOrder order) override
    {
        beginResetModel();
        const bool down = order == Qt::DescendingOrder;
        if (column == 0)
            std::stable_sort(rows.begin(), rows.end(), [down](const Row& a, const Row& b) {
                const int c = a.name.compare(b.name, Qt::CaseInsensitive);
                return down ? c > 0 : c < 0;
            });
        else
            std::stable_sort(rows.begin(), rows.end(), [down](const Row& a, const Row& b) {
                return down ? a.time > b.time : a.time < b.time;
            });
        endResetModel();
    }
};

void FillAndSortBareModel(benchmark::State& state, SortBy by)
{
    for (auto _ : state) {
        QTableView view;
        view.resize(800, 600);
        view.show();
        auto* model = new BareModel;
        model->setParent(&view);
        view.setModel(model);
        std::vector<Row> rows;
        rows.reserve(kRows);
        for (const Source& s : Rows())
            rows.push_back({QString::fromUtf16(s.name.data(), static_cast<qsizetype>(s.name.size())),
                QString::fromUtf16(s.address.data(), static_cast<qsizetype>(s.address.size())),
                QDateTime(QDate(2024, 2, s.day), QTime(s.second / 3600, s.second / 60 % 60, s.second % 60), Qt::UTC), s.number});
        model->Fill(std::move(rows));
        model->sort(static_cast<int>(by), Qt::DescendingOrder);
        view.viewport()->repaint();
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        view.setModel(nullptr);
        state.ResumeTiming();
    }
}

/** Prints the console report and keeps each benchmark's time per iteration. */
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK_CAPTURE(FillAndSortReport, by_time, SortBy::Time)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(FillAndSortBareModel, by_time, SortBy::Time)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(FillAndSortReport, by_name, SortBy::Name)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(FillAndSortBareModel, by_name, SortBy::Name)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Rows(); // made once, outside every measurement
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* key : {"by_time", "by_name"}) {
        const double report = reporter.seconds[std::string("FillAndSortReport/") + key];
        const double bare = reporter.seconds[std::string("FillAndSortBareModel/") + key];
        if (report > 0 && bare > 0)
            std::printf("median of 5, report control %s: %.1f ms, bare Qt table model: %.1f ms, ratio %.2f (target 1.5 or less)\n",
                key, report, bare, report / bare);
    }
    benchmark::Shutdown();
    return 0;
}
