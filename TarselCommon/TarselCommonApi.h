#pragma once

// Export macro of the shared library TarselCommon: the library is built with hidden
// visibility, and only what carries TARSELCOMMON_API is visible to its users.
#define TARSELCOMMON_API __attribute__((visibility("default")))
