#pragma once

// The video-wall programs the main frame starts on other monitors: each runs in one job that
// ends them with the program, listens on a mailslot of its own and is told of channel, settings
// and window changes. Alarm pattern pop-ups go to the alarm pop-up walls in turn. Messages are
// queued for a worker (WallMessenger): the caller never waits for a wall.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wq::ipc {
class JobObject;
class Process;
} // namespace wq::ipc

namespace pelion {

class WallMessenger;

class VideoWalls {
public:
    enum class Kind { VideoWall = 1, AlarmPopup };

    /** Messages go through a messenger that writes with CLumoViewControlHelper. */
    VideoWalls();
    explicit VideoWalls(std::unique_ptr<WallMessenger> messenger);
    /** Close. */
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
    /** StopAll, and the messenger stopped: what it still holds is dropped, later messages too. */
    void Close();

    /** The message to every wall, queued: returns at once. */
    void SendToAll(const std::u16string& message) const;
    /** The message to the next alarm pop-up wall in turn; false when there is none. */
    bool SendToNextAlarmPopup(const std::u16string& message);

    size_t Count() const { return m_walls.size(); }
    size_t AlarmPopupCount() const;
    bool IsRunning(size_t index) const;

private:
    struct Wall;
    std::unique_ptr<WallMessenger> m_messenger;
    std::unique_ptr<wq::ipc::JobObject> m_job;
    std::vector<std::unique_ptr<Wall>> m_walls;
    size_t m_nextAlarmPopup = 0;
};

} // namespace pelion
