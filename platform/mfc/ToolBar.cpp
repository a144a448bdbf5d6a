#include "platform/mfc/ToolBar.h"
