/*
 * Gives the application class an empty message map and a start that passes straight to CWinApp.
 */
#include "TarselCommon/gui/CTarselCommonApp.h"

#include "platform/mfc/MessageMap.h"

BEGIN_MESSAGE_MAP(CTarselCommonApp, CWinApp)
END_MESSAGE_MAP()

CTarselCommonApp::CTarselCommonApp() = default;

CTarselCommonApp::~CTarselCommonApp() = default;

BOOL CTarselCommonApp::InitInstance()
{
    // The framework's result is dropped, so this start reports TRUE whatever CWinApp returned.
    CWinApp::InitInstance();
    return TRUE;
}
