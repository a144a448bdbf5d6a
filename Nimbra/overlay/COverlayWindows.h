#pragma once

// Caption-less translucent windows that float over video tiles: the viewer-type selector (Live
// or Playback) and the alarm pop-up option (Hold or Close).

#include "Nimbra/NimbraApi.h"
#include "Nimbra/button/CButtonST.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

class NIMBRA_API CViewerTypeSelectorDlg : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CViewerTypeSelectorDlg(CWnd* owner = nullptr);
    /** A selector over `owner` (also its parent), made from the library's own template with the
     *  library loaded for it; null when the library cannot be loaded. */
    static std::unique_ptr<CViewerTypeSelectorDlg> MakeOver(CWnd* owner);

    void setMode(bool live);
    bool getMode() const { return m_mode; }
    /** Centres the selector on its owner's window, each half rounded down. */
    void CentreOnOwner();

    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    afx_msg void OnLive();
    afx_msg void OnPlayback();

    static constexpr UINT_PTR kCentreTimer = 2043;
    CButtonST& LiveButton() { return m_live; }
    CButtonST& PlaybackButton() { return m_playback; }

private:
    bool m_mode = true;
    CWnd* m_owner;
    CButtonST m_live;
    CButtonST m_playback;
};

class NIMBRA_API CDlgAlarmPopupOption : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgAlarmPopupOption(CWnd* parent = nullptr);

    void setPatternWnd(CWnd* wnd) { m_patternWnd = wnd; }
    /** Shows the Hold button as not selected again. */
    void reset();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;     //< Hold
    void OnCancel() override; //< Close
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();

    CButtonST& HoldButton() { return m_hold; }

private:
    CWnd* m_patternWnd = nullptr;
    CButtonST m_hold;
    CButtonST m_close;
};
