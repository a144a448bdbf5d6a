#pragma once

// Tour lists in an XML file: one `wq:tour_list` element per profile (display), each holding the
// patterns of one list as `wq:pattern` elements. Only read today (the older file is imported into
// the database once); Save keeps the other profiles' elements and keeps a file it cannot parse as
// a backup instead of overwriting it.

#include <functional>
#include <string>

class PatternSet;

class ITourListLoader {
public:
    virtual ~ITourListLoader() = default;
    /** Fills the bound set with the stored tour list; true on success. */
    virtual bool Load(const std::u16string& path) = 0;
    /** Stores the bound set; true on success. */
    virtual bool Save(const std::u16string& path) = 0;
    /** Told whether the set was stored, on the thread that stored it. */
    using Stored = std::function<void(bool stored)>;
    /** Stores the bound set as it stands now, where the loader can without making the caller
     *  wait for it; by default at once (Save). */
    virtual void SaveLater(const std::u16string& path, Stored stored)
    {
        const bool saved = Save(path);
        if (stored)
            stored(saved);
    }
};

class TourlistXmlLoader : public ITourListLoader {
public:
    /** The caller owns the set and keeps it alive while the loader is used. */
    explicit TourlistXmlLoader(PatternSet* set) : m_set(set) {}

    /** Appends the patterns of the element whose profile equals the set's (case-insensitively).
     *  True for an empty file (nothing added); false when the file cannot be read or parsed or
     *  holds no element of the profile. */
    bool Load(const std::u16string& path) override;
    /** Writes the set as its profile's element after the other profiles' elements of the file.
     *  A file that cannot be parsed is first kept as "<path>.bad". False when the file cannot be
     *  written, or an unreadable one cannot be kept. */
    bool Save(const std::u16string& path) override;
    /** Appends the set's `wq:tour_list` element (every stream viewer live). */
    bool ToXml(std::u16string& text) const;
    /** Reads one `wq:tour_list` element given as text into the set (appending its patterns). */
    bool ParseTourList(const std::u16string& elementXml);

private:
    PatternSet* m_set;
};
