#pragma once

// What the program's command line asks for at start: a new document, a file to open, or
// nothing. CWinApp::ParseCommandLine hands each argument to ParseParam (options begin with '/'
// or '-'); ProcessShellCommand carries the request out. A program may derive and read options
// of its own in ParseParam.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcApi.h"

class WQ_MFC_API CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;
    /** One argument: `param` without its '/' or '-' when `flag`; `last` for the last one. The
     *  base knows the option "nologo" and takes the first plain argument as the file to open. */
    virtual void ParseParam(const WCHAR* param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
};
