#pragma once

// Small modal dialogs of a video tile: the go-to time, the manual-record length, the export
// clip's start and end time, and the empty debug panel.

#include "Nimbra/NimbraApi.h"
#include "TarselCommon/controls/CWqdWnd.h"

class NIMBRA_API CGotoDlg : public CWqdDialog {
public:
    explicit CGotoDlg(CWnd* parent = nullptr);
    SYSTEMTIME GetSeekTime() const { return m_seekTime; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SYSTEMTIME m_seekTime{};
};

class NIMBRA_API CManualRecDlg : public CWqdDialog {
public:
    explicit CManualRecDlg(CWnd* parent = nullptr);
    /** The duration in seconds; 0 or less when nothing usable was typed. */
    double GetDuration() const { return m_duration; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_duration = 0;
};

class NIMBRA_API CExportVideoDlg : public CDialog {
public:
    explicit CExportVideoDlg(CWnd* parent = nullptr);
    /** On the created window: both pickers get the export display format and the times. */
    void preloadTime(SYSTEMTIME start, SYSTEMTIME end);

    BOOL OnInitDialog() override;
};

class NIMBRA_API CDebugDlg : public CDialog {
public:
    explicit CDebugDlg(CWnd* parent = nullptr);
};

namespace nimbra {
/** Display formats of the pickers. */
inline constexpr const WCHAR* kGotoTimeFormat = u"yyy'-'MM'-'dd''  ''HH':'mm':'ss";
inline constexpr const WCHAR* kExportTimeFormat = u"yyyy'-'MM'-'dd''\u3000\u3000''HH':'mm':'ss";
} // namespace nimbra
