#pragma once

// The quick player: a modal dialog of 840 x 768 pixels that plays one recorder channel in a
// player panel, kept to the recorded stretch between a begin and an end time when both are
// known (an alarm's clip), else opened from the recorder's newest video. Opened from the alarm
// activity list.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/MessageMap.h"

#include <memory>

class CKestrelPanel;

class CDlgKestrel : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT IDD = 525;
    static constexpr int kWidth = 840;
    static constexpr int kHeight = 768;

    /** What the player opens. Times are local times "YYYY-MM-DD hh:mm:ss", or empty. */
    struct Request {
        CString address;
        int port = 0;
        int channel = 0;    //< the channel number
        int subStream = 0;  //< handed on as one byte
        CString begin;
        CString end;
    };

    /** How the panel opens: a play range of `length` seconds from `begin` (UTC seconds) when both
     *  times are known, else from the newest video (`open` true). */
    struct Plan {
        bool open = true;
        double begin = 0;
        double length = 0;
    };

    explicit CDlgKestrel(const Request& request, CWnd* parent = nullptr);
    ~CDlgKestrel() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    /** The UTC seconds of a local time written "YYYY-MM-DD hh:mm:ss"; 0 for an empty text or one
     *  that names no valid time. */
    static double SecondsOfLocalTime(const CString& text);
    static Plan PlanOf(const Request& request);

    CKestrelPanel& Panel() { return *m_panel; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    void OnOK() override;
    void OnCancel() override;

private:
    Request m_request;
    std::unique_ptr<CKestrelPanel> m_panel;
};
