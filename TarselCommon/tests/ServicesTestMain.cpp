// The window layer needs a QCoreApplication for the whole run.
#include "platform/win/tests/QtTestApp.h"
// Mailslots of the tests live in a private runtime folder.
#include "platform/ipc/tests/IpcTestFolder.h"
