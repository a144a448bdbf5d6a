#pragma once

// The set-up of the window layer's fuzz programs: an application on the offscreen platform for
// the whole run, as pictures and cursors need one.

#include <QApplication>

#include <cstdlib>

#include "testing/fuzz/FuzzMain.h"

namespace wq::fuzz {

inline void StartOffscreenApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* application = new QApplication(argc, argv); // lives as long as the process
    (void)application;
}

} // namespace wq::fuzz

#define WQ_MFC_FUZZ_PROGRAM(entry, seeds) WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::StartOffscreenApplication, entry, seeds)
