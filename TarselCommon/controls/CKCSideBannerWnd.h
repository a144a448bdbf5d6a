#pragma once

// A banner window attached to one side of another window: it enlarges that window to make room
// and paints a background (solid, gradient or texture), an edge line towards the window's
// content, a title, a caption and an optional icon.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "TarselCommon/controls/CWndUtil.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

struct CCreateContext;

class TARSELCOMMONGUI_API CKCSideBannerWnd : public CWnd, public CWndUtil {
    DECLARE_MESSAGE_MAP()

public:
    // sides
    static constexpr UINT KCSB_ATTACH_LEFT = 1;
    static constexpr UINT KCSB_ATTACH_TOP = 2;
    static constexpr UINT KCSB_ATTACH_RIGHT = 4;
    static constexpr UINT KCSB_ATTACH_BOTTOM = 8;
    // fills
    static constexpr UINT KCSB_FILL_FLAT = 1;
    static constexpr UINT KCSB_FILL_GRADIENT = 2;
    static constexpr UINT KCSB_FILL_TEXTURE = 4;
    // icon places: along the long side, then across it
    static constexpr UINT KCSB_ICON_RIGHT = 1; //< far end
    static constexpr UINT KCSB_ICON_LEFT = 2;  //< near end, where the text starts
    static constexpr UINT KCSB_ICON_VCENTER = 4;
    static constexpr UINT KCSB_ICON_TOP = 8;
    static constexpr UINT KCSB_ICON_BOTTOM = 16;

    CKCSideBannerWnd();
    ~CKCSideBannerWnd() override;

    /** Makes room on the chosen side of `wnd` and creates the banner there as its child; FALSE
     *  for a null window or one without a handle. */
    BOOL Attach(CWnd* wnd, UINT positionFlags, UINT id);
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);

    void SetSize(int size);
    int GetSize() const { return m_size; }
    void SetPosFlag(UINT flag);
    UINT GetPosFlag() const { return m_posFlag; }
    void UpdateSize();

    void SetTitle(const WCHAR* title);
    CString GetTitle() const { return m_title; }
    void SetCaption(const WCHAR* caption);
    CString GetCaption() const { return m_caption; }
    void SetFillFlag(UINT flag);
    UINT GetFillFlag() const { return m_fillFlag; }
    void SetIconPos(UINT position);
    UINT GetIconPos() const { return m_iconPos; }
    void SetColBkg(COLORREF c) { m_colBkg = c; }
    COLORREF GetColBkg() const { return m_colBkg; }
    void SetColBkg2(COLORREF c) { m_colBkg2 = c; }
    COLORREF GetColBkg2() const { return m_colBkg2; }
    void SetColEdge(COLORREF c) { m_colEdge = c; }
    COLORREF GetColEdge() const { return m_colEdge; }
    void SetColTxtTitle(COLORREF c) { m_colTxtTitle = c; }
    COLORREF GetColTxtTitle() const { return m_colTxtTitle; }
    void SetColTxtCaption(COLORREF c) { m_colTxtCaption = c; }
    COLORREF GetColTxtCaption() const { return m_colTxtCaption; }
    void SetEdgeOffset(CSize s) { m_edgeOffset = s; }
    CSize GetEdgeOffset() const { return m_edgeOffset; }
    void SetCaptionOffset(CSize s) { m_captionOffset = s; }
    CSize GetCaptionOffset() const { return m_captionOffset; }
    void SetTitleFont(CFont* font);
    void GetTitleFont(LOGFONTW* lf) const { *lf = m_titleFont; }
    void SetCaptionFont(CFont* font);
    void GetCaptionFont(LOGFONTW* lf) const { *lf = m_captionFont; }
    void SetTexture(HBITMAP texture, bool owned = false);
    HBITMAP GetTexture() const { return m_texture; }
    /** Replaces the icon; FALSE when its size cannot be read from its colour bitmap. */
    bool SetIcon(HICON icon, UINT iconPosition, bool owned = false);
    HICON GetIcon() const { return m_icon; }

    /** Strips one pixel wide, from `second` at the first strip to `first` at the last (the other
     *  way with `reverse`); columns when horizontal, rows otherwise. An empty rectangle means the
     *  clip box. */
    void GradientFill(CDC* dc, COLORREF first, COLORREF second, CRect rect, bool horizontal, bool reverse);

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();

protected:
    virtual void DrawBackground(CDC* dc, CRect rect);
    virtual void DrawTextFields(CDC* dc, CRect rect);
    virtual void DrawEdge(CDC* dc, CRect rect);
    /** Draws the icon and shortens `rect` (the text area) by the room it takes. */
    virtual void DrawBannerIcon(CDC* dc, CRect& rect);
    void UpdateLayout(int delta);

private:
    bool Vertical() const { return m_posFlag == KCSB_ATTACH_LEFT || m_posFlag == KCSB_ATTACH_RIGHT; }
    /** The banner's place in the attached window's client area. */
    CRect BannerRect() const;
    /** Grows (or shrinks) the attached window by `delta` on the banner's side. */
    void GrowAttached(int delta, bool keepInView);

    CWnd* m_attached = nullptr;
    int m_size = 50;
    UINT m_posFlag = 0;
    UINT m_fillFlag = KCSB_FILL_GRADIENT;
    UINT m_iconPos = KCSB_ICON_LEFT;
    CString m_title = u"This is the sample title";
    CString m_caption = u"This is the sample caption...";
    HICON m_icon = nullptr;
    bool m_ownIcon = false;
    CSize m_iconSize{0, 0};
    LOGFONTW m_titleFont{};
    LOGFONTW m_captionFont{};
    HBITMAP m_texture = nullptr;
    bool m_ownTexture = false;
    CSize m_edgeOffset{5, 3};
    CSize m_captionOffset{4, 10};
    COLORREF m_colBkg = RGB(255, 255, 255);
    COLORREF m_colBkg2 = RGB(128, 128, 192);
    COLORREF m_colEdge = RGB(0, 0, 0);
    COLORREF m_colTxtTitle = RGB(0, 0, 0);
    COLORREF m_colTxtCaption = RGB(0, 0, 0);
};
