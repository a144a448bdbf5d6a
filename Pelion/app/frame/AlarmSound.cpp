/*
 * Plays the alarm sound on a worker thread, so that the caller of OnNewAlarm does not wait for the
 * file to end. One atomic flag, shared by both threads, lets in one loop at a time.
 */
#include "Pelion/app/frame/AlarmSound.h"

#include "xutil/concurrency/ActiveObject.h"

namespace pelion {

AlarmSound::AlarmSound(Play play, KeepGoing keepGoing, Interrupt interrupt)
    : m_play(std::move(play)), m_keepGoing(std::move(keepGoing)), m_interrupt(std::move(interrupt)),
      m_worker(std::make_unique<wq::concurrency::ActiveObject>("wq-alarm-sound"))
{
}

AlarmSound::~AlarmSound()
{
    Stop();
}

void AlarmSound::Stop()
{
    m_worker->shutdown();
    m_playing = false;
}

bool AlarmSound::OnNewAlarm(const Settings& settings, bool muted)
{
    if (muted || !settings.enabled || settings.path.empty() || m_playing.load())
        return false;
    // The previous loop has ended (its flag is clear): reap its thread before starting anew.
    m_worker->join();
    m_playing = true;
    const Settings copy = settings;
    const bool started = m_worker->start([this, copy](const wq::concurrency::StopToken& stop) {
        // The play comes first in the condition, so the file sounds once even when `continuous` is
        // false.
        while (m_play(copy.path) && copy.continuous && !stop.stopRequested() && m_keepGoing()) {
        }
        m_playing = false;
    }, [this] {
        if (m_interrupt)
            m_interrupt();
    });
    // Left set, the flag would turn away new alarms until Stop.
    if (!started)
        m_playing = false;
    return started;
}

} // namespace pelion
