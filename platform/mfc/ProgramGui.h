#pragma once

// The GUI of a program's process: made first in main, before the application object, and ended
// last, so that every window and timer the application object owns is gone before the GUI is.
// Programs make one of these instead of reaching for the widget toolkit themselves.
// Thread: the thread that runs main, which becomes the GUI thread.

#include "platform/mfc/MfcApi.h"

#include <memory>

namespace wq::mfc {

class WQ_MFC_API ProgramGui {
public:
    /** argc and argv are main's; they must outlive this object (the GUI keeps them). */
    ProgramGui(int& argc, char** argv);
    ~ProgramGui();
    ProgramGui(const ProgramGui&) = delete;
    ProgramGui& operator=(const ProgramGui&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace wq::mfc
