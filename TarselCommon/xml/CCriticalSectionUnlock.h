#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinKernel.h"

/**
 * Scope guard for a critical section: enters it on construction and leaves it on destruction
 * unless Unlock() has already done so. Not copyable: two guards holding one entry would leave the
 * section twice.
 */
class TARSELCOMMON_API CCriticalSectionUnlock {
public:
    explicit CCriticalSectionUnlock(CRITICAL_SECTION* section);
    ~CCriticalSectionUnlock();
    CCriticalSectionUnlock(const CCriticalSectionUnlock&) = delete;
    CCriticalSectionUnlock& operator=(const CCriticalSectionUnlock&) = delete;

    /** Leaves the section now; a second call does nothing. */
    void Unlock();

private:
    CRITICAL_SECTION* m_section;
};
