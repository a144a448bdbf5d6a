#pragma once

// Reading the request bodies the simulated recorder gets: the elements of a local name with their
// attributes (unescaped) and their inner XML. Enough for the bodies the kernel writes (well formed,
// no comments, no CDATA); a body that is not is read as far as it goes and never read past its end.

#include <map>
#include <string>
#include <vector>

namespace wq::sim {

struct SimElement {
    std::map<std::string, std::string> attributes;
    std::string inner; //< the XML between the start and end tags; empty for an empty element
    std::string whole; //< the element as written
    std::string attribute(const std::string& name) const
    {
        auto it = attributes.find(name);
        return it != attributes.end() ? it->second : std::string();
    }
};

/** Every element whose local name (after the prefix) is `name`, in document order. An element
 *  of that name inside another is found too; its text is part of the outer one's inner. */
std::vector<SimElement> ElementsOf(const std::string& xml, const std::string& name);
/** The first such element; an empty one when there is none (`found` false). */
SimElement FirstOf(const std::string& xml, const std::string& name, bool* found = nullptr);
/** Character data with the five named entities and numeric references replaced. */
std::string UnescapeXml(const std::string& text);

} // namespace wq::sim
