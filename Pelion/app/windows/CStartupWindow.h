#pragma once

// The splash picture shown while the program starts, until the log-on dialog opens: a pop-up
// tool window that takes the picture's size and stays centred.

#include "Pelion/common/controls/CPicture.h"
#include "platform/mfc/Wnd.h"

/** User-interface thread only. */
class CStartupWindow : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kDefaultSize = 500;

    /** The window, 500 x 500 at the top left, shown; false when it cannot be made. */
    BOOL CreateSplash();
    /** Loads the picture; when it loaded, the window takes its size and is centred. A missing
     *  or unreadable file leaves the window as it is, drawing nothing. */
    bool LoadPicture(const CString& path);
    bool HasPicture() const { return m_picture.HasPicture(); }

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    CPicture m_picture;
};
