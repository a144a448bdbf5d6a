/*
 * Runs one export job as several part files and folds their progress into one figure. Each part
 * owns an equal share in m_shares, and the sum of the shares is the fraction done.
 * OnExportProgress fills the current part's share and, when a part ends, moves m_currentPart on
 * and raises m_nextPartPending. GetProgress takes that flag down and starts the next export, so
 * the job goes no further while nobody reads its progress. For a job read back, Restore has to
 * come before Start, which begins at m_currentPart.
 */
#include "Pelion/spooler/jobs/CSpoolerElementPanoramicClip.h"

#include "TarselCommon/language/CMultiLanguage2.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wq {

std::u16string CSpoolerElementPanoramicClip::GetDisplayName() const
{
    return CMultiLanguage2::Trans(u"@#PanoramicClip@@1-46-090219");
}

void CSpoolerElementPanoramicClip::Start()
{
    if (!ReadyToStart())
        return;
    const int32_t parts = static_cast<int32_t>(m_partFiles.size());
    int32_t part = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nextPartPending = false;
        m_baseProgress = 0.0;
        part = m_currentPart;
        // The shares are rebuilt from the part index: with 4 parts and m_currentPart 2 they become
        // 0.25, 0.25, 0, 0.
        m_shares.assign(size_t(parts), 0.0);
        for (int32_t i = 0; i < part && i < parts; ++i)
            m_shares[size_t(i)] = 1.0 / parts;
    }
    if (part >= 0 && part < parts)
        RunExport(m_partFiles[size_t(part)], GetStartTime(), GetEndTime() - GetStartTime(), part, true);
}

void CSpoolerElementPanoramicClip::OnExportProgress(double x)
{
    if (!TakePacketTime())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    const int32_t parts = static_cast<int32_t>(m_partFiles.size());
    if (parts <= 0 || m_currentPart < 0 || m_currentPart >= parts || m_shares.size() != size_t(parts))
        return;
    if (x >= 1) {
        if (m_failed)
            return;
        m_shares[size_t(m_currentPart)] = 1.0 / parts;
        if (m_currentPart + 1 < parts) {
            ++m_currentPart;
            m_nextPartPending = true;
        } else {
            // Reached by the last part only. Both getters read 1.0 as finished, so rounding in a
            // sum of shares such as 1.0 / 3 does not matter.
            m_progress = 1.0;
        }
    } else if (x >= 0) {
        // x is the fraction of the current part alone, so it is scaled to the whole job: 0.5 of
        // one part in 4 gives 0.125.
        m_progress = m_lastPacketTime > 0 ? x / parts : 0.0;
        m_shares[size_t(m_currentPart)] = m_progress;
    }
}

double CSpoolerElementPanoramicClip::GetProgress()
{
    BeginWaitingStart();
    int32_t next = -1;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_nextPartPending && !m_stopped) {
            // The index is copied out and the export started after the lock is released, because
            // OnExportProgress takes the same mutex.
            next = m_currentPart;
            m_nextPartPending = false;
        }
    }
    if (next >= 0 && next < static_cast<int32_t>(m_partFiles.size())) {
        EndExporter(); // the finished part's exporter closes its file beside the next one
        RunExport(m_partFiles[size_t(next)], GetStartTime(), GetEndTime() - GetStartTime(), next, true);
    }
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_progress >= 1.0)
        return 100.0;
    return std::accumulate(m_shares.begin(), m_shares.end(), 0.0) * 100.0;
}

double CSpoolerElementPanoramicClip::GetOverallFraction() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_progress >= 1.0)
        return 1.0;
    return std::accumulate(m_shares.begin(), m_shares.end(), 0.0);
}

void CSpoolerElementPanoramicClip::Restore(std::vector<std::u16string> partFiles, double overall)
{
    m_partFiles = std::move(partFiles);
    const int32_t parts = static_cast<int32_t>(m_partFiles.size());
    std::lock_guard<std::mutex> lock(m_lock);
    m_shares.assign(size_t(std::max(parts, 0)), 0.0);
    m_currentPart = 0;
    m_progress = 0.0;
    m_baseProgress = 0.0;
    if (parts <= 0)
        return;
    if (overall >= 1.0) {
        m_shares.assign(size_t(parts), 1.0 / parts);
        m_currentPart = parts - 1;
        m_progress = 1.0;
        return;
    }
    // Only whole parts are kept: the part the fraction falls in begins anew.
    const int32_t done = std::clamp(static_cast<int32_t>(std::floor(std::max(overall, 0.0) * parts + 1e-6)), 0, parts - 1);
    // With 4 parts and 0.6 done, 2.4 rounds down to 2: two full shares, and index 2 runs next. The
    // 1e-6 keeps a product such as 1.9999999 from losing a finished part.
    for (int32_t i = 0; i < done; ++i)
        m_shares[size_t(i)] = 1.0 / parts;
    m_currentPart = done;
}

bool CSpoolerElementPanoramicClip::IsOutputOnDisk() const
{
    if (m_partFiles.empty())
        return false;
    for (const std::u16string& part : m_partFiles)
        if (!IsFileOnDisk(part))
            return false;
    return true;
}

void CSpoolerElementPanoramicClip::GetFiles(std::vector<std::u16string>& files) const { files = m_partFiles; }

int32_t CSpoolerElementPanoramicClip::GetCurrentPart() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_currentPart;
}

void CSpoolerElementPanoramicClip::SetCurrentPart(int32_t part)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_currentPart = part;
}

} // namespace wq
