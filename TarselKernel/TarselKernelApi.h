#pragma once

// Export macro of the shared library TarselKernel: the library is built with hidden
// visibility, and only what carries TARSELKERNEL_API is visible to its users.
#define TARSELKERNEL_API __attribute__((visibility("default")))
