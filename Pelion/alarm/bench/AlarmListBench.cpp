// 100,000 alarm records in a report control as the alarm list shows them: made, added and
// sorted on the trigger time (the list's order, newest first) in one step, sorted again on the
// name, scrolled from top to bottom a page at a time, half of them removed when their volume
// goes away, alarms updated and ended one at a time (found through the page's id index, the
// other rows left in their order), and new alarms put in their place one at a time. Beside each, the same work on plain values in the same run (plain structures of the
// same texts and times sorted with std::stable_sort, a vector of names sorted the same way) or
// the old way (rows removed one at a time, measured on a sample and projected to the same half;
// an update's walk over the rows and new sort; a new alarm's new sort) is the baseline. Each UI-thread step must stay under 100 ms: the longest single step is printed
// against that bound at the end, beside the process's first list, which also pays for the
// memory the process takes.

#include "Pelion/alarm/list/AlarmListPage.h"
#include "Pelion/alarm/records/AlarmRows.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/mfc/ProgramGui.h"
#include "platform/win/MessagePump.h"


#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kAlarms = 100000;

struct Source {
    std::u16string id;
    std::u16string name;
    COleDateTime trigger;
};

const std::vector<Source>& Alarms()
{
    static const std::vector<Source> alarms = [] {
        std::vector<Source> v;
        v.reserve(kAlarms);
        uint32_t seed = 4711;
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int i = 0; i < kAlarms; ++i) {
            const uint32_t r = next();
            std::u16string id;
            for (char c : std::to_string(i))
                id += static_cast<char16_t>(c);
            std::u16string name = u"Motion on camera ";
            for (char c : std::to_string(r % 700))
                name += static_cast<char16_t>(c);
            const int second = static_cast<int>((r >> 9) % 86400);
            v.push_back({id, name, COleDateTime(2026, 1 + static_cast<int>(r % 12), 1 + static_cast<int>((r >> 4) % 28),
                                                second / 3600, second / 60 % 60, second % 60)});
        }
        return v;
    }();
    return alarms;
}

struct Longest {
    double ms = 0;    //< by the clock
    double cpuMs = 0; //< by the thread's own time
    long faults = 0;  //< the most page faults of the thread in a step
};
/** Every step but the first list of the process, which also takes the process's memory from the
 *  system (the kernel clears each new page): that one is shown apart. */
Longest g_steps;
Longest g_firstList;

/** The user-interface thread's own time: what a step costs it, which other programs on a busy
 *  machine do not add to (the wall-clock time they do). */
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/** Runs one UI-thread step and keeps the longest, by the clock and by the thread's own time. */
template <class Step>
void Timed(Step step, Longest& longest = g_steps)
{
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    longest.ms = std::max(longest.ms, ms);
    longest.cpuMs = std::max(longest.cpuMs, ThreadCpuMs() - cpuStart);
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    longest.faults = std::max(longest.faults, after.ru_minflt - before.ru_minflt);
}

struct AlarmReport {
    CWnd parent;
    CXTPReportControl report;
    AlarmReport()
    {
        parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 400), nullptr, 0);
        report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), &parent, 1622);
        report.AddColumn(new CXTPReportColumn(CAlarmRecord::StateText, u"State", 50));
        report.AddColumn(new CXTPReportColumn(CAlarmRecord::TriggerTime, u"Trigger Time", 100));
        report.AddColumn(new CXTPReportColumn(CAlarmRecord::Priority, u"Priority", 30));
        report.AddColumn(new CXTPReportColumn(CAlarmRecord::Name, u"Name", 250));
        report.AddColumn(new CXTPReportColumn(CAlarmRecord::RecorderName, u"Recorder", 80));
        // Shown and laid out once while empty, as the list is before alarms arrive: the steps
        // measure the rows, not the window's first showing.
        wq::win::PumpMessages();
        report.UpdateWindow();
    }
    ~AlarmReport()
    {
        report.DestroyWindow();
        parent.DestroyWindow();
    }
    /** The rows of 100,000 alarms, as the list makes them from the kernel's alarms. */
    void Fill()
    {
        report.GetRecords()->Reserve(kAlarms);
        // Every other alarm lies on a second volume, the half that a volume's removal takes.
        bool second = false;
        for (const Source& s : Alarms())
            report.AddRecord(new CAlarmRecord(0, s.id.c_str(), (second = !second) ? u"v2" : u"v1", u"ACTIVE", u"Active", s.trigger, u"5",
                                              s.name.c_str(), u"", COleDateTime(), u"", u"", u"127.0.0.1",
                                              u"Recorder simulator", u"1:1", u"false", u"N"));
    }
    void SortOn(int item)
    {
        report.GetColumns()->SetSortColumn(report.GetColumns()->Find(item), FALSE);
        report.Populate();
        wq::win::PumpMessages(); // the view lays out its rows and scroll range
        report.UpdateWindow();
    }
};

