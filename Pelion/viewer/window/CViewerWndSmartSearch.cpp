/*
 * Plays a stretch of a recording at high speed, runs one of two analyses over it and emits the
 * results and the end of the search as signals. A range search seeks first, collects its named
 * areas into a PendingStart and sets a timer, whose tick hands the areas to the operator. A
 * switched search gives no areas and goes on from the current position to the stored end.
 * m_running ties the endings together: a pause or the recording's end signals true, a stop or a
 * refused start signals false. Work raised by pipeline notices returns to the window as posted
 * registered messages.
 */
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/IViewerOperator.h"

#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/language/CMultiLanguage2.h"

#include <vector>

namespace {

const UINT kPauseAfterSeek = ::RegisterWindowMessageW(u"WQ_SMARTSEARCH_PAUSE");
const UINT kStopAfterResult = ::RegisterWindowMessageW(u"WQ_SMARTSEARCH_STOP");

// The pipeline's end of a recording.
constexpr int32_t kStateEndOfRecording = 4;
// The operator does not return to live at the end of the recording.
constexpr int32_t kStayAtEnd = 2;

} // namespace

/** What the analysis start waits for its timer with. */
struct CViewerWndSmartSearch::PendingStart {
    Search search = Search::kMissingObject;
    // StartAnalysisNow reads these by index, so their order must stay that of the name list given
    // to BeginSearch: for a foreign-object search 0 is the detection area, 1 the minimum and 2 the
    // maximum.
    std::vector<wq::ROIData> areas; //< the object area, or the detection area, minimum and maximum
    int sensitivity = 0;
    int minimumInterval = 0;
    int analysisInterval = 0;
    bool stopAtFirst = false;
};

BEGIN_MESSAGE_MAP(CViewerWndSmartSearch, CViewerWnd)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(kPauseAfterSeek, &CViewerWndSmartSearch::OnPauseAfterSeek)
    ON_REGISTERED_MESSAGE(kStopAfterResult, &CViewerWndSmartSearch::OnStopAfterResult)
END_MESSAGE_MAP()

CViewerWndSmartSearch::CViewerWndSmartSearch(ViewerInfo* info) : CViewerWnd(info) { Construct(); }

CViewerWndSmartSearch::CViewerWndSmartSearch(ViewerInfo* info, std::shared_ptr<wq::IViewerOperator> viewerOperator)
    : CViewerWnd(info, std::move(viewerOperator))
{
    Construct();
}

// Defined here, where PendingStart is complete: the unique_ptr member cannot delete a type that is
// only declared, as it is in the header.
CViewerWndSmartSearch::~CViewerWndSmartSearch() = default;

void CViewerWndSmartSearch::Construct() { SetDefaultPtzMode(false); }

void CViewerWndSmartSearch::ConnectOperatorSignals()
{
    CViewerWnd::ConnectOperatorSignals();
    wq::IViewerOperator* op = GetOperator();
    if (!op)
        return;
    op->signal_missingObject.connect(Reach<CViewerWndSmartSearch>(
        [](CViewerWndSmartSearch& wnd, double time, const wq::EventSerializer::ivs_missing_object_t& object,
           std::shared_ptr<const UMC::VideoData> picture) { wnd.OnMissingObjectResult(time, object, picture); }));
    op->signal_foreignObject.connect(Reach<CViewerWndSmartSearch>(
        [](CViewerWndSmartSearch& wnd, double begin, double end, std::shared_ptr<const UMC::VideoData> picture) {
            wnd.OnForeignObjectResult(begin, end, picture);
        }));
    op->setLiveAtEnd(kStayAtEnd);
    op->setSearchMode(true);
    EnableContextMenu(false);
}

// --- notices from the pipeline ------------------------------------------------------------------

void CViewerWndSmartSearch::OnPlaybackState(const wq::PlaybackStatus& status)
{
    if (m_running && (status.paused || status.state == kStateEndOfRecording)) {
        // From here on each new picture time pauses the viewer again, so seeking after a finished
        // search shows still pictures.
        m_pauseAfterSeek = true;
        // Only one of a stop and the end reports the search ended.
        if (m_running.exchange(false))
            signal_searchEnded.emit(true);
    }
    CViewerWnd::OnPlaybackState(status);
}

