/*
 * Builds requests for system settings dialogs and hands them to one replaceable launcher, shared
 * by all CSystemDialog objects. ShellExecuteW describes a separate program, DoModal a library
 * entry point to be called in-process. Both end in Launch, which calls the installed launcher or,
 * when there is none, writes the request to the log.
 */
#include "TarselCommon/controls/CSystemDialog.h"

#include "platform/afx/CString.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <mutex>

namespace {

constexpr int kLogCode = 0;

struct DialogEntry {
    int kind;
    const char16_t* library;
    const char16_t* entryPoint;
    const char16_t* parameters;
};

// Kind 1 formats a drive through a different calling convention; nothing asks for it, so it is
// passed on with no drive chosen.
const DialogEntry kDialogs[] = {
    {1, u"Shell32.dll", u"SHFormatDrive", u""},
    {2, u"Shell32.dll", u"Control_RunDLLW", u"inetcpl.cpl,,0"},
    {3, u"Shell32.dll", u"Control_RunDLLW", u"appwiz.cpl"},
    {4, u"Shell32.dll", u"Control_RunDLLW", u"timedate.cpl"},
    {5, u"Shell32.dll", u"Control_RunDLLW", u"desk.cpl"},
    {6, u"Shell32.dll", u"Control_RunDLLW", u"modem.cpl"},
    {7, u"Shell32.dll", u"Control_RunDLLW", u"mmsys.cpl,,0"},
    {8, u"Shell32.dll", u"Control_RunDLLW", u"main.cpl @0"},
    {9, u"Shell32.dll", u"Control_RunDLLW", u"ncpa.cpl"},
    {10, u"Shell32.dll", u"Control_RunDLLW", u"password.cpl"},
    {11, u"Shell32.dll", u"Control_RunDLLW", u"sysdm.cpl,,0"},
    {12, u"Shell32.dll", u"Control_RunDLLW", u"intl.cpl,,0"},
    {13, u"Shell32.dll", u"Control_RunDLLW", u"mmsys.cpl @1"},
    {14, u"Shell32.dll", u"Control_RunDLLW", u"joy.cpl"},
    {15, u"Shell32.dll", u"Control_RunDLLW", u"main.cpl @1"},
    {16, u"DevMgr.dll", u"DeviceManager_ExecuteA", u" "},
};

const char16_t* AppletOf(int kind)
{
    switch (kind) {
    case 4: return u"timedate.cpl";
    case 5: return u"desk.cpl";
    case 9: return u"ncpa.cpl";
    case 11: return u"sysdm.cpl";
    case 12: return u"intl.cpl";
    default: return nullptr;
    }
}

void LogOnly(const SystemDialogRequest& r)
{
    using wq::afx::ToUtf8;
    if (r.way == SystemDialogRequest::Way::Program)
        WQ_LOG(log4cpp::Category::getInstance("wq.common.controls"), 600, kLogCode, "system dialog %d not opened: %s %s", r.kind,
            ToUtf8(r.program).c_str(), ToUtf8(r.parameters).c_str());
    else
        WQ_LOG(log4cpp::Category::getInstance("wq.common.controls"), 600, kLogCode, "system dialog %d not opened: %s!%s %s", r.kind,
            ToUtf8(r.library).c_str(), ToUtf8(r.entryPoint).c_str(), ToUtf8(r.parameters).c_str());
}

// Guards the launcher itself, which LauncherRef hands out by reference: read or assign it only
// while holding this mutex.
std::mutex g_mutex;
CSystemDialog::Launcher& LauncherRef()
{
    // Built on first use, so it is ready even when SetLauncher is called while other static
    // objects are being set up.
    static CSystemDialog::Launcher launcher;
    return launcher;
}

void Launch(const SystemDialogRequest& r)
{
    CSystemDialog::Launcher launcher;
    {
        // The launcher is copied under the lock and called after its release, so it may call
        // SetLauncher itself without deadlocking on this non-recursive mutex. A launcher that was
        // just replaced can therefore still be running when SetLauncher returns.
        std::lock_guard lock(g_mutex);
        launcher = LauncherRef();
    }
    if (launcher)
        launcher(r);
    else
        LogOnly(r);
}

} // namespace

void CSystemDialog::SetLauncher(Launcher launcher)
{
    std::lock_guard lock(g_mutex);
    LauncherRef() = std::move(launcher);
}

void CSystemDialog::ShellExecuteW(int kind)
{
    SystemDialogRequest r;
    r.way = SystemDialogRequest::Way::Program;
    r.kind = kind;
    r.program = u"rundll32.exe";
    // Kind 4 gives "shell32.dll,Control_RunDLL timedate.cpl".
    if (const char16_t* applet = AppletOf(kind))
        r.parameters = std::u16string(u"shell32.dll,Control_RunDLL ") + applet;
    Launch(r);
}

void CSystemDialog::DoModal(int kind, HWND owner)
{
    // A kind that is not in the table falls out of the loop without a request, so not even a log
    // line is written. The request is a local: a launcher that keeps working after it returns
    // needs its own copy.
    for (const DialogEntry& e : kDialogs) {
        if (e.kind != kind)
            continue;
        SystemDialogRequest r;
        r.way = SystemDialogRequest::Way::InProcess;
        r.kind = kind;
        r.library = e.library;
        r.entryPoint = e.entryPoint;
        r.parameters = e.parameters;
        r.owner = owner;
        Launch(r);
        return;
    }
}
