/*
 * Wraps a non-recursive boost::mutex in a heap-allocated Impl; a thread must not lock a Mutex it
 * already holds.
 */
#include "graphics/core/include/gfxMutex.h"

#include <boost/thread/mutex.hpp>

namespace wq::graphics {

struct Mutex::Impl {
    boost::mutex mutex;
};

Mutex::Mutex() : m_impl(std::make_unique<Impl>()) {}
// Defaulted after Impl is defined, because unique_ptr needs the complete type to delete it.
Mutex::~Mutex() = default;

void Mutex::lock() { m_impl->mutex.lock(); }
bool Mutex::tryLock() { return m_impl->mutex.try_lock(); }
void Mutex::unlock() { m_impl->mutex.unlock(); }

} // namespace wq::graphics
