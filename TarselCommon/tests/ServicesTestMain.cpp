// The window layer needs a QCoreApplication for the whole run.
#include "platform/win/tests/QtTestApp.h"