void CViewerWndSmartSearch::OnTimestamp(double time)
{
    CViewerWnd::OnTimestamp(time);
    // The operator's commands belong to the window's thread: the pause is posted, once until it
    // has run.
    if (m_pauseAfterSeek && !m_pausePosted.exchange(true))
        PostToSelf(kPauseAfterSeek);
}

LRESULT CViewerWndSmartSearch::OnPauseAfterSeek(WPARAM, LPARAM)
{
    // Cleared before the pause, so that a picture time arriving while Pause runs can post the next
    // one.
    m_pausePosted = false;
    // Asked again because SetPauseAfterSeek(false) may have come between the posting and this
    // message.
    if (m_pauseAfterSeek)
        Pause();
    return 0;
}

void CViewerWndSmartSearch::OnMissingObjectResult(double time, const wq::EventSerializer::ivs_missing_object_t& object,
                                                  std::shared_ptr<const UMC::VideoData> picture)
{
    signal_missingObject.emit(time, object, picture);
    // Results that arrive before the posted stop has run are still emitted; the exchange only
    // keeps them from posting a second stop.
    if (m_stopAtFirst && !m_stopPosted.exchange(true))
        PostToSelf(kStopAfterResult);
}

void CViewerWndSmartSearch::OnForeignObjectResult(double begin, double end,
                                                  std::shared_ptr<const UMC::VideoData> picture)
{
    signal_foreignObject.emit(begin, end, picture);
    if (m_stopAtFirst && !m_stopPosted.exchange(true))
        PostToSelf(kStopAfterResult);
}

LRESULT CViewerWndSmartSearch::OnStopAfterResult(WPARAM, LPARAM)
{
    // The search may have ended while the message was queued; stopping it again would signal its
    // end twice.
    if (m_running)
        StopSearch();
    return 0;
}

// --- searches -------------------------------------------------------------------------------------

void CViewerWndSmartSearch::SeekRange(double begin, double end)
{
    // Kept for SwitchAnalysis, which plays from the current position up to this time.
    m_endTime = end;
    if (wq::IViewerOperator* op = GetOperator())
        op->setStreamOption(0);
    SetFullDecode(true);
    // Seek takes a length, not an end: a range from 100 to 160 is passed as 100 and 60.
    Seek(true, kSearchSpeed, begin, end - begin);
}

bool CViewerWndSmartSearch::FindArea(const char16_t* name, wq::ROIData& area) const
{
    // The regions are compared by their translated names, so the key is translated first and the
    // match must be exact.
    const std::u16string wanted = wq::CMultiLanguage2::Trans(name);
    for (const ViewerRoi& roi : GetRois())
        if (roi.name == wanted) {
            area = wq::ROIData::FromEdges(roi.left, roi.top, roi.right, roi.bottom, 0);
            return true;
        }
    return false;
}

bool CViewerWndSmartSearch::SearchMissingObjectsInRange(double begin, double end, int sensitivity,
                                                        int minimumInterval, int analysisInterval, bool stopAtFirst)
{
    PendingStart start{Search::kMissingObject, {}, sensitivity, minimumInterval, analysisInterval, stopAtFirst};
    return BeginSearch(std::move(start), {kObjectArea}, begin, end);
}

bool CViewerWndSmartSearch::SearchForeignObjectsInRange(double begin, double end, int sensitivity,
                                                        int minimumInterval, int analysisInterval, bool stopAtFirst)
{
    PendingStart start{Search::kForeignObject, {}, sensitivity, minimumInterval, analysisInterval, stopAtFirst};
    return BeginSearch(std::move(start), {kDetectionArea, kMinObject, kMaxObject}, begin, end);
}

