/*
 * Takes the place of the viewer and of the pattern window, so a strip or a cell can be exercised
 * with no pipeline behind it. A test sets the public fields that the state methods answer from,
 * acts on the strip or cell, then compares `calls`, where many control calls leave one line of
 * text in the order they came. The two sides are not linked: recording a call changes no state
 * field, so a test that wants a new state writes the field and calls `NotifyAll`. `FakePtz` writes
 * into the same list as `FakeViewer`, which lets a test check the order across both interfaces.
 * There is no locking, so everything belongs on one thread.
 */
#pragma once

// What the viewer's window tests share: a viewer that records the calls of its control
// interfaces and answers its state from plain fields, and pumping posted messages.

#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/control/IPlaybackState.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"
#include "sdrv/viewer/IPlaybackControl.h"

#include <QCoreApplication>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace viewer_test {

/** Delivers what is posted now. */
inline void Pump()
{
    // A message handled in one round may post another, and the repeated rounds let such short
    // chains run out. It does not wait for other threads: their posting must be done before this
    // is called.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class FakeViewer final : public wq::IPlaybackControl, public IPlaybackState {
public:
    // State.
    int32_t mouseMode = 0;
    bool forward = true;
    double speed = 1.0;
    bool fullDecode = false;
    bool synchronised = false;
    bool looping = false;
    double loopBegin = 0, loopEnd = 0;
    std::u16string channelName = u"Gate";
    uint32_t stateFlags = 16 | 1;
    bool videoLost = false;
    double currentTime = 0;
    // A test erases a number here to make `IsCapable` refuse it; `FakePtz` holds a separate set
    // for its own interface.
    std::set<int32_t> capabilities{1, 2, 3, 4, 5, 6, 7};
    std::vector<std::string> calls;
    // Not owned. A removed listener stays as an entry set to false, so removal during `NotifyAll`
    // does not invalidate the loop's iterator.
    std::map<IPlaybackListener*, bool> listeners;

    void NotifyAll(uint32_t message)
    {
        // The order is that of the map's pointer keys, not of registration. The flag is read at
        // the listener's turn, so one switched off earlier in the same round is skipped.
        for (auto& [listener, on] : listeners)
            if (on)
                listener->OnPlaybackMessage(message);
    }

    // IPlaybackControl
    void OpenFile(const std::wstring&, const std::wstring&) override { calls.push_back("OpenFile"); }
    void OpenStream(const std::wstring&, int32_t, wq::ChannelId, bool) override { calls.push_back("OpenStream"); }
    void Reset() override { calls.push_back("Reset"); }
    void Seek(bool fwd, double s, wq::TimeValue time, double length) override
    {
        // Speed and length are cut to whole numbers: a seek forward at 2.5 to second 1700000000
        // with length -1 reads "Seek F 2 1700000000 -1".
        calls.push_back("Seek " + std::string(fwd ? "F " : "B ") + std::to_string(int(s)) + " " +
                        std::to_string(time.seconds) + " " + std::to_string(int(length)));
    }
    void SeekTo(wq::TimeValue time, double) override { calls.push_back("SeekTo " + std::to_string(time.seconds)); }
    void SwitchToLive() override { calls.push_back("SwitchToLive"); }
    void SetSpeed(bool fwd, double s) override
    {
        // Cut to five characters: 0.5 becomes "0.500000" and is recorded as "0.500", while 16 is
        // recorded as "16.00".
        calls.push_back("SetSpeed " + std::string(fwd ? "F " : "B ") + std::to_string(s).substr(0, 5));
    }
    void SetLooping(bool on, wq::TimeValue begin, wq::TimeValue end, int32_t) override
    {
        calls.push_back("SetLooping " + std::string(on ? "on " : "off ") + std::to_string(begin.seconds) + " " +
                        std::to_string(end.seconds));
    }
    void Step(bool fwd) override { calls.push_back(fwd ? "Step F" : "Step B"); }
    void Pause() override { calls.push_back("Pause"); }
    void EnableReadingData() override {}
    void SetFullDecode(bool) override {}
    bool IsCapable(int32_t capability) override { return capabilities.count(capability) > 0; }
    void ManualRecord(double) override {}
    void ExportClip(int32_t begin, int32_t end) override
    {
        calls.push_back("ExportClip " + std::to_string(begin) + " " + std::to_string(end));
    }
    void OnSnapshot() override { calls.push_back("OnSnapshot"); }

    // IPlaybackState
    int32_t GetMouseMode() override { return mouseMode; }
    bool IsForward() override { return forward; }
    double GetSpeed() override { return speed; }
    bool IsFullDecode() override { return fullDecode; }
    bool IsSynchronised() override { return synchronised; }
    bool GetLoopRange(double& b, double& e) override
    {
        // The bounds are written even when `looping` is false, so the result alone says whether
        // they count.
        b = loopBegin;
        e = loopEnd;
        return looping;
    }
    std::u16string GetChannelName() override { return channelName; }
    uint32_t GetStateFlags() override { return stateFlags; }
    bool GetOperatorFlag() override { return false; }
    bool IsVideoLost() override { return videoLost; }
    double GetCurrentTime() override { return currentTime; }
    bool AddListener(IPlaybackListener* listener) override
    {
        if (!listener)
            return false;
        // Keyed by pointer: adding twice still gives one call per message, and adding after a
        // removal switches the old entry on again.
        listeners[listener] = true;
        return true;
    }
    void RemoveListener(IPlaybackListener* listener) override
    {
        if (listener)
            listeners[listener] = false;
    }
    bool Notify(uint32_t message) override
    {
        // Delivered inside the call, on the caller's thread, with nothing posted; no `Pump` is
        // needed.
        NotifyAll(message);
        return true;
    }
};

/** The mouse modes of a viewer, recorded into the viewer's list of calls. */
class FakePtz final : public IPanTiltZoomControl {
public:
    explicit FakePtz(FakeViewer& viewer) : m_viewer(viewer) {}
    std::set<int32_t> capabilities{8, 9};
    void SetMouseMode(int32_t mode) override { m_viewer.calls.push_back("SetMouseMode " + std::to_string(mode)); }
    bool IsCapable(int32_t capability) override { return capabilities.count(capability) > 0; }

private:
    // Held by reference: the viewer must outlive this object.
    FakeViewer& m_viewer;
};

/** A pattern window that records what its cells tell it. */
struct RecordingPattern final : IPatternEventHandler {
    std::vector<std::string> calls;
    int32_t GetDisplayNumber() override { return 1; }
    void OnViewerFocus(int32_t id) override { calls.push_back("focus " + std::to_string(id)); }
    void SwapViewers(int32_t a, int32_t b) override { calls.push_back("swap " + std::to_string(a) + " " + std::to_string(b)); }
    void ToggleMaximize() override {}
    bool IsMaximized(int32_t) override { return false; }
    bool MakeRoiViewer(int32_t target, int32_t source, ViewerRoi*) override
    {
        // The request is recorded and then answered with false, whatever the ids.
        calls.push_back("roi viewer " + std::to_string(target) + " of " + std::to_string(source));
        return false;
    }
    std::map<int32_t, CViewerWndPanel*> cells; //< what FindCell answers
    CViewerWndPanel* FindCell(int32_t viewerId) override
    {
        // `find` rather than `[]`, so asking for an unknown id gives null and adds no entry.
        const auto found = cells.find(viewerId);
        return found == cells.end() ? nullptr : found->second;
    }
};

} // namespace viewer_test
