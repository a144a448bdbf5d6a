#pragma once

// Shared by the client's source files: the exception guard of every public operation. A family
// exception gets the operation's position added and goes on; a standard exception is logged and
// replaced by an UnknownException.

#include <cstdint>
#include <exception>

#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq::wqsp2 {
inline constexpr uint32_t kCaughtCode = 0x01A400A0;
} // namespace wq::wqsp2

#define WQSP2_CLIENT_TRY try {
#define WQSP2_CLIENT_CATCH                                                                         \
    }                                                                                              \
    catch (::wq::BaseException & e)                                                                \
    {                                                                                              \
        WQ_RETHROW(e);                                                                             \
    }                                                                                              \
    catch (const std::exception& e)                                                                \
    {                                                                                              \
        WQ_LOG(m_log, 400, ::wq::wqsp2::kCaughtCode, "caught std::exception: %s.", e.what());      \
        WQ_THROW(::wq::UnknownException);                                                          \
    }
