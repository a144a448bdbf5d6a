#pragma once

// The small base window of the strips under a viewer (video control panel, time bar, speed panel,
// indicator text): it knows the viewer's playback control, listens to its playback state, and
// repaints through one overridable drawing operation. Notices from the viewer arrive as posted
// registered messages, so children handle them in their own message maps.

#include "Pelion/viewer/control/IPlaybackState.h"
#include "platform/mfc/Wnd.h"

namespace wq {
class IPlaybackControl;
}

/** User-interface thread only. */
class CBaseCtrlPanel : public CWnd, public IPlaybackListener {
    DECLARE_MESSAGE_MAP()
public:
    CBaseCtrlPanel() = default;
    ~CBaseCtrlPanel() override;

    virtual void SetViewer(wq::IPlaybackControl* control);
    /** Leaves the old source's listeners, joins the new one's (when not null). */
    virtual void SetPlaybackSource(IPlaybackState* source);
    /** The skin pictures' folder: the program's folder, then "../resource/images". */
    virtual CString GetModuleFolder();
    virtual void Draw(CDC* dc);

    /** Posts the message to this panel's own window while it exists. */
    void OnPlaybackMessage(uint32_t message) override;

    wq::IPlaybackControl* GetControl() const { return m_control; }
    IPlaybackState* GetSource() const { return m_source; }

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    /** The window's class for CreateEx: a plain window. */
    BOOL CreatePanel(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);

protected:
    wq::IPlaybackControl* m_control = nullptr;
    IPlaybackState* m_source = nullptr;
};

/** A picture of the skin, loaded from the images folder; missing files give an empty picture
 *  that draws nothing (the caller fills the background instead). */
class CSkinBitmap {
public:
    CSkinBitmap();
    ~CSkinBitmap();
    CSkinBitmap(const CSkinBitmap&) = delete;
    CSkinBitmap& operator=(const CSkinBitmap&) = delete;

    bool Load(const CString& path);
    bool IsLoaded() const { return m_bitmap != nullptr; }
    SIZE Size() const { return m_size; }
    /** Copies (sx, sy, width, height) of the picture to (x, y) of `dc`. */
    void Blit(CDC* dc, int x, int y, int width, int height, int sx = 0, int sy = 0) const;
    /** Repeats the picture's first column at every x from `left` up to `right`, `height` high
     *  from the top (a skin's background strip). */
    void TileFirstColumn(CDC* dc, int left, int right, int height) const;

private:
    HBITMAP m_bitmap = nullptr;
    SIZE m_size{0, 0};
};
