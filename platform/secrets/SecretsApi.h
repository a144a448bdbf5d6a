#pragma once

// Export macro of the shared library wq_secrets: the library is built with hidden visibility, and
// only what carries WQ_SECRETS_API is visible to its users. The current user's key lives in this
// one library.
#define WQ_SECRETS_API __attribute__((visibility("default")))
