#pragma once

// The hardware-monitor view: a column view with the sensor columns (name, value, minimum,
// maximum, default name) and the hardware-monitor pictures. The hardware-monitor settings page
// makes it in its frame and fills its rows; a sensor row's text holds its columns separated by
// tabs, its default name last.
//
// Thread: the user-interface thread.

#include "Pelion/shell/columns/CColumnTreeView.h"
#include "platform/mfc/ImageList.h"

class HWMView : public CColumnTreeView {
    DECLARE_DYNCREATE(HWMView)
    DECLARE_MESSAGE_MAP()

public:
    HWMView();
    ~HWMView() override;

    void OnInitialUpdate() override;
    /** A click does not make this view its frame's active view. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** The hardware monitor's pictures, shared with every window that shows them. */
    static CImageList& Images();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
};
