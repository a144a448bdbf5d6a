#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <atomic>
#include <memory>

namespace wq::graphics {

/** A plain, non-recursive lock: a second lock() by the holder blocks for ever. */
class WQGRAPHICS_API Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    bool tryLock();
    void unlock();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** Holds a Mutex for a block, also when an exception leaves it. */
class MutexGuard {
public:
    explicit MutexGuard(Mutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~MutexGuard() { m_mutex.unlock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    Mutex& m_mutex;
};

/**
 * Creates the one T on first use. The instance pointer is read without the lock once set; the
 * holder's one lock makes two simultaneous first calls create a single object.
 */
template <class T, class LockPolicy>
class SingletonHolder {
public:
    static T* instance()
    {
        T* current = s_instance.load(std::memory_order_acquire);
        if (current)
            return current;
        lock().lock();
        current = s_instance.load(std::memory_order_relaxed);
        if (!current) {
            try {
                current = new T();
            } catch (...) {
                lock().unlock();
                throw;
            }
            s_instance.store(current, std::memory_order_release);
        }
        lock().unlock();
        return current;
    }

    static void destroy()
    {
        if (!s_instance.load(std::memory_order_acquire))
            return;
        // The pointer stays set while the object is deleted, so code that its destructor runs
        // still reaches it through instance() instead of making a new one.
        lock().lock();
        T* current = s_instance.load(std::memory_order_acquire);
        if (current) {
            delete current;
            s_instance.store(nullptr, std::memory_order_release);
        }
        lock().unlock();
    }

private:
    static LockPolicy& lock()
    {
        static LockPolicy policy;
        return policy;
    }
    static inline std::atomic<T*> s_instance{nullptr};
};

} // namespace wq::graphics
