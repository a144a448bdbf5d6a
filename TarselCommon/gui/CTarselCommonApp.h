#pragma once

// The common library's application object. It does no work of its own: its start is the
// framework's, and its message map adds nothing to the framework's. The process's application
// object is the program's (the window layer keeps one), so the library makes no instance of it
// at load: one made there would take the program's place.
//
// Thread: the user-interface thread.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/WinApp.h"

class TARSELCOMMONGUI_API CTarselCommonApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CTarselCommonApp();
    ~CTarselCommonApp() override;

    /** The framework's start; always TRUE. */
    BOOL InitInstance() override;
};