/** What the process's first list costs beyond the work itself, and what a row takes. */
struct FirstList {
    double prepareMs = 0; //< the worker's making memory ready, while the data was made
    double fetchMs = 0;   //< making the data (the stand-in for the recorder's answer)
    long faults = 0;      //< page faults of the user-interface thread while the list was made
    double rowBytes = 0;  //< the process's memory grown by the list, a row
    bool prepared = false;
};
FirstList g_first;
/** Later lists, the baseline of the first: the same work in memory the process has already. */
Longest g_laterLists;
bool g_prepare = true; //< off with --unprepared: the first list takes fresh memory itself
/** With --prepared-while-built: memory for the first list is asked for as it is built, as the
 *  Active page does (the number of its rows is known only when they come). */
bool g_prepareWhileBuilt = false;

long ThreadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/** The first list's data is asked for: memory for its rows is made ready on a worker while the
 *  data comes (here: made from the seed). A recorder's answer of 100,000 alarms takes seconds,
 *  longer than the worker needs, so the bench waits for the worker as the answer would; both
 *  times are printed. */
void FetchFirstList()
{
    const auto start = std::chrono::steady_clock::now();
    const std::size_t before = wq::toolkit::detail::PoolReadyBytes();
    if (g_prepare)
        CXTPReportControl::PrepareForRecords(kAlarms, CAlarmRecord::kBytes);
    Alarms();
    g_first.fetchMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!g_prepare)
        return;
    const std::size_t wanted = std::min<std::size_t>(before + std::size_t{kAlarms} * CAlarmRecord::kBytes,
                                                     std::size_t{256} << 20) - (std::size_t{2} << 20);
    const auto limit = start + std::chrono::seconds(60);
    while (wq::toolkit::detail::PoolReadyBytes() < wanted && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the answer still on its way
    g_first.prepareMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_first.prepared = wq::toolkit::detail::PoolReadyBytes() >= wanted;
}

/** A new list: its 100,000 rows made, sorted and shown in one step, as the list does when the
 *  kernel hands it the active alarms. */
void FillAndSortByTime(benchmark::State& state)
{
    static bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        const bool isFirst = std::exchange(first, false);
        if (isFirst)
            FetchFirstList();
        auto* list = new AlarmReport;
        const double residentBefore = ResidentBytes();
        const double readyBefore = static_cast<double>(wq::toolkit::detail::PoolReadyBytes());
        const long faultsBefore = ThreadFaults();
        state.ResumeTiming();
        Timed(
            [&] {
                if (isFirst && g_prepareWhileBuilt)
                    CXTPReportControl::PrepareForRecords(kAlarms, CAlarmRecord::kBytes);
                list->Fill();
                list->SortOn(CAlarmRecord::TriggerTime);
            },
            isFirst ? g_firstList : g_laterLists);
        if (isFirst) {
            g_first.faults = ThreadFaults() - faultsBefore;
            // Grown, or taken from what the worker had made ready.
            const double readyUsed = readyBefore - static_cast<double>(wq::toolkit::detail::PoolReadyBytes());
            g_first.rowBytes = (ResidentBytes() - residentBefore + readyUsed) / kAlarms;
        }
        benchmark::DoNotOptimize(list->report.GetRows()->GetCount());
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}

