#include "sdrv/viewer/ProfilerWindowListener.h"

#include "platform/win/WinMessages.h"

namespace wq {

ProfilerWindowListener::ProfilerWindowListener(HWND window) : m_window(window) {}

ProfilerWindowListener::~ProfilerWindowListener() { detach(); }

void ProfilerWindowListener::setWindow(HWND window)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_window = window;
}

bool ProfilerWindowListener::attach(IProfilerSource* source)
{
    if (!source)
        return false;
    detach();
    m_source = source;
    return source->Reg(this);
}

void ProfilerWindowListener::detach()
{
    // The profiler holds its listener lock while it notifies, so once UnReg returns no
    // notification is running into this object.
    if (m_source)
        m_source->UnReg(this);
    m_source = nullptr;
}

void ProfilerWindowListener::onNotify(uint32_t messageId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_window && IsWindow(m_window))
        PostMessageW(m_window, messageId, 0, 0);
}

} // namespace wq
