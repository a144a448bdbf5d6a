// The stand-alone player: one video stream in one window, started by the main program or by hand.

#include "LumoPlayer/CTestViewerApp.h"
#include "platform/mfc/ProgramGui.h"

int main(int argc, char** argv)
{
    wq::mfc::ProgramGui gui(argc, argv);
    CTestViewerApp app;
    app.InitInstance();
    return 0;
}