void ResortByName(benchmark::State& state)
{
    AlarmReport list;
    list.Fill();
    list.SortOn(CAlarmRecord::TriggerTime);
    for (auto _ : state) {
        Timed([&] { list.SortOn(CAlarmRecord::Name); });
        state.PauseTiming();
        list.SortOn(CAlarmRecord::TriggerTime);
        state.ResumeTiming();
    }
}

void ScrollTopToBottom(benchmark::State& state)
{
    AlarmReport list;
    list.Fill();
    list.SortOn(CAlarmRecord::TriggerTime);
    CXTPReportRows* rows = list.report.GetRows();
    const int count = rows->GetCount();
    if (count == 0)
        state.SkipWithError("the list has no rows");
    for (auto _ : state) {
        // About 200 steps from the first row to the last, each brought into view and painted.
        for (int index = 0; index < count; index += std::max(1, count / 200)) {
            Timed([&] {
                list.report.EnsureVisible(rows->GetAt(index));
                list.report.UpdateWindow();
            });
        }
        list.report.EnsureVisible(rows->GetAt(0));
    }
}

void RemoveVolumeHalf(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new AlarmReport;
        list->Fill();
        list->SortOn(CAlarmRecord::TriggerTime);
        pelion::alarm::AlarmListPage page(pelion::alarm::AlarmPage::Active, list->report);
        page.SetMaxBytes(std::numeric_limits<std::size_t>::max());
        state.ResumeTiming();
        int removed = 0;
        Timed([&] {
            removed = page.RemoveVolume(u"127.0.0.1", u"v2");
            list->report.UpdateWindow();
        });
        if (removed != kAlarms / 2)
            state.SkipWithError("the volume's rows were not removed");
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}

// ---- alarm updates on a page of 100,000 rows: found through the page's id index, the others
// left in their order; beside them the old way (a walk over the rows, then a new sort)

/** The kernel's alarms behind a page of 100,000 rows (made once, after the first list). */
const wq::CAlarmObjContainer& KernelAlarms()
{
    static const wq::CAlarmObjContainer* unit = [] {
        auto* alarms = new wq::CAlarmObjContainer;
        for (const Source& s : Alarms()) {
            wq::CAlarmObj alarm;
            alarm.alarm_id = s.id.c_str();
            alarm.volume_id = u"v1";
            alarm.state = u"ACTIVE";
            alarm.display_state = u"Active";
            alarm.begin_time = s.trigger.Format(u"%Y-%m-%d %H:%M:%S");
            alarm.priority = u"5";
            alarm.user_alarm_name = s.name.c_str();
            alarm.recorder_address = u"127.0.0.1";
            alarm.recorder_name = u"Recorder simulator";
            alarms->Push(std::move(alarm));
        }
        return alarms;
    }();
    return *unit;
}

/** The update of alarm `n` of the 100,000: acknowledged, or ended (which removes its row). */
wq::CAlarmObj Updated(int n, bool ended)
{
    wq::CAlarmObj alarm = KernelAlarms().Get(n);
    alarm.state = ended ? u"INACTIVE" : u"PROGRESS";
    alarm.display_state = ended ? u"Complete" : u"Acknowledged";
    alarm.acker = u"guard";
    alarm.ack_time = u"2026-12-17 09:10:00";
    return alarm;
}

/** The old way: the first row with the id by a walk over the rows, then the whole page sorted
 *  again, for an update and for a removal alike. */
void UpdateTheOldWay(CXTPReportControl& report, const wq::CAlarmObj& alarm, bool ended)
{
    CXTPReportRows* rows = report.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
        if (auto* record = dynamic_cast<CAlarmRecord*>(rows->GetAt(i)->GetRecord());
            record != nullptr && record->HasAlarmId(alarm.alarm_id)) {
            record->SetStateText(alarm.display_state);
            record->SetOperator(alarm.acker);
            if (ended)
                report.RemoveRecordEx(record);
            break;
        }
    report.Populate();
}

