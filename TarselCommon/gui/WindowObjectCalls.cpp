// The calls of the headless common services that take window objects (CWnd), and the alert of the
// message dispatcher as a message box. Part of the GUI library TarselCommonGui: a program without
// windows never calls them, and the services themselves only keep window handles.

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/net/CMulticastSocket.h"
#include "platform/mfc/Wnd.h"

namespace wq {

namespace {

HWND HandleOf(CWnd* wnd)
{
    return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
}

void ShowAlert(const char16_t* text)
{
    _MessageBox::Show(nullptr, text, MB_OK);
}

// Loading the GUI library turns the dispatcher's alerts into message boxes.
const bool kAlertInstalled = (CWinMsgDispatcher::SetAlertHook(&ShowAlert), true);

} // namespace

bool CWinMsgDispatcher::Reg(CWnd* wnd, UINT msg)
{
    return Reg(HandleOf(wnd), msg);
}

void CWinMsgDispatcher::UnReg(CWnd* wnd, UINT msg)
{
    if (HWND hwnd = HandleOf(wnd))
        UnReg(hwnd, msg);
}

void CWinMsgDispatcher::UnReg(CWnd* wnd)
{
    if (HWND hwnd = HandleOf(wnd))
        UnReg(hwnd);
}

void CAuthManager::RegWindow(CWnd* wnd)
{
    RegWindow(HandleOf(wnd));
}

bool CKeyboardAssistant::Reg(CWnd* wnd)
{
    return Reg(HandleOf(wnd));
}

void CKeyboardAssistant::UnReg(CWnd* wnd)
{
    if (wnd != nullptr)
        UnReg(wnd->GetSafeHwnd());
}

} // namespace wq

// The multicast socket's class is not in the namespace.
BOOL CMulticastSocket::JoinGroup(CWnd* wnd, const std::u16string& groupAddress, UINT port, UINT ttl, BOOL loopBack)
{
    return JoinGroup(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr, groupAddress, port, ttl, loopBack);
}
