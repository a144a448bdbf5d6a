#pragma once

// A window that covers another (or the whole desktop) with a toned copy of an image of it, so
// that what lies behind a modal dialog looks faded and cannot be used: the sign-in dialog shows
// over a grey still image of the desktop. The covered window is disabled while covered and
// enabled again, with the focus, when the fade window goes.
//
// Thread: the user-interface thread only.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <cstdint>
#include <vector>

class CFadeWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    /** Covers `cover` at once (without auto-delete) when it is given. */
    CFadeWnd(CWnd* cover, COLORREF light, COLORREF dark);
    ~CFadeWnd() override;

    /** The ramp of tone colours: entry 0 dark, entry 255 almost light. */
    virtual void SetColors(COLORREF light, COLORREF dark);
    virtual BOOL CloseOnLButtonDown() { return FALSE; }
    virtual BOOL CloseOnRButtonDown() { return FALSE; }
    /** The whole desktop in desktop coordinates: its top-left corner is negative with a screen
     *  left of or above the primary one. The window covers it; a picture of it starts there. */
    static CRect DesktopRect();
    /** Creates the window over the virtual desktop for the covered window; FALSE when there is
     *  no such window, the window cannot be made, or no image was given (the window stays). */
    virtual BOOL Create(CWnd* cover, BOOL autoDelete);
    /** Keeps a copy of the image (null: none). */
    BOOL SetBitmap(HBITMAP bitmap);
    BOOL Close();

    const std::array<COLORREF, 256>& Colors() const { return m_colors; }
    /** Tones 32-bit BGRA pixels at `percent` toward the colour table's tone of their luminance. */
    void Tone(std::vector<uint32_t>& pixels, int percent) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    void PostNcDestroy() override;

private:
    void DeleteToned();

    std::array<COLORREF, 256> m_colors{};
    std::vector<uint32_t> m_snapshot; //< BGRA, top row first
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_toned = nullptr;
    CWnd* m_cover = nullptr;
    BOOL m_autoDelete = FALSE;
};
