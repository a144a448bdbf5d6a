#pragma once

// Export macro of the shared library Nimbra: the library is built with hidden visibility, and
// only what carries NIMBRA_API is visible to its users.
#define NIMBRA_API __attribute__((visibility("default")))