/** Steps on a page of the 100,000 kernel alarms sorted on `sortItem`, each timed on its own (the
 *  longest into `longest`) and shown; the page must hold `rowsAfter` rows after them. The mean
 *  step by the clock and by the thread's own time become the counters per_`name`_ms and
 *  per_`name`_cpu_ms. */
template <class Step>
void PageSteps(benchmark::State& state, int sortItem, int count, int rowsAfter, const std::string& name,
               Longest& longest, Step step)
{
    double perStepMs = 0;
    double perStepCpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new AlarmReport;
        pelion::alarm::AlarmListPage page(pelion::alarm::AlarmPage::Active, list->report);
        // A page of all 100,000 (the program's Active page keeps far fewer: the report's cost).
        page.SetMaxBytes(std::numeric_limits<std::size_t>::max());
        page.RebuildActive({&KernelAlarms()});
        while (page.BuildSlice({&KernelAlarms()}, std::chrono::hours(1))) {
        }
        list->SortOn(sortItem);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        for (int i = 0; i < count; ++i)
            Timed(
                [&] {
                    step(list->report, page, i);
                    list->report.UpdateWindow();
                },
                longest);
        perStepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count;
        perStepCpuMs = (ThreadCpuMs() - cpuStart) / count;
        state.PauseTiming();
        if (page.Count() != rowsAfter)
            state.SkipWithError("the steps missed their rows");
        delete list;
        state.ResumeTiming();
    }
    state.counters["per_" + name + "_ms"] = perStepMs;
    state.counters["per_" + name + "_cpu_ms"] = perStepCpuMs;
}

/** 100 updates (or removals) of alarms spread over the page, each a step of its own. */
void UpdateAlarms(benchmark::State& state, bool ended, bool oldWay)
{
    constexpr int kUpdates = 100;
    Longest oldSteps;
    std::vector<wq::CAlarmObj> updates;
    for (int i = 0; i < kUpdates; ++i)
        updates.push_back(Updated(i * (kAlarms / kUpdates) + 7, ended));
    PageSteps(state, CAlarmRecord::TriggerTime, kUpdates, ended ? kAlarms - kUpdates : kAlarms, "update",
              oldWay ? oldSteps : g_steps,
              [&](CXTPReportControl& report, pelion::alarm::AlarmListPage& page, int i) {
                  if (oldWay)
                      UpdateTheOldWay(report, updates[static_cast<size_t>(i)], ended);
                  else
                      page.UpdateAlarm(updates[static_cast<size_t>(i)]);
              });
}

void UpdateAlarmsIndexed(benchmark::State& state) { UpdateAlarms(state, false, false); }
void UpdateAlarmsOldWay(benchmark::State& state) { UpdateAlarms(state, false, true); }
void EndAlarmsIndexed(benchmark::State& state) { UpdateAlarms(state, true, false); }
void EndAlarmsOldWay(benchmark::State& state) { UpdateAlarms(state, true, true); }

// ---- new alarms on a page of 100,000 rows: each put in its place among the others; beside them
// the old way (added, then the whole page sorted again)

/** 100 new alarms, spread over the page's times, each a step of its own, with the page sorted on
 *  `sortItem` (newest first on the time, as the list starts; the operator may sort on a text). */
