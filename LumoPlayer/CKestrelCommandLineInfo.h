#pragma once

// The stand-alone player's command line. Each word is tried against the words below in this
// order and the first that matches wins; a word that matches none (the main program's "forward")
// is ignored. "debug", "backward" and "topmost" are whole words without case; the others are
// prefixes, case kept, with their value after the colon. The player takes no password from its
// command line: every local user can read it.

#include "platform/afx/CString.h"
#include "platform/mfc/CommandLineInfo.h"

class CKestrelCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const WCHAR* param, BOOL flag, BOOL last) override;

    bool m_bDebug = false;
    int m_nMonitor = 0;
    bool m_bStreaming = false;
    bool m_bLive = true;
    bool m_bTopMost = false;
    double m_dSpeed = 1.0;
    bool m_bForward = true;
    double m_dSeekTime = 0.0;
    double m_dDuration = -1.0;
    bool m_bFullView = false;
    bool m_bDefaultPtzMode = false;
    CString m_strIp;
    int m_nPort = 0;
    /** Unit and channel number joined by a colon. */
    CString m_strChannel;
    CString m_strUserName;
    CString m_strFile;
    CString m_strMailslot;
};

namespace lumo {
/** A decimal integer at the start of `text` (an optional minus sign and digits); 0 when none. */
int DecimalOf(const std::u16string& text);
/** A C floating-point number at the start of `text`, whatever the process's locale; 0 when none. */
double NumberOf(const std::u16string& text);
} // namespace lumo
