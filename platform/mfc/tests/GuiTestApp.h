#pragma once

// Include in one source file of a GUI test executable: runs a QApplication (offscreen platform)
// for the whole run.

#include "platform/mfc/tests/GuiAppEnvironment.h"

namespace wq::mfc::test {

inline const bool kGuiAppRegistered = (::testing::AddGlobalTestEnvironment(new GuiAppEnvironment), true);

} // namespace wq::mfc::test
