#pragma once

// How a tab control draws: the paint manager holds the font, the look number and one colour set;
// the colour set's operations fill the strip, each tab, the client area and the navigation
// buttons, and give the text colours. A program gives the strip its own look by deriving from
// CColorSet and overriding those operations.

#include "platform/mfc/Gdi.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

class CXTPTabControl;
class CXTPTabManagerItem;

/** Two colours of a vertical gradient (light at the top). */
struct CXTPPaintManagerColorGradient {
    COLORREF clrLight = 0;
    COLORREF clrDark = 0;
    void SetStandardValue(COLORREF light, COLORREF dark)
    {
        clrLight = light;
        clrDark = dark;
    }
};

class WQ_TOOLKIT_API CXTPTabPaintManager {
public:
    class WQ_TOOLKIT_API CColorSet {
    public:
        CColorSet();
        virtual ~CColorSet();
        /** Sets the colours from the system colours; derived sets put their own on top. */
        virtual void RefreshMetrics();
        /** The text colour of a tab. */
        virtual COLORREF GetItemColor(CXTPTabManagerItem* item);
        /** Fills the area under the tabs (the page's background). */
        virtual void FillClient(CDC* dc, CRect rc, CXTPTabControl* control);
        /** Fills the strip behind the tabs; returns the colour used. */
        virtual COLORREF FillHeader(CDC* dc, CRect rc, CXTPTabControl* control);
        /** Fills the ground of one tab before its face; returns the colour used. */
        virtual COLORREF FillTabButton(CDC* dc, CRect rc, CXTPTabManagerItem* item);
        /** Fills the face of one tab; returns the colour used for its text background. */
        virtual COLORREF FillPropertyButton(CDC* dc, CRect rc, CXTPTabManagerItem* item);
        /** Fills a navigation (scroll) button of the strip. */
        virtual void FillNavigateButton(CDC* dc, CRect rc, BOOL pressed);

        CXTPPaintManagerColorGradient m_clrHeaderFace;  //< the strip
        CXTPPaintManagerColorGradient m_clrButtonNormal; //< tabs not selected
        CXTPPaintManagerColorGradient m_clrButtonSelected;
        COLORREF m_clrFrameBorder = 0;
        COLORREF m_clrButtonText = 0;
        COLORREF m_clrSelectedText = 0;
        COLORREF m_clrAutoHideFace = 0;
        COLORREF m_clrClient = 0;
    };

    explicit CXTPTabPaintManager(CXTPTabControl* control);
    virtual ~CXTPTabPaintManager();

    /** The look number of the program; one look here, the number is kept. */
    void SetAppearance(int appearance);
    int GetAppearance() const { return m_appearance; }
    /** Takes the colour set (deleting the previous one) and refreshes its colours. */
    CColorSet* SetColorSetObject(CColorSet* colorSet);
    CColorSet* GetColorSet() const { return m_colorSet.get(); }
    void SetFontIndirect(const LOGFONTW* lf, BOOL useBold = FALSE);
    CFont* GetFont() { return &m_font; }
    void RefreshMetrics();

    /** Drawn bold: the selected tab's caption. */
    BOOL m_bBoldSelected = FALSE;
    /** Fill the whole strip, not only behind the tabs. */
    BOOL m_bFillBackground = TRUE;
    /** Height of the strip in pixels. */
    int m_nHeaderHeight = 24;

private:
    CXTPTabControl* m_control;
    std::unique_ptr<CColorSet> m_colorSet;
    CFont m_font;
    CFont m_boldFont;
    int m_appearance = 0;
    friend class CXTPTabControl;
};
