#pragma once

// Holds a settings handler's writer thread until the test opens the latch: whatever is handed to
// the writer afterwards (writes, and the reads that run there) waits behind it, without a test
// depending on how long anything takes.

#include <chrono>
#include <functional>
#include <future>

#include "TarselCommon/config/ConfigHandler.h"

namespace wq::test {

class WriterLatch {
public:
    /** Queues the holding job and waits until the writer runs it; `then` runs on the writer when
     *  the latch opens (a write of its own, made while everything after it waits). */
    explicit WriterLatch(ConfigHandler& handler, std::function<void()> then = {})
    {
        std::shared_future<void> opened = m_open.get_future().share();
        auto started = std::make_shared<std::promise<void>>();
        std::future<void> running = started->get_future();
        handler.postWrite("test-latch", [opened, started, then = std::move(then)] {
            started->set_value();
            // Bounded only so that a failing test ends; a passing one opens the latch.
            opened.wait_for(std::chrono::seconds(120));
            if (then)
                then();
            return 1;
        });
        running.wait_for(std::chrono::seconds(120));
    }
    ~WriterLatch() { Open(); }
    WriterLatch(const WriterLatch&) = delete;
    WriterLatch& operator=(const WriterLatch&) = delete;

    void Open()
    {
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    bool m_opened = false;
};

} // namespace wq::test
