#pragma once

// A horizontal slider drawn from bitmaps: the channel bitmap, and optionally an active-channel
// bitmap drawn over the channel from its left end up to the position, so that the control reads
// as a level bar. Both can be drawn transparently over what lies beneath (pixels of the
// transparent colour are left out). The control takes the channel's size, follows the mouse and
// the arrow, paging, Home and End keys, and posts its position to its parent. User-interface
// thread only.

#include "Pelion/common/rules/SliderGeometry.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"

/** Posted to the parent (wParam the control's identifier, lParam the position): the position
 *  changed while the mouse drags. */
constexpr UINT WM_BITMAPSLIDER_DRAGGING = 0x28D1;
/** Posted when the mouse button was released or a position key was pressed. */
constexpr UINT WM_BITMAPSLIDER_CHANGED = 0x28D2;

class CBitmapSlider : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    /** Takes the colour of the bitmap's pixel at (x, y) as the transparent colour. */
    static constexpr COLORREF kColourOfPixel = 0xFF000000;

    CBitmapSlider();
    ~CBitmapSlider() override;

    /** Loads the channel and the optional active channel (0: none) from bitmap resources; a
     *  channel of 0 unloads both. FALSE, with no channel loaded, when a bitmap is missing. */
    BOOL SetBitmapChannel(UINT channel, UINT active = 0, BOOL transparent = FALSE,
                          COLORREF transparentColour = kColourOfPixel, int x = 0, int y = 0);
    /** Stores the bounds as given; the position is not moved into them. */
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    /** Limits the position to the maximum, then to the minimum. */
    void SetPos(int position);
    int GetPos() const { return m_position; }
    int SetPageSize(int size);
    void SetMargin(int left, int right);

    bool IsChannelLoaded() const { return m_channelLoaded; }
    bool IsDragging() const { return m_dragging; }
    CSize ChannelSize() const { return CSize(m_geometry.width, m_height); }
    /** The pixel the position is drawn at. */
    int PositionPixel() const { return m_geometry.PixelOfPosition(m_position); }

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnDestroy();

private:
    /** One loaded bitmap and the colour left out when it is drawn transparently. */
    struct Layer {
        CBitmap bitmap;
        COLORREF transparent = 0;
    };
    static bool LoadLayer(Layer& layer, UINT id, COLORREF colour, int x, int y);
    void DeleteLayers();
    void DrawPart(CDC& dc, Layer& layer, int left, int right);
    void Post(UINT message);

    pelion::SliderGeometry m_geometry;
    int m_position = 0;
    int m_pageSize = 20;
    int m_height = 0;
    Layer m_channel;
    Layer m_active;
    bool m_hasActive = false;
    bool m_channelLoaded = false;
    bool m_transparent = false;
    bool m_dragging = false;
    bool m_hasFocus = false;
    bool m_focusDrawn = false;
};
