#pragma once

// A window that shows the frames the software Direct3D device presents into it. The device draws
// on its own thread and hands each frame to the window host (LayerWindowHost), which keeps it and
// asks the window to paint; the window draws the latest frame scaled to its client area, black
// until the first one. A window class that shows video (a viewer window) derives from it and
// calls its handlers from its own; the window is known to the host from its creation on, however
// it is created. Thread: the window is made and used on the GUI thread.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

class WQ_MFC_API CVideoWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CVideoWnd();
    ~CVideoWnd() override;

    /** A child window of `parent`; its handle is what the device presents into. */
    BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);
    /** Frames presented to this window so far. */
    int PresentedFrames() const;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
};