void NewAlarms(benchmark::State& state, bool oldWay, int sortItem)
{
    constexpr int kNew = 100;
    Longest oldSteps;
    std::vector<wq::CAlarmObj> arriving;
    for (int i = 0; i < kNew; ++i) {
        wq::CAlarmObj alarm = KernelAlarms().Get(i * (kAlarms / kNew) + 3);
        alarm.alarm_id = CString(u"new-") + alarm.alarm_id;
        arriving.push_back(std::move(alarm));
    }
    PageSteps(state, sortItem, kNew, kAlarms + kNew, "alarm", oldWay ? oldSteps : g_steps,
              [&](CXTPReportControl& report, pelion::alarm::AlarmListPage& page, int i) {
                  const wq::CAlarmObj& alarm = arriving[static_cast<size_t>(i)];
                  if (oldWay) {
                      report.AddRecord(pelion::alarm::BuildAlarmRecord(alarm, page.Count()));
                      report.Populate();
                  } else {
                      page.AddAlarm(alarm);
                  }
              });
}

void NewAlarmsInOrder(benchmark::State& state) { NewAlarms(state, false, CAlarmRecord::TriggerTime); }
void NewAlarmsTheOldWay(benchmark::State& state) { NewAlarms(state, true, CAlarmRecord::TriggerTime); }
void NewAlarmsInOrderByName(benchmark::State& state) { NewAlarms(state, false, CAlarmRecord::Name); }
void NewAlarmsTheOldWayByName(benchmark::State& state) { NewAlarms(state, true, CAlarmRecord::Name); }

// ---- the baselines: the same values with no control; rows removed one at a time

/** The removal one record at a time, each with its own view update (as a volume's rows went
 *  before they were removed in one pass). A sample of the half is removed; the time is projected to the whole half. */
void RemoveVolumeHalfOneAtATime(benchmark::State& state)
{
    constexpr int kSample = 500;
    double projectedSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new AlarmReport;
        list->Fill();
        list->SortOn(CAlarmRecord::TriggerTime);
        std::vector<CXTPReportRecord*> sample;
        CXTPReportRecords* records = list->report.GetRecords();
        for (int i = 1; i < records->GetCount() && static_cast<int>(sample.size()) < kSample; i += 2)
            sample.push_back(records->GetAt(i));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (CXTPReportRecord* record : sample)
            list->report.RemoveRecordEx(record);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        projectedSeconds = seconds * (kAlarms / 2.0) / kSample;
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
    state.counters["projected_half_s"] = projectedSeconds;
}


/** The same rows as plain structures of the same texts and times, sorted newest first. */
void FillAndSortPlain(benchmark::State& state)
{
    struct Row {
        int index;
        std::u16string id, volume, state, stateText;
        double trigger;
        std::u16string priority, name, reporter;
        double completed;
        std::u16string operatorName, indexOne, address, recorder, channel, disabled, hit;
    };
    for (auto _ : state) {
        std::vector<Row> rows;
        rows.reserve(kAlarms);
        bool second = false;
        for (const Source& s : Alarms())
            rows.push_back({0, s.id, (second = !second) ? u"v2" : u"v1", u"ACTIVE", u"Active", s.trigger, u"5", s.name,
                            u"", 0.0, u"", u"", u"127.0.0.1", u"Recorder simulator", u"1:1", u"false", u"N"});
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.trigger > b.trigger; });
        benchmark::DoNotOptimize(rows.data());
    }
}

void SortNamesPlain(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::u16string> names;
        names.reserve(kAlarms);
        for (const Source& s : Alarms())
            names.push_back(s.name);
        std::stable_sort(names.begin(), names.end(), std::greater<>());
        benchmark::DoNotOptimize(names.data());
    }
}

} // namespace

// ---- the Active page's rows of a recorder's 100,000 active alarms, built the way the alarm
// list builds them: a 20 ms slice at a time between the thread's other work, within the page's
// bound and without it; beside it the whole list in one step, the way before

struct Slices {
    Longest longest;
    int slices = 0;
    int rows = 0;
    double totalMs = 0;
};
Slices g_bounded, g_unbounded, g_atOnce;

