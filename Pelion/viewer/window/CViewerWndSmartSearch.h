#pragma once

// A viewer window that searches recordings with the pipeline's video analytics: a missing-object
// search (something inside the object area disappears) or a foreign-object search (an object
// between the minimum and the maximum size enters the detection area). The areas are regions of
// the viewer found by their translated names; a search plays the range at speed 8 with every
// picture decoded and hands each result on through a signal.

#include "Pelion/viewer/window/CViewerWnd.h"
#include "avaf/event_packet.h"

#include <sigc++/signal.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace UMC {
class VideoData;
}
namespace wq {
class ROIData;
}

/**
 * Threads: the search operations on the user-interface thread. OnPlaybackState and OnTimestamp
 * run on pipeline threads, the result handlers on the analysis thread; they emit the signals on
 * the thread they run on (the listeners hand the data to their windows themselves), and what
 * must run on the window's thread (the pause after a seek, the stop after the first result, the
 * analysis start a second after the range seek) is posted to it. The flags they share with the
 * user-interface thread are atomics.
 */
class CViewerWndSmartSearch : public CViewerWnd {
    DECLARE_MESSAGE_MAP()
public:
    /** The translated names of the areas a search looks up among the viewer's regions. */
    static constexpr const char16_t* kObjectArea = u"@#OBJECT_AREA@@1-77-090820";
    static constexpr const char16_t* kDetectionArea = u"@#DETECTION_AREA@@1-77-0908020";
    static constexpr const char16_t* kMinObject = u"@#MIN_OBJECT@@1-77-090820";
    static constexpr const char16_t* kMaxObject = u"@#MAX_OBJECT@@1-77-090820";
    /** The window's timer that starts the analysis after the range seek has taken effect. */
    static constexpr UINT_PTR kAnalysisStartTimer = 51189;
    static constexpr UINT kAnalysisStartDelayMs = 1000;
    static constexpr double kSearchSpeed = 8.0;

    explicit CViewerWndSmartSearch(ViewerInfo* info);
    CViewerWndSmartSearch(ViewerInfo* info, std::shared_ptr<wq::IViewerOperator> viewerOperator);
    ~CViewerWndSmartSearch() override;

    /** While set, every new picture time pauses the viewer (still pictures after a seek). */
    void SetPauseAfterSeek(bool on) { m_pauseAfterSeek = on; }
    bool IsPauseAfterSeek() const { return m_pauseAfterSeek; }
    bool IsRunning() const { return m_running; }
    /** How long the analysis start waits after the range seek (tests shorten it). */
    void SetAnalysisStartDelay(UINT ms) { m_analysisStartDelayMs = ms; }

    /**
     * Plays [begin, end] at speed 8 with every picture decoded and, a second later (on the
     * window's timer, so the user-interface thread never waits), starts the missing-object
     * analysis on the region named kObjectArea. False, with the range seek already issued, when
     * no region has that name. A start the pipeline refuses ends the search at once: running
     * goes back to false and the search-ended signal says false.
     */
    bool SearchMissingObjectsInRange(double begin, double end, int sensitivity, int minimumInterval,
                                     int analysisInterval, bool stopAtFirst);
    /** The same for a foreign-object search on kDetectionArea, kMinObject and kMaxObject. */
    bool SearchForeignObjectsInRange(double begin, double end, int sensitivity, int minimumInterval,
                                     int analysisInterval, bool stopAtFirst);
    /** Goes on from the current position to the stored end time with the areas already given;
     *  false while a search runs or while the pipeline's analysis is busy in another mode. */
    bool StartMissingObjectSearch();
    bool StartForeignObjectSearch();
    /** Pauses, stops the analysis and tells the search ended (false); -1 when the search lock
     *  cannot be taken. User-interface thread. */
    int StopSearch();

    // The viewer's notices and the pipeline's results (pipeline threads).
    void OnPlaybackState(const wq::PlaybackStatus& status) override;
    void OnTimestamp(double time) override;
    void ConnectOperatorSignals() override;
    void OnMissingObjectResult(double time, const wq::EventSerializer::ivs_missing_object_t& object,
                               std::shared_ptr<const UMC::VideoData> picture);
    void OnForeignObjectResult(double begin, double end, std::shared_ptr<const UMC::VideoData> picture);

    void OnTimer(UINT_PTR id);
    LRESULT OnPauseAfterSeek(WPARAM, LPARAM);
    LRESULT OnStopAfterResult(WPARAM, LPARAM);

    /** Time, the event naming the object's region (stream pixels), the picture. */
    sigc::signal<void(double, const wq::EventSerializer::ivs_missing_object_t&, std::shared_ptr<const UMC::VideoData>)>
        signal_missingObject;
    /** The object's first and last time, the picture. */
    sigc::signal<void(double, double, std::shared_ptr<const UMC::VideoData>)> signal_foreignObject;
    /** True when the search ran to its end, false when it was stopped or its start refused. */
    sigc::signal<void(bool)> signal_searchEnded;

private:
    enum class Search { kMissingObject = 1, kForeignObject = 2 };
    struct PendingStart;

    void Construct();
    /** Stores the end, plays the range at the search speed with every picture decoded. */
    void SeekRange(double begin, double end);
    /** Plays the range, finds the areas in order (false at the first missing) and schedules
     *  the analysis start. */
    bool BeginSearch(PendingStart start, std::initializer_list<const char16_t*> areaNames, double begin, double end);
    /** The region named exactly `name` (first in drawing order) as the pipeline's record. */
    bool FindArea(const char16_t* name, wq::ROIData& area) const;
    void StartAnalysisNow();
    bool SwitchAnalysis(Search search);

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopAtFirst{false};
    std::atomic<double> m_endTime{0.0};
    std::atomic<bool> m_pauseAfterSeek{false};
    std::atomic<bool> m_pausePosted{false}; //< one posted pause at a time
    std::atomic<bool> m_stopPosted{false};  //< one posted stop per search
    std::mutex m_searchLock;                //< StopSearch and a starting analysis do not interleave
    std::unique_ptr<PendingStart> m_pending; //< the analysis start waiting for its timer (UI thread)
    UINT m_analysisStartDelayMs = kAnalysisStartDelayMs;
};
