#pragma once

// Three lines of text under a viewer: the channel name, the time of the picture shown and the
// playback state (with the "[Sync]" marker while the pattern plays in step).

#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "platform/mfc/Gdi.h"

class CIndicatorText : public CBaseCtrlPanel {
    DECLARE_MESSAGE_MAP()
public:
    explicit CIndicatorText(int = 0);
    ~CIndicatorText() override;

    void SetPlaybackSource(IPlaybackState* source) override;
    void Draw(CDC* dc) override;
    void SetSync(bool on);

    const CString& GetNameText() const { return m_name; }
    const CString& GetTimeText() const { return m_time; }
    const CString& GetStateText() const { return m_state; }
    /** The three rectangles: 0 name, 1 time, 2 state. */
    const RECT& TextRect(int index) const { return m_rects[index]; }

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnReset(WPARAM, LPARAM);
    LRESULT OnUpdateState(WPARAM, LPARAM);
    LRESULT OnUpdateTimestamp(WPARAM, LPARAM);
    LRESULT OnUpdateChannelName(WPARAM, LPARAM);

private:
    void RefreshTime();

    CString m_name;
    CString m_time;
    CString m_state;
    RECT m_rects[3]{};
    bool m_sync = false;
    CFont m_textFont;
    CFont m_timeFont;
    CSkinBitmap m_background;
    CSkinBitmap m_backgroundSync;
};
