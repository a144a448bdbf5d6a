#pragma once

// A group box drawn by a subclassed static control: a header of text and icon, a border (a
// rounded frame or a header line only), alignment, margins, its own font and a grey icon for the
// disabled state.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/MessageMap.h"

class TARSELCOMMONGUI_API CXGroupBox : public CStatic {
    DECLARE_MESSAGE_MAP()

public:
    enum CONTROL_STYLE { groupbox = 0, header = 1 };
    enum BORDER_STYLE { flat = 0, etched = 1 };
    enum ALIGNMENT { left = 0, center = 1, right = 2 };

    CXGroupBox();
    ~CXGroupBox() override;

    CXGroupBox& SetControlStyle(CONTROL_STYLE style, BOOL redraw = TRUE);
    CXGroupBox& SetBorderStyle(BORDER_STYLE style, BOOL redraw = TRUE);
    /** -1 for the default (the button shadow colour). */
    CXGroupBox& SetBorderColor(COLORREF colour, BOOL redraw = TRUE);
    CXGroupBox& SetTextColor(COLORREF colour, BOOL redraw = TRUE);
    CXGroupBox& SetAlignment(ALIGNMENT alignment, BOOL redraw = TRUE);
    CXGroupBox& SetIconAlignment(ALIGNMENT alignment, BOOL redraw = TRUE);
    CXGroupBox& SetIconSpacing(int spacing, BOOL redraw = TRUE);
    CXGroupBox& SetMargins(int horizontal, int vertical, BOOL redraw = TRUE);
    CXGroupBox& SetDisabledStyle(int style, BOOL redraw = TRUE);
    CXGroupBox& EnableTheme(BOOL enable, BOOL redraw = TRUE);
    /** The text, or a string of the current resource module named by a small number in place
     *  of the pointer. */
    CXGroupBox& SetWindowTextW(const WCHAR* text, BOOL redraw = TRUE);
    CXGroupBox& SetFont(LOGFONTW* lf, BOOL redraw = TRUE);
    /** Face up to 31 characters (the current face when empty) at `points`. */
    CXGroupBox& SetFont(const WCHAR* faceName, int points, BOOL redraw = TRUE);
    /** A copy of the font, or of the safe font when null. */
    CXGroupBox& SetFont(CFont* font, BOOL redraw = TRUE);
    CXGroupBox& SetBold(BOOL bold, BOOL redraw = TRUE);
    /** The icon is not owned. */
    CXGroupBox& SetIcon(HICON icon, UINT size, BOOL redraw = TRUE);
    /** Loaded from the module's resources at that size, owned. */
    CXGroupBox& SetIcon(UINT resourceId, UINT size, BOOL redraw = TRUE);
    /** The list's image at `index` (owned); an index beyond the list leaves no icon. */
    CXGroupBox& SetImageList(CImageList* list, int index, BOOL redraw = TRUE);

    ALIGNMENT GetAlignment() const { return m_alignment; }
    BORDER_STYLE GetBorderStyle() const { return m_borderStyle; }
    COLORREF GetBorderColor() const { return m_borderColour; }
    CONTROL_STYLE GetControlStyle() const { return m_controlStyle; }
    int GetDisabledStyle() const { return m_disabledStyle; }
    CFont* GetFont() { return &m_font; }
    BOOL GetFont(LOGFONTW* lf) const;
    CString GetFontFaceName() const;
    int GetFontPointSize() const;
    BOOL GetBold() const;
    ALIGNMENT GetIconAlignment() const { return m_iconAlignment; }
    int GetIconSpacing() const { return m_iconSpacing; }
    void GetMargins(int& horizontal, int& vertical) const
    {
        horizontal = m_xMargin;
        vertical = m_yMargin;
    }
    COLORREF GetTextColor() const { return m_textColour; }
    HICON GetIcon() const { return m_icon; }

    /** Enables the box and, with `withChildren`, every control of the same parent lying wholly
     *  inside it; returns TRUE when the box was disabled before. */
    BOOL EnableWindow(BOOL enable = TRUE, BOOL withChildren = TRUE);

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void PreSubclassWindow() override;
    /** A box made with Create is set up as one taken over from a template. */
    int OnCreate(LPCREATESTRUCT cs);

protected:
    virtual void DrawItem(CDC* dc, const CRect& rect);
    /** How many controls changed state. */
    int EnableChildWindows(BOOL enable);
    CRect GetHeaderRect(const CRect& border) const;
    void DrawHeader(CDC* dc, const CRect& area);
    void DrawBorder(CDC* dc, const CRect& border);
    HICON CreateGrayscaleIcon(HICON icon);

private:
    void EnsureSetUp();
    void Redraw(BOOL redraw);
    void ReleaseIcons();
    void MakeFont(const LOGFONTW& lf);
    /** The control's font, else the parent's, else a stock font. */
    HFONT SafeFont() const;
    void MeasureHeader(CDC* dc);

    CFont m_font;
    COLORREF m_textColour = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF m_backColour = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_borderColour = static_cast<COLORREF>(-1);
    int m_xMargin = 8;
    int m_yMargin = 0;
    int m_halfHeaderHeight = -1;
    int m_iconSpacing = 8;
    HICON m_icon = nullptr;
    HICON m_greyIcon = nullptr;
    int m_iconSize = 0;
    bool m_ownIcon = false;
    CRect m_lastBorder;
    int m_headerWidth = 0;
    int m_headerHeight = 0;
    bool m_themeAvailable = false;
    bool m_useTheme = true;
    int m_disabledStyle = 1;
    bool m_greyTableBuilt = false;
    CONTROL_STYLE m_controlStyle = groupbox;
    BORDER_STYLE m_borderStyle = etched;
    ALIGNMENT m_iconAlignment = left;
    ALIGNMENT m_alignment = left;
    bool m_setUp = false;
    CString m_text;
};
