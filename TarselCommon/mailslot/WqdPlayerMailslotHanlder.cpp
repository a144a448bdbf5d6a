/*
 * Keeps two independent pieces of state, a slot name and a child process. CreateNewMailslot only
 * composes the name, so it has to run before SendAccount, which refuses an empty one. Whether a
 * player is running is asked of the process object on each call, not remembered here.
 */
#include "TarselCommon/mailslot/WqdPlayerMailslotHanlder.h"

#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "platform/ipc/Process.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"
#include "xutil/wq_unicode.h"

namespace wq {

WqdPlayerMailslotHanlder::WqdPlayerMailslotHanlder() = default;

WqdPlayerMailslotHanlder::~WqdPlayerMailslotHanlder()
{
    DestroyWqdPlayerProcess();
}

bool WqdPlayerMailslotHanlder::CreateNewMailslot()
{
    // The cast to a signed type makes the number negative once the tick count passes 2147483647:
    // 2147483648 is appended as -2147483648.
    m_mailslot = CPlayerControlHelper::strMailSlotWqdPlayer +
                 Utf8ToUtf16(std::to_string(static_cast<int32_t>(GetTickCount())));
    return true;
}

std::u16string WqdPlayerMailslotHanlder::GetMailslot() const
{
    return m_mailslot;
}

bool WqdPlayerMailslotHanlder::CreateWqdPlayerProcess(const std::u16string& exePath,
                                                      const std::u16string& commandLine)
{
    // Held in a local until Start succeeds, so a failure leaves m_process and m_processId as they
    // were.
    auto process = std::make_unique<ipc::Process>();
    if (process->Start(Utf16ToUtf8(exePath), ipc::SplitCommandLine(Utf16ToUtf8(commandLine))) != ERROR_SUCCESS)
        return false;
    m_processId = process->Id();
    m_process = std::move(process); // a player that ended by itself is released here
    return true;
}

bool WqdPlayerMailslotHanlder::IsValidHandle()
{
    return m_process && m_process->IsRunning();
}

void WqdPlayerMailslotHanlder::DestroyWqdPlayerProcess()
{
    if (!IsValidHandle())
        return;
    m_process->Terminate(0);
    // m_processId keeps its value, so GetProcessId still reports the ended player's id.
    m_process.reset();
}

uint32_t WqdPlayerMailslotHanlder::GetProcessId() const
{
    return m_processId;
}

bool WqdPlayerMailslotHanlder::SendAccount(const std::u16string& user, const std::u16string& password) const
{
    return !m_mailslot.empty() &&
           CPlayerControlHelper::SendTo(m_mailslot, CPlayerControlHelper::CreateSetAccount(user, password));
}

} // namespace wq
