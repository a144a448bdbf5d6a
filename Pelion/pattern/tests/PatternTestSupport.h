#pragma once

// What the pattern window's offscreen tests share: serving the window's messages and timers,
// tour entries and a tour list kept in memory. It brings in Qt: include it after the others.

#include "Pelion/pattern/model/PatternInfo.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"

#include <QCoreApplication>

#include <chrono>
#include <string>
#include <thread>

namespace pattern_test {

inline void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

/** Serves the window's messages and timers until `done` holds or `limit` passed. */
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(3))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

/** A tour entry of 16 cells in `layout`. */
inline PatternInfo Entry(const std::u16string& name, const std::u16string& layout = u"STANDARD-2")
{
    PatternInfo p(layout);
    p.name = name;
    for (int32_t i = 1; i <= 16; ++i)
        p.viewerIds.push_back(i);
    return p;
}

/** A tour list kept in memory, counting its saves. */
struct MemoryLoader final : ITourListLoader {
    int saves = 0;
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return ++saves, true; }
};

} // namespace pattern_test
