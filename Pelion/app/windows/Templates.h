#pragma once

#include "platform/mfc/Dialog.h"

namespace pelion {

/** The module of the main program's own dialogs (registers their templates on first use). */
HINSTANCE AppModule();

/** Selects the program's templates for its lifetime. */
class AppResources {
public:
    AppResources() : m_scope(AppModule()) {}

private:
    wq::mfc::ResourceScope m_scope;
};

} // namespace pelion