void ActivePage(benchmark::State& state, std::size_t maxBytes, std::chrono::milliseconds slice, Slices& out)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new AlarmReport;
        pelion::alarm::AlarmListPage page(pelion::alarm::AlarmPage::Active, list->report);
        page.SetupColumns();
        page.SetMaxBytes(maxBytes);
        KernelAlarms(); // made once, before any of them is timed
        state.ResumeTiming();
        out = Slices{};
        const auto start = std::chrono::steady_clock::now();
        page.RebuildActive({&KernelAlarms()});
        bool more = true;
        while (more) {
            Timed(
                [&] {
                    more = page.BuildSlice({&KernelAlarms()}, slice);
                    list->report.UpdateWindow();
                },
                out.longest);
            ++out.slices;
        }
        out.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        out.rows = page.Count();
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}

void ActivePageInSlices(benchmark::State& state)
{
    ActivePage(state, pelion::alarm::AlarmListPage::kActiveBytes, std::chrono::milliseconds(20), g_bounded);
}
void ActivePageInSlicesUnbounded(benchmark::State& state)
{
    ActivePage(state, std::numeric_limits<std::size_t>::max(), std::chrono::milliseconds(20), g_unbounded);
}
void ActivePageAtOnce(benchmark::State& state)
{
    ActivePage(state, std::numeric_limits<std::size_t>::max(), std::chrono::hours(1), g_atOnce);
}

BENCHMARK(ActivePageInSlices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ActivePageInSlicesUnbounded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ActivePageAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FillAndSortByTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(FillAndSortPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ResortByName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SortNamesPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ScrollTopToBottom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RemoveVolumeHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(RemoveVolumeHalfOneAtATime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(UpdateAlarmsIndexed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(UpdateAlarmsOldWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(EndAlarmsIndexed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(EndAlarmsOldWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(NewAlarmsInOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(NewAlarmsTheOldWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(NewAlarmsInOrderByName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(NewAlarmsTheOldWayByName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    wq::mfc::ProgramGui gui(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--unprepared")
            g_prepare = false;
        else if (std::string(argv[i]) == "--prepared-while-built")
            g_prepare = false, g_prepareWhileBuilt = true;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("first list of the process: %.1f ms, %.1f ms of the thread's own time, %ld page faults, "
                "%.0f bytes a row; later lists (its baseline) at most %.1f ms, %.1f ms of the thread's own time, "
                "%ld page faults\n",
                g_firstList.ms, g_firstList.cpuMs, g_first.faults, g_first.rowBytes, g_laterLists.ms,
                g_laterLists.cpuMs, g_laterLists.faults);
    if (g_prepare)
        std::printf("  its memory %s on a worker in %.0f ms while its data was made (%.0f ms)\n",
                    g_first.prepared ? "made ready" : "NOT made ready", g_first.prepareMs, g_first.fetchMs);
    else if (g_prepareWhileBuilt)
        std::printf("  its memory made ready on a worker while it was built (--prepared-while-built)\n");
    else
        std::printf("  its memory taken fresh by the user-interface thread (--unprepared)\n");
    g_steps.ms = std::max(g_steps.ms, g_laterLists.ms);
    g_steps.cpuMs = std::max(g_steps.cpuMs, g_laterLists.cpuMs);
    g_steps.faults = std::max(g_steps.faults, g_laterLists.faults);
    const auto slices = [](const char* what, const Slices& s) {
        std::printf("  %-44s %6d rows in %4d slices over %7.1f ms, the longest %6.1f ms (%6.1f ms of the thread's "
                    "own time)\n",
                    what, s.rows, s.slices, s.totalMs, s.longest.ms, s.longest.cpuMs);
    };
    std::printf("the Active page of a recorder's 100,000 active alarms:\n");
    slices("in 20 ms slices within its bound (16 MB)", g_bounded);
    slices("in 20 ms slices, all of them", g_unbounded);
    slices("all of them in one step (the way before)", g_atOnce);
    std::printf("longest UI-thread step after it: %.1f ms, %.1f ms of the thread's own time (bound 100 ms): %s; "
                "at most %ld page faults a step\n",
                g_steps.ms, g_steps.cpuMs, g_steps.ms <= 100.0 ? "within" : "OVER", g_steps.faults);
    return 0;
}
