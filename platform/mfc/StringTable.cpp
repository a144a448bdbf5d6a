/*
 * Keeps every module's texts in one process-wide map, filled by RegisterStringTable and read under
 * the same lock. LoadStringW adapts the lookup to a caller's fixed buffer.
 */
#include "platform/mfc/StringTable.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/mfc/Dialog.h"

namespace wq::mfc {

namespace {

struct Tables {
    std::mutex lock;
    std::map<HINSTANCE, std::map<UINT, std::u16string>> byModule;
};

Tables& TheTables()
{
    // Built on the first call, so tables can be registered even while other files' static objects
    // are being initialised.
    static Tables tables;
    return tables;
}

} // namespace

void RegisterStringTable(HINSTANCE module, std::vector<std::pair<UINT, std::u16string>> strings)
{
    Tables& tables = TheTables();
    std::lock_guard guard(tables.lock);
    auto& table = tables.byModule[module];
    for (auto& [id, text] : strings)
        table[id] = std::move(text);
}

bool LoadResourceString(HINSTANCE module, UINT id, std::u16string& text)
{
    if (!module)
        module = AfxGetResourceHandle();
    Tables& tables = TheTables();
    std::lock_guard guard(tables.lock);
    const auto table = tables.byModule.find(module);
    if (table == tables.byModule.end())
        return false;
    const auto found = table->second.find(id);
    if (found == table->second.end())
        return false;
    // Copied while the lock is held, since a later registration may replace the stored text.
    text = found->second;
    return true;
}

} // namespace wq::mfc

int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int maxCount)
{
    std::u16string text;
    if (!buffer || maxCount <= 0 || !wq::mfc::LoadResourceString(module, id, text))
        return 0;
    // One place is kept for the zero: ten characters with maxCount 5 give four. An empty stored
    // text also returns 0, but it writes the zero, while a failed lookup leaves the buffer
    // untouched.
    const size_t count = std::min(text.size(), static_cast<size_t>(maxCount - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}
