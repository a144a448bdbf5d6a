// The test-pattern program: one pattern view on its own, to try layouts, viewers and the alarm
// pop-up without the main program.

#include "Daskel/CDaskelApp.h"
#include "platform/mfc/ProgramGui.h"

int main(int argc, char** argv)
{
    wq::mfc::ProgramGui gui(argc, argv);
    CDaskelApp app;
    app.InitInstance();
    return 0;
}
