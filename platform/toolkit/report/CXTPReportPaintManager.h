#pragma once

// What the report control draws with: the caption (header) and text fonts and the colours.

#include "platform/mfc/Gdi.h"
#include "platform/toolkit/ToolkitApi.h"

class CXTPReportControl;

class WQ_TOOLKIT_API CXTPReportPaintManager {
public:
    explicit CXTPReportPaintManager(CXTPReportControl* control);
    virtual ~CXTPReportPaintManager();

    /** Replaces the font of the cells; the row height follows it. */
    void SetTextFont(LOGFONTW& lf);
    /** Replaces the font of the column headers. */
    void SetCaptionFont(LOGFONTW& lf);
    CFont* GetTextFont() { return &m_fontText; }
    CFont* GetCaptionFont() { return &m_fontCaption; }
    /** Colours (COLORREF) of the cells; the control repaints on RefreshMetrics. */
    COLORREF m_clrWindowText;
    COLORREF m_clrControlBack;
    COLORREF m_clrHighlight;
    COLORREF m_clrHighlightText;
    COLORREF m_clrGridLine;
    virtual void RefreshMetrics();

    CFont m_fontText;
    CFont m_fontCaption;

private:
    CXTPReportControl* m_control;
};

/** The column header row: what the user may do with the columns. */
class WQ_TOOLKIT_API CXTPReportHeader {
public:
    void AllowColumnReorder(BOOL allow) { m_reorder = allow != FALSE; }
    BOOL IsAllowColumnReorder() const { return m_reorder; }
    void AllowColumnSort(BOOL allow) { m_sort = allow != FALSE; }
    BOOL IsAllowColumnSort() const { return m_sort; }
    void AllowColumnResize(BOOL allow) { m_resize = allow != FALSE; }
    BOOL IsAllowColumnResize() const { return m_resize; }

private:
    bool m_reorder = true;
    bool m_sort = true;
    bool m_resize = true;
};
