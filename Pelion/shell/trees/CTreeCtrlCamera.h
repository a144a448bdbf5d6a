#pragma once

// The tree of the "camera" side tab: every recorder's cameras, for watching. It offers no Add,
// Delete or Modify; a double-click on a camera plays it live in the stand-alone player, on a
// digital output opens its control dialog, both only with the camera configuration right.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/CTreeCtrlView.h"

class CTreeCtrlCamera : public CTreeCtrlView {
public:
    using CTreeCtrlView::CTreeCtrlView;

    void RegisterKernelMessages() override;
    wq::CEleWrapper* NodeOfUnit(const wq::CVantorUnit& unit) const override;
    void OnElementDoubleClick(wq::CElementBase* element) override;
    void UpdateAddState() override;
    void UpdateDeleteState() override;
    void UpdateModifyState() override;
};
