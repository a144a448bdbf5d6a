#include "Pelion/app/frame/VideoWalls.h"

#include "Pelion/app/frame/WallMessenger.h"
#include "platform/ipc/Process.h"
#include "platform/text/TextConversion.h"
#include "platform/win/WinError.h"

namespace pelion {

struct VideoWalls::Wall {
    wq::ipc::Process process;
    int monitor = 0;
    Kind kind = Kind::VideoWall;
    std::u16string mailslot;
};

VideoWalls::VideoWalls() : VideoWalls(std::make_unique<WallMessenger>()) {}

VideoWalls::VideoWalls(std::unique_ptr<WallMessenger> messenger) : m_messenger(std::move(messenger)) {}

VideoWalls::~VideoWalls()
{
    Close();
}

void VideoWalls::Close()
{
    StopAll();
    m_messenger->Stop();
}

bool VideoWalls::Start(int monitor, Kind kind, const std::string& program, const std::u16string& commandLine,
                       const std::u16string& mailslot)
{
    if (!m_job)
        m_job = std::make_unique<wq::ipc::JobObject>();
    auto wall = std::make_unique<Wall>();
    const auto arguments = wq::ipc::SplitCommandLine(platform::text::ToUtf8(commandLine));
    if (wall->process.Start(program, arguments, m_job.get()) != ERROR_SUCCESS)
        return false;
    wall->monitor = monitor;
    wall->kind = kind;
    wall->mailslot = mailslot;
    m_walls.push_back(std::move(wall));
    return true;
}

void VideoWalls::StopAll()
{
    for (const auto& wall : m_walls) {
        m_messenger->Forget(wall->mailslot);
        DWORD code = 0;
        if (wall->process.GetExitCode(code) == ERROR_SUCCESS && code == STILL_ACTIVE)
            wall->process.Terminate(0);
    }
    m_walls.clear();
    m_nextAlarmPopup = 0;
}

void VideoWalls::SendToAll(const std::u16string& message) const
{
    for (const auto& wall : m_walls)
        m_messenger->Post(wall->mailslot, message);
}

bool VideoWalls::SendToNextAlarmPopup(const std::u16string& message)
{
    std::vector<const Wall*> popups;
    for (const auto& wall : m_walls)
        if (wall->kind == Kind::AlarmPopup)
            popups.push_back(wall.get());
    if (popups.empty())
        return false;
    if (m_nextAlarmPopup >= popups.size())
        m_nextAlarmPopup = 0;
    m_messenger->Post(popups[m_nextAlarmPopup]->mailslot, message);
    m_nextAlarmPopup = (m_nextAlarmPopup + 1) % popups.size();
    return true;
}

size_t VideoWalls::AlarmPopupCount() const
{
    size_t count = 0;
    for (const auto& wall : m_walls)
        count += wall->kind == Kind::AlarmPopup ? 1 : 0;
    return count;
}

bool VideoWalls::IsRunning(size_t index) const
{
    return index < m_walls.size() && m_walls[index]->process.IsRunning();
}

} // namespace pelion
