#pragma once

// The application log window: the newest messages of the application log (time, level and
// text) in a list, filtered by the six check boxes (packet, warning, error, logger, stream error,
// stream logger). The main frame makes it hidden and shows it with its "Logger" command; it is
// the application log's receiver while it lives.

#include "Pelion/app/services/AppLogRing.h"
#include "TarselKernel/units/BkLogger.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

class CAppLogger : public CDialog, public wq::CAppLoggerInterface {
    DECLARE_MESSAGE_MAP()

public:
    CAppLogger();
    ~CAppLogger() override;

    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    /** The application log's receiver: runs on the thread that installed it (the window's). */
    void OnMessage(unsigned short level, const WCHAR* text) override;

    const pelion::AppLogRing& Ring() const { return m_ring; }
    /** The levels the check boxes let through, one bit per level. */
    uint32_t LevelFilter() const;
    int ShownRows() const { return m_list.m_hWnd != nullptr ? m_list.GetItemCount() : 0; }

    afx_msg void OnFilter();
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    void Refill();

    CListCtrl m_list;
    pelion::AppLogRing m_ring;
};
