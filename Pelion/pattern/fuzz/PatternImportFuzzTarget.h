#pragma once

// Fuzz entry for the older pattern files the program imports once and the last-state file it
// reads at every start. The first byte picks the file, the rest is its content:
//  0 the tour-list file ("tourlist.xml"), read for the set's profile;
//  1 the pattern settings file ("pattern.xml");
//  2 the last-state file ("last_state.xml"), read for the set's user and display.
// Whatever a file gives is written again as the stores write it, and that text must read back
// into the same content: a tour list or a state that does not survive its own save is lost at
// the next start. A refusal (false) is an expected outcome; a crash, a sanitizer report, an
// exception or content that does not read back is a finding. The seeds are the files the stores
// write.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"
#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"

namespace wq::fuzz {

namespace pattern_detail {

inline constexpr char16_t kProfile[] = u"0";
inline constexpr char16_t kStateId[] = u"operator:0";

/** The run's folder, holding one file at a time. */
inline const std::string& FilePath()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wq-fuzz-pattern-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern + "/file.xml" : std::string();
    }();
    return path;
}

inline void Check(bool holds, const char* what, const std::u16string& text)
{
    if (!holds) {
        std::fprintf(stderr, "%s:\n%s\n", what, pattern::ToUtf8(text).c_str());
        std::abort();
    }
}

inline std::u16string TourListText(PatternSet& set)
{
    std::u16string text;
    TourlistXmlLoader(&set).ToXml(text);
    return text;
}

inline std::u16string StateText(const PatternState& state)
{
    std::u16string text;
    PatternStateToXml(text, state);
    return text;
}

inline void TourList()
{
    PatternSet set;
    set.profile = kProfile;
    if (!TourlistXmlLoader(&set).Load(pattern::FromUtf8(FilePath())))
        return;
    const std::u16string saved = TourListText(set);
    PatternSet again;
    again.profile = kProfile;
    Check(TourlistXmlLoader(&again).ParseTourList(saved) && again.patterns.size() == set.patterns.size(),
          "a saved tour list does not read back", saved);
    Check(TourListText(again) == saved, "a saved tour list reads back other patterns", saved);
}

/** The settings are the process's display options: they are put back as they were after each
 *  input. */
inline void Settings()
{
    PatternSettingsXmlLoader loader;
    std::u16string before;
    loader.ToXml(before);
    if (loader.Load(pattern::FromUtf8(FilePath()))) {
        std::u16string saved;
        loader.ToXml(saved);
        Check(loader.ParseSettings(saved), "saved settings do not read back", saved);
        std::u16string again;
        loader.ToXml(again);
        Check(again == saved, "saved settings read back as others", saved);
    }
    loader.ParseSettings(before);
}

inline void LastState()
{
    PatternState state;
    state.id = kStateId;
    if (!LoadPatternState(FilePath(), state))
        return;
    const std::u16string saved = StateText(state);
    PatternState again;
    again.id = kStateId;
    Check(ParsePatternState(saved, again) && StateText(again) == saved, "a saved state does not read back", saved);
}

} // namespace pattern_detail

inline void FuzzPatternFile(const uint8_t* data, size_t size)
{
    using namespace pattern_detail;
    if (size == 0)
        return;
    {
        // Written plainly: the stores' own writes sync each file to the disk.
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!out)
            return;
    }
    switch (data[0] % 3) {
    case 0: TourList(); break;
    case 1: Settings(); break;
    default: LastState();
    }
}

inline std::vector<std::string> PatternFileSeeds()
{
    using namespace pattern_detail;
    const auto file = [](char selector, const std::u16string& elements) {
        return std::string(1, selector) + pattern::MessageBodyHead() + pattern::ToUtf8(elements) + pattern::kMessageBodyTail;
    };
    PatternSet set;
    set.profile = kProfile;
    PatternInfo four(u"STANDARD-2");
    four.name = u"Gate & <yard>";
    four.duration = 7000;
    four.AddViewers(4);
    four.viewerIds = {2, 1, 3, 4};
    four.viewers[1].SetViewerType(ViewerInfo::kTypeStream);
    four.viewers[1].SetConnection(u"10.0.0.7", 1234, MakeChannel(3, 0));
    four.viewers[2].SetViewerType(ViewerInfo::kTypeMap);
    four.viewers[2].SetMapUrl(u"http://maps/a?x=1&y='2'");
    four.viewers[3].SetShowRoi(false);
    PatternInfo one(u"STANDARD-1");
    one.name = u"Lobby";
    one.AddViewers(1);
    set.patterns = {four, one};
    PatternSet other = set;
    other.profile = u"1";
    other.patterns = {one};
    std::u16string settings;
    PatternSettingsXmlLoader().ToXml(settings);
    PatternState state;
    state.id = kStateId;
    state.touring = true;
    state.active_viewer = 3;
    state.current_pattern = 1;
    PatternState someoneElse = state;
    someoneElse.id = u"guest:1";
    return {
        file(0, TourListText(other) + TourListText(set)),
        file(0, TourListText(set)),
        std::string(1, '\1') + pattern::ToUtf8(settings),
        file(2, StateText(someoneElse) + StateText(state)),
    };
}

} // namespace wq::fuzz
