#include "platform/embedded/WriteFilter.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace wq::embedded {
namespace {

std::mutex g_mutex;
std::optional<WriteFilterState> g_override;
std::optional<std::string> g_rootFolder;

constexpr const char* kDefaultRootFolder = "/opt/WQD";

} // namespace

void SetWriteFilterOverride(std::optional<WriteFilterState> state)
{
    std::lock_guard lock(g_mutex);
    g_override = state;
}

std::string EmbeddedRootFolder()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_rootFolder)
            return *g_rootFolder;
    }
    const char* value = std::getenv("WQ_EMBEDDED_ROOT");
    if (value != nullptr && *value != '\0')
        return value;
    return kDefaultRootFolder;
}

void SetEmbeddedRootFolder(std::optional<std::string> folder)
{
    std::lock_guard lock(g_mutex);
    g_rootFolder = std::move(folder);
}

} // namespace wq::embedded

uint32_t FbwfIsFilterEnabled(ULONG* current, ULONG* next)
{
    wq::embedded::WriteFilterState state;
    {
        std::lock_guard lock(wq::embedded::g_mutex);
        if (wq::embedded::g_override) {
            state = *wq::embedded::g_override;
        } else {
            const char* value = std::getenv("WQ_WRITE_FILTER");
            const bool on = value != nullptr && std::strcmp(value, "on") == 0;
            state.current = on;
            state.next = on;
        }
    }
    if (state.result != 0)
        return state.result;
    if (current != nullptr)
        *current = state.current ? 1 : 0;
    if (next != nullptr)
        *next = state.next ? 1 : 0;
    return 0;
}
