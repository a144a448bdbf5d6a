#pragma once

// A clip of a multi-picture camera: one part file per picture, exported one after another by
// the job's exporter. A finished part is followed by the next when the progress is next read
// (on the user-interface thread, not the exporter's); a restart begins the current part anew.
//
// Threads: as CSpoolerElementClip.

#include "Pelion/spooler/jobs/CSpoolerElementClip.h"

namespace wq {

class CSpoolerElementPanoramicClip : public CSpoolerElementClip {
public:
    using CSpoolerElementClip::CSpoolerElementClip;

    int32_t GetKind() const override { return kPanoramicClip; }
    std::u16string GetTypeName() const override { return u"PanoramicClip"; }
    std::u16string GetDisplayName() const override;
    void Start() override;
    /** Percent done over all parts; starts the next part when one is pending. */
    double GetProgress() override;
    /** Every part file, in part order. */
    void GetFiles(std::vector<std::u16string>& files) const override;
    void OnExportProgress(double x) override;

    std::vector<std::u16string>& GetPartFiles() { return m_partFiles; }
    int32_t GetCurrentPart() const;
    void SetCurrentPart(int32_t part);
    /** The fraction done over all parts, 0 to 1: what the settings database keeps. */
    double GetOverallFraction() const;
    /** A job read back from the settings database: its part files and the fraction done over
     *  all of them. The parts before the one the fraction falls in are complete; that part
     *  starts over on the next Start, as after a Stop. */
    void Restore(std::vector<std::u16string> partFiles, double overall);
    /** Whether every part's output is on disk. */
    bool IsOutputOnDisk() const override;

private:
    int32_t m_currentPart = 0;  //< guarded by m_lock
    bool m_nextPartPending = false; //< guarded by m_lock
    std::vector<double> m_shares;   //< guarded by m_lock
    std::vector<std::u16string> m_partFiles;
};

} // namespace wq
