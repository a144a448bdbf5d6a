#pragma once

// Export macro of the shared library Lensetup: the library is built with hidden visibility, and
// only what carries LENSETUP_API is visible to its users.
#define LENSETUP_API __attribute__((visibility("default")))
