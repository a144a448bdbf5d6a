#pragma once

// The tree of the "storage" side tab: every recorder's volumes. When the program may configure
// storage, volumes are attached, modified and destroyed from it with the storage right.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/CTreeCtrlView.h"

class CTreeCtrlStorage : public CTreeCtrlView {
    DECLARE_MESSAGE_MAP()

public:
    using CTreeCtrlView::CTreeCtrlView;

    void RegisterKernelMessages() override;
    wq::CEleWrapper* NodeOfUnit(const wq::CVantorUnit& unit) const override;
    bool CanOpenSettings(wq::CElementBase* element) override;
    void OnElementSelected(wq::CElementBase* element) override;
    void OnElementDoubleClick(wq::CElementBase* element) override;
    void AddItem(HTREEITEM item) override;
    void DeleteItem(HTREEITEM item) override;
    void OpenSettings(wq::CElementBase* element) override;
    void UpdateCommandTexts() override;
    void UpdateAddState() override;
    void UpdateDeleteState() override;
    void UpdateModifyState() override;

private:
    afx_msg LRESULT OnPartitionList(WPARAM wParam, LPARAM lParam);
    bool MayChangeVolume(const wq::CElementBase* element) const;
    void RunStorageDialog(GUID recorder, const wq::CElementBase* volume);
};
