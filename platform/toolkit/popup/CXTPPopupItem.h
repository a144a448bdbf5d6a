#pragma once

// One element of a pop-up: a rectangle with a caption, colours, an image strip (normal,
// selected and pressed pictures) or a button role. Clicking an item tells the owner
// (XTP_PCN_ITEMCLICK); the item with identifier XTP_ID_POPUP_CLOSE closes its pop-up instead.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"

class CXTPPopupControl;

constexpr int XTP_ID_POPUP_CLOSE = -1;
/** The states an item's image strip holds, left to right. */
constexpr int xtpPopupItemIconNormal = 0x01;
constexpr int xtpPopupItemIconSelected = 0x02;
constexpr int xtpPopupItemIconPressed = 0x04;
/** A colour that draws nothing. */
constexpr COLORREF XTP_POPUP_NO_COLOR = 0xFFFFFFFFu;

class WQ_TOOLKIT_API CXTPPopupItem {
public:
    explicit CXTPPopupItem(const RECT* rect = nullptr, const WCHAR* caption = nullptr,
        COLORREF background = XTP_POPUP_NO_COLOR, COLORREF border = XTP_POPUP_NO_COLOR);
    virtual ~CXTPPopupItem();
    CXTPPopupItem(const CXTPPopupItem&) = delete;
    CXTPPopupItem& operator=(const CXTPPopupItem&) = delete;

    void SetCaption(const WCHAR* caption) { m_caption = caption ? caption : u""; }
    const CString& GetCaption() const { return m_caption; }
    void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }
    /** DT_* flags for the caption (DT_LEFT, DT_CENTER, DT_WORDBREAK, DT_VCENTER...). */
    void SetTextAlignment(UINT format) { m_format = format; }
    UINT GetTextAlignment() const { return m_format; }
    void SetTextColor(COLORREF colour) { m_textColour = colour; }
    COLORREF GetTextColor() const { return m_textColour; }
    void SetBold(BOOL bold) { m_bold = bold != FALSE; }
    BOOL IsBold() const { return m_bold; }
    /** Hyperlinks are underlined while the pointer is over them. */
    void SetHyperLink(BOOL link) { m_hyperlink = link != FALSE; }
    BOOL IsHyperLink() const { return m_hyperlink; }
    void SetButton(BOOL button) { m_button = button != FALSE; }
    BOOL IsButton() const { return m_button; }
    COLORREF GetBackgroundColor() const { return m_background; }
    COLORREF GetBorderColor() const { return m_border; }

    /** Sizes the rectangle's width (height) to the caption in the pop-up's font; the item must
     *  belong to a pop-up. */
    void CalculateWidth();
    void CalculateHeight();

    /** The images: a strip of bitmap resource `bitmapId` of the current resource module (or a
     *  bitmap handle, copied), one picture per state in `states`, `transparent` not drawn. */
    BOOL SetIcons(UINT bitmapId, COLORREF transparent, int states);
    BOOL SetIcons(HBITMAP bitmap, COLORREF transparent, int states);

    CXTPPopupControl* GetPopupControl() const { return m_control; }

private:
    friend class CXTPPopupControl;
    CXTPPopupControl* m_control = nullptr;
    CString m_caption;
    CRect m_rect;
    COLORREF m_background;
    COLORREF m_border;
    COLORREF m_textColour = XTP_POPUP_NO_COLOR;
    HBITMAP m_icons = nullptr; //< owned
    COLORREF m_transparent = 0;
    int m_iconStates = 0;
    int m_id = 0;
    UINT m_format = 0;
    bool m_bold = false;
    bool m_hyperlink = true;
    bool m_button = false;
};
