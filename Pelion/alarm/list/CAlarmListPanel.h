#pragma once

// One page of the alarm list: the report control above a tool bar 30 pixels high (Ack or Clear,
// Export, the "All" check box, the total; on the Video Object Search page also the list and
// picture mode buttons and the thumbnails of the hits). The panel keeps the page's rules
// (AlarmListPage), watches its focused row and selection on a 100 ms timer and hands the tool
// bar's commands and the report's notifications to the list.
//
// User-interface thread only.

#include "Pelion/alarm/list/AlarmListPage.h"
#include "Pelion/alarm/list/CAlarmListReportControl.h"
#include "Nimbra/button/CButtonST.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

#include <memory>

class CAlarmList;
class CAlarmListPanel;
class CSnapshotWnd;

/** The "All" check box, painted on the tool bar's colour. */
class CAlarmButton : public CButton {
public:
    /** The tool bar's colour as the check box's background; the brush lives with the button. */
    HBRUSH CtlColor(CDC* dc);

private:
    CBrush m_brush;
};

class CAlarmListToolBar : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kHeight = 30;
    static constexpr COLORREF kColour = 0x654F39; //< RGB(57, 79, 101)
    // Commands.
    static constexpr UINT kAck = 1007; //< Ack; Clear on the Video Object Search page
    static constexpr UINT kExport = 1006;
    static constexpr UINT kAll = 1008;
    static constexpr UINT kListMode = 2220;
    static constexpr UINT kPictureMode = 2221;

    explicit CAlarmListToolBar(CAlarmListPanel& panel);
    ~CAlarmListToolBar() override;

    BOOL Create(pelion::alarm::AlarmPage page);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    /** The total's text and colour (red at the limit); repaints. */
    void SetTotal(const CString& text, bool atLimit);
    const CString& TotalText() const { return m_total; }
    bool AtLimit() const { return m_limit; }

    CButtonST& AckButton() { return m_ack; }
    CButtonST& ExportButton() { return m_export; }
    CAlarmButton& AllCheck() { return m_all; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    /** The four state pictures are `<picture>-o<ending>.bmp` and so on. */
    void MakeButton(CButtonST& button, UINT id, const CRect& place, const WCHAR* tip, const WCHAR* picture,
                    const WCHAR* ending = u"");

    CAlarmListPanel& m_panel;
    CButtonST m_ack;
    CButtonST m_export;
    CButtonST m_listMode;
    CButtonST m_pictureMode;
    CAlarmButton m_all;
    CDC m_background; //< "total_bg.bmp", when it could be read
    HBITMAP m_backgroundBitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    CString m_total;
    bool m_limit = false;
};

class CAlarmListPanel : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kWatchTimer = 0;
    static constexpr UINT kWatchMs = 100;
    static constexpr UINT_PTR kFirstShowTimer = 5;
    static constexpr UINT kFirstShowMs = 100;
    static constexpr UINT kPictureId = 2222;

    CAlarmListPanel(CAlarmList& list, pelion::alarm::AlarmPage page);
    ~CAlarmListPanel() override;

    /** The panel, its report control `reportId` and tool bar (and on the Video Object Search page
     *  the hidden picture window) on `parent`. */
    BOOL Create(CWnd* parent, UINT reportId);

    pelion::alarm::AlarmPage Page() const { return m_page; }
    pelion::alarm::AlarmListPage& Rules() { return m_rules; }
    CAlarmListReportControl& Report() { return m_report; }
    CAlarmListToolBar& ToolBar() { return *m_toolBar; }
    /** The thumbnails; null on the alarm pages. */
    CSnapshotWnd* Pictures() { return m_pictures.get(); }

    /** The tool bar's total from the row count. */
    void UpdateTotal();
    /** The selected rows' records to the thumbnails (Video Object Search page only). */
    void SyncPictureSelection();
    /** The thumbnails' selection to the rows; the focus stays when it is still selected. */
    void OnPictureSelection();
    /** List mode (report shown) or picture mode (thumbnails shown). */
    void ShowPictures(bool pictures);
    /** What the 100 ms timer does: a new focused record restarts the pattern timer; the buttons
     *  follow the rows and the selection. */
    void Watch();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPictureMessage(WPARAM wParam, LPARAM lParam);

private:
    void Layout();

    CAlarmList& m_list;
    pelion::alarm::AlarmPage m_page;
    CAlarmListReportControl m_report;
    pelion::alarm::AlarmListPage m_rules;
    std::unique_ptr<CAlarmListToolBar> m_toolBar;
    std::unique_ptr<CSnapshotWnd> m_pictures;
    const CXTPReportRecord* m_lastFocused = nullptr;
    int m_ackEnabled = -1; //< the Ack button's state as last set (-1: not yet)
    int m_allEnabled = -1;
};
