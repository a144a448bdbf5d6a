// The main program: the operator's window onto the recorders.

#include "Pelion/app/windows/CPelionApp.h"
#include "platform/mfc/ProgramGui.h"
#include "xutil/heap_figures.h"

int main(int argc, char** argv)
{
    // SIGUSR1 asks for the heap's figures on standard error (the resource monitor's thread
    // writes them), so that a long run can be watched from outside.
    wq::InstallHeapReportSignal();
    wq::mfc::ProgramGui gui(argc, argv);
    CPelionApp app;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 0;
    }
    return app.Run() == 1 ? 0 : 1;
}
