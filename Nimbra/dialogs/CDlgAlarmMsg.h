#pragma once

// The two alarm windows: messages collected in a read-only formatted list until the operator
// acknowledges them with OK, the title counting them. CDlgAlarmMsg is the alarm window of a
// pattern window; CDlgPatternSpeedSlowDown carries the notices that a pattern's display had to
// be slowed down, with a box to ask for no more of them.

#include "Nimbra/NimbraApi.h"
#include "Nimbra/controls/MessageTextView.h"
#include "TarselCommon/controls/CWqdWnd.h"

/** What both windows share; the derived classes give the template, the title and the sizes. */
class NIMBRA_API CAlarmListDialog : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** Message kinds: the message-box icon codes. */
    enum : UINT { kError = 16, kWarning = 48, kInformation = 64 };

    void InsertAlarmMsg(UINT kind, CString heading, CString text);
    int GetCount() const { return m_count; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override; //< Escape leaves the window as it is
    void OnPaint();

    nimbra::detail::CMessageTextView& MessageList() { return m_list; }
    /** The colour of a heading of `kind`; false for a kind without its own colour. */
    static bool HeadingColour(UINT kind, COLORREF& colour);

protected:
    CAlarmListDialog(UINT templateId, CWnd* parent, const WCHAR* titleKey, int headingTwips, int textTwips);

private:
    int m_count = 0;
    nimbra::detail::CMessageTextView m_list;
    const WCHAR* m_titleKey;
    int m_headingTwips;
    int m_textTwips;
};

class NIMBRA_API CDlgAlarmMsg : public CAlarmListDialog {
public:
    explicit CDlgAlarmMsg(CWnd* parent = nullptr);
};

class NIMBRA_API CDlgPatternSpeedSlowDown : public CAlarmListDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgPatternSpeedSlowDown(CWnd* parent = nullptr);
    void SetDontShowNextTimeListener(CWnd* const wnd) { m_dontShowListener = wnd; }

    void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDontShow();

private:
    CWnd* m_dontShowListener = nullptr;
};
