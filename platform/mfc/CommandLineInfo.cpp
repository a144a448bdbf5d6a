#include "platform/mfc/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(const WCHAR* param, BOOL flag, BOOL)
{
    if (!param)
        return;
    const CString text(param);
    if (flag) {
        if (text.CompareNoCase(u"nologo") == 0)
            m_bShowSplash = FALSE;
        return; // the framework's other options name services this platform does not have
    }
    // the first plain argument is the file; later ones are not the framework's
    if (m_strFileName.IsEmpty() && !text.IsEmpty()) {
        m_strFileName = text;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
}
