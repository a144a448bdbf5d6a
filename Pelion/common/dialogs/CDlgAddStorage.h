#pragma once

// Builds a storage volume on a recorder from some of its hard disks, or renames a volume and
// attaches further disks to it: the disks move between the offered and the chosen list, the chart
// shows the chosen disks' shares, and OK sends the recorder the request (without waiting: the
// volume changes when the recorder's answer reaches the kernel). Disks already in an edited volume
// stay where they are. Disks are also dragged from one list to the other: the dialog holds the
// mouse from the list's drag notice to the button's release and drops on the other list when the
// pointer last passed over it.

#include "Pelion/common/dialogs/CVolumeHdChart.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "Pelion/common/rules/VolumeDiskRules.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/ImageList.h"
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
    afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg LRESULT OnQueryDragIcon(WPARAM, LPARAM);

    CListCtrl& Available() { return m_available; }
    CListCtrl& Chosen() { return m_chosen; }
    CVolumeHdChart& Chart() { return m_chart; }
    bool Dragging() const { return m_dragSource != nullptr; }
    /** The picture that follows the pointer while a drag runs, else null. */
    CImageList* DragImage() const { return m_dragImage.get(); }

private:
    static std::vector<pelion::DiskRow> RowsOf(CListCtrl& list);
    static void Fill(CListCtrl& list, const std::vector<pelion::DiskRow>& rows);
    static std::vector<int> SelectedRows(CListCtrl& list);
    static std::vector<wq::CreateVolumeHdTag> Disks(const std::vector<pelion::DiskRow>& rows);
    void MoveSelectedDisks(CListCtrl& from, CListCtrl& to);
    void UpdateChart();
    /** The disk list that is the window, else null. */
    CListCtrl* ListOf(HWND window);
    /** The disk list under a point of the client area (the dialog holds the mouse), else null. */
    CListCtrl* ListAt(CPoint point);
    /** Moves the dragged rows into the drop list, if there is one, and forgets the drag. */
    void Drop();
    /** The picture of the list's selected rows (all of them, fixed ones too) at their places, on
     *  a green ground that the image list leaves transparent. */
    static std::unique_ptr<CImageList> MakeDragImage(CListCtrl& list);
    /** Takes the dragged picture off the screen and frees it. */
    void EndDragImage();

    pelion::ControlsKernel& m_kernel;
    wq::CVantorUnit* m_unit = nullptr;
    std::unique_ptr<wq::CElementBase> m_volume; //< the clone of the edited volume
    CListCtrl m_available;
    CListCtrl m_chosen;
    CVolumeHdChart m_chart;
    std::vector<int> m_dragRows;        //< the movable rows being dragged, ascending
    CListCtrl* m_dragSource = nullptr;  //< the list they come from while a drag runs
    CListCtrl* m_dropList = nullptr;    //< the other list, once the pointer passed over it
    std::unique_ptr<CImageList> m_dragImage;
    HICON m_dragIcon = nullptr;
};
