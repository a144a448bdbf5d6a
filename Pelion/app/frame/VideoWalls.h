#pragma once

// The video-wall programs the main frame starts on other monitors: each runs in one job that
// ends them with the program, listens on a mailslot of its own and is told of channel, settings
// and window changes. Alarm pattern pop-ups go to the alarm pop-up walls in turn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wq::ipc {
class JobObject;
class Process;
} // namespace wq::ipc

namespace pelion {

class VideoWalls {
public:
    enum class Kind { VideoWall = 1, AlarmPopup };
    /** Writes one message to a wall's mailslot (CLumoViewControlHelper::SendTo in the program). */
    using Send = std::function<void(const std::u16string& slot, const std::u16string& message)>;

    explicit VideoWalls(Send send);
    /** Ends every wall still running. */
    ~VideoWalls();
    VideoWalls(const VideoWalls&) = delete;
    VideoWalls& operator=(const VideoWalls&) = delete;

    /** Starts the program (its command line split into arguments, no shell) in the walls' job;
     *  false when the job or the process cannot be made. Thread: the user-interface thread,
     *  which outlives the job. */
    bool Start(int monitor, Kind kind, const std::string& program, const std::u16string& commandLine,
               const std::u16string& mailslot);
    /** Ends the walls that still run and forgets them all; the round of alarm pop-ups starts at
     *  the first wall again. */
    void StopAll();

    /** The message to every wall. */
    void SendToAll(const std::u16string& message) const;
    /** The message to the next alarm pop-up wall in turn; false when there is none. */
    bool SendToNextAlarmPopup(const std::u16string& message);

    size_t Count() const { return m_walls.size(); }
    size_t AlarmPopupCount() const;
    bool IsRunning(size_t index) const;

private:
    struct Wall;
    Send m_send;
    std::unique_ptr<wq::ipc::JobObject> m_job;
    std::vector<std::unique_ptr<Wall>> m_walls;
    size_t m_nextAlarmPopup = 0;
};

} // namespace pelion
