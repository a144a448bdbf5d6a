#pragma once

// One pattern as a `wq:pattern` element (inside the tour-list file): its attributes, its block
// table (`wq:table`, 16 blocks per element), one element per stream viewer, region and map, and
// the viewers' presentation flags. What Save writes, Load reads back, including the viewer-id
// table and each stream's port.

#include <string>

class PatternInfo;

class IPatternLoader {
public:
    virtual ~IPatternLoader() = default;
    /** Reads the first `wq:pattern` of `xml` into the bound pattern; false when there is none
     *  (or the text is not XML), the pattern then untouched. */
    virtual bool Load(const std::u16string& xml) = 0;
    /** Writes the bound pattern as a `wq:pattern` element into `xml` (replacing its content);
     *  with `allLive` every stream viewer is written live. */
    virtual bool Save(std::u16string& xml, bool allLive) = 0;
};

class PatternXmlLoader : public IPatternLoader {
public:
    /** The caller owns the pattern and keeps it alive while the loader is used. Load expects a
     *  freshly made pattern: it appends the layout's viewers. */
    explicit PatternXmlLoader(PatternInfo* pattern) : m_pattern(pattern) {}

    bool Load(const std::u16string& xml) override;
    bool Save(std::u16string& xml, bool allLive) override;

    /** The port given to a stream whose element names none. */
    static constexpr int32_t kDefaultStreamPort = 60002;

private:
    PatternInfo* m_pattern;
};
