#pragma once

// The tree of the "map" side tab: the kernel's map node (under the client station when the
// program manages several recorders). Add on a map opens the add-map dialog; Delete does
// nothing; Modify opens the map's settings.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/CTreeCtrlView.h"

class CTreeCtrlMap : public CTreeCtrlView {
    DECLARE_MESSAGE_MAP()

public:
    using CTreeCtrlView::CTreeCtrlView;

    void RegisterKernelMessages() override;
    void Populate() override;

private:
    afx_msg LRESULT OnKernelMapUpdate(WPARAM wParam, LPARAM lParam);
};
