#include "Pelion/pattern/store/PatternStateWriter.h"

#include "xutil/concurrency/LatestWriter.h"

#include <log4cpp/Category.hh>

#include <utility>

namespace wq::pattern {

namespace {

using Key = std::pair<std::string, std::u16string>; //< the file, the id folded to lower case

Key KeyOf(const std::string& path, const std::u16string& id)
{
    std::u16string folded = id;
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return {path, folded};
}

log4cpp::Category& WriterLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

} // namespace

struct PatternStateWriter::Impl {
    concurrency::LatestWriter<Key, PatternState> writer{
        "wq-state-file", [](const Key& key, const PatternState& state) {
            if (!SavePatternState(key.first, state))
                WriterLog().error("[CPatternWnd] the pattern state was not written to %s", key.first.c_str());
        }};
};

PatternStateWriter& PatternStateWriter::Instance()
{
    static PatternStateWriter writer;
    return writer;
}

PatternStateWriter::PatternStateWriter() : m_impl(std::make_unique<Impl>()) {}

PatternStateWriter::~PatternStateWriter() = default;

void PatternStateWriter::Save(const std::string& path, const PatternState& state)
{
    m_impl->writer.Save(KeyOf(path, state.id), state);
}

std::optional<PatternState> PatternStateWriter::Waiting(const std::string& path, const std::u16string& id) const
{
    return m_impl->writer.Waiting(KeyOf(path, id));
}

bool PatternStateWriter::Flush(std::chrono::milliseconds bound)
{
    return m_impl->writer.Flush(bound);
}

bool LoadLatestPatternState(const std::string& path, PatternState& state)
{
    if (std::optional<PatternState> waiting = PatternStateWriter::Instance().Waiting(path, state.id)) {
        const std::u16string id = state.id;
        state = *waiting;
        state.id = id;
        return true;
    }
    return LoadPatternState(path, state);
}

} // namespace wq::pattern
