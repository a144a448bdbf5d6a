#pragma once

// The alarm page of the main window: the alarm pattern above, the alarm list below, in a
// splitter that never shows the pattern lower than 300 pixels. The shell shows and hides it when
// the operator switches pages and asks it to focus the newest active alarm when it comes back.
//
// User-interface thread only.

#include "platform/mfc/RuntimeClass.h"
#include "platform/mfc/View.h"

#include <memory>

class CAlarmList;
class CAlarmPattern;
class CAlarmSplitterWnd;

namespace wq {
class TarselBackground;
}

class CAlarmView : public CView {
    DECLARE_DYNCREATE(CAlarmView)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT kShowMs = 100;
    static constexpr UINT kSplitterId = 0xE900;

    CAlarmView();
    ~CAlarmView() override;

    /** The controller the panes use (the process's unless a test gives one); before Create. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;

    /** Forwards to the list: the newest active alarm takes the focus. */
    void FocusNewestActive();

    CAlarmList* List() const { return m_list; }
    CAlarmPattern* Pattern() const { return m_pattern; }
    CAlarmSplitterWnd& Splitter() { return *m_splitter; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* oldWnd);

private:
    wq::TarselBackground* m_kernel = nullptr;
    std::unique_ptr<CAlarmSplitterWnd> m_splitter;
    CAlarmPattern* m_pattern = nullptr; //< a pane: deletes itself with its window
    CAlarmList* m_list = nullptr;
    bool m_initialised = false;
};