bool CViewerWndSmartSearch::BeginSearch(PendingStart start, std::initializer_list<const char16_t*> areaNames,
                                        double begin, double end)
{
    // The seek comes before the areas are looked up. When one is missing the range plays on, but
    // m_pending, m_running and the timer are left as they were.
    SeekRange(begin, end);
    for (const char16_t* name : areaNames) {
        wq::ROIData area;
        if (!FindArea(name, area))
            return false;
        start.areas.push_back(area);
    }
    // A second start before the tick replaces the waiting one, and SetTimer with the same id
    // restarts the wait, so only the latest analysis starts.
    m_pending = std::make_unique<PendingStart>(std::move(start));
    // Counts as running already during the wait, so a pause or StopSearch in that time cancels the
    // analysis start.
    m_running = true;
    m_stopPosted = false;
    // The analysis starts once the range seek has replaced what was playing.
    SetTimer(kAnalysisStartTimer, m_analysisStartDelayMs, nullptr);
    return true;
}

void CViewerWndSmartSearch::OnTimer(UINT_PTR id)
{
    if (id != kAnalysisStartTimer) {
        CViewerWnd::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed, and the analysis is to start once.
    KillTimer(kAnalysisStartTimer);
    StartAnalysisNow();
}

void CViewerWndSmartSearch::StartAnalysisNow()
{
    std::unique_lock guard(m_searchLock);
    // Moved out at once, so m_pending is empty afterwards whether the start is accepted, refused
    // or dropped.
    const std::unique_ptr<PendingStart> pending = std::move(m_pending);
    // A search stopped (or ended) before its analysis started has nothing to start.
    if (!pending || !m_running)
        return;
    wq::IViewerOperator* op = GetOperator();
    bool accepted = false;
    if (op && pending->search == Search::kMissingObject)
        accepted = op->prepareMissingObjectSearch(pending->areas[0], pending->sensitivity, pending->minimumInterval,
                                                  pending->analysisInterval, 0);
    else if (op)
        accepted = op->prepareForeignObjectSearch({pending->areas[0]}, pending->areas[1], pending->areas[2],
                                                  pending->sensitivity, pending->minimumInterval,
                                                  pending->analysisInterval, 0);
    if (accepted) {
        m_stopAtFirst = pending->stopAtFirst;
        return;
    }
    // A refused start is no running search: later starts are not refused for it.
    m_running = false;
    // Released before the signal, so a listener that calls StopSearch does not find the lock held
    // by this start.
    guard.unlock();
    signal_searchEnded.emit(false);
}

bool CViewerWndSmartSearch::SwitchAnalysis(Search search)
{
    if (m_running)
        return false;
    wq::IViewerOperator* op = GetOperator();
    if (!op)
        return false;
    const double now = GetViewerInfo()->GetSeekTime();
    // Only the rest of the range is played: at 130 with a stored end of 160 the length is 30. The
    // seek comes before the analysis is asked for, so it stands even if that is refused.
    Seek(true, kSearchSpeed, now, m_endTime - now);
    const bool switched = search == Search::kMissingObject ? op->startMissingObjectDetection()
                                                           : op->startForeignObjectDetection();
    if (!switched)
        return false;
    m_stopPosted = false;
    m_running = true;
    return true;
}

bool CViewerWndSmartSearch::StartMissingObjectSearch() { return SwitchAnalysis(Search::kMissingObject); }

bool CViewerWndSmartSearch::StartForeignObjectSearch() { return SwitchAnalysis(Search::kForeignObject); }

int CViewerWndSmartSearch::StopSearch()
{
    // Tried, not waited for, so the user-interface thread does not block here; the caller sees -1
    // and nothing has changed.
    std::unique_lock guard(m_searchLock, std::try_to_lock);
    if (!guard.owns_lock())
        return -1;
    KillTimer(kAnalysisStartTimer);
    // With the timer killed and the waiting start dropped, a stop during the delay leaves no
    // analysis to begin later.
    m_pending.reset();
    // Not running before the pause, whose state report would otherwise end the search as
    // completed too.
    m_running = false;
    Pause();
    if (wq::IViewerOperator* op = GetOperator())
        op->stopObjectDetection();
    guard.unlock();
    // Sent on each call that gets the lock, whether or not a search was running; OnStopAfterResult
    // therefore tests m_running first.
    signal_searchEnded.emit(false);
    return 0;
}
