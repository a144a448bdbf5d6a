// The recording-file inspection tool: shows the GOPs, packets and payloads of recording files
// and lists storage indexes.

#include "Fenwick/CFenwickApp.h"
#include "platform/mfc/ProgramGui.h"

int main(int argc, char** argv)
{
    wq::mfc::ProgramGui gui(argc, argv);
    CFenwickApp app;
    if (!app.InitInstance())
        return 1;
    return app.Run();
}
