#pragma once

// Builds a storage volume on a recorder from some of its hard disks, or renames a volume and
// attaches further disks to it: the disks move between the offered and the chosen list, the chart
// shows the chosen disks' shares, and OK sends the recorder the request (without waiting: the
// volume changes when the recorder's answer reaches the kernel). Disks already in an edited volume
// stay where they are.

#include "Pelion/common/dialogs/CVolumeHdChart.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "Pelion/common/rules/VolumeDiskRules.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/ListCtrl.h"

#include <memory>
#include <vector>

namespace wq {
class CElementBase;
class CEleVolume;
class CVantorUnit;
} // namespace wq

class CDlgAddStorage : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** A new volume on the recorder when `volume` is null; otherwise that volume (a clone is kept). */
    CDlgAddStorage(pelion::ControlsKernel& kernel, GUID recorder, const wq::CElementBase* volume,
                   CWnd* parent = nullptr);
    ~CDlgAddStorage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();

    CListCtrl& Available() { return m_available; }
    CListCtrl& Chosen() { return m_chosen; }
    CVolumeHdChart& Chart() { return m_chart; }

private:
    static std::vector<pelion::DiskRow> RowsOf(CListCtrl& list);
    static void Fill(CListCtrl& list, const std::vector<pelion::DiskRow>& rows);
    static std::vector<int> SelectedRows(CListCtrl& list);
    static std::vector<wq::CreateVolumeHdTag> Disks(const std::vector<pelion::DiskRow>& rows);
    void MoveSelectedDisks(CListCtrl& from, CListCtrl& to);
    void UpdateChart();

    pelion::ControlsKernel& m_kernel;
    wq::CVantorUnit* m_unit = nullptr;
    std::unique_ptr<wq::CElementBase> m_volume; //< the clone of the edited volume
    CListCtrl m_available;
    CListCtrl m_chosen;
    CVolumeHdChart m_chart;
};
