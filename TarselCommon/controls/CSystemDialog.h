#pragma once

// Opens the system's settings dialogs (date and time, display, network, system, regional
// settings). Here nothing is started by itself: every request goes to a launcher that the program
// installs; the default launcher only logs the request. No shell is ever involved.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/MfcTypes.h"

#include <functional>
#include <string>

/** One request to open a system dialog. */
struct TARSELCOMMONGUI_API SystemDialogRequest {
    enum class Way { Program, InProcess };
    Way way = Way::Program;
    int kind = 0;
    std::u16string program;    //< Program: the program to start ("rundll32.exe")
    std::u16string library;    //< InProcess: the library and its entry point
    std::u16string entryPoint;
    std::u16string parameters; //< the applet text, empty when the kind names none
    HWND owner = nullptr;
};

class TARSELCOMMONGUI_API CSystemDialog {
public:
    using Launcher = std::function<void(const SystemDialogRequest&)>;
    /** Replaces the launcher; an empty one restores the default (log only). */
    static void SetLauncher(Launcher launcher);

    /** Starts the applet of the kind (4 date and time, 5 display, 9 network connections,
     *  11 system, 12 regional settings) as a separate program, without waiting; any other kind
     *  starts the program with an empty parameter text. */
    void ShellExecuteW(int kind);
    /** Opens the system dialog of the kind (1 to 16) inside the process; other kinds do nothing. */
    void DoModal(int kind, HWND owner);
};
