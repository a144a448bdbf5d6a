#pragma once

// The kernel library's application object. Its one piece of work is to make sure, when the
// library starts, that the process can use network sockets, without which no recorder can be
// reached: when it cannot, the operator is told (the library's string 104) and the start fails.
//
// Thread: the user-interface thread.

#include "TarselKernel/TarselKernelApi.h"
#include "platform/mfc/WinApp.h"

namespace wq {

class TARSELKERNEL_API CTarselKernelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    /** The string of the message shown when sockets cannot be used. */
    static constexpr UINT kSocketsFailedString = 104;

    CTarselKernelApp();
    ~CTarselKernelApp() override;

    /** The base's start, then the sockets: FALSE, after the message, when they cannot be used. */
    BOOL InitInstance() override;

    /** The module that holds the library's strings. */
    static HINSTANCE ResourceModule();

protected:
    /** Whether the process can open a network socket (one is opened and closed again). */
    virtual bool InitSockets();
};

} // namespace wq
