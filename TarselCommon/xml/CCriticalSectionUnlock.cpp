/*
 * Enters the section on construction and leaves it once: Unlock clears the pointer, so the
 * destructor finds nothing left to release.
 */
#include "TarselCommon/xml/CCriticalSectionUnlock.h"

CCriticalSectionUnlock::CCriticalSectionUnlock(CRITICAL_SECTION* section) : m_section(section)
{
    if (m_section != nullptr)
        EnterCriticalSection(m_section);
}

CCriticalSectionUnlock::~CCriticalSectionUnlock()
{
    Unlock();
}

void CCriticalSectionUnlock::Unlock()
{
    if (m_section != nullptr) {
        LeaveCriticalSection(m_section);
        m_section = nullptr;
    }
}
