#include "TarselKernelGui/CTarselKernelApp.h"

#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/StringTable.h"

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <string>

namespace wq {

namespace {

constexpr unsigned kKernelAppErrorBox = 0x10; // MB_ICONERROR

} // namespace

BEGIN_MESSAGE_MAP(CTarselKernelApp, CWinApp)
END_MESSAGE_MAP()

CTarselKernelApp::CTarselKernelApp() = default;

CTarselKernelApp::~CTarselKernelApp() = default;

HINSTANCE CTarselKernelApp::ResourceModule()
{
    static const HINSTANCE module = [] {
        const HINSTANCE registered = mfc::RegisterResourceModule(u"TarselKernel", {});
        mfc::RegisterStringTable(registered, {{kSocketsFailedString, u"The network sockets could not be initialized."}});
        return registered;
    }();
    return module;
}

BOOL CTarselKernelApp::InitInstance()
{
    CWinApp::InitInstance();
    if (InitSockets())
        return TRUE;
    std::u16string text;
    mfc::LoadResourceString(ResourceModule(), kSocketsFailedString, text);
    _MessageBox::Show(nullptr, text.c_str(), kKernelAppErrorBox);
    return FALSE;
}

bool CTarselKernelApp::InitSockets()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

} // namespace wq
