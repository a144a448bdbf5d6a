#pragma once

// Export macro of the shared library TarselCommonGui (the common controls, message boxes, display
// monitors and the window side of the common services): the library is built with hidden
// visibility, and only what carries TARSELCOMMONGUI_API is visible to its users.
#define TARSELCOMMONGUI_API __attribute__((visibility("default")))
