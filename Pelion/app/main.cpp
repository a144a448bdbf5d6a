// The main program: the operator's window onto the recorders.

#include "Pelion/app/windows/CPelionApp.h"
#include "platform/mfc/ProgramGui.h"
#include "xutil/heap_figures.h"

namespace {

/** The heap arenas the program's threads share (glibc's default is eight per processor: 120
 *  arenas on fifteen, each keeping free memory of its own). */
constexpr int kHeapArenas = 4;

} // namespace

int main(int argc, char** argv)
{
    // SIGUSR1 asks for the heap's figures on standard error (the resource monitor's thread
    // writes them), so that a long run can be watched from outside.
    wq::InstallHeapReportSignal();
    wq::BoundHeapArenas(kHeapArenas);
    wq::mfc::ProgramGui gui(argc, argv);
    CPelionApp app;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 0;
    }
    return app.Run() == 1 ? 0 : 1;
}
