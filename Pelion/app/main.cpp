// The main program: the operator's window onto the recorders.

#include "Pelion/app/windows/CPelionApp.h"
#include "platform/mfc/ProgramGui.h"

int main(int argc, char** argv)
{
    wq::mfc::ProgramGui gui(argc, argv);
    CPelionApp app;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 0;
    }
    return app.Run() == 1 ? 0 : 1;
}
