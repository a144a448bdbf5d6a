#pragma once

// The event-log view's page and tool bar: the page holds the report above the tool bar (30 pixels
// high, at the bottom); the tool bar is painted in the tool-bar colour and hands its commands
// (the export button) to the view.
//
// Thread: the user-interface thread.

#include "platform/mfc/Wnd.h"

class CEventListToolBar : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kHeight = 30;

    /** `commands` receives the tool bar's commands (not owned). */
    BOOL Create(CWnd* parent, CWnd* commands);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);

private:
    CWnd* m_commands = nullptr;
};

class CEventListPanel : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    BOOL Create(CWnd* parent);
    /** The report and the tool bar it lays out (not owned; either may be null). */
    void SetChildren(CWnd* report, CWnd* toolBar);
    /** Report above, tool bar at the bottom, both the full width. */
    void Layout();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    CWnd* m_report = nullptr;
    CWnd* m_toolBar = nullptr;
};
